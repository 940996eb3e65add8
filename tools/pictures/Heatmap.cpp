/*
 * Paints two pictures of share reports on a fixed 1600 by 1000 layout and turns either one into
 * PNG or SVG bytes. PaintHeatmap and PaintDifferenceMap each clear the page and draw a title. Each
 * then hands PaintShadedBoard one callback for a square's shade and one for its badge, so the
 * tints go under the board drawn by the assets code and the badges go over it. The panel right of
 * the board is stacked downward, each block starting where the one above ended. SquareArea scales
 * the board's twip rectangles into kBoardArea, and BadgeArea places a label over a square's price.
 * PictureBytes maps the layout onto the requested width, by scaling the painter for a PNG or by a
 * view box for an SVG.
 */
#include "Heatmap.h"

#include <functional>

#include <algorithm>
#include <array>
#include <cmath>

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QSvgGenerator>
#include <QLinearGradient>
#include <QPainterPath>
#include <QString>

#include "assets/BoardPainter.h"
#include "assets/QtText.h"

namespace zelvar::sim {

namespace {

constexpr qreal kMargin = 24;
constexpr qreal kTitleHeight = 64;
// With kHeatmapSize at 1600 by 1000, the board is 1000 − 64 − 24 = 912 pixels square, sitting just
// below the title.
constexpr qreal kBoardSide = kHeatmapSize.height() - kTitleHeight - kMargin;
// The side panel starts 36 pixels right of the board, at x = 24 + 912 + 36 = 972, and is 1600 −
// 972 − 24 = 604 wide; every panel block lays itself out against these two values.
constexpr qreal kPanelLeft = kMargin + kBoardSide + 36;
constexpr qreal kPanelWidth = kHeatmapSize.width() - kPanelLeft - kMargin;
// An SVG's physical size: CSS's 96 pixels to the inch, so that it shows as large as the PNG.
constexpr int kSvgDotsPerInch = 96;
const QColor kInk(0x17, 0x26, 0x1e);
const QColor kMuted(0x55, 0x5f, 0x5a);

// Every text size passes through here and is rounded to whole pixels, because setPixelSize takes
// an int; 13.6 would become 14.
QFont Font(qreal pixels, int weight = QFont::Normal)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// A share from 0 to 1 written as a percentage: 0.0312 with the default two decimals gives "3.12%".
QString Percent(double share, int decimals = 2)
{
    return QString::number(share * 100, 'f', decimals) + QLatin1Char('%');
}

QString Dollars(double amount)
{
    return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

// The board's square in layout units, at the left margin under the title; SquareArea maps twips
// into it.
const QRectF kBoardArea(kMargin, kTitleHeight, kBoardSide, kBoardSide);

// A difference of shares in percentage points, with its sign.
QString Points(double difference, int decimals = 2)
{
    // The sign is added separately so that a fall shows a typographic minus rather than a hyphen;
    // a difference of exactly zero gets "+". For example, −0.0005 gives "−0.05".
    const QString number = QString::number(std::abs(difference) * 100, 'f', decimals);
    return (difference < 0 ? QStringLiteral("−") : QStringLiteral("+")) + number;
}

// The title and the caption over the board.
void PaintTitle(QPainter& p, const QString& title, const QString& caption)
{
    p.setPen(kInk);
    p.setFont(Font(26, QFont::Bold));
    p.drawText(QRectF(kMargin, 10, kHeatmapSize.width() - 2 * kMargin, 34), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    p.setPen(kMuted);
    p.setFont(Font(16));
    p.drawText(QRectF(kMargin, 40, kHeatmapSize.width() - 2 * kMargin, 22), Qt::AlignLeft | Qt::AlignVCenter,
               caption);
}

QString SquareName(int square)
{
    // square must be a valid index into kBoard; no bounds check is made here.
    const SquareInfo& info = kBoard[static_cast<std::size_t>(square)];
    QString name = ToQString(info.name);
    if (info.kind == SquareKind::Chance || info.kind == SquareKind::CommunityChest) {
        name += QStringLiteral(" (%1)").arg(square);  // there are three of each
    }
    return name;
}

// Which edge of the board a square lies on, as the turn of its words: 0 along the bottom
// row and the top row (which the heat map draws upright), 90 down the left column, 270 up
// the right one; corners are not turned.
qreal Turn(int square)
{
    // Corners (multiples of 10), the bottom row 1–9 and the top row 21–29 stay upright. So square
    // 15 on the left column turns 90 and square 35 on the right turns 270.
    if (square % 10 == 0 || square < 10 || (square > 20 && square < 30)) {
        return 0;
    }
    return square < 20 ? 90 : 270;
}

// Shades a square under the board, which then draws its names and pictures in ink over the
// shade and a street's colour band over its edge, as the board has it.
void Tint(QPainter& p, int square, const QColor& fill)
{
    // Fills the square's whole rectangle with no clipping; the board drawn afterwards supplies the
    // outlines.
    p.fillRect(SquareArea(square), fill);
}

// A label on its badge, turned as the square's words are; `framed` marks it out.
void Badge(QPainter& p, int square, const QString& label, bool framed)
{
    const QRectF area = BadgeArea(square);
    const qreal turn = Turn(square);
    const bool across = turn == 90 || turn == 270;
    // BadgeArea gives the side columns a tall, narrow rectangle. After rotating by 90 or 270 the
    // box is laid out in the turned frame, so width and height swap, letting the text run along
    // the long side.
    const QSizeF size = across ? QSizeF(area.height(), area.width()) : area.size();
    // Saving and restoring keeps this badge's translation and rotation from carrying over to the
    // next badge or to the caller.
    p.save();
    p.translate(area.center());
    p.rotate(turn);
    const QRectF box(QPointF(-size.width() / 2, -size.height() / 2), size);
    p.setPen(framed ? QPen(kInk, 2) : Qt::NoPen);
    // An almost opaque white, so the label reads clearly while a little of the shade below still
    // shows.
    p.setBrush(QColor(255, 255, 255, 232));
    p.drawRoundedRect(box, 4, 4);
    p.setPen(kInk);
    p.setFont(Font(13, QFont::Bold));
    p.drawText(box, Qt::AlignCenter, label);
    p.restore();
}

// The board over a shade for each square, and each square's badge.
void PaintShadedBoard(QPainter& p, const std::function<QColor(int)>& shadeOf,
                      const std::function<void(int)>& badgeOf)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Order matters: shades first, then the board with edgeUnpainted over them, then badges last
    // so nothing covers them. Swapping the loops would hide the shades or the labels.
    for (int s = 0; s < kSquareCount; ++s) {
        Tint(p, s, shadeOf(s));
    }
    assets::BoardStyle style;
    style.uprightTopRow = true;
    style.edgeUnpainted = true;
    assets::PaintStyledBoard(p, kBoardArea, style);
    for (int s = 0; s < kSquareCount; ++s) {
        // badgeOf does its own drawing; the callbacks here capture the painter by reference and
        // must draw with that same painter.
        badgeOf(s);
    }
    p.restore();
}

void PaintShares(QPainter& p, const ShareReport& report, double low, double high)
{
    PaintShadedBoard(
        p,
        [&](int s) {
            const double share = report.shares[static_cast<std::size_t>(s)];
            // Each share is scaled to 0..1 between the board's smallest and largest; low 0.02 and
            // high 0.06 put a share of 0.03 at 0.25. When every share is equal, the middle shade
            // 0.5 is used instead of dividing by zero.
            return HeatColour(high > low ? (share - low) / (high - low) : 0.5);
        },
        [&](int s) { Badge(p, s, Percent(report.shares[static_cast<std::size_t>(s)]), false); });
}

// The colour scale under a legend's heading at `top`: `colourAt` from 0 at the left to 1 at
// the right, as on the squares. Leaves the font set for its end labels.
QRectF PaintScaleBar(QPainter& p, qreal top, const std::function<QColor(double)>& colourAt)
{
    // The bar sits 34 below the heading's top, spans the panel's full 604 width and is 22 tall.
    const QRectF bar(kPanelLeft, top + 34, kPanelWidth, 22);
    QLinearGradient ramp(bar.topLeft(), bar.topRight());
    // Eleven gradient stops sample colourAt at 0, 0.1, … 1, so the bar follows the squares'
    // piecewise colour ramp closely.
    for (int k = 0; k <= 10; ++k) {
        ramp.setColorAt(k / 10.0, colourAt(k / 10.0));
    }
    p.fillRect(bar, ramp);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    p.setFont(Font(14));
    return bar;
}

qreal PaintLegend(QPainter& p, qreal top, double low, double high)
{
    p.setPen(kInk);
    p.setFont(Font(17, QFont::Bold));
    p.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Share of all landings"));
    const QRectF bar = PaintScaleBar(p, top, [](double t) { return HeatColour(t); });
    // The two ends show the smallest and largest share with three decimals, one more than the
    // badges, so that close ends remain distinct.
    p.drawText(QRectF(kPanelLeft, bar.bottom() + 4, kPanelWidth, 20), Qt::AlignLeft, Percent(low, 3));
    p.drawText(QRectF(kPanelLeft, bar.bottom() + 4, kPanelWidth, 20), Qt::AlignRight, Percent(high, 3));
    // Gives the next block's top: with top 64 the bar runs from 98 to 120, so the rent table
    // starts at 160.
    return bar.bottom() + 40;
}

// The squares landed on most, in two columns.
void PaintMostLanded(QPainter& p, const ShareReport& report, qreal top)
{
    p.setPen(kInk);
    p.setFont(Font(17, QFont::Bold));
    p.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Landed on most"));
    top += 34;
    // Square numbers, later reordered by share so the first ten are the most landed.
    std::array<int, kSquareCount> order{};
    for (int s = 0; s < kSquareCount; ++s) {
        order[static_cast<std::size_t>(s)] = s;
    }
    // Sorts from largest share down; stable_sort keeps tied squares in board order, so the list is
    // the same from run to run.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return report.shares[static_cast<std::size_t>(a)] > report.shares[static_cast<std::size_t>(b)];
    });
    constexpr int kShown = 10;
    constexpr qreal kLine = 26;
    const qreal column = kPanelWidth / 2;
    for (int k = 0; k < kShown; ++k) {
        const int square = order[static_cast<std::size_t>(k)];
        // Entries 0–4 fill the left column and 5–9 the right one, each column 302 wide. The 16
        // pixels taken from each line keep the right-aligned percentage clear of the next column.
        const QRectF line(kPanelLeft + (k / 5) * column, top + (k % 5) * kLine, column - 16, kLine);
        const QString name = SquareName(square);
        p.setFont(Font(15));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1. ").arg(k + 1) + name);
        p.setFont(Font(15, QFont::Bold));
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                   Percent(report.shares[static_cast<std::size_t>(square)]));
    }
}

void PaintRentTable(QPainter& p, const ShareReport& report, qreal top)
{
    p.setPen(kInk);
    p.setFont(Font(17, QFont::Bold));
    p.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Rent a whole group earns per opponent throw"));
    top += 34;

    // The widths add up to the panel's 604: 150 + 3 × 100 + 154.
    const std::array<qreal, 5> widths{150, 100, 100, 100, kPanelWidth - 450};
    const std::array<QString, 5> headings{QStringLiteral("Group"), QStringLiteral("Landed"),
                                          QStringLiteral("No houses"), QStringLiteral("3 houses"),
                                          QStringLiteral("Hotel")};
    constexpr qreal kRow = 34;
    // A column's x is the sum of the widths before it; column 2, for example, starts at 972 + 150
    // + 100 = 1222.
    auto cell = [&](int column, qreal y) {
        qreal x = kPanelLeft;
        for (int c = 0; c < column; ++c) {
            x += widths[static_cast<std::size_t>(c)];
        }
        return QRectF(x, y, widths[static_cast<std::size_t>(column)], kRow);
    };
    p.setFont(Font(14, QFont::Bold));
    for (int c = 0; c < 5; ++c) {
        p.drawText(cell(c, top).adjusted(c == 0 ? 0 : 0, 0, -8, 0),
                   (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   headings[static_cast<std::size_t>(c)]);
    }
    top += kRow;
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(kPanelLeft, top), QPointF(kPanelLeft + kPanelWidth, top));

    // Rows come in whatever order ExpectedRents returns them, and the table grows one 34-pixel row
    // per group.
    const std::vector<GroupRent> rows = ExpectedRents(report);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const GroupRent& row = rows[r];
        const qreal y = top + static_cast<qreal>(r) * kRow;
        // Every second row gets a faint grey stripe to guide the eye across the columns.
        if (r % 2 == 1) {
            p.fillRect(QRectF(kPanelLeft, y, kPanelWidth, kRow), QColor(0, 0, 0, 14));
        }
        // Railroads and utilities take no houses; they are starred and show a dash under "3
        // houses" and "Hotel".
        const bool street = row.group != ColourGroup::Railroads && row.group != ColourGroup::Utilities;
        const QRectF swatch(kPanelLeft + 2, y + 9, 22, 16);
        p.setPen(QPen(kInk, 1));
        p.setBrush(assets::GroupColour(row.group));
        p.drawRect(swatch);
        p.setPen(kInk);
        p.setFont(Font(15, QFont::Bold));
        QString name = ToQString(GroupName(row.group));
        if (!street) {
            name += QStringLiteral(" *");
        }
        p.drawText(cell(0, y).adjusted(32, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setFont(Font(15));
        const auto right = Qt::AlignRight | Qt::AlignVCenter;
        p.drawText(cell(1, y).adjusted(0, 0, -8, 0), right, Percent(row.landingsPerTurn));
        p.drawText(cell(2, y).adjusted(0, 0, -8, 0), right, Dollars(row.noHouses));
        p.drawText(cell(3, y).adjusted(0, 0, -8, 0), right,
                   street ? Dollars(row.threeHouses) : QStringLiteral("–"));
        p.drawText(cell(4, y).adjusted(0, 0, -8, 0), right,
                   street ? Dollars(row.hotel) : QStringLiteral("–"));
    }
    top += static_cast<qreal>(rows.size()) * kRow;
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(kPanelLeft, top), QPointF(kPanelLeft + kPanelWidth, top));

    p.setPen(kMuted);
    p.setFont(Font(13));
    // %1 is the report's total landings per throw to four decimals, %2 the rent with all four
    // railroads, and %3 the average rent with both utilities, rounded to whole dollars.
    const QString notes =
        QStringLiteral(
            "A throw is one turn of the simulator: a throw of the dice and what follows; doubles throw "
            "again, so a player's turn at the table is one throw or more. Landed: how often one "
            "opponent's throw ends a move on the group, card moves included (%1 landings a throw in "
            "all). Each dollar figure is that rate times the rent of every "
            "square of the group, as this game charges it: the printed rent with no houses (a whole "
            "group does not double it), with three houses and with a hotel.\n"
            "* Railroads: all four owned by one player, $%2 a landing. Utilities: both owned by one "
            "player, 10 times a fresh throw of the dice, $%3 a landing on average. Neither takes houses.")
            .arg(QString::number(report.landingsPerTurn, 'f', 4))
            .arg(kRailroadRentAllFour)
            .arg(kUtilityRentBoth, 0, 'f', 0);
    // The notes get a fixed 150-pixel box, and the most-landed list is placed at a fixed gap below
    // it however many lines the text wraps to.
    const QRectF notesArea(kPanelLeft, top + 14, kPanelWidth, 150);
    p.drawText(notesArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notes);
    PaintMostLanded(p, report, notesArea.bottom() + 12);
}

}  // namespace

QByteArray PictureBytes(bool svg, int width, const std::function<void(QPainter&)>& paint, const QString& title,
                        const QString& description)
{
    // The page is laid out at 1600 wide; width 800 gives scale 0.5 and an 800 by 500 picture, with
    // the height rounded.
    const qreal scale = static_cast<qreal>(width) / kHeatmapSize.width();
    const QSize size(width, static_cast<int>(std::lround(kHeatmapSize.height() * scale)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Both outputs write through the buffer straight into bytes, which is returned only when every
    // step succeeds.
    buffer.open(QIODevice::WriteOnly);
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        // The SVG's size is the requested pixels at 96 per inch, while the view box keeps the 1600
        // by 1000 layout units. The viewer does the scaling, so the painter here is not scaled.
        generator.setSize(size);
        generator.setResolution(kSvgDotsPerInch);
        generator.setViewBox(QRect(QPoint(0, 0), kHeatmapSize));
        // The generator writes these two as they are, where it escapes the text it draws.
        generator.setTitle(title.toHtmlEscaped());
        generator.setDescription(description.toHtmlEscaped());
        QPainter painter;
        // A generator that cannot start or finish yields empty bytes, which callers can take as
        // failure.
        if (!painter.begin(&generator)) {
            return {};
        }
        paint(painter);
        if (!painter.end()) {
            return {};
        }
    } else {
        // The image is filled white first because the pixels start out undefined.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Scaling the painter lets paint draw in layout units whatever the requested width.
        painter.scale(scale, scale);
        paint(painter);
        // The painter must end before saving so the image is no longer being painted on.
        painter.end();
        if (!image.save(&buffer, "PNG")) {
            return {};
        }
    }
    return bytes;
}

QRectF SquareArea(int location)
{
    const QRectF twips = assets::SquareRectTwips(location);
    // Twips become layout pixels by the ratio of the board's 912-pixel side to kBoardTwips.
    const qreal scale = kBoardArea.width() / kBoardTwips;
    return {kBoardArea.left() + twips.left() * scale, kBoardArea.top() + twips.top() * scale,
            twips.width() * scale, twips.height() * scale};
}

QRectF BadgeArea(int location)
{
    const QRectF area = SquareArea(location);
    // Corners get a fixed 64 by 22 badge centred on the square.
    if (location % 10 == 0) {
        return {area.center() - QPointF(32, 11), QSizeF(64, 22)};
    }
    // Over the price, which lies this far from the outer edge.
    constexpr qreal kLength = 62;
    constexpr qreal kThickness = 19;
    constexpr qreal kFromEdge = 12.5;
    // Bottom row: a horizontal 62 by 19 badge centred 12.5 above the square's bottom (outer) edge.
    if (location < 10) {
        return {area.center().x() - kLength / 2, area.bottom() - kFromEdge - kThickness / 2, kLength, kThickness};
    }
    // Top row, 21–29: the same badge, centred 12.5 below the top edge.
    if (location > 20 && location < 30) {
        return {area.center().x() - kLength / 2, area.top() + kFromEdge - kThickness / 2, kLength, kThickness};
    }
    // Side columns get an upright 19 by 62 badge, centred 12.5 inside the left edge for 11–19 and
    // the right edge for 31–39.
    const qreal x = location < 20 ? area.left() + kFromEdge : area.right() - kFromEdge;
    return {x - kThickness / 2, area.center().y() - kLength / 2, kThickness, kLength};
}

QColor DivergingColour(double t)
{
    // Blue for less, through a pale grey, to red for more; light enough at both ends for the
    // board's ink to stand out 5:1 (kMinNameContrast).
    static constexpr std::array<std::array<int, 3>, 5> kStops{
        {{103, 169, 207}, {171, 208, 229}, {247, 247, 247}, {246, 180, 158}, {239, 120, 100}}};
    // t in −1..1 maps to 0..4 across the five stops. t = 0 lands on 2, the grey, and t = −0.5 on
    // 1.
    t = (std::clamp(t, -1.0, 1.0) + 1) / 2 * (kStops.size() - 1);
    // At t = 1 the position is 4; capping k at 3 keeps k + 1 in range, with f = 1 giving exactly
    // the last stop.
    const auto k = std::min(static_cast<std::size_t>(t), kStops.size() - 2);
    const double f = t - static_cast<double>(k);
    auto mix = [&](std::size_t channel) {
        return static_cast<int>(std::lround(kStops[k][channel] * (1 - f) + kStops[k + 1][channel] * f));
    };
    return {mix(0), mix(1), mix(2)};
}

QColor HeatColour(double t)
{
    // Pale yellow through orange to a light red, under which the board's ink still stands out
    // 5:1 (kMinNameContrast).
    static constexpr std::array<std::array<int, 3>, 5> kStops{
        {{255, 255, 204}, {254, 230, 140}, {254, 190, 90}, {252, 146, 68}, {246, 108, 82}}};
    // t in 0..1 maps to 0..4. For t = 0.375 that is 1.5, so k = 1 and f = 0.5, giving halfway
    // between stops 1 and 2: (254, 210, 115).
    t = std::clamp(t, 0.0, 1.0) * (kStops.size() - 1);
    const auto k = std::min(static_cast<std::size_t>(t), kStops.size() - 2);
    const double f = t - static_cast<double>(k);
    auto mix = [&](std::size_t channel) {
        return static_cast<int>(std::lround(kStops[k][channel] * (1 - f) + kStops[k + 1][channel] * f));
    };
    return {mix(0), mix(1), mix(2)};
}

void PaintHeatmap(QPainter& painter, const ShareReport& report)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // White is filled in layout units, so it covers the page at any scale the caller set.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kHeatmapSize)), Qt::white);

    PaintTitle(painter, HeatmapTitle(report), ToQString(report.caption));

    // One smallest and one largest share feed both the board and the legend, so the squares'
    // colours and the scale's end labels agree.
    const auto [lowest, highest] = std::minmax_element(report.shares.begin(), report.shares.end());
    PaintShares(painter, report, *lowest, *highest);
    // The legend's heading starts at kTitleHeight, level with the board's top edge.
    const qreal next = PaintLegend(painter, kTitleHeight, *lowest, *highest);
    PaintRentTable(painter, report, next);
    painter.restore();
}

QString HeatmapTitle(const ShareReport& report)
{
    return report.kind == ReportKind::Approximate ? QStringLiteral("Where the tokens land (approximate)")
                                                  : QStringLiteral("Where the tokens land");
}

QString DifferenceTitle(Measure measure)
{
    return measure == Measure::Shares ? QStringLiteral("How two runs differ: A less B")
                                      : QStringLiteral("How two runs differ: landings a throw, A less B");
}

QColor WithinColour()
{
    return {0xd4, 0xd4, 0xd4};
}

QColor DifferenceShade(const ShareDifference& row, double widest)
{
    // A difference that does not count is always grey, whatever its size.
    if (!row.beyond) {
        return WithinColour();
    }
    // In units of its margin where there is one, up to four; else against the largest.
    const double t = row.margin > 0 ? row.difference / row.margin / kMarginsOnScale
                                    : (widest > 0 ? row.difference / widest : 0);
    // With a margin, t counts margins over kMarginsOnScale: a difference of 0.002 with margin
    // 0.001 is two margins, t = 0.5. Beyond four margins DivergingColour clamps t. Without a
    // margin, t = difference over widest, and 0 (grey) when widest is 0.
    return DivergingColour(t);
}

void PaintDifferenceMap(QPainter& painter, const ShareReport& first, const ShareReport& second, Measure measure)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kHeatmapSize)), Qt::white);
    PaintTitle(painter, DifferenceTitle(measure),
               QStringLiteral("A: ") + ToQString(first.caption) + QStringLiteral("    B: ") +
                   ToQString(second.caption));

    // rows is read by square number below, rows[s] for square s, both for shades and badges.
    const std::vector<ShareDifference> rows = CompareShares(first, second, measure);
    // One square with a positive margin switches the whole picture, both scale and wording, to
    // margins.
    const bool margins = std::any_of(rows.begin(), rows.end(), [](const ShareDifference& r) { return r.margin > 0; });
    double widest = 0;
    // widest covers every square and only sets the decimals; widestBeyond covers the squares that
    // count and sets the colour scale and its end labels.
    double widestBeyond = 0;
    for (const ShareDifference& row : rows) {
        widest = std::max(widest, std::abs(row.difference));
        widestBeyond = std::max(widestBeyond, row.beyond ? std::abs(row.difference) : 0.0);
    }
    // Enough decimals for two figures of the largest difference.
    const int decimals =
        widest > 0 ? std::clamp(static_cast<int>(std::ceil(-std::log10(widest * 100))) + 1, 2, 5) : 2;
    // The decimals computed above give about two figures of the widest difference in points.
    // Widest 0.0034 is 0.34 points, ceil(0.47) + 1 = 2; widest 0.00012 is 0.012 points, giving 3.
    // The result is kept between 2 and 5.
    PaintShadedBoard(
        painter, [&](int s) { return DifferenceShade(rows[static_cast<std::size_t>(s)], widestBeyond); },
        [&](int s) {
            const ShareDifference& row = rows[static_cast<std::size_t>(s)];
            Badge(painter, s, Points(row.difference, decimals), row.beyond);
        });

    // The scale: in margins where there are any, else from the largest fall to the largest rise.
    qreal top = kTitleHeight;
    const QString unit = measure == Measure::Shares ? QStringLiteral("percentage points")
                                                    : QStringLiteral("landings per 100 throws");
    painter.setPen(kInk);
    painter.setFont(Font(17, QFont::Bold));
    painter.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     (measure == Measure::Shares ? QStringLiteral("Share of A less share of B")
                                                 : QStringLiteral("Landings a throw, A less B")) +
                         (margins ? QStringLiteral(", in margins") : QStringLiteral(", in ") + unit));
    // The bar runs 0..1 from left to right, while DivergingColour takes −1..1, so 2t − 1 puts no
    // difference at the middle.
    const QRectF bar = PaintScaleBar(painter, top, [](double t) { return DivergingColour(2 * t - 1); });
    const QRectF ends(kPanelLeft, bar.bottom() + 4, kPanelWidth, 20);
    // The ends read ±4 margins in margin mode, otherwise the largest counted difference with one
    // decimal more than the badges.
    const QString fewest = margins ? QStringLiteral("−%1 margins").arg(kMarginsOnScale)
                                   : Points(-widestBeyond, decimals + 1);
    const QString most = margins ? QStringLiteral("+%1 margins").arg(kMarginsOnScale)
                                 : Points(widestBeyond, decimals + 1);
    painter.drawText(ends, Qt::AlignLeft, fewest + QStringLiteral(" (fewer in A)"));
    painter.drawText(ends, Qt::AlignHCenter, QStringLiteral("0"));
    painter.drawText(ends, Qt::AlignRight, QStringLiteral("(more in A) ") + most);
    top = ends.bottom() + 8;
    const QRectF swatch(kPanelLeft, top + 3, 22, 16);
    painter.fillRect(swatch, WithinColour());
    painter.setPen(QPen(kInk, 1));
    painter.drawRect(swatch);
    painter.drawText(QRectF(kPanelLeft + 32, top, kPanelWidth - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     margins ? QStringLiteral("within the intervals, or under 0.01: no difference shown")
                             : QStringLiteral("under 0.01 %1: no difference").arg(unit));
    top += 34;

    // Unlike rows, this list holds only the squares that count, and its order is kept in the table
    // below.
    const std::vector<ShareDifference> beyond = SharesThatDiffer(first, second, measure);
    painter.setFont(Font(17, QFont::Bold));
    painter.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     (margins ? QStringLiteral("Beyond their intervals: %1 of 40 squares")
                              : QStringLiteral("Differ by 0.01 or more: %1 of 40 squares"))
                         .arg(beyond.size()));
    top += 30;
    painter.setPen(kMuted);
    painter.setFont(Font(13));
    const QRectF note(kPanelLeft, top, kPanelWidth, 76);
    painter.drawText(
        note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        margins ? QStringLiteral("Framed on the board. A difference counts when it is larger than the two 95 % "
                                 "intervals together (the square root of their squares added), each widened so "
                                 "that 40 squares tested at once stay at 95 % together, and at least 0.01 %1. "
                                 "Exact shares have no interval.")
                      .arg(unit)
                : QStringLiteral("Framed on the board. Both reports are worked out, not sampled, so every "
                                 "difference is real; those under 0.01 %1, which no sample one would play could "
                                 "show, are shown as none.")
                      .arg(unit));
    top = note.bottom() + 4;

    // Landings a throw in all, where a jail answer that keeps tokens in jail shows.
    const ShareDifference all = CompareLandingsPerTurn(first, second);
    // Total landings per throw is compared separately, since it is a single figure rather than a
    // square.
    painter.setPen(kInk);
    painter.setFont(Font(14));
    // A value to five decimals, followed by "± margin" only when there is a positive margin.
    auto figure = [](double value, double margin) {
        return QString::number(value, 'f', 5) +
               (margin > 0 ? QStringLiteral(" ± ") + QString::number(margin, 'f', 5) : QString());
    };
    painter.drawText(QRectF(kPanelLeft, top, kPanelWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Landings a throw: A %1, B %2")
                         .arg(figure(first.landingsPerTurn, first.landingsPerTurnMargin),
                              figure(second.landingsPerTurn, second.landingsPerTurnMargin)));
    painter.drawText(QRectF(kPanelLeft, top + 22, kPanelWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("A − B: %1%2, %3")
                         .arg(all.difference < 0 ? QStringLiteral("−") : QStringLiteral("+"),
                              QString::number(std::abs(all.difference), 'f', 5),
                              all.beyond ? QStringLiteral("beyond its interval")
                                         : QStringLiteral("no difference beyond its interval")));
    top += 52;

    // The square-name column takes what is left of 604 after four 90-wide columns, leaving 244.
    const std::array<qreal, 5> widths{kPanelWidth - 360, 90, 90, 90, 90};
    const std::array<QString, 5> headings{QStringLiteral("Square"), QStringLiteral("A"), QStringLiteral("B"),
                                          QStringLiteral("A − B"), QStringLiteral("±")};
    constexpr qreal kRow = 25;
    // This cell keeps 8 pixels of right padding inside its width, so right-aligned figures do not
    // touch the next column.
    auto cell = [&](int column, qreal y) {
        qreal x = kPanelLeft;
        for (int c = 0; c < column; ++c) {
            x += widths[static_cast<std::size_t>(c)];
        }
        return QRectF(x, y, widths[static_cast<std::size_t>(column)] - 8, kRow);
    };
    painter.setFont(Font(14, QFont::Bold));
    for (int c = 0; c < 5; ++c) {
        painter.drawText(cell(c, top), (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         headings[static_cast<std::size_t>(c)]);
    }
    top += kRow;
    painter.setPen(QPen(kInk, 1.5));
    painter.drawLine(QPointF(kPanelLeft, top), QPointF(kPanelLeft + kPanelWidth, top));
    // Shares show as percentages; landings a throw show multiplied by 100, matching the "landings
    // per 100 throws" unit.
    auto valueText = [&](double value) {
        return measure == Measure::Shares ? Percent(value, 3) : QString::number(value * 100, 'f', 3);
    };
    // Whole 25-pixel rows fit above the bottom margin, less one that is kept back for the "and N
    // more" line.
    const int room = static_cast<int>((kHeatmapSize.height() - kMargin - top) / kRow) - 1;
    const int shown = std::min(static_cast<int>(beyond.size()), room);
    for (int r = 0; r < shown; ++r) {
        const ShareDifference& row = beyond[static_cast<std::size_t>(r)];
        const qreal y = top + r * kRow;
        if (r % 2 == 1) {
            painter.fillRect(QRectF(kPanelLeft, y, kPanelWidth, kRow), QColor(0, 0, 0, 14));
        }
        painter.setPen(kInk);
        painter.setFont(Font(14));
        const auto right = Qt::AlignRight | Qt::AlignVCenter;
        painter.drawText(cell(0, y), Qt::AlignLeft | Qt::AlignVCenter, SquareName(row.square));
        painter.drawText(cell(1, y), right, valueText(row.first));
        painter.drawText(cell(2, y), right, valueText(row.second));
        painter.setFont(Font(14, QFont::Bold));
        painter.drawText(cell(3, y), right, Points(row.difference, decimals + 1));
        painter.setFont(Font(14));
        painter.drawText(cell(4, y), right,
                         row.margin > 0 ? QString::number(row.margin * 100, 'f', decimals + 1) : QStringLiteral("–"));
    }
    if (beyond.empty()) {
        painter.setPen(kMuted);
        // The empty message starts in the name cell but is widened by 360 to reach across nearly
        // the whole panel.
        painter.drawText(cell(0, top).adjusted(0, 0, 360, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         margins ? QStringLiteral("None: every difference lies within the intervals.")
                                 : QStringLiteral("None: every difference is under 0.01."));
    }
    // The overflow line takes the row kept back by room, directly under the last row shown.
    if (shown < static_cast<int>(beyond.size())) {
        painter.setPen(kMuted);
        painter.drawText(cell(0, top + shown * kRow), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("and %1 more").arg(static_cast<int>(beyond.size()) - shown));
    }
    painter.restore();
}

}  // namespace zelvar::sim
