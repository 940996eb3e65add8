#include "Heatmap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFont>
#include <QLinearGradient>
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

void PaintShares(QPainter& p, const ShareReport& report, double low, double high)
{
    assets::PaintBoard(p, kBoardArea);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int s = 0; s < kSquareCount; ++s) {
        const QRectF area = SquareArea(s);
        const double share = report.shares[static_cast<std::size_t>(s)];
        const double t = high > low ? (share - low) / (high - low) : 0.5;
        QColor shade = HeatColour(t);
        shade.setAlpha(180);
        p.fillRect(area, shade);

        const QString label = Percent(share);
        const QFont font = Font(15, QFont::Bold);
        p.setFont(font);
        const QFontMetricsF metrics(font);
        const QSizeF text(metrics.horizontalAdvance(label) + 10, metrics.height() + 4);
        const QRectF box(area.center() - QPointF(text.width() / 2, text.height() / 2), text);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawRoundedRect(box, 5, 5);
        p.setPen(kInk);
        p.drawText(box, Qt::AlignCenter, label);
    }
    p.restore();
}

// The colour scale with its two ends.
qreal PaintLegend(QPainter& p, qreal top, double low, double high)
{
    p.setPen(kInk);
    p.setFont(Font(17, QFont::Bold));
    p.drawText(QRectF(kPanelLeft, top, kPanelWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Share of all landings"));
    const QRectF bar(kPanelLeft, top + 34, kPanelWidth, 22);
    QLinearGradient ramp(bar.topLeft(), bar.topRight());
    for (int k = 0; k <= 10; ++k) {
        QColor c = HeatColour(k / 10.0);
        c.setAlpha(180);
        // Over the board's mint, as on the squares.
        ramp.setColorAt(k / 10.0, c);
    }
    p.fillRect(bar, QColor(0xd6, 0xed, 0xdb));
    p.fillRect(bar, ramp);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    p.setFont(Font(14));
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
        const SquareInfo& info = kBoard[static_cast<std::size_t>(square)];
        QString name = ToQString(info.name);
        if (info.kind == SquareKind::Chance || info.kind == SquareKind::CommunityChest) {
            name += QStringLiteral(" (%1)").arg(square);  // there are three of each
        }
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

    painter.setPen(kInk);
    painter.setFont(Font(26, QFont::Bold));
    painter.drawText(QRectF(kMargin, 10, kHeatmapSize.width() - 2 * kMargin, 34),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Where the tokens land"));
    painter.setPen(kMuted);
    painter.setFont(Font(16));
    painter.drawText(QRectF(kMargin, 40, kHeatmapSize.width() - 2 * kMargin, 22),
                     Qt::AlignLeft | Qt::AlignVCenter, ToQString(report.caption));

    const auto [lowest, highest] = std::minmax_element(report.shares.begin(), report.shares.end());
    PaintShares(painter, report, *lowest, *highest);
    const qreal next = PaintLegend(painter, kTitleHeight, *lowest, *highest);
    PaintRentTable(painter, report, next);
    painter.restore();
}

}  // namespace zelvar::sim
