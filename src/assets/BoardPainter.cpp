#include "assets/BoardPainter.h"

#include "assets/PaintSupport.h"
#include "assets/QtText.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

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
constexpr qreal kBand = 165;  // depth of a street's colour band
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

QString Dollars(int amount)
{
    return QStringLiteral("$%1").arg(amount);
}

void DrawName(QPainter& p, const QRectF& rect, const QString& text, qreal size, bool small)
{
    p.setPen(kInk);
    DrawFittedText(p, rect, Qt::AlignHCenter | Qt::AlignTop, text,
                   MakeFont(size, small ? QFont::Black : QFont::Bold, Face::Condensed), size * 0.45);
}

void DrawPrice(QPainter& p, qreal depth, const QString& text, bool small)
{
    p.setPen(kInk);
    const QRectF rect(8, depth - (small ? 160 : 140), kStep - 16, small ? 126 : 106);
    DrawFittedText(p, rect, Qt::AlignCenter, text, MakeFont(small ? 118 : 86, QFont::Bold, Face::Condensed),
                   40);
}

void PaintEdgeSquare(QPainter& p, int n, bool small)
{
    qreal depth = 0;
    const QTransform t = EdgeTransform(n, depth);
    p.save();
    p.setTransform(t, true);
    const SquareInfo& sq = kBoard[static_cast<std::size_t>(n)];
    const qreal nameSize = small ? 118 : 80;
    switch (sq.kind) {
    case SquareKind::Street: {
        const QColor band = GroupColour(sq.group);
        QLinearGradient grad(0, 0, 0, kBand);
        grad.setColorAt(0, band.lighter(112));
        grad.setColorAt(1, band);
        p.fillRect(QRectF(0, 0, kStep, kBand), grad);
        p.setPen(QPen(kInk, kLine));
        p.drawLine(QPointF(0, kBand), QPointF(kStep, kBand));
        DrawName(p, QRectF(14, kBand + 22, kStep - 28, small ? 290 : 230), BoardName(n, small), nameSize,
                 small);
        DrawPrice(p, depth, Dollars(sq.price), small);
        break;
    }
    case SquareKind::Railroad:
        DrawName(p, QRectF(14, 24, kStep - 28, small ? 230 : 175), BoardName(n, small), nameSize, small);
        DrawLocomotive(p, QRectF(50, small ? 250 : 215, kStep - 100, small ? 190 : 215), kInk);
        DrawPrice(p, depth, Dollars(sq.price), small);
        break;
    case SquareKind::Utility:
        DrawName(p, QRectF(14, 24, kStep - 28, small ? 230 : 175), BoardName(n, small), nameSize, small);
        if (n == 12) {
            DrawLightBulb(p, QRectF(85, small ? 245 : 205, kStep - 170, small ? 215 : 245));
        } else {
            DrawWaterTap(p, QRectF(75, small ? 245 : 205, kStep - 150, small ? 215 : 245));
        }
        DrawPrice(p, depth, Dollars(sq.price), small);
        break;
    case SquareKind::Chance: {
        DrawName(p, QRectF(14, 28, kStep - 28, 120), QStringLiteral("CHANCE"), small ? 120 : 92, small);
        const QColor colour = n == 7    ? QColor(0xd8, 0x3a, 0x8e)
                              : n == 22 ? QColor(0x25, 0x6c, 0xc8)
                                        : kChanceOrange;
        DrawQuestionMark(p, QRectF(70, 165, kStep - 140, depth - 200), colour, kInk);
        break;
    }
    case SquareKind::CommunityChest:
        DrawName(p, QRectF(14, 24, kStep - 28, small ? 240 : 180),
                 small ? QStringLiteral("COMM. CHEST") : QStringLiteral("COMMUNITY CHEST"), nameSize, small);
        DrawChest(p, QRectF(60, small ? 290 : 250, kStep - 120, small ? 250 : 260));
        break;
    case SquareKind::IncomeTax:
    case SquareKind::LuxuryTax:
        if (sq.kind == SquareKind::IncomeTax) {
            DrawName(p, QRectF(14, 24, kStep - 28, 180), QStringLiteral("INCOME TAX"), small ? 120 : 88,
                     small);
            DrawCoins(p, QRectF(110, 200, kStep - 220, 200));
            DrawPrice(p, depth, small ? QStringLiteral("$200") : QStringLiteral("PAY 10% OR $200"), small);
        } else {
            DrawName(p, QRectF(14, 24, kStep - 28, 180), QStringLiteral("LUXURY TAX"), small ? 120 : 88,
                     small);
            DrawDiamondRing(p, QRectF(100, 200, kStep - 200, 210));
            DrawPrice(p, depth, small ? QStringLiteral("$75") : QStringLiteral("PAY $75"), small);
        }
        break;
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
                           QStringLiteral("COLLECT $200 SALARY AS YOU PASS"),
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

void PaintBoard(QPainter& painter, const QRectF& target)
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

    painter.fillRect(QRectF(0, 0, kSize, kSize), kMint);
    painter.fillRect(QRectF(kNear, kNear, kFar - kNear, kFar - kNear), kCentre);
    PaintCentre(painter);
    for (int n = 0; n < kSquareCount; ++n) {
        if (n % 10 != 0) {
            PaintEdgeSquare(painter, n, small);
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
