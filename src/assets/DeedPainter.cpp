/*
 * Paints title deeds and supplies their spoken text, both from the board table kBoard. LargeRows
 * turns a square into Row records: rent table, rules, mortgage, building costs and price.
 * PaintLargeDeed draws a header and lays those rows out with DrawRows, while DeedText reads the
 * same rows back as sentences, so the picture and the words list the same rows. PaintDeed picks
 * the compact deed when the target's height in device terms is below kDeedCompactHeight. Square
 * indexes kBoard without a check, so both public entry points test HasDeed first.
 */
#include "assets/DeedPainter.h"

#include "assets/BoardPainter.h"
#include "assets/Emblems.h"
#include "assets/PaintSupport.h"
#include "assets/QtText.h"
#include "model/BoardData.h"

#include <QFontMetricsF>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelvar::assets {

using namespace detail;

namespace {

const QColor kCream(0xfd, 0xf9, 0xec);
const QColor kInk(0x1c, 0x1c, 0x1c);

// One line of a deed: a centred text, or a caption on the left and an amount on the right.
struct Row {
    // Holds the caption, or the whole centred text when right is empty.
    QString left;
    QString right;  // empty: left is centred
    qreal size;     // font size in design units
    int weight = QFont::Normal;
    // For a rule row, size is the row's height, which DrawRows scales along with the fonts.
    bool rule = false;  // a thin dividing line instead of text
};

const SquareInfo& Square(int location)
{
    // There is no bounds check, so location must index kBoard. PaintDeed and DeedText only get
    // here after HasDeed.
    return kBoard[static_cast<std::size_t>(location)];
}

QString DeedName(int location)
{
    QString name = ToQString(Square(location).name);
    // "X RR" becomes "X Railroad" before uppercasing, giving "X RAILROAD". PaintCompactDeed
    // shortens that again to "R.R.".
    name.replace(QStringLiteral(" RR"), QStringLiteral(" Railroad"));
    return name.toUpper();
}

std::vector<Row> LargeRows(int location)
{
    const SquareInfo& sq = Square(location);
    std::vector<Row> rows;
    // Every kind ends with the same rule and Price row, appended after the switch; a kind without
    // a case gets only those two.
    switch (sq.kind) {
    case SquareKind::Street:
        // A street gives 10 rows before the shared ending: base rent, four house rents, hotel
        // rent, a rule and three cost lines. rents[0] to rents[5] are read in that order.
        rows.push_back({QStringLiteral("RENT %1").arg(Dollars(sq.rents[0])), {}, 122, QFont::Bold});
        rows.push_back({QStringLiteral("With 1 House"), Dollars(sq.rents[1]), 100});
        for (int h = 2; h <= 4; ++h) {
            rows.push_back({QStringLiteral("With %1 Houses").arg(h),
                            Dollars(sq.rents[static_cast<std::size_t>(h)]), 100});
        }
        rows.push_back({QStringLiteral("With HOTEL"), Dollars(sq.rents[5]), 100, QFont::Bold});
        rows.push_back({{}, {}, 30, QFont::Normal, true});
        rows.push_back({QStringLiteral("Mortgage Value %1").arg(Dollars(sq.mortgage)), {}, 92});
        rows.push_back({QStringLiteral("Houses cost %1 each").arg(Dollars(sq.buildingCost)), {}, 92});
        rows.push_back({QStringLiteral("Hotels, %1 plus 4 houses").arg(Dollars(sq.buildingCost)), {}, 92});
        break;
    case SquareKind::Railroad:
        rows.push_back({QStringLiteral("RENT"), Dollars(kRailroadRentByCount[1]), 110, QFont::Bold});
        // Adds one row for each further count of railroads owned, from 2 up to the last entry of
        // kRailroadRentByCount. Entry 0 is never shown.
        for (std::size_t owned = 2; owned < kRailroadRentByCount.size(); ++owned) {
            rows.push_back({QStringLiteral("If %1 R.R.'s are owned").arg(owned),
                            Dollars(kRailroadRentByCount[owned]), 98});
        }
        rows.push_back({{}, {}, 30, QFont::Normal, true});
        rows.push_back({QStringLiteral("Mortgage Value %1").arg(Dollars(sq.mortgage)), {}, 92});
        break;
    case SquareKind::Utility:
        // Only entries 1 and 2 of kUtilityDiceTimesByCount are read, one for each number of
        // utilities owned.
        rows.push_back({QStringLiteral("If one Utility is owned, rent is %1 times amount shown on dice.")
                            .arg(kUtilityDiceTimesByCount[1]),
                        {},
                        88});
        rows.push_back({QStringLiteral("If both Utilities are owned, rent is %1 times amount shown on dice.")
                            .arg(kUtilityDiceTimesByCount[2]),
                        {},
                        88});
        rows.push_back({{}, {}, 30, QFont::Normal, true});
        rows.push_back({QStringLiteral("Mortgage Value %1").arg(Dollars(sq.mortgage)), {}, 92});
        break;
    default: break;
    }
    rows.push_back({{}, {}, 30, QFont::Normal, true});
    rows.push_back({QStringLiteral("Price %1").arg(Dollars(sq.price)), {}, 108, QFont::Bold});
    return rows;
}

}  // namespace

QString DeedText(int location)
{
    if (!HasDeed(location)) {
        return {};
    }
    // Built from the mixed-case name rather than DeedName, so the spoken title is not in capitals.
    QString name = ToQString(Square(location).name);
    name.replace(QStringLiteral(" RR"), QStringLiteral(" Railroad"));
    QStringList lines{QStringLiteral("Title deed, ") + name};
    for (const Row& row : LargeRows(location)) {
        // Rule rows carry no words and are skipped. Each other row becomes one sentence, with
        // caption and amount joined by a space.
        if (!row.rule) {
            // The picture's capitals are for the eye: "RENT $6" is read "Rent $6".
            QString line = row.right.isEmpty() ? row.left : row.left + u' ' + row.right;
            // "RENT $6" becomes "Rent $6" and "With HOTEL" becomes "With hotel". The sentences are
            // then joined by ". " and closed with a full stop.
            line.replace(QStringLiteral("RENT"), QStringLiteral("Rent")).replace(QStringLiteral("HOTEL"), QStringLiteral("hotel"));
            lines << line;
        }
    }
    return lines.join(QStringLiteral(". ")) + u'.';
}

namespace {

// Height a row needs at scale 1 in a column of the width.
qreal RowHeight(const Row& row, qreal width)
{
    // A rule's height is its size, so it shrinks with the fonts when DrawRows scales them.
    if (row.rule) {
        return row.size;
    }
    const QFont font = MakeFont(row.size, row.weight);
    if (!row.right.isEmpty()) {
        // A row with a caption and an amount is one line of the font plus 12% leading.
        return QFontMetricsF(font).height() * 1.12;
    }
    // A centred row may wrap. It is measured in a box of the column width and practically
    // unlimited height, then given the same 12% leading.
    const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6),
                                                           Qt::AlignHCenter | Qt::TextWordWrap, row.left);
    return needed.height() + QFontMetricsF(font).height() * 0.12;
}

// Lays the rows out from the top of area, shrinking all fonts together when they do not
// fit and spreading the spare height between them when they do.
void DrawRows(QPainter& p, const QRectF& area, const std::vector<Row>& rows)
{
    qreal scale = 1.0;
    qreal total = 0;
    // At most 12 passes. Each pass measures all rows at the current scale; on overflow it shrinks
    // by the overshoot less 2%, but never by more than 20% in one pass. E.g. 1250 needed in 1000
    // gives 1000/1250·0.98 = 0.784, which is clamped to 0.8.
    for (int attempt = 0; attempt < 12; ++attempt) {
        total = 0;
        for (const Row& row : rows) {
            Row scaled = row;
            scaled.size = row.size * scale;
            total += RowHeight(scaled, area.width());
        }
        if (total <= area.height()) {
            break;
        }
        scale *= std::max(0.8, area.height() / total * 0.98);
    }
    // Spare height is shared out. gap is the spare divided by rows+1, the top margin is that gap
    // capped at 60·scale, and step spreads the rest between rows. E.g. 12 rows filling 900 of 1000
    // give a gap of about 7.7, a margin of 7.7 and a step of (1000−900−15.4)/11 ≈ 7.7. If all
    // passes still overflow, gap is 0 and step is negative.
    const qreal gap = rows.size() > 1 ? std::max<qreal>(0, (area.height() - total) / (rows.size() + 1)) : 0;
    qreal y = area.top() + std::min<qreal>(gap, 60 * scale);
    const qreal spare = std::min<qreal>(gap, 60 * scale);
    const qreal step = rows.size() > 1 ? (area.height() - total - 2 * spare) / (rows.size() - 1) : 0;
    for (const Row& row : rows) {
        Row scaled = row;
        scaled.size = row.size * scale;
        // Each row is measured again at the final scale, so it gets the same height that was
        // counted in total.
        const qreal h = RowHeight(scaled, area.width());
        const QRectF r(area.left(), y, area.width(), h);
        if (row.rule) {
            p.setPen(QPen(QColor(0x70, 0x6a, 0x5a), 4));
            p.drawLine(QPointF(r.left() + r.width() * 0.08, r.center().y()),
                       QPointF(r.right() - r.width() * 0.08, r.center().y()));
        } else {
            p.setPen(kInk);
            p.setFont(MakeFont(scaled.size, row.weight));
            if (row.right.isEmpty()) {
                p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, row.left);
            } else {
                p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, row.left);
                p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, row.right);
                // Dotted leader between caption and amount.
                const QFontMetricsF fm(p.font());
                // The leader runs from 25 past the caption to 25 before the amount. It is skipped
                // when the two leave no room between them.
                const qreal from = r.left() + fm.horizontalAdvance(row.left) + 25;
                const qreal to = r.right() - fm.horizontalAdvance(row.right) - 25;
                if (to > from) {
                    p.setPen(QPen(QColor(0xa0, 0x98, 0x84), 5, Qt::DotLine, Qt::RoundCap));
                    // Set 30% of the ascent below the row's middle, so the dots sit near the text
                    // baseline.
                    const qreal base = r.center().y() + fm.ascent() * 0.3;
                    p.drawLine(QPointF(from, base), QPointF(to, base));
                }
            }
        }
        y += h + step;
    }
}

void DrawCard(QPainter& p, const QRectF& card, qreal border, qreal radius)
{
    p.setPen(Qt::NoPen);
    QLinearGradient paper(card.topLeft(), card.bottomRight());
    paper.setColorAt(0, kCream.lighter(103));
    paper.setColorAt(1, QColor(0xf3, 0xec, 0xd6));
    p.setBrush(paper);
    p.drawRoundedRect(card, radius, radius);
    p.setPen(QPen(QColor(0x3a, 0x34, 0x28), border));
    p.setBrush(Qt::NoBrush);
    // The border is inset by half its width, so the stroke stays inside card.
    p.drawRoundedRect(card.adjusted(border / 2, border / 2, -border / 2, -border / 2), radius, radius);
}

void DrawIcon(QPainter& p, int location, const QRectF& rect, const QColor& ink)
{
    const SquareInfo& sq = Square(location);
    // Called for deeds that are not streets. Railroads get the locomotive, location 12 the bulb
    // and any other the tap; ink is used only for the locomotive.
    if (sq.kind == SquareKind::Railroad) {
        DrawLocomotive(p, rect, ink);
    } else if (location == 12) {
        DrawLightBulb(p, rect);
    } else {
        DrawWaterTap(p, rect);
    }
}

void PaintLargeDeed(QPainter& p, const QRectF& target, int location)
{
    DesignSpace space(p, target, 1800);
    const qreal w = space.Width();
    const qreal h = space.Height();
    const SquareInfo& sq = Square(location);
    DrawCard(p, space.Rect(), 14, 50);
    const qreal margin = 80;
    const bool street = sq.kind == SquareKind::Street;
    // Streets get a colour header 22% of the height; other deeds get 30% for the icon and the
    // name.
    const QRectF header(margin, margin, w - 2 * margin, h * (street ? 0.22 : 0.3));
    if (street) {
        const QColor band = GroupColour(sq.group);
        QLinearGradient grad(header.topLeft(), header.bottomLeft());
        grad.setColorAt(0, band.lighter(112));
        grad.setColorAt(1, band.darker(104));
        p.setPen(QPen(kInk, 10));
        p.setBrush(grad);
        p.drawRect(header);
        // White lettering on dark bands and ink on light ones, so the name contrasts with the
        // band.
        const QColor text = IsDark(band) ? Qt::white : kInk;
        p.setPen(text);
        p.setFont(MakeFont(88, QFont::Bold));
        p.drawText(QRectF(header.left(), header.top() + 22, header.width(), 110), Qt::AlignCenter,
                   QStringLiteral("TITLE DEED"));
        DrawFittedText(p, header.adjusted(40, 130, -40, -20), Qt::AlignCenter, DeedName(location),
                       MakeFont(150, QFont::Black, Face::Condensed), 60);
    } else {
        // The icon is 520 wide, centred, and fills the upper 55% of the header. The name takes the
        // lower 40%, and a rule just under the header closes it off.
        DrawIcon(p, location,
                 QRectF(header.center().x() - 260, header.top() + 20, 520, header.height() * 0.55), kInk);
        p.setPen(kInk);
        DrawFittedText(p,
                       QRectF(header.left() + 20, header.top() + header.height() * 0.6, header.width() - 40,
                              header.height() * 0.4),
                       Qt::AlignCenter, DeedName(location), MakeFont(140, QFont::Black, Face::Condensed), 60);
        p.setPen(QPen(QColor(0x70, 0x6a, 0x5a), 6));
        p.drawLine(QPointF(header.left() + 60, header.bottom() + 10),
                   QPointF(header.right() - 60, header.bottom() + 10));
    }
    // The body starts 30 below the header and is inset a further 50 on each side beyond the card
    // margin.
    const QRectF body(margin + 50, header.bottom() + 30, w - 2 * margin - 100,
                      h - header.bottom() - 30 - margin);
    DrawRows(p, body, LargeRows(location));
}

// The small deed of the cards viewer, where the deeds of a group overlap by 24 pixels: the
// colour band with the name fits in that visible strip, the rest shows price and rents.
void PaintCompactDeed(QPainter& p, const QRectF& target, int location)
{
    DesignSpace space(p, target, 800);
    const qreal w = space.Width();
    const qreal h = space.Height();
    const SquareInfo& sq = Square(location);
    DrawCard(p, space.Rect(), 12, 36);
    const qreal margin = 30;
    // The header is capped at 210 design units, so price, rent and mortgage keep room below it.
    const QRectF header(margin, margin, w - 2 * margin, std::min(h * 0.22, 210.0));
    const QColor band = GroupColour(sq.group);
    QLinearGradient grad(header.topLeft(), header.bottomLeft());
    grad.setColorAt(0, band.lighter(112));
    grad.setColorAt(1, band.darker(104));
    p.setPen(QPen(kInk, 8));
    p.setBrush(grad);
    p.drawRect(header);
    p.setPen(IsDark(band) ? Qt::white : kInk);
    QString name = DeedName(location);
    // These are shortened after DeedName has uppercased the name, which is why the capitalised
    // words are matched.
    name.replace(QStringLiteral("AVENUE"), QStringLiteral("AVE."));
    name.replace(QStringLiteral("RAILROAD"), QStringLiteral("R.R."));
    DrawFittedText(p, header.adjusted(12, 4, -12, -4), Qt::AlignCenter, name,
                   MakeFont(92, QFont::Black, Face::Condensed), 40);
    QString rent;
    switch (sq.kind) {
    case SquareKind::Street: rent = QStringLiteral("Rent %1").arg(Dollars(sq.rents[0])); break;
    case SquareKind::Railroad: rent = QStringLiteral("Rent %1").arg(Dollars(kRailroadRentByCount[1])); break;
    // default covers utilities: their rent is the dice multiplier for one utility owned.
    default: rent = QStringLiteral("Rent %1x dice").arg(kUtilityDiceTimesByCount[1]); break;
    }
    const qreal top = header.bottom() + 16;
    // The height under the header is split into three equal lines: price, rent and mortgage.
    const qreal line = (h - margin - top) / 3;
    p.setPen(kInk);
    DrawFittedText(p, QRectF(margin, top, w - 2 * margin, line), Qt::AlignCenter,
                   QStringLiteral("Price %1").arg(Dollars(sq.price)),
                   MakeFont(125, QFont::Bold, Face::Condensed), 50);
    DrawFittedText(p, QRectF(margin, top + line, w - 2 * margin, line), Qt::AlignCenter, rent,
                   MakeFont(108, QFont::Normal, Face::Condensed), 50);
    p.setPen(QColor(0x5a, 0x54, 0x48));
    DrawFittedText(p, QRectF(margin, top + 2 * line, w - 2 * margin, line), Qt::AlignCenter,
                   QStringLiteral("Mortgage %1").arg(Dollars(sq.mortgage)),
                   MakeFont(96, QFont::Normal, Face::Condensed), 50);
}

}  // namespace

bool HasDeed(int location)
{
    // A linear search of kPropertySquares; any location not listed, out-of-range numbers included,
    // has no deed.
    return std::find(kPropertySquares.begin(), kPropertySquares.end(), location) != kPropertySquares.end();
}

void PaintDeed(QPainter& painter, const QRectF& target, int location)
{
    if (!HasDeed(location) || target.isEmpty()) {
        return;
    }
    // The same device-height test as the jail card. A 95-unit target with no scaling (95 < 140)
    // gets the compact deed and a 210-unit one the large deed; the 95-unit target under a 2x scale
    // measures 190 and also gets the large deed.
    const qreal logicalHeight = target.height() * std::sqrt(std::abs(painter.worldTransform().determinant()));
    if (logicalHeight < kDeedCompactHeight) {
        PaintCompactDeed(painter, target, location);
    } else {
        PaintLargeDeed(painter, target, location);
    }
}

}  // namespace zelvar::assets
