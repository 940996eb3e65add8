#include "assets/BoardPainter.h"

#include "assets/Emblems.h"
#include "assets/PaintSupport.h"
#include "assets/QtText.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelvar::assets {

using namespace detail;

namespace {

// Grid of the board in twips: the squares along an edge start 600 twips from the
// top or left border and are 420 wide; the ring is 600 deep at the top and left, 615 at the
// bottom and right, so that Go and the square boxes of the main window sit on their squares.
constexpr qreal kSize = kBoardTwips;
constexpr qreal kNear = 600;  // inner edge of the left column and the top row
constexpr qreal kFar = 4380;  // inner edge of the right column and the bottom row
constexpr qreal kStep = 420;
constexpr qreal kBand = 180;  // depth of a street's colour band, where its buildings stand
constexpr qreal kLine = 9;    // grid line width

const QColor kMint(0xd6, 0xed, 0xdb);
const QColor kCentre(0xcb, 0xe7, 0xd2);
const QColor kInk(0x17, 0x26, 0x1e);
const QColor kRed(0xd0, 0x21, 0x2b);
const QColor kChanceOrange(0xf4, 0x8c, 0x22);
const QColor kChestBlue(0x86, 0xc9, 0xea);

enum class Side { Bottom, Left, Top, Right };

Side SideOf(int n)
{
    if (n < 10) {
        return Side::Bottom;
    }
    if (n < 20) {
        return Side::Left;
    }
    if (n < 30) {
        return Side::Top;
    }
    return Side::Right;
}

// The transform from a square's local system (x along the edge 0..420, y from the inner
// edge 0 to the outer edge at the depth) to board twips, so that every square is drawn as
// if it lay on the bottom edge and its text reads from outside the board.
QTransform EdgeTransform(int n, qreal& depth)
{
    QTransform t;
    switch (SideOf(n)) {
    case Side::Bottom:
        depth = kSize - kFar;
        t.translate(3960 - kStep * (n - 1), kFar);
        break;
    case Side::Left:
        depth = kNear;
        t.translate(kNear, 3960 - kStep * (n - 11));
        t.rotate(90);
        break;
    case Side::Top:
        depth = kNear;
        t.translate(kNear + kStep * (n - 21) + kStep, kNear);
        t.rotate(180);
        break;
    case Side::Right:
        depth = kSize - kFar;
        t.translate(kFar, kNear + kStep * (n - 31) + kStep);
        t.rotate(270);
        break;
    }
    return t;
}

// Name as printed on the board. Small boards use shorter words so that the letters can be
// larger.
QString BoardName(int n, bool small)
{
    QString name = ToQString(kBoard[static_cast<std::size_t>(n)].name);
    name.replace(QStringLiteral("Avenue"), QStringLiteral("Ave."));
    if (kBoard[static_cast<std::size_t>(n)].kind == SquareKind::Railroad) {
        name.replace(QStringLiteral(" RR"), small ? QStringLiteral(" R.R.") : QStringLiteral(" Railroad"));
        name.replace(QStringLiteral(" Railroad"),
                     small ? QStringLiteral(" R.R.") : QStringLiteral(" Railroad"));
    }
    if (small) {
        static const std::pair<const char*, const char*> kShort[] = {
            {"Mediterranean", "Medit."},
            {"Connecticut", "Conn."},
            {"Pennsylvania", "Penn."},
            {"North Carolina", "N. Carolina"},
            {"Electric Company", "Electric Co."},
            {"Gardens", "Gdns."},
            {"Place", "Pl."},
            {"Tennessee", "Tenn."},
            {"Kentucky", "Kent."},
            {"New York", "N.Y."},
        };
        for (const auto& [longForm, shortForm] : kShort) {
            name.replace(QLatin1String(longForm), QLatin1String(shortForm));
        }
    }
    return name.toUpper();
}

// Capitals need no room for descenders, so the lines of a name stand closer than a font's
// own line spacing: a line is one pixel size high, its baseline this far down.
constexpr qreal kBaseline = 0.84;

// Words with their widths, measured once: fitting tries the same words at many sizes.
struct MeasuredWords {
    MeasuredWords(const QString& text, const QFontMetricsF& metrics)
        : words(text.split(u' ', Qt::SkipEmptyParts)), space(metrics.horizontalAdvance(u' '))
    {
        for (const QString& word : words) {
            widths.push_back(metrics.horizontalAdvance(word));
        }
    }
    QStringList words;
    std::vector<qreal> widths;
    qreal space;
};

// The words in lines no wider than `width`; empty when a word alone is wider.
QStringList WrapWords(const MeasuredWords& measured, qreal width)
{
    QStringList lines;
    qreal lineWidth = 0;
    for (qsizetype i = 0; i < measured.words.size(); ++i) {
        const qreal word = measured.widths[static_cast<std::size_t>(i)];
        if (word > width) {
            return {};
        }
        if (!lines.isEmpty() && lineWidth + measured.space + word <= width) {
            lines.back() += u' ' + measured.words[i];
            lineWidth += measured.space + word;
        } else {
            lines << measured.words[i];
            lineWidth = word;
        }
    }
    return lines;
}

// Draws the text in centred lines, in the largest size up to `largest` at which it fits the
// rectangle, at the rectangle's top or in its middle. A long word is set narrower first,
// as the height of the letters is what keeps a name readable. Sizes and widths are tried
// on the reference size's metrics and drawn through the painter's scale (see
// kReferencePixelSize).
void DrawTightText(QPainter& p, const QRectF& rect, const QString& text, QFont font, qreal largest,
                   bool middle)
{
    constexpr int kNarrowest = 66;
    constexpr int kNarrowingStep = 3;
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    font = AtReferenceSize(font);
    font.setStretch(stretch);
    const QFontMetricsF reference(font);
    const MeasuredWords measured(text, reference);
    const auto widthScale = [&](int size, int narrowing) {
        return static_cast<qreal>(size) / kReferencePixelSize * narrowing / stretch;
    };
    const auto draw = [&](int size, int narrowing, const QStringList& lines) {
        const qreal xScale = widthScale(size, narrowing);
        const qreal yScale = static_cast<qreal>(size) / kReferencePixelSize;
        p.setFont(font);
        p.setPen(kInk);
        qreal top = rect.top() + (middle ? (rect.height() - lines.size() * size) / 2 : 0);
        for (const QString& line : lines) {
            const qreal left = rect.center().x() - reference.horizontalAdvance(line) * xScale / 2;
            p.save();
            p.translate(left, top + kBaseline * size);
            p.scale(xScale, yScale);
            p.drawText(QPointF(0, 0), line);
            p.restore();
            top += size;
        }
    };
    int size = static_cast<int>(largest);
    for (; size > 20; size = static_cast<int>(size * 0.96)) {
        for (int narrowing = stretch; narrowing >= kNarrowest; narrowing -= kNarrowingStep) {
            const QStringList lines = WrapWords(measured, rect.width() / widthScale(size, narrowing));
            if (!lines.isEmpty() && lines.size() * size <= rect.height()) {
                draw(size, narrowing, lines);
                return;
            }
        }
    }
    // Nothing fits: the narrowest setting tried.
    draw(size, stretch - (stretch - kNarrowest) / kNarrowingStep * kNarrowingStep, measured.words);
}

// Where a square's texts and picture go, from the inner edge out; the price sits at the
// outer end, clear of everything above it.
struct EdgeLayout {
    QRectF name;
    QRectF picture;
    QRectF price;
};

constexpr qreal kPad = 20;      // texts keep this far from the square's ends
constexpr qreal kSideGap = 14;  // and from its sides
constexpr qreal kSpace = 14;    // between the parts

QRectF PriceRect(qreal depth, bool small)
{
    const qreal height = small ? 118 : 90;
    return {kSideGap, depth - kPad - height, kStep - 2 * kSideGap, height};
}

EdgeLayout Layout(qreal depth, qreal nameHeight, qreal pictureWidth, bool small)
{
    EdgeLayout layout;
    layout.price = PriceRect(depth, small);
    layout.name = QRectF(kSideGap, kPad, kStep - 2 * kSideGap, nameHeight);
    const qreal pictureTop = layout.name.bottom() + kSpace;
    layout.picture = QRectF((kStep - pictureWidth) / 2, pictureTop, pictureWidth,
                            layout.price.top() - kSpace - pictureTop);
    return layout;
}

void DrawName(QPainter& p, const QRectF& rect, const QString& text, bool small)
{
    DrawTightText(p, rect, text, MakeFont(0, small ? QFont::Black : QFont::Bold, Face::Condensed),
                  small ? 124 : 84, false);
}

void DrawPrice(QPainter& p, const QRectF& rect, const QString& text)
{
    DrawTightText(p, rect, text, MakeFont(0, QFont::Bold, Face::Condensed), rect.height(), true);
}

void PaintEdgeSquare(QPainter& p, int n, bool small, bool upright)
{
    qreal depth = 0;
    QTransform t = EdgeTransform(n, depth);
    // Upright, the square is drawn unturned from its top left corner, and every part of its
    // layout, measured from the inner edge, is mirrored to be measured from the bottom.
    upright = upright && SideOf(n) == Side::Top;
    if (upright) {
        t = QTransform::fromTranslate(kNear + kStep * (n - 21), 0);
    }
    auto at = [&](const QRectF& r) { return upright ? QRectF(r.x(), depth - r.bottom(), r.width(), r.height()) : r; };
    auto y = [&](qreal v) { return upright ? depth - v : v; };
    p.save();
    p.setTransform(t, true);
    const SquareInfo& sq = kBoard[static_cast<std::size_t>(n)];
    // A name of up to two lines over a picture, above the price.
    const qreal nameHeight = small ? 236 : 180;
    switch (sq.kind) {
    case SquareKind::Street: {
        const QColor band = GroupColour(sq.group);
        QLinearGradient grad(0, y(0), 0, y(kBand));
        grad.setColorAt(0, band.lighter(112));
        grad.setColorAt(1, band);
        p.fillRect(at(QRectF(0, 0, kStep, kBand)), grad);
        p.setPen(QPen(kInk, kLine));
        p.drawLine(QPointF(0, y(kBand)), QPointF(kStep, y(kBand)));
        // The name fills the room between the band, where buildings stand, and the price.
        const QRectF price = PriceRect(depth, small);
        const qreal nameTop = kBand + kSpace;
        DrawName(p, at(QRectF(kSideGap, nameTop, kStep - 2 * kSideGap, price.top() - kSpace - nameTop)),
                 BoardName(n, small), small);
        DrawPrice(p, at(price), Dollars(sq.price));
        break;
    }
    case SquareKind::Railroad: {
        const EdgeLayout layout = Layout(depth, nameHeight, kStep - 100, small);
        DrawName(p, at(layout.name), BoardName(n, small), small);
        DrawLocomotive(p, at(layout.picture), kInk);
        DrawPrice(p, at(layout.price), Dollars(sq.price));
        break;
    }
    case SquareKind::Utility: {
        const EdgeLayout layout = Layout(depth, nameHeight, kStep - 150, small);
        DrawName(p, at(layout.name), BoardName(n, small), small);
        if (n == 12) {
            DrawLightBulb(p, at(layout.picture));
        } else {
            DrawWaterTap(p, at(layout.picture));
        }
        DrawPrice(p, at(layout.price), Dollars(sq.price));
        break;
    }
    case SquareKind::Chance: {
        DrawName(p, at(QRectF(kSideGap, 28, kStep - 2 * kSideGap, 120)), QStringLiteral("CHANCE"), small);
        const QColor colour = n == 7    ? QColor(0xd8, 0x3a, 0x8e)
                              : n == 22 ? QColor(0x25, 0x6c, 0xc8)
                                        : kChanceOrange;
        DrawQuestionMark(p, at(QRectF(70, 165, kStep - 140, depth - 200)), colour, kInk);
        break;
    }
    case SquareKind::CommunityChest:
        DrawName(p, at(QRectF(kSideGap, kPad, kStep - 2 * kSideGap, nameHeight)),
                 small ? QStringLiteral("COMM. CHEST") : QStringLiteral("COMMUNITY CHEST"), small);
        DrawChest(p, at(QRectF(60, kPad + nameHeight + kSpace + 20, kStep - 120, depth - nameHeight - 110)));
        break;
    case SquareKind::IncomeTax:
    case SquareKind::LuxuryTax: {
        const bool income = sq.kind == SquareKind::IncomeTax;
        const EdgeLayout layout = Layout(depth, nameHeight, kStep - 200, small);
        DrawName(p, at(layout.name), income ? QStringLiteral("INCOME TAX") : QStringLiteral("LUXURY TAX"), small);
        if (income) {
            DrawCoins(p, at(layout.picture));
            DrawPrice(p, at(layout.price),
                      small ? Dollars(kFlatIncomeTax)
                            : QStringLiteral("PAY 10% OR %1").arg(Dollars(kFlatIncomeTax)));
        } else {
            DrawDiamondRing(p, at(layout.picture));
            DrawPrice(p, at(layout.price),
                      small ? Dollars(kLuxuryTax) : QStringLiteral("PAY %1").arg(Dollars(kLuxuryTax)));
        }
        break;
    }
    case SquareKind::Go:
    case SquareKind::Jail:
    case SquareKind::FreeParking:
    case SquareKind::GoToJail: break;
    }
    p.restore();
}

// Runs draw in a system centred on centre and turned by angle degrees.
template <typename Draw>
void Rotated(QPainter& p, QPointF centre, qreal angle, Draw draw)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    draw();
    p.restore();
}

QPainterPath TextPath(const QString& text, const QFont& font, const QRectF& box)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t.map(path);
}

void DrawOutlinedText(QPainter& p, const QString& text, const QFont& font, const QRectF& box,
                      const QColor& fill, const QColor& outline, qreal outlineWidth)
{
    const QPainterPath path = TextPath(text, font, box);
    if (outlineWidth > 0) {
        QPen pen(outline, outlineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        p.strokePath(path, pen);
    }
    p.fillPath(path, fill);
}

void PaintGo(QPainter& p, bool small)
{
    const QRectF sq(kFar, kFar, kSize - kFar, kSize - kFar);
    p.save();
    p.setClipRect(sq);
    // The arrow along the bottom edge, in the direction of travel.
    QPainterPath arrow;
    const qreal y = kSize - 92;
    arrow.moveTo(kFar + 45, y);
    arrow.lineTo(kFar + 175, y - 62);
    arrow.lineTo(kFar + 175, y - 26);
    arrow.lineTo(kSize - 50, y - 26);
    arrow.lineTo(kSize - 50, y + 26);
    arrow.lineTo(kFar + 175, y + 26);
    arrow.lineTo(kFar + 175, y + 62);
    arrow.closeSubpath();
    p.setPen(QPen(kInk, 9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kRed);
    p.drawPath(arrow);
    // Texts across the diagonal, reading from the board's corner; d is the distance from the
    // diagonal, where a line may be 870 - 2|d| long.
    Rotated(p, sq.center() + QPointF(-28, -28), -45, [&] {
        if (!small) {
            p.setPen(kInk);
            DrawFittedText(p, QRectF(-175, -285, 350, 115), Qt::AlignCenter,
                           QStringLiteral("COLLECT %1 SALARY AS YOU PASS").arg(Dollars(kGoSalary)),
                           MakeFont(58, QFont::Bold, Face::Condensed), 30);
        }
        DrawOutlinedText(p, QStringLiteral("GO"), MakeFont(300, QFont::Black, Face::Sans),
                         small ? QRectF(-230, -200, 460, 270) : QRectF(-195, -160, 390, 230), kRed, kInk, 20);
    });
    p.restore();
}

void PaintJail(QPainter& p, bool small)
{
    const QRectF cell(170, kFar, kNear - 170, 430);
    DrawJailBars(p, cell, false);
    Rotated(p, cell.center(), 45, [&] {
        p.setPen(QPen(kInk, 8));
        p.setBrush(QColor(0xff, 0xf6, 0xe6));
        p.drawRoundedRect(QRectF(-185, -62, 370, 124), 30, 30);
        p.setPen(kInk);
        DrawFittedText(p, QRectF(-170, -58, 340, 116), Qt::AlignCenter, QStringLiteral("IN JAIL"),
                       MakeFont(small ? 100 : 84, QFont::Black, Face::Condensed), 40);
    });
    p.setPen(kInk);
    const QFont font = MakeFont(small ? 120 : 100, QFont::Black, Face::Condensed);
    Rotated(p, QPointF(90, kFar + 215), 90, [&] {
        DrawFittedText(p, QRectF(-215, -70, 430, 140), Qt::AlignCenter, QStringLiteral("JUST"), font, 40);
    });
    DrawFittedText(p, QRectF(24, kFar + 430, kNear - 40, kSize - kFar - 455), Qt::AlignCenter,
                   QStringLiteral("VISITING"), font, 40);
}

// A corner with a word towards the board's centre, a picture and a word towards the corner.
template <typename Picture>
void PaintDiagonalCorner(QPainter& p, const QRectF& sq, qreal angle, const QString& upper,
                         const QString& lower, bool small, Picture picture)
{
    p.save();
    p.setClipRect(sq);
    Rotated(p, sq.center(), angle, [&] {
        p.setPen(kInk);
        // Both words in the same size, the size at which the longer one fits.
        QFont font = MakeFont(small ? 140 : 115, QFont::Black, Face::Condensed);
        const QRectF top(-155, -252, 310, 112);
        const QRectF bottom(-155, 140, 310, 112);
        font.setPixelSize(
            static_cast<int>(std::min(FittingPixelSize(top, Qt::AlignCenter, upper, font, 40),
                                      FittingPixelSize(bottom, Qt::AlignCenter, lower, font, 40))));
        p.setFont(font);
        p.drawText(top, Qt::AlignCenter, upper);
        picture();
        p.setPen(kInk);
        p.setFont(font);
        p.drawText(bottom, Qt::AlignCenter, lower);
    });
    p.restore();
}

void PaintFreeParking(QPainter& p, bool small)
{
    PaintDiagonalCorner(p, QRectF(0, 0, kNear, kNear), 135, QStringLiteral("FREE"), QStringLiteral("PARKING"),
                        small, [&] { DrawCar(p, QRectF(-200, -125, 400, 250), kRed); });
}

void PaintGoToJail(QPainter& p, bool small)
{
    PaintDiagonalCorner(p, QRectF(kFar, 0, kSize - kFar, kNear), -135, QStringLiteral("GO TO"),
                        QStringLiteral("JAIL"), small,
                        [&] { DrawPoliceman(p, QRectF(-140, -132, 280, 264)); });
}

void DrawCardStack(QPainter& p, QPointF centre, qreal angle, bool chance)
{
    Rotated(p, centre, angle, [&] {
        const QRectF card(-560, -330, 1120, 660);
        const QColor colour = chance ? kChanceOrange : kChestBlue;
        // Cards underneath, a little offset.
        for (int i = 2; i >= 1; --i) {
            p.setPen(QPen(Mix(kInk, colour, 0.4), 8));
            p.setBrush(Mix(colour, Qt::white, 0.35));
            p.drawRoundedRect(card.translated(i * 22, i * 22), 50, 50);
        }
        p.setPen(QPen(kInk, 12));
        p.setBrush(colour);
        p.drawRoundedRect(card, 50, 50);
        p.setPen(QPen(QColor(255, 255, 255, 220), 12, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(45, 45, -45, -45), 30, 30);
        if (chance) {
            DrawQuestionMark(p, QRectF(-470, -230, 300, 460), Qt::white, kInk);
        } else {
            DrawChest(p, QRectF(-490, -200, 380, 400));
        }
        p.setPen(kInk);
        DrawFittedText(p, QRectF(-120, -230, 600, 460), Qt::AlignCenter,
                       chance ? QStringLiteral("CHANCE") : QStringLiteral("COMMUNITY CHEST"),
                       MakeFont(150, QFont::Black, Face::Condensed), 60);
    });
}

void PaintCentre(QPainter& p)
{
    const QPointF c((kNear + kFar) / 2, (kNear + kFar) / 2);
    // Card stacks on either side of the banner, each facing the nearest corner.
    const qreal off = 700 / std::sqrt(2.0);
    DrawCardStack(p, c + QPointF(-off, -off), 135, false);
    DrawCardStack(p, c + QPointF(off, off), -45, true);
    // The diagonal banner with the game's name.
    Rotated(p, c, -45, [&] {
        const QRectF banner(-1400, -300, 2800, 600);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRect(banner.translated(30, 30));
        p.setBrush(kInk);
        p.drawRect(banner);
        QLinearGradient red(0, banner.top(), 0, banner.bottom());
        red.setColorAt(0, kRed.lighter(118));
        red.setColorAt(1, kRed.darker(112));
        p.setBrush(red);
        p.drawRect(banner.adjusted(28, 28, -28, -28));
        p.setPen(QPen(QColor(255, 255, 255, 230), 12));
        p.setBrush(Qt::NoBrush);
        p.drawRect(banner.adjusted(70, 70, -70, -70));
        QFont font = MakeFont(400, QFont::Black, Face::Sans);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 40);
        DrawOutlinedText(p, QStringLiteral("ZELVAR"), font, QRectF(-1120, -190, 2240, 380), Qt::white, kInk,
                         40);
    });
}

void PaintGrid(QPainter& p)
{
    QPen pen(kInk, kLine, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(kNear, kNear, kFar - kNear, kFar - kNear));
    for (int k = 0; k <= 9; ++k) {
        const qreal v = kNear + kStep * k;
        p.drawLine(QPointF(v, kFar), QPointF(v, kSize));  // bottom row
        p.drawLine(QPointF(v, 0), QPointF(v, kNear));     // top row
        p.drawLine(QPointF(0, v), QPointF(kNear, v));     // left column
        p.drawLine(QPointF(kFar, v), QPointF(kSize, v));  // right column
    }
    pen.setWidth(28);
    p.setPen(pen);
    p.drawRect(QRectF(14, 14, kSize - 28, kSize - 28));
}

}  // namespace

QColor GroupColour(ColourGroup group)
{
    switch (group) {
    case ColourGroup::Purple: return {0x86, 0x3f, 0xa3};
    case ColourGroup::Aqua: return {0x8e, 0xd6, 0xf2};
    case ColourGroup::Pink: return {0xd9, 0x3b, 0x9b};
    case ColourGroup::Orange: return {0xf5, 0x93, 0x1f};
    case ColourGroup::Red: return {0xe0, 0x28, 0x2e};
    case ColourGroup::Yellow: return {0xfa, 0xdf, 0x2b};
    case ColourGroup::Green: return {0x1c, 0xa1, 0x4b};
    case ColourGroup::Blue: return {0x1f, 0x4f, 0xb0};
    case ColourGroup::Railroads: return {0x2e, 0x32, 0x36};
    case ColourGroup::Utilities: return {0x7d, 0x8b, 0x96};
    case ColourGroup::None: break;
    }
    return kMint;
}

QRectF SquareRectTwips(int n)
{
    if (n < 0 || n >= kSquareCount) {
        return {};
    }
    switch (n) {
    case 0: return {kFar, kFar, kSize - kFar, kSize - kFar};
    case 10: return {0, kFar, kNear, kSize - kFar};
    case 20: return {0, 0, kNear, kNear};
    case 30: return {kFar, 0, kSize - kFar, kNear};
    default: break;
    }
    switch (SideOf(n)) {
    case Side::Bottom: return {3960 - kStep * (n - 1), kFar, kStep, kSize - kFar};
    case Side::Left: return {0, 3960 - kStep * (n - 11), kNear, kStep};
    case Side::Top: return {kNear + kStep * (n - 21), 0, kStep, kNear};
    case Side::Right: return {kFar, kNear + kStep * (n - 31), kSize - kFar, kStep};
    }
    return {};
}

QRectF BuildingBandTwips(int location)
{
    if (location < 0 || location >= kSquareCount || KindOf(location) != SquareKind::Street) {
        return {};
    }
    qreal depth = 0;
    return EdgeTransform(location, depth).mapRect(QRectF(0, 0, kStep, kBand));
}

void PaintBandMarker(QPainter& painter, const QRectF& target, int location, Marker marker)
{
    const QRectF band = BuildingBandTwips(location);
    if (band.isEmpty() || target.isEmpty() || marker == Marker::None) {
        return;
    }
    qreal depth = 0;
    QTransform toTarget;
    toTarget.translate(target.left(), target.top());
    toTarget.scale(target.width() / band.width(), target.height() / band.height());
    toTarget.translate(-band.left(), -band.top());
    painter.save();
    painter.setTransform(EdgeTransform(location, depth) * toTarget, true);
    PaintMarker(painter, QRectF(0, 0, kStep, kBand), marker);
    painter.restore();
}

void PaintBoard(QPainter& painter, const QRectF& target)
{
    PaintStyledBoard(painter, target, BoardStyle{});
}

void PaintStyledBoard(QPainter& painter, const QRectF& target, BoardStyle style)
{
    if (target.width() <= 0 || target.height() <= 0) {
        return;
    }
    // Below about 500 logical pixels the names switch to short words in larger letters.
    const qreal logicalWidth = target.width() * std::sqrt(std::abs(painter.worldTransform().determinant()));
    const bool small = logicalWidth < 500;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / kSize, target.height() / kSize);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    if (!style.edgeUnpainted) {
        painter.fillRect(QRectF(0, 0, kSize, kSize), kMint);
    }
    painter.fillRect(QRectF(kNear, kNear, kFar - kNear, kFar - kNear), kCentre);
    PaintCentre(painter);
    for (int n = 0; n < kSquareCount; ++n) {
        if (n % 10 != 0) {
            PaintEdgeSquare(painter, n, small, style.uprightTopRow);
        }
    }
    PaintGo(painter, small);
    PaintJail(painter, small);
    PaintFreeParking(painter, small);
    PaintGoToJail(painter, small);
    PaintGrid(painter);
    painter.restore();
}

}  // namespace zelvar::assets
