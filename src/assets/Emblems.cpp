/*
 * Vector emblems for cards and deeds. Each is drawn into a rectangle through a FittedSpace built
 * with the emblem's own design box, mostly 100 by 100, and every shape is given in those fixed
 * coordinates. Each function sets its own pens and brushes and draws back to front, so later
 * shapes cover earlier ones. Outline supplies the round-joined, round-capped pens that most
 * strokes use.
 */
#include "assets/Emblems.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "assets/PaintSupport.h"

namespace zelvar::assets::detail {

namespace {

QPen Outline(const QColor& colour, qreal width)
{
    // Round joins and caps keep the corners of thick outlines from spiking at sharp angles of a
    // path.
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

}  // namespace

void DrawQuestionMark(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& outline)
{
    FittedSpace space(painter, rect, {100, 100});
    QFont font = MakeFont(100, QFont::Black, Face::Serif);
    QPainterPath path;
    // The glyph is laid out at the origin, so its bounding box is measured rather than assumed.
    path.addText(0, 0, font, QStringLiteral("?"));
    const QRectF box = path.boundingRect();
    // Scales the glyph to fit 92 wide and 96 high, whichever limit is reached first.
    const qreal scale = std::min(92 / box.width(), 96 / box.height());
    QTransform t;
    // Read these steps right to left: the glyph's box centre moves to the origin, is scaled, then
    // moves to (50, 50), the middle of the design box.
    t.translate(50, 50);
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    path = t.map(path);
    painter.setPen(Outline(outline, 5));
    painter.setBrush(fill);
    painter.drawPath(path);
}

void DrawChest(QPainter& painter, const QRectF& rect)
{
    FittedSpace space(painter, rect, {100, 84});
    const QColor wood(0x9a, 0x5b, 0x2a);
    const QColor woodDark(0x6b, 0x3a, 0x16);
    const QColor metal(0xe9, 0xb8, 0x2c);
    const QColor ink(0x3b, 0x22, 0x0e);
    // Body.
    QLinearGradient bodyGrad(0, 38, 0, 80);
    bodyGrad.setColorAt(0, wood.lighter(115));
    bodyGrad.setColorAt(1, woodDark);
    painter.setPen(Outline(ink, 3.5));
    painter.setBrush(bodyGrad);
    // The lid is drawn after the body, so its lower edge at y 38 covers the body's top. The bands
    // and the lock come after both and sit on top.
    painter.drawRoundedRect(QRectF(6, 38, 88, 42), 4, 4);
    // Lid, a rounded top.
    QPainterPath lid;
    lid.moveTo(6, 38);
    lid.lineTo(6, 22);
    // Control points at y 4 arch the lid up between its straight sides at x 6 and x 94.
    lid.cubicTo(6, 4, 94, 4, 94, 22);
    lid.lineTo(94, 38);
    lid.closeSubpath();
    QLinearGradient lidGrad(0, 6, 0, 38);
    lidGrad.setColorAt(0, wood.lighter(135));
    lidGrad.setColorAt(1, wood);
    painter.setBrush(lidGrad);
    painter.drawPath(lid);
    // Metal bands and the lock.
    painter.setPen(Outline(ink, 2));
    painter.setBrush(metal);
    for (qreal x : {18.0, 72.0}) {
        // Two vertical bands, 10 wide, at x 18 and 72, running from near the top of the lid to the
        // bottom of the body at 80.
        painter.drawRect(QRectF(x, 9, 10, 71));
    }
    painter.drawRect(QRectF(6, 35, 88, 6));
    // A horizontal band over the join of lid and body, then the lock plate over it.
    painter.drawRoundedRect(QRectF(41, 32, 18, 22), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The keyhole is a dot with a slot below it, drawn with no outline.
    painter.drawEllipse(QPointF(50, 40), 3, 3);
    painter.drawRect(QRectF(48.8, 40, 2.4, 8));
}

void DrawLocomotive(QPainter& painter, const QRectF& rect, const QColor& ink)
{
    FittedSpace space(painter, rect, {100, 70});
    // With no pen the body is one fill, so overlapping parts show no seams.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // Cab at the back (left), boiler, smokestack, dome, cowcatcher, chassis.
    QPainterPath body;
    body.addRect(QRectF(8, 10, 26, 40));
    body.addRect(QRectF(4, 6, 34, 6));
    body.addRoundedRect(QRectF(30, 22, 52, 26), 6, 6);
    QPainterPath stack;
    stack.moveTo(66, 23);
    stack.lineTo(67, 12);
    stack.lineTo(63, 4);
    stack.lineTo(80, 4);
    stack.lineTo(76, 12);
    stack.lineTo(77, 23);
    stack.closeSubpath();
    body.addPath(stack);
    body.addEllipse(QRectF(46, 14, 12, 12));
    QPainterPath catcher;
    catcher.moveTo(82, 40);
    catcher.lineTo(97, 56);
    catcher.lineTo(82, 56);
    catcher.closeSubpath();
    body.addPath(catcher);
    body.addRect(QRectF(4, 46, 84, 6));
    // simplified() merges the overlapping rectangles, stack, dome and cowcatcher into one outline
    // before filling.
    painter.drawPath(body.simplified());
    // Cab window.
    painter.setBrush(Mix(ink, Qt::white, 0.85));
    painter.drawRect(QRectF(13, 15, 16, 12));
    // Wheels.
    painter.setBrush(ink);
    QPen rim(ink, 3);
    // Every wheel is centred on y 56 with a hub 35% of its radius; the rear wheel under the cab is
    // the largest.
    for (const auto& [cx, r] : {std::pair{21.0, 13.0}, std::pair{47.0, 10.0}, std::pair{71.0, 10.0}}) {
        painter.setBrush(ink);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(cx, 56), r, r);
        painter.setBrush(Mix(ink, Qt::white, 0.6));
        painter.drawEllipse(QPointF(cx, 56), r * 0.35, r * 0.35);
    }
    // Connecting rod.
    painter.setPen(QPen(Mix(ink, Qt::white, 0.6), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The rod spans from the rear wheel's x to the front wheel's x, 2 below their centres.
    painter.drawLine(QPointF(21, 58), QPointF(71, 58));
}

void DrawLightBulb(QPainter& painter, const QRectF& rect)
{
    FittedSpace space(painter, rect, {100, 100});
    const QColor ink(0x33, 0x2b, 0x10);
    // Rays.
    painter.setPen(Outline(QColor(0xf0, 0xa5, 0x00), 4));
    // Seven rays start at 200° and step by 23.3°, to about 340°. With y pointing down they fan
    // over the top of the bulb around (50, 38), from radius 33 to 46; i = 3 gives about 270°,
    // straight up.
    for (int i = 0; i < 7; ++i) {
        const qreal a = (200 + i * 23.3) * M_PI / 180.0;
        painter.drawLine(QPointF(50 + 33 * std::cos(a), 38 + 33 * std::sin(a)),
                         QPointF(50 + 46 * std::cos(a), 38 + 46 * std::sin(a)));
    }
    // Glass.
    QPainterPath glass;
    // Four cubics trace the globe from one side of the neck at (38, 66), over the top, to the
    // other side at (62, 66). Closing the path draws the base of the neck.
    glass.moveTo(38, 66);
    glass.cubicTo(36, 56, 24, 50, 24, 36);
    glass.cubicTo(24, 20, 36, 10, 50, 10);
    glass.cubicTo(64, 10, 76, 20, 76, 36);
    glass.cubicTo(76, 50, 64, 56, 62, 66);
    glass.closeSubpath();
    QRadialGradient glow(QPointF(44, 30), 40);
    glow.setColorAt(0, QColor(0xff, 0xfb, 0xd6));
    glow.setColorAt(0.6, QColor(0xff, 0xe2, 0x4a));
    glow.setColorAt(1, QColor(0xf2, 0xb8, 0x10));
    painter.setPen(Outline(ink, 3.5));
    painter.setBrush(glow);
    painter.drawPath(glass);
    // Filament.
    painter.setPen(Outline(QColor(0xb0, 0x5a, 0x00), 2.5));
    painter.setBrush(Qt::NoBrush);
    QPainterPath fil;
    fil.moveTo(44, 64);
    fil.lineTo(44, 42);
    fil.cubicTo(40, 34, 48, 32, 50, 38);
    fil.cubicTo(52, 32, 60, 34, 56, 42);
    fil.lineTo(56, 64);
    painter.drawPath(fil);
    // Screw base.
    QLinearGradient metal(36, 0, 64, 0);
    metal.setColorAt(0, QColor(0x8a, 0x8f, 0x94));
    metal.setColorAt(0.4, QColor(0xe8, 0xea, 0xec));
    metal.setColorAt(1, QColor(0x6d, 0x72, 0x77));
    painter.setPen(Outline(ink, 3));
    painter.setBrush(metal);
    // The screw base starts at y 66 and is drawn after the glass, so it covers the neck. Two
    // thread lines and a contact tip follow.
    painter.drawRoundedRect(QRectF(37, 66, 26, 20), 3, 3);
    painter.drawLine(QPointF(38, 72.5), QPointF(62, 72.5));
    painter.drawLine(QPointF(38, 79), QPointF(62, 79));
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(44, 86, 12, 6), 2, 2);
}

void DrawWaterTap(QPainter& painter, const QRectF& rect)
{
    FittedSpace space(painter, rect, {100, 100});
    const QColor ink(0x1f, 0x2a, 0x33);
    QLinearGradient chrome(0, 20, 0, 70);
    chrome.setColorAt(0, QColor(0xf2, 0xf4, 0xf6));
    chrome.setColorAt(0.5, QColor(0xa9, 0xb1, 0xb9));
    chrome.setColorAt(1, QColor(0x6e, 0x77, 0x80));
    painter.setPen(Outline(ink, 3.5));
    painter.setBrush(chrome);
    // Pipe from the wall, the body and the spout bending down.
    QPainterPath tap;
    // One closed outline runs out along the top of the pipe and spout and back along their
    // undersides, so pipe, body and spout fill as a single shape.
    tap.moveTo(4, 34);
    tap.lineTo(40, 34);
    tap.lineTo(40, 30);
    tap.lineTo(62, 30);
    tap.cubicTo(80, 30, 86, 40, 86, 58);
    tap.lineTo(86, 62);
    tap.lineTo(72, 62);
    tap.lineTo(72, 58);
    tap.cubicTo(72, 50, 70, 48, 62, 48);
    tap.lineTo(40, 48);
    tap.lineTo(40, 44);
    tap.lineTo(4, 44);
    tap.closeSubpath();
    painter.drawPath(tap);
    // Wall flange.
    painter.drawRoundedRect(QRectF(2, 26, 8, 26), 2, 2);
    // Handle on top.
    painter.drawRect(QRectF(47, 18, 8, 12));
    painter.setBrush(QColor(0xd6, 0x32, 0x2e));
    painter.drawRoundedRect(QRectF(33, 10, 36, 9), 4, 4);
    // Water drops.
    painter.setBrush(QColor(0x3a, 0x9b, 0xe0));
    painter.setPen(Outline(QColor(0x14, 0x4f, 0x8a), 2.5));
    // Drops fall under the middle of the spout at x 79; the second starts lower and is drawn at
    // 80% size. Each drop is two mirrored cubics from its tip.
    for (const auto& [y, s] : {std::pair{70.0, 1.0}, std::pair{84.0, 0.8}}) {
        QPainterPath drop;
        drop.moveTo(79, y);
        drop.cubicTo(79 + 7 * s, y + 8 * s, 79 + 7 * s, y + 13 * s, 79, y + 13 * s);
        drop.cubicTo(79 - 7 * s, y + 13 * s, 79 - 7 * s, y + 8 * s, 79, y);
        painter.drawPath(drop);
    }
}

void DrawDiamondRing(QPainter& painter, const QRectF& rect)
{
    FittedSpace space(painter, rect, {100, 100});
    const QColor ink(0x2a, 0x2a, 0x30);
    // The band.
    painter.setPen(Outline(ink, 3));
    QLinearGradient gold(20, 40, 80, 95);
    gold.setColorAt(0, QColor(0xff, 0xe0, 0x7a));
    gold.setColorAt(1, QColor(0xc8, 0x8a, 0x12));
    painter.setBrush(gold);
    QPainterPath band;
    band.addEllipse(QRectF(20, 38, 60, 58));
    band.addEllipse(QRectF(29, 47, 42, 40));
    // With OddEvenFill the inner ellipse becomes a hole, leaving the ring as a band.
    band.setFillRule(Qt::OddEvenFill);
    painter.drawPath(band);
    // Setting and the stone.
    painter.drawRect(QRectF(41, 32, 18, 9));
    // A five-sided stone with a flat top, its widest line at y 18 and a point at (50, 36) resting
    // on the setting.
    QPolygonF stone{{30, 18}, {40, 6}, {60, 6}, {70, 18}, {50, 36}};
    QLinearGradient ice(30, 6, 70, 36);
    ice.setColorAt(0, QColor(0xf4, 0xfd, 0xff));
    ice.setColorAt(0.5, QColor(0x9f, 0xe0, 0xf5));
    ice.setColorAt(1, QColor(0x4c, 0xb2, 0xd8));
    painter.setBrush(ice);
    painter.drawPolygon(stone);
    painter.setPen(Outline(ink, 1.5));
    // Facet lines: the widest line across, then lines from the top corners down to it and on to
    // the point.
    painter.drawLine(QPointF(30, 18), QPointF(70, 18));
    painter.drawLine(QPointF(40, 6), QPointF(45, 18));
    painter.drawLine(QPointF(60, 6), QPointF(55, 18));
    painter.drawLine(QPointF(45, 18), QPointF(50, 36));
    painter.drawLine(QPointF(55, 18), QPointF(50, 36));
}

void DrawCoins(QPainter& painter, const QRectF& rect)
{
    FittedSpace space(painter, rect, {100, 100});
    const QColor ink(0x5a, 0x3d, 0x00);
    painter.setPen(Outline(ink, 3));
    QLinearGradient gold(0, 0, 100, 0);
    gold.setColorAt(0, QColor(0xd9, 0x9a, 0x12));
    gold.setColorAt(0.45, QColor(0xff, 0xe3, 0x6e));
    gold.setColorAt(1, QColor(0xc0, 0x82, 0x0c));
    painter.setBrush(gold);
    // A stack of coins seen from the side, a coin lying on top with a dollar sign.
    for (int i = 0; i < 5; ++i) {
        // Coins rise from y 82 in steps of 11, overlapping by 1. They are drawn bottom up, so each
        // covers the one below.
        const qreal y = 82 - i * 11;
        painter.drawRoundedRect(QRectF(14, y, 72, 12), 6, 6);
    }
    // The top coin lies flat as an ellipse over the top of the stack, with an inner ring and a
    // dollar sign.
    painter.drawEllipse(QRectF(14, 8, 72, 36));
    painter.drawEllipse(QRectF(22, 12, 56, 28));
    QFont font = MakeFont(26, QFont::Black, Face::Sans);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(22, 11, 56, 30), Qt::AlignCenter, QStringLiteral("$"));
}

void DrawCar(QPainter& painter, const QRectF& rect, const QColor& bodyColour)
{
    FittedSpace space(painter, rect, {100, 56});
    const QColor ink(0x1d, 0x1d, 0x22);
    QPainterPath body;
    body.moveTo(4, 38);
    body.lineTo(4, 28);
    body.cubicTo(4, 24, 8, 22, 14, 21);
    body.lineTo(28, 19);
    body.lineTo(38, 7);
    body.cubicTo(40, 5, 42, 4, 46, 4);
    body.lineTo(68, 4);
    body.cubicTo(72, 4, 74, 5, 76, 8);
    body.lineTo(84, 19);
    body.cubicTo(92, 20, 96, 23, 96, 30);
    body.lineTo(96, 38);
    body.closeSubpath();
    QLinearGradient paint(0, 4, 0, 40);
    paint.setColorAt(0, bodyColour.lighter(135));
    paint.setColorAt(1, bodyColour.darker(125));
    painter.setPen(Outline(ink, 3));
    painter.setBrush(paint);
    painter.drawPath(body);
    // Windows.
    painter.setBrush(QColor(0xc9, 0xe8, 0xf6));
    painter.setPen(Outline(ink, 2));
    // The front window sits at the right under the forward slope of the roof, the back window at
    // the left.
    QPolygonF front{{58, 8}, {70, 8}, {78, 19}, {58, 19}};
    QPolygonF back{{41, 9}, {54, 8}, {54, 19}, {33, 19}};
    painter.drawPolygon(front);
    painter.drawPolygon(back);
    // Bumpers and lights.
    painter.setBrush(QColor(0xff, 0xe9, 0x8a));
    // One headlight at the right-hand end, the car's front.
    painter.drawEllipse(QRectF(89, 24, 6, 5));
    // Wheels.
    for (qreal cx : {24.0, 76.0}) {
        painter.setPen(Outline(ink, 2));
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(cx, 40), 11, 11);
        painter.setBrush(QColor(0xc8, 0xcc, 0xd0));
        painter.drawEllipse(QPointF(cx, 40), 5, 5);
    }
}

void DrawJailBars(QPainter& painter, const QRectF& rect, bool open)
{
    FittedSpace space(painter, rect, {100, 100});
    const QColor ink(0x1c, 0x1c, 0x1c);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0x8c, 0x28));
    painter.drawRect(QRectF(4, 4, 92, 92));
    painter.setBrush(QColor(0xff, 0xb8, 0x5c));
    painter.drawRect(QRectF(10, 10, 80, 80));
    painter.setPen(Outline(ink, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(4, 4, 92, 92));
    if (!open) {
        // Five bars are spaced evenly inside the 92-wide frame at x = 4 + i·92/6, from about 19.3
        // to 80.7, with a cross bar at y 30.
        for (int i = 1; i <= 5; ++i) {
            const qreal x = 4 + i * 92.0 / 6;
            painter.setPen(QPen(ink, 6, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(x, 4), QPointF(x, 96));
        }
        painter.setPen(QPen(ink, 6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(4, 30), QPointF(96, 30));
        // The closed door ends here; the rest of the function draws the open one.
        return;
    }
    // An opened door: the grille swung outwards to the right, seen at an angle.
    painter.setBrush(QColor(0x2a, 0x2a, 0x2a, 60));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(10, 10, 80, 80));
    QPolygonF door{{96, 4}, {112, 14}, {112, 86}, {96, 96}};
    painter.setPen(Outline(ink, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(door);
    painter.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 1; i <= 2; ++i) {
        const qreal x = 96 + i * 16.0 / 3;
        const qreal top = 4 + i * 10.0 / 3;
        // Two bars at a third and two thirds of the door's width. Each bar's ends follow the
        // slanted top and bottom edges: i = 1 gives x ≈ 101.3 from y ≈ 7.3 to 92.7.
        painter.drawLine(QPointF(x, top), QPointF(x, 100 - top));
    }
}

void DrawJailKey(QPainter& painter, const QRectF& rect)
{
    FittedSpace space(painter, rect, {100, 100});
    const QColor ink(0x1c, 0x1c, 0x1c);
    // The barred window.
    painter.setPen(Outline(ink, 4));
    painter.setBrush(QColor(0x9a, 0x9e, 0xa3));
    painter.drawRoundedRect(QRectF(6, 6, 88, 88), 6, 6);
    painter.setBrush(QColor(0x2b, 0x30, 0x38));
    painter.drawRect(QRectF(16, 16, 68, 68));
    painter.setPen(QPen(QColor(0x6d, 0x72, 0x78), 5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 1; i <= 3; ++i) {
        // Three bars at x 33, 50 and 67 across the dark opening.
        painter.drawLine(QPointF(16 + i * 17, 16), QPointF(16 + i * 17, 84));
    }
    // The key, bow at the upper left, bit at the lower right.
    painter.save();
    painter.translate(50, 50);
    // Turns about the centre (50, 50): with y down, +45° sends the bow at x −34 to the upper left
    // and the bit to the lower right.
    painter.rotate(45);
    QLinearGradient gold(0, -12, 0, 12);
    gold.setColorAt(0, QColor(0xff, 0xe6, 0x7a));
    gold.setColorAt(1, QColor(0xc9, 0x8b, 0x0e));
    QPainterPath key;
    key.addEllipse(QPointF(-34, 0), 15, 15);
    key.addRect(QRectF(-22, -5, 62, 10));
    key.addRect(QRectF(26, 4, 7, 12));
    key.addRect(QRectF(36, 4, 6, 16));
    // The shaft, bow and bit teeth are merged first; then the hole in the bow is cut out, so the
    // window shows through it.
    key = key.simplified();
    QPainterPath hole;
    hole.addEllipse(QPointF(-34, 0), 7, 7);
    key = key.subtracted(hole);
    painter.setPen(Outline(QColor(0x5a, 0x3a, 0x00), 3.5));
    painter.setBrush(gold);
    painter.drawPath(key);
    painter.restore();
}

void DrawPoliceman(QPainter& painter, const QRectF& rect)
{
    FittedSpace space(painter, rect, {100, 100});
    const QColor ink(0x16, 0x1b, 0x2a);
    const QColor uniform(0x25, 0x3f, 0x8c);
    const QColor skin(0xf4, 0xc7, 0x9a);
    painter.setPen(Outline(ink, 3));
    // Body.
    QPainterPath torso;
    torso.moveTo(22, 100);
    torso.lineTo(24, 70);
    torso.cubicTo(26, 60, 34, 56, 50, 56);
    torso.cubicTo(66, 56, 74, 60, 76, 70);
    torso.lineTo(78, 100);
    torso.closeSubpath();
    painter.setBrush(uniform);
    // The torso goes first, then the arm over it, the hand at the arm's end, the badge and the
    // buttons. The head is drawn after them so it covers the neck, and the cap comes last, over
    // the head.
    painter.drawPath(torso);
    // Pointing arm out to the right.
    QPainterPath arm;
    arm.moveTo(66, 62);
    arm.lineTo(90, 52);
    arm.lineTo(93, 60);
    arm.lineTo(70, 74);
    arm.closeSubpath();
    painter.drawPath(arm);
    painter.setBrush(skin);
    painter.drawEllipse(QPointF(94, 55), 5, 5);
    // Badge and buttons.
    painter.setBrush(QColor(0xf2, 0xc9, 0x3c));
    painter.drawEllipse(QPointF(38, 72), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0xc9, 0x3c));
    // Buttons have no outline; the pen was set to NoPen above and is set back to an outline for
    // the head.
    for (qreal y : {70.0, 80.0, 90.0}) {
        painter.drawEllipse(QPointF(50, y), 1.8, 1.8);
    }
    // Head.
    painter.setPen(Outline(ink, 3));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(36, 26, 28, 30));
    // Eyes and a stern mouth.
    painter.setPen(Outline(ink, 2.5));
    painter.drawPoint(QPointF(45, 40));
    painter.drawPoint(QPointF(55, 40));
    painter.drawLine(QPointF(45, 49), QPointF(55, 48));
    // Cap with visor and badge.
    painter.setPen(Outline(ink, 3));
    painter.setBrush(uniform.darker(130));
    QPainterPath cap;
    cap.moveTo(33, 30);
    cap.lineTo(30, 16);
    cap.cubicTo(40, 6, 60, 6, 70, 16);
    cap.lineTo(67, 30);
    cap.closeSubpath();
    painter.drawPath(cap);
    painter.setBrush(ink);
    // The visor is a dark strip across the cap's lower edge, with the cap badge above it.
    painter.drawRoundedRect(QRectF(31, 28, 38, 5), 2, 2);
    painter.setBrush(QColor(0xf2, 0xc9, 0x3c));
    painter.drawEllipse(QPointF(50, 19), 4, 4);
}

}  // namespace zelvar::assets::detail
