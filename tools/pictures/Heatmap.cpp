#include "Heatmap.h"

#include <functional>

#include <algorithm>
#include <array>
#include <cmath>

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QString>

#include "assets/BoardPainter.h"
#include "assets/QtText.h"

namespace zelvar::sim {

namespace {

constexpr qreal kMargin = 24;
constexpr qreal kTitleHeight = 64;
constexpr qreal kBoardSide = kHeatmapSize.height() - kTitleHeight - kMargin;
constexpr qreal kPanelLeft = kMargin + kBoardSide + 36;
constexpr qreal kPanelWidth = kHeatmapSize.width() - kPanelLeft - kMargin;
const QColor kInk(0x17, 0x26, 0x1e);
const QColor kMuted(0x55, 0x5f, 0x5a);

QFont Font(qreal pixels, int weight = QFont::Normal)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QString Percent(double share, int decimals = 2)
{
    return QString::number(share * 100, 'f', decimals) + QLatin1Char('%');
}

QString Dollars(double amount)
{
    return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

const QRectF kBoardArea(kMargin, kTitleHeight, kBoardSide, kBoardSide);

// A difference of shares in percentage points, with its sign.
QString Points(double difference, int decimals = 2)
{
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
    if (square % 10 == 0 || square < 10 || (square > 20 && square < 30)) {
        return 0;
    }
    return square < 20 ? 90 : 270;
}

// Shades a square with its fill, leaving a street's colour band as the board has it.
void Tint(QPainter& p, int square, const QColor& fill)
{
    QPainterPath shaded;
    shaded.addRect(SquareArea(square));
    const QRectF band = assets::BuildingBandTwips(square);
    if (!band.isEmpty()) {
        const qreal scale = kBoardArea.width() / kBoardTwips;
        QPainterPath bandPath;
        bandPath.addRect(QRectF(kBoardArea.left() + band.left() * scale, kBoardArea.top() + band.top() * scale,
                                band.width() * scale, band.height() * scale));
        shaded = shaded.subtracted(bandPath);
    }
    p.fillPath(shaded, fill);
}

// A label on its badge, turned as the square's words are; `framed` marks it out.
void Badge(QPainter& p, int square, const QString& label, bool framed)
{
    const QRectF area = BadgeArea(square);
    const qreal turn = Turn(square);
    const bool across = turn == 90 || turn == 270;
    const QSizeF size = across ? QSizeF(area.height(), area.width()) : area.size();
    p.save();
    p.translate(area.center());
    p.rotate(turn);
    const QRectF box(QPointF(-size.width() / 2, -size.height() / 2), size);
    p.setPen(framed ? QPen(kInk, 2) : Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 232));
    p.drawRoundedRect(box, 4, 4);
    p.setPen(kInk);
    p.setFont(Font(13, QFont::Bold));
    p.drawText(box, Qt::AlignCenter, label);
    p.restore();
}

void PaintBoardForMap(QPainter& p)
{
    assets::BoardStyle style;
    style.uprightTopRow = true;
    assets::PaintStyledBoard(p, kBoardArea, style);
}

void PaintShares(QPainter& p, const ShareReport& report, double low, double high)
{
    PaintBoardForMap(p);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int s = 0; s < kSquareCount; ++s) {
        const double share = report.shares[static_cast<std::size_t>(s)];
        const double t = high > low ? (share - low) / (high - low) : 0.5;
        QColor shade = HeatColour(t);
        shade.setAlpha(180);
        Tint(p, s, shade);
        Badge(p, s, Percent(share), false);
    }
    p.restore();
}

// The colour scale with its two ends.
// The colour scale under a legend's heading at `top`: `colourAt` from 0 at the left to 1 at
// the right, over the board's mint as on the squares. Leaves the font set for its end labels.
QRectF PaintScaleBar(QPainter& p, qreal top, const std::function<QColor(double)>& colourAt, int alpha)
{
    const QRectF bar(kPanelLeft, top + 34, kPanelWidth, 22);
    QLinearGradient ramp(bar.topLeft(), bar.topRight());
    for (int k = 0; k <= 10; ++k) {
        QColor c = colourAt(k / 10.0);
        c.setAlpha(alpha);
        ramp.setColorAt(k / 10.0, c);
    }
    p.fillRect(bar, QColor(0xd6, 0xed, 0xdb));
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
    const QRectF bar = PaintScaleBar(p, top, [](double t) { return HeatColour(t); }, 180);
    p.drawText(QRectF(kPanelLeft, bar.bottom() + 4, kPanelWidth, 20), Qt::AlignLeft, Percent(low, 3));
    p.drawText(QRectF(kPanelLeft, bar.bottom() + 4, kPanelWidth, 20), Qt::AlignRight, Percent(high, 3));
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
    std::array<int, kSquareCount> order{};
    for (int s = 0; s < kSquareCount; ++s) {
        order[static_cast<std::size_t>(s)] = s;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return report.shares[static_cast<std::size_t>(a)] > report.shares[static_cast<std::size_t>(b)];
    });
    constexpr int kShown = 10;
    constexpr qreal kLine = 26;
    const qreal column = kPanelWidth / 2;
    for (int k = 0; k < kShown; ++k) {
        const int square = order[static_cast<std::size_t>(k)];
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
               QStringLiteral("Rent a whole group earns per opponent turn"));
    top += 34;

    const std::array<qreal, 5> widths{150, 100, 100, 100, kPanelWidth - 450};
    const std::array<QString, 5> headings{QStringLiteral("Group"), QStringLiteral("Landed"),
                                          QStringLiteral("No houses"), QStringLiteral("3 houses"),
                                          QStringLiteral("Hotel")};
    constexpr qreal kRow = 34;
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

    const std::vector<GroupRent> rows = ExpectedRents(report);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const GroupRent& row = rows[r];
        const qreal y = top + static_cast<qreal>(r) * kRow;
        if (r % 2 == 1) {
            p.fillRect(QRectF(kPanelLeft, y, kPanelWidth, kRow), QColor(0, 0, 0, 14));
        }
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
    const QString notes =
        QStringLiteral(
            "Landed: how often one opponent's turn ends a move on the group, card moves included "
            "(%1 landings a turn in all). Each dollar figure is that rate times the rent of every "
            "square of the group, as this game charges it: the printed rent with no houses (a whole "
            "group does not double it), with three houses and with a hotel.\n"
            "* Railroads: all four owned by one player, $%2 a landing. Utilities: both owned by one "
            "player, 10 times a fresh throw of the dice, $%3 a landing on average. Neither takes houses.")
            .arg(QString::number(report.landingsPerTurn, 'f', 4))
            .arg(kRailroadRentAllFour)
            .arg(kUtilityRentBoth, 0, 'f', 0);
    const QRectF notesArea(kPanelLeft, top + 14, kPanelWidth, 150);
    p.drawText(notesArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notes);
    PaintMostLanded(p, report, notesArea.bottom() + 12);
}

}  // namespace

QRectF SquareArea(int location)
{
    const QRectF twips = assets::SquareRectTwips(location);
    const qreal scale = kBoardArea.width() / kBoardTwips;
    return {kBoardArea.left() + twips.left() * scale, kBoardArea.top() + twips.top() * scale,
            twips.width() * scale, twips.height() * scale};
}

QRectF BadgeArea(int location)
{
    const QRectF area = SquareArea(location);
    if (location % 10 == 0) {
        return {area.center() - QPointF(32, 11), QSizeF(64, 22)};
    }
    // Over the price, which lies this far from the outer edge.
    constexpr qreal kLength = 62;
    constexpr qreal kThickness = 19;
    constexpr qreal kFromEdge = 12.5;
    if (location < 10) {
        return {area.center().x() - kLength / 2, area.bottom() - kFromEdge - kThickness / 2, kLength, kThickness};
    }
    if (location > 20 && location < 30) {
        return {area.center().x() - kLength / 2, area.top() + kFromEdge - kThickness / 2, kLength, kThickness};
    }
    const qreal x = location < 20 ? area.left() + kFromEdge : area.right() - kFromEdge;
    return {x - kThickness / 2, area.center().y() - kLength / 2, kThickness, kLength};
}

QColor DivergingColour(double t)
{
    // Blue for less, through a pale grey, to red for more.
    static constexpr std::array<std::array<int, 3>, 5> kStops{
        {{33, 102, 172}, {146, 197, 222}, {247, 247, 247}, {244, 165, 130}, {178, 24, 43}}};
    t = (std::clamp(t, -1.0, 1.0) + 1) / 2 * (kStops.size() - 1);
    const auto k = std::min(static_cast<std::size_t>(t), kStops.size() - 2);
    const double f = t - static_cast<double>(k);
    auto mix = [&](std::size_t channel) {
        return static_cast<int>(std::lround(kStops[k][channel] * (1 - f) + kStops[k + 1][channel] * f));
    };
    return {mix(0), mix(1), mix(2)};
}

QColor HeatColour(double t)
{
    // Pale yellow through orange to deep red.
    static constexpr std::array<std::array<int, 3>, 5> kStops{
        {{255, 255, 204}, {254, 217, 118}, {253, 141, 60}, {227, 26, 28}, {128, 0, 38}}};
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
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kHeatmapSize)), Qt::white);

    PaintTitle(painter, QStringLiteral("Where the tokens land"), ToQString(report.caption));

    const auto [lowest, highest] = std::minmax_element(report.shares.begin(), report.shares.end());
    PaintShares(painter, report, *lowest, *highest);
    const qreal next = PaintLegend(painter, kTitleHeight, *lowest, *highest);
    PaintRentTable(painter, report, next);
    painter.restore();
}

void PaintDifferenceMap(QPainter& painter, const ShareReport& first, const ShareReport& second)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kHeatmapSize)), Qt::white);
    PaintTitle(painter, QStringLiteral("How two runs differ: A less B"),
               QStringLiteral("A: ") + ToQString(first.caption) + QStringLiteral("    B: ") +
                   ToQString(second.caption));

    const std::vector<ShareDifference> rows = CompareShares(first, second);
    double widest = 0;
    for (const ShareDifference& row : rows) {
        widest = std::max(widest, std::abs(row.difference));
    }
    // Enough decimals for two figures of the largest difference.
    const int decimals =
        widest > 0 ? std::clamp(static_cast<int>(std::ceil(-std::log10(widest * 100))) + 1, 2, 5) : 2;
    PaintBoardForMap(painter);
    for (const ShareDifference& row : rows) {
        QColor shade = DivergingColour(widest > 0 ? row.difference / widest : 0);
        shade.setAlpha(200);
        Tint(painter, row.square, shade);
        Badge(painter, row.square, Points(row.difference, decimals), row.beyond);
    }

    // The scale, from the largest fall to the largest rise.
    qreal top = kTitleHeight;
    painter.setPen(kInk);
    painter.setFont(Font(17, QFont::Bold));
    painter.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Share of A less share of B, in percentage points"));
    const QRectF bar = PaintScaleBar(painter, top, [](double t) { return DivergingColour(2 * t - 1); }, 200);
    const QRectF ends(kPanelLeft, bar.bottom() + 4, kPanelWidth, 20);
    painter.drawText(ends, Qt::AlignLeft, Points(-widest, decimals + 1) + QStringLiteral(" (fewer in A)"));
    painter.drawText(ends, Qt::AlignHCenter, QStringLiteral("0"));
    painter.drawText(ends, Qt::AlignRight, QStringLiteral("(more in A) ") + Points(widest, decimals + 1));
    top = ends.bottom() + 24;

    const std::vector<ShareDifference> beyond = SharesThatDiffer(first, second);
    painter.setFont(Font(17, QFont::Bold));
    painter.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Beyond their intervals: %1 of 40 squares").arg(beyond.size()));
    top += 30;
    painter.setPen(kMuted);
    painter.setFont(Font(13));
    const QRectF note(kPanelLeft, top, kPanelWidth, 40);
    painter.drawText(note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Framed on the board. A difference counts when it is larger than the two 95 % "
                                    "intervals together (the square root of their squares added); exact shares "
                                    "have none."));
    top = note.bottom() + 8;

    const std::array<qreal, 5> widths{kPanelWidth - 360, 90, 90, 90, 90};
    const std::array<QString, 5> headings{QStringLiteral("Square"), QStringLiteral("A"), QStringLiteral("B"),
                                          QStringLiteral("A − B"), QStringLiteral("±")};
    constexpr qreal kRow = 25;
    auto cell = [&](int column, qreal y) {
        qreal x = kPanelLeft;
        for (int c = 0; c < column; ++c) {
            x += widths[static_cast<std::size_t>(c)];
        }
        return QRectF(x, y, widths[static_cast<std::size_t>(column)] - 8, kRow);
    };
    painter.setPen(kInk);
    painter.setFont(Font(14, QFont::Bold));
    for (int c = 0; c < 5; ++c) {
        painter.drawText(cell(c, top), (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         headings[static_cast<std::size_t>(c)]);
    }
    top += kRow;
    painter.setPen(QPen(kInk, 1.5));
    painter.drawLine(QPointF(kPanelLeft, top), QPointF(kPanelLeft + kPanelWidth, top));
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
        painter.drawText(cell(1, y), right, Percent(row.first, 3));
        painter.drawText(cell(2, y), right, Percent(row.second, 3));
        painter.setFont(Font(14, QFont::Bold));
        painter.drawText(cell(3, y), right, Points(row.difference, decimals + 1));
        painter.setFont(Font(14));
        painter.drawText(cell(4, y), right,
                         row.margin > 0 ? QString::number(row.margin * 100, 'f', decimals + 1) : QStringLiteral("–"));
    }
    if (beyond.empty()) {
        painter.setPen(kMuted);
        painter.drawText(cell(0, top).adjusted(0, 0, 360, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("None: every difference lies within the intervals."));
    }
    if (shown < static_cast<int>(beyond.size())) {
        painter.setPen(kMuted);
        painter.drawText(cell(0, top + shown * kRow), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("and %1 more").arg(static_cast<int>(beyond.size()) - shown));
    }
    painter.restore();
}

}  // namespace zelvar::sim
