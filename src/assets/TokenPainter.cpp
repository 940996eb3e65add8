/*
 * Builds each of the eleven token silhouettes as painter paths in a 100 by 100 design box and
 * paints it as a shaded pewter figure. PaintToken rejects unknown codes and empty targets, sets up
 * the fitted space, takes the token's Figure from MakeFigure and hands it to RenderFigure. Each
 * builder fills the three path groups of a Figure. RenderFigure merges the parts to scale every
 * figure onto one shared base line, then draws, in this order, shadow, halo, filled parts,
 * engraving, holes and a clipped highlight, each layer over the ones before it.
 */
#include "assets/TokenPainter.h"

#include "assets/PaintSupport.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace zelvar::assets {

using namespace detail;

namespace {

// A token in a 100 by 100 design box: pewter parts drawn in order, each filled and
// outlined, then engraved detail lines and dark holes.
struct Figure {
    // Drawn in this order, so a later part covers an earlier one where they overlap, as the ship's
    // hull covers the feet of its masts; their union also sets the figure's size and the shadow,
    // halo and highlight shapes.
    std::vector<QPainterPath> parts;
    // Only stroked, never filled, so its subpaths may be open lines and curves.
    QPainterPath engraving;
    // Filled dark with no outline, after the parts and the engraving.
    QPainterPath holes;
};

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath Circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Ring(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    path.addEllipse(centre, outer, outer);
    path.addEllipse(centre, inner, inner);
    // With odd-even filling, the inner circle becomes a hole, so only the band between the two
    // radii is filled; Ring(hub, 20, 14) is a band 6 units wide.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Adds count straight segments from radius from to radius to, evenly spaced from startDegrees.
// With y pointing down, angles grow clockwise: count 6 and start 30 give 30, 90 (straight down),
// 150, 210, 270 and 330 degrees.
void AddSpokes(QPainterPath& lines, QPointF centre, qreal from, qreal to, int count, qreal startDegrees)
{
    for (int i = 0; i < count; ++i) {
        const qreal a = (startDegrees + i * 360.0 / count) * M_PI / 180.0;
        lines.moveTo(centre + QPointF(std::cos(a), std::sin(a)) * from);
        lines.lineTo(centre + QPointF(std::cos(a), std::sin(a)) * to);
    }
}

Figure Cannon()
{
    Figure f;
    // Carriage under the barrel.
    f.parts.push_back(Polygon({{14, 72}, {50, 54}, {62, 60}, {64, 78}, {56, 84}, {14, 84}}));
    // Barrel from the breech (lower left) to the muzzle (upper right).
    const QPointF breech(22, 64);
    const QPointF muzzle(90, 30);
    // Unit vector from breech to muzzle: the difference (68, -34) over its length of about 76
    // gives roughly (0.894, -0.447). The normal is that vector turned a quarter turn, and the
    // barrel's widths are measured along it.
    const QPointF axis = (muzzle - breech) / std::hypot(muzzle.x() - breech.x(), muzzle.y() - breech.y());
    const QPointF normal(-axis.y(), axis.x());
    QPainterPath barrel =
        Polygon({breech + normal * 12, muzzle + normal * 7.5, muzzle - normal * 7.5, breech - normal * 12});
    barrel.addEllipse(breech - axis * 3, 12, 12);
    barrel.addEllipse(breech - axis * 14, 6, 6);
    // A raised band 20 wide and 6 long just behind the muzzle.
    barrel.addPath(Polygon({muzzle - axis * 6 + normal * 10, muzzle + normal * 10, muzzle - normal * 10,
                            muzzle - axis * 6 - normal * 10}));
    // Merged into one outline; otherwise the default odd-even fill would leave the overlaps of the
    // polygon and circles unfilled, and their inner edges would be outlined.
    f.parts.push_back(barrel.simplified());
    // Rings on the barrel.
    for (qreal t : {0.3, 0.62}) {
        const QPointF c = breech + (muzzle - breech) * t;
        // Follows the taper, half-width 12 at the breech down to 7.5 at the muzzle: at t = 0.3 the
        // ring reaches 10.65 to each side.
        const qreal r = 12 - 4.5 * t;
        f.engraving.moveTo(c + normal * r);
        f.engraving.lineTo(c - normal * r);
    }
    // Spoked wheel in front.
    const QPointF hub(40, 74);
    f.parts.push_back(Ring(hub, 20, 14));
    AddSpokes(f.engraving, hub, 6, 14, 6, 30);
    f.parts.push_back(Circle(hub, 6));
    return f;
}

Figure Car()
{
    Figure f;
    // A vintage roadster facing right: long bonnet, open cockpit, spare wheel at the back.
    QPainterPath body;
    body.moveTo(6, 66);
    body.lineTo(6, 52);
    body.cubicTo(6, 42, 14, 36, 24, 36);
    body.cubicTo(30, 36, 33, 40, 34, 46);
    body.lineTo(46, 46);
    body.lineTo(52, 32);
    body.lineTo(56, 32);
    body.lineTo(52, 46);
    body.lineTo(84, 46);
    body.cubicTo(92, 46, 96, 50, 96, 58);
    body.lineTo(96, 66);
    body.closeSubpath();
    f.parts.push_back(body);
    // Mudguards over the wheels.
    QPainterPath guards;
    guards.addEllipse(QPointF(26, 66), 17, 12);
    guards.addEllipse(QPointF(76, 66), 17, 12);
    QPainterPath lowerCut;
    lowerCut.addRect(QRectF(0, 66, 100, 40));
    // Cutting away everything below y = 66 leaves only the upper halves of the two ellipses, as
    // arches over the wheels.
    f.parts.push_back(guards.subtracted(lowerCut));
    for (qreal x : {26.0, 76.0}) {
        // Pushed after the mudguards, so each wheel covers the lower rim of its guard.
        f.parts.push_back(Circle(QPointF(x, 70), 13));
        f.engraving.addEllipse(QPointF(x, 70), 6.5, 6.5);
        f.holes.addEllipse(QPointF(x, 70), 2.5, 2.5);
    }
    // Bonnet louvres, the seat back and the steering wheel.
    for (qreal x : {66.0, 71.0, 76.0}) {
        f.engraving.moveTo(x, 50);
        f.engraving.lineTo(x, 58);
    }
    f.engraving.moveTo(20, 44);
    f.engraving.cubicTo(26, 42, 30, 44, 30, 50);
    f.holes.addEllipse(QRectF(90, 50, 5, 5));
    return f;
}

Figure Dog()
{
    Figure f;
    // A Scottish terrier facing right, tail up, beard and pointed ears.
    QPainterPath dog;
    dog.moveTo(12, 20);
    dog.cubicTo(16, 28, 20, 36, 22, 42);
    dog.lineTo(62, 40);
    dog.lineTo(63, 28);
    dog.lineTo(66, 10);
    dog.lineTo(73, 24);
    dog.lineTo(77, 24);
    dog.lineTo(82, 10);
    dog.lineTo(85, 27);
    dog.cubicTo(90, 30, 95, 34, 96, 40);
    dog.lineTo(97, 47);
    dog.lineTo(92, 52);
    dog.lineTo(88, 60);
    dog.lineTo(82, 60);
    dog.lineTo(80, 64);
    dog.lineTo(82, 86);
    dog.lineTo(70, 86);
    dog.lineTo(68, 70);
    dog.lineTo(62, 70);
    dog.lineTo(58, 74);
    dog.lineTo(36, 74);
    dog.lineTo(32, 70);
    dog.lineTo(32, 86);
    dog.lineTo(20, 86);
    dog.lineTo(18, 70);
    dog.cubicTo(14, 66, 12, 58, 13, 48);
    dog.lineTo(14, 40);
    dog.cubicTo(10, 34, 6, 26, 6, 20);
    dog.closeSubpath();
    f.parts.push_back(dog);
    // Fur fringe along the belly and the beard, the eye.
    f.engraving.moveTo(36, 68);
    f.engraving.lineTo(40, 73);
    f.engraving.moveTo(46, 68);
    f.engraving.lineTo(50, 73);
    f.engraving.moveTo(56, 68);
    f.engraving.lineTo(59, 72);
    f.engraving.moveTo(90, 47);
    f.engraving.lineTo(86, 55);
    f.engraving.moveTo(66, 40);
    f.engraving.cubicTo(70, 48, 72, 52, 74, 60);
    f.holes.addEllipse(QPointF(84, 36), 3.2, 3.2);
    f.holes.addEllipse(QPointF(96, 42), 2.6, 2.6);
    return f;
}

Figure Hat()
{
    Figure f;
    // A top hat: brim, crown, band.
    QPainterPath brim;
    brim.moveTo(4, 70);
    brim.cubicTo(4, 62, 14, 64, 22, 68);
    brim.lineTo(78, 68);
    brim.cubicTo(86, 64, 96, 62, 96, 70);
    brim.cubicTo(96, 84, 74, 90, 50, 90);
    brim.cubicTo(26, 90, 4, 84, 4, 70);
    brim.closeSubpath();
    f.parts.push_back(brim);
    QPainterPath crown;
    crown.moveTo(26, 12);
    crown.cubicTo(36, 6, 64, 6, 74, 12);
    crown.cubicTo(70, 30, 68, 50, 70, 76);
    crown.cubicTo(58, 82, 42, 82, 30, 76);
    crown.cubicTo(32, 50, 30, 30, 26, 12);
    crown.closeSubpath();
    // Added after the brim, so the crown covers the brim's back edge.
    f.parts.push_back(crown);
    QPainterPath band;
    band.moveTo(31, 60);
    band.cubicTo(42, 65, 58, 65, 69, 60);
    band.lineTo(70, 76);
    // Repeats the crown's lower curve exactly, so the band sits flush on the bottom of the crown.
    band.cubicTo(58, 82, 42, 82, 30, 76);
    band.closeSubpath();
    // Put among the holes, so the band is filled dark, without an outline, on top of the crown.
    f.holes.addPath(band);
    f.engraving.moveTo(27, 14);
    f.engraving.cubicTo(40, 20, 60, 20, 73, 14);
    return f;
}

Figure Horse()
{
    Figure f;
    // A horse's head and neck like a chess knight, on a round plinth.
    QPainterPath plinth;
    plinth.addRoundedRect(QRectF(14, 80, 72, 14), 6, 6);
    QPainterPath head;
    head.moveTo(26, 82);
    head.cubicTo(24, 72, 30, 64, 38, 58);
    head.cubicTo(34, 56, 28, 54, 22, 56);
    head.lineTo(12, 54);
    head.cubicTo(6, 52, 4, 46, 8, 42);
    head.lineTo(24, 24);
    head.cubicTo(28, 20, 32, 16, 36, 14);
    head.lineTo(38, 4);
    head.lineTo(44, 12);
    head.cubicTo(64, 12, 78, 28, 80, 50);
    head.cubicTo(82, 64, 80, 74, 78, 82);
    head.closeSubpath();
    f.parts.push_back(head);
    // After the head, so the plinth starting at y = 80 covers the head's bottom edge at y = 82.
    f.parts.push_back(plinth);
    // Mane tufts, the eye, nostril and mouth.
    for (int i = 0; i < 5; ++i) {
        // Each of the five tufts starts 11 lower and further right: i = 0 runs from (52, 18) to
        // (66, 32), i = 4 from (70, 58) to (76.4, 72).
        const qreal y = 20 + i * 11;
        f.engraving.moveTo(52 + i * 4.5, y - 2);
        f.engraving.cubicTo(60 + i * 4, y + 2, 64 + i * 3, y + 6, 66 + i * 2.6, y + 12);
    }
    f.engraving.moveTo(8, 48);
    f.engraving.lineTo(18, 50);
    f.holes.addEllipse(QPointF(32, 28), 3.4, 3.4);
    f.holes.addEllipse(QPointF(12, 44), 2.2, 2.2);
    return f;
}

Figure Iron()
{
    Figure f;
    // A flat iron, point to the left, with a looped handle.
    QPainterPath handle;
    handle.addRoundedRect(QRectF(34, 14, 52, 40), 14, 14);
    QPainterPath grip;
    grip.addRoundedRect(QRectF(44, 23, 34, 25), 8, 8);
    // A rounded rectangle with the grip cut out leaves a closed loop.
    QPainterPath handleLoop = handle.subtracted(grip);
    QPainterPath lower;
    lower.addRect(QRectF(0, 48, 100, 60));
    // Cutting away everything below y = 48 removes the loop's lower bar, so its two legs end
    // inside the body, whose top is at y = 46.
    f.parts.push_back(handleLoop.subtracted(lower));
    QPainterPath body;
    body.moveTo(4, 80);
    body.cubicTo(14, 60, 26, 48, 46, 46);
    body.lineTo(88, 46);
    body.cubicTo(94, 46, 96, 50, 96, 56);
    body.lineTo(96, 80);
    body.closeSubpath();
    f.parts.push_back(body);
    QPainterPath sole;
    sole.moveTo(2, 80);
    sole.lineTo(98, 80);
    sole.lineTo(98, 88);
    sole.lineTo(8, 88);
    sole.closeSubpath();
    f.parts.push_back(sole);
    // A round dial on the body, the engraved line below serving as its pointer.
    f.parts.push_back(Circle(QPointF(74, 63), 7));
    f.engraving.moveTo(74, 58);
    f.engraving.lineTo(74, 63);
    return f;
}

Figure MoneyBag()
{
    Figure f;
    QPainterPath sack;
    sack.moveTo(38, 34);
    sack.cubicTo(16, 44, 6, 62, 8, 76);
    sack.cubicTo(10, 90, 28, 94, 50, 94);
    sack.cubicTo(72, 94, 90, 90, 92, 76);
    sack.cubicTo(94, 62, 84, 44, 62, 34);
    sack.closeSubpath();
    f.parts.push_back(sack);
    // The gathered top above the tie.
    QPainterPath top;
    top.moveTo(38, 30);
    top.cubicTo(30, 22, 24, 14, 26, 6);
    top.lineTo(36, 12);
    top.lineTo(42, 4);
    top.lineTo(50, 12);
    top.lineTo(58, 4);
    top.lineTo(64, 12);
    top.lineTo(74, 6);
    top.cubicTo(76, 14, 70, 22, 62, 30);
    top.closeSubpath();
    f.parts.push_back(top);
    QPainterPath tie;
    tie.addRoundedRect(QRectF(33, 27, 34, 9), 4, 4);
    f.parts.push_back(tie);
    // The dollar sign embossed on the sack.
    QPainterPath dollar;
    dollar.addText(0, 0, MakeFont(100, QFont::Black, Face::Sans), QStringLiteral("$"));
    const QRectF b = dollar.boundingRect();
    QTransform t;
    t.translate(50, 66);
    // Read in reverse order: the glyph's centre is moved to the origin, scaled so that its height
    // is 34 design units, then placed at (50, 66) on the sack.
    t.scale(34 / b.height(), 34 / b.height());
    t.translate(-b.center().x(), -b.center().y());
    f.holes.addPath(t.map(dollar));
    return f;
}

Figure Ship()
{
    Figure f;
    // A two-masted sailing ship facing right.
    QPainterPath hull;
    hull.moveTo(4, 60);
    hull.lineTo(12, 64);
    hull.lineTo(88, 64);
    hull.lineTo(98, 56);
    hull.lineTo(90, 82);
    hull.cubicTo(70, 86, 30, 86, 14, 82);
    hull.closeSubpath();
    QPainterPath masts;
    masts.addRect(QRectF(33, 8, 4, 57));
    masts.addRect(QRectF(61, 4, 4, 61));
    // Masts come first, so the sails and hull drawn after them cover them.
    f.parts.push_back(masts);
    auto sail = [](qreal left, qreal top, qreal right, qreal bottom) {
        QPainterPath s;
        s.moveTo(left, top);
        s.lineTo(right, top);
        // Top and bottom edges are straight; both side edges bow 4 units to the right at mid
        // height.
        s.cubicTo(right + 4, (top + bottom) / 2, right + 4, (top + bottom) / 2, right, bottom);
        s.lineTo(left, bottom);
        s.cubicTo(left + 4, (top + bottom) / 2, left + 4, (top + bottom) / 2, left, top);
        s.closeSubpath();
        return s;
    };
    f.parts.push_back(sail(22, 14, 46, 32));
    f.parts.push_back(sail(20, 36, 48, 58));
    f.parts.push_back(sail(50, 10, 74, 28));
    f.parts.push_back(sail(48, 32, 78, 58));
    f.parts.push_back(Polygon({{68, 8}, {96, 52}, {70, 52}}));
    f.parts.push_back(Polygon({{65, 4}, {78, 7}, {65, 10}}));
    f.parts.push_back(hull);
    f.engraving.moveTo(16, 72);
    f.engraving.lineTo(88, 72);
    for (qreal x : {30.0, 46.0, 62.0, 78.0}) {
        f.holes.addEllipse(QPointF(x, 68), 2, 2);
    }
    return f;
}

Figure Shoe()
{
    Figure f;
    // A lace-up boot, toe to the right.
    QPainterPath boot;
    boot.moveTo(14, 8);
    boot.lineTo(44, 8);
    boot.lineTo(46, 46);
    boot.cubicTo(54, 52, 66, 56, 80, 60);
    boot.cubicTo(92, 63, 96, 70, 96, 76);
    boot.lineTo(96, 80);
    boot.lineTo(32, 80);
    boot.lineTo(32, 84);
    boot.lineTo(12, 84);
    boot.lineTo(12, 60);
    boot.cubicTo(12, 40, 16, 26, 14, 8);
    boot.closeSubpath();
    f.parts.push_back(boot);
    QPainterPath sole;
    sole.addRoundedRect(QRectF(30, 78, 68, 10), 4, 4);
    sole.addRoundedRect(QRectF(10, 80, 24, 10), 3, 3);
    // The two rounded rectangles overlap between x = 30 and 34; merging them keeps odd-even
    // filling from leaving that overlap empty.
    f.parts.push_back(sole.simplified());
    // Laces and the top rim.
    for (int i = 0; i < 5; ++i) {
        const qreal y = 18 + i * 8;
        f.engraving.moveTo(38 + i * 0.4, y);
        f.engraving.lineTo(50 + i * 2.6, y + 7);
    }
    f.engraving.moveTo(15, 14);
    f.engraving.lineTo(44, 14);
    f.engraving.moveTo(60, 60);
    f.engraving.cubicTo(66, 66, 72, 70, 82, 70);
    return f;
}

Figure Thimble()
{
    Figure f;
    QPainterPath body;
    body.moveTo(24, 80);
    body.lineTo(30, 30);
    body.cubicTo(32, 12, 68, 12, 70, 30);
    body.lineTo(76, 80);
    body.closeSubpath();
    f.parts.push_back(body);
    QPainterPath rim;
    rim.addRoundedRect(QRectF(18, 76, 64, 14), 6, 6);
    f.parts.push_back(rim);
    // Rows of dimples.
    for (int row = 0; row < 5; ++row) {
        const qreal y = 28 + row * 10;
        // Rows widen by 1.4 units each, following the body as it widens toward the rim.
        const qreal half = 16 + row * 1.4;
        // The top row has 4 dimples and every other row 5, so count - 1 is never zero.
        const int count = 4 + (row > 0 ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            // Spreads the dimples evenly across the row: row 0 (half-width 16, 4 dimples) gives x
            // = 34, 44.7, 55.3 and 66; row 1 (half-width 17.4, 5 dimples) gives 32.6, 41.3, 50,
            // 58.7 and 67.4.
            const qreal x = 50 - half + (2 * half) * i / (count - 1) + (row % 2 ? 0 : 0);
            f.holes.addEllipse(QPointF(x, y), 2.2, 2.2);
        }
    }
    f.engraving.moveTo(22, 83);
    f.engraving.lineTo(78, 83);
    return f;
}

Figure WheelBarrow()
{
    Figure f;
    // Handles to the back (left), tray, leg and the wheel in front.
    QPainterPathStroker stroker;
    // Open polylines become closed outlines 7 units wide with round ends, so they can be filled
    // and outlined like every other part.
    stroker.setWidth(7);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath handle;
    handle.moveTo(6, 40);
    handle.lineTo(40, 58);
    handle.lineTo(76, 70);
    QPainterPath leg;
    leg.moveTo(38, 58);
    leg.lineTo(34, 84);
    leg.lineTo(26, 84);
    // Leg, then handle, tray and wheel, each later one drawn over the earlier ones.
    f.parts.push_back(stroker.createStroke(leg));
    f.parts.push_back(stroker.createStroke(handle));
    QPainterPath tray;
    tray.moveTo(24, 30);
    tray.lineTo(92, 28);
    tray.lineTo(80, 58);
    tray.lineTo(40, 60);
    tray.closeSubpath();
    f.parts.push_back(tray);
    f.parts.push_back(Ring(QPointF(76, 72), 15, 6));
    QPainterPath spokes;
    AddSpokes(spokes, QPointF(76, 72), 6, 15, 6, 15);
    f.engraving.addPath(spokes);
    f.engraving.moveTo(30, 36);
    f.engraving.lineTo(86, 34);
    return f;
}

// Codes follow the order given in the header; 10 falls to the default, and PaintToken has already
// turned away every code outside 0 to 10.
Figure MakeFigure(int token)
{
    switch (token) {
    case 0: return Cannon();
    case 1: return Car();
    case 2: return Dog();
    case 3: return Hat();
    case 4: return Horse();
    case 5: return Iron();
    case 6: return MoneyBag();
    case 7: return Ship();
    case 8: return Shoe();
    case 9: return Thimble();
    default: return WheelBarrow();
    }
}

void RenderFigure(QPainter& p, const Figure& f)
{
    const QColor outline(0x1f, 0x24, 0x29);
    QPainterPath all;
    for (const QPainterPath& part : f.parts) {
        all.addPath(part);
    }
    // The union of all parts gives the fitting bounds, the shadow and halo shapes and the
    // highlight's clip.
    all = all.simplified();
    // Every figure as large as the box allows, standing on the same base line.
    const QRectF bounds = all.boundingRect();
    // The larger side fills 88 of the 100 design units: bounds 90 wide and 60 tall give a scale of
    // 88/90, about 0.978.
    const qreal scale = std::min(88 / bounds.width(), 88 / bounds.height());
    p.translate(50, 92);
    p.scale(scale, scale);
    // Taken together, the three transformations put the bottom centre of the bounds at (50, 92),
    // so every figure is centred across the box and stands 8 units above its bottom.
    p.translate(-bounds.center().x(), -bounds.bottom());
    // The painter's scale also scales pen widths, and multiplying by k undoes it: at scale 0.978,
    // a width of 4.2 * k is still 4.2 units in the 100 by 100 box.
    const qreal k = 1.0 / scale;  // keeps line widths the same for every figure
    // Soft shadow so that the figure reads on any square.
    p.setPen(QPen(QColor(0, 0, 0, 70), 7 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the whole silhouette shifted down and right, with a wide stroke to soften its
    // edge.
    p.drawPath(all.translated(2.5 * k, 3 * k));
    // A light halo keeps the outline separate from dark squares.
    p.setPen(QPen(QColor(255, 255, 255, 150), 9 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The halo pen is 9 wide and the parts drawn next cover its inner half, so 4.5 units of light
    // show outside the figure, of which the 4.2-wide outline covers 2.1.
    p.drawPath(all);

    const QRectF box = all.boundingRect();
    // Runs from the top left corner of the bounds to the bottom right, light to dark.
    QLinearGradient pewter(box.topLeft(), box.bottomRight());
    pewter.setColorAt(0.0, QColor(0xf6, 0xf8, 0xfa));
    pewter.setColorAt(0.35, QColor(0xc6, 0xcc, 0xd2));
    pewter.setColorAt(0.7, QColor(0x90, 0x98, 0xa0));
    pewter.setColorAt(1.0, QColor(0x5c, 0x64, 0x6c));
    QPen pen(outline, 4.2 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Each part is filled and outlined on its own, in order, so a later part's outline shows over
    // an earlier part.
    for (const QPainterPath& part : f.parts) {
        p.setPen(pen);
        p.setBrush(pewter);
        p.drawPath(part);
    }
    p.setPen(QPen(QColor(0x3a, 0x41, 0x48), 3 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(f.engraving);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x41, 0x48));
    p.drawPath(f.holes);
    // A highlight along the upper left edges.
    p.save();
    p.setClipPath(all);
    p.setPen(QPen(QColor(255, 255, 255, 120), 3 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The silhouette's outline moved down and right; only the stretch inside the unmoved shape
    // survives the clip, along its upper and left edges.
    p.drawPath(all.translated(1.8 * k, 1.8 * k));
    p.restore();
}

}  // namespace

void PaintToken(QPainter& painter, const QRectF& target, int token)
{
    // Codes outside 0 to 10 and an empty target draw nothing at all.
    if (token < 0 || token >= kTokenCount || target.isEmpty()) {
        return;
    }
    // The figure builders and RenderFigure all work in the 100 by 100 design box passed here as
    // the space's size.
    FittedSpace space(painter, target, {100, 100});
    RenderFigure(painter, MakeFigure(token));
}

}  // namespace zelvar::assets
