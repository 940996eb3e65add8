/*
 * Draws the board's building markers and the housing dialog's markers as vector pictures in fixed
 * design units, and names the markers for screen readers. PaintMarker and PaintHousingMarker each
 * set up a FittedSpace that scales their design box into the target and restores the painter when
 * it ends. They then lay out the buildings and call DrawHouse or DrawHotel, which build their
 * outlines from fractions of the box and paint either the coloured Built look or the grey Empty
 * look.
 */
#include "assets/MarkerPainter.h"

#include "assets/PaintSupport.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace zelvar::assets {

using namespace detail;

namespace {

const QColor kHouseGreen(0x2f, 0xa8, 0x4f);
const QColor kHotelRed(0xd8, 0x2a, 0x2a);
const QColor kOutline(0x14, 0x2a, 0x18);

// Built paints the coloured building with a pale rim; Empty paints the same shapes in greys, with
// no rim.
enum class Look { Built, Empty };

// A house in a box: a body, a pitched roof with a little overhang, a chimney and a door.
void DrawHouse(QPainter& p, const QRectF& box, Look look, qreal line)
{
    const qreal w = box.width();
    const qreal h = box.height();
    // The roof's lower corners reach 4% of the height below the eave, so the roof overlaps the
    // body's top edge and hides the seam between them.
    const qreal eave = box.top() + h * 0.45;
    QPainterPath roof;
    roof.moveTo(box.left(), eave + h * 0.04);
    roof.lineTo(box.center().x(), box.top());
    roof.lineTo(box.right(), eave + h * 0.04);
    roof.closeSubpath();
    const QRectF chimney(box.left() + w * 0.64, box.top() + h * 0.1, w * 0.13, h * 0.3);
    const QRectF body(box.left() + w * 0.12, eave, w * 0.76, box.bottom() - eave);
    QPainterPath house;
    house.addRect(body);
    house.addPath(roof);
    house = house.simplified();
    // Body and roof merged into one outline, plus the chimney, give the silhouette that the rim is
    // stroked around.
    QPainterPath silhouette = house;
    silhouette.addRect(chimney);
    silhouette = silhouette.simplified();
    const QRectF door(body.center().x() - w * 0.1, body.bottom() - body.height() * 0.62, w * 0.2,
                      body.height() * 0.62);

    const QPen pen(look == Look::Built ? kOutline : QColor(0x80, 0x80, 0x80), line, Qt::SolidLine,
                   Qt::RoundCap, Qt::RoundJoin);
    // The rim is painted first as a wide translucent white stroke; the parts painted next cover
    // its inner half, so only the outer half shows as a halo.
    if (look == Look::Built) {
        p.setPen(QPen(QColor(255, 255, 255, 170), line * 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(silhouette);
        p.setPen(pen);
        // The chimney goes before body and roof so that the roof covers its lower end.
        p.setBrush(kHouseGreen.darker(170));
        p.drawRect(chimney);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, kHouseGreen.lighter(140));
        g.setColorAt(1, kHouseGreen.darker(125));
        p.setBrush(g);
        p.drawRect(body);
        p.setBrush(kHouseGreen.darker(160));
        p.drawPath(roof);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1d, 0x4d, 0x2a));
        p.drawRect(door);
    } else {
        p.setPen(pen);
        p.setBrush(QColor(0xd8, 0xd8, 0xd8));
        p.drawRect(chimney);
        p.setBrush(QColor(0xe6, 0xe6, 0xe6));
        p.drawRect(body);
        p.setBrush(QColor(0xd8, 0xd8, 0xd8));
        p.drawPath(roof);
        p.setBrush(QColor(0xc8, 0xc8, 0xc8));
        p.drawRect(door);
    }
}

// A hotel, twice as wide as it is high: a long red building with a ridge roof and windows.
void DrawHotel(QPainter& p, const QRectF& box, Look look, qreal line)
{
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal eave = box.top() + h * 0.38;
    QPainterPath roof;
    roof.moveTo(box.left(), eave + h * 0.02);
    roof.lineTo(box.left() + w * 0.18, box.top());
    roof.lineTo(box.right() - w * 0.18, box.top());
    roof.lineTo(box.right(), eave + h * 0.02);
    roof.closeSubpath();
    const QRectF body(box.left() + w * 0.05, eave, w * 0.9, box.bottom() - eave);
    QPainterPath hotel;
    hotel.addRect(body);
    hotel.addPath(roof);
    hotel = hotel.simplified();
    const QPen pen(look == Look::Built ? QColor(0x3a, 0x0c, 0x0c) : QColor(0x80, 0x80, 0x80), line,
                   Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (look == Look::Built) {
        p.setPen(QPen(QColor(255, 255, 255, 170), line * 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hotel);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, kHotelRed.lighter(140));
        g.setColorAt(1, kHotelRed.darker(125));
        p.setPen(pen);
        p.setBrush(g);
        // The merged outline takes the gradient, then the roof alone is filled again, darker, over
        // it.
        p.drawPath(hotel);
        p.setBrush(kHotelRed.darker(160));
        p.drawPath(roof);
    } else {
        p.setPen(pen);
        p.setBrush(QColor(0xe6, 0xe6, 0xe6));
        p.drawPath(hotel);
    }
    // Windows in a row and a door in the middle.
    p.setPen(Qt::NoPen);
    p.setBrush(look == Look::Built ? QColor(0xff, 0xe8, 0x9c) : QColor(0xc8, 0xc8, 0xc8));
    const qreal winW = body.width() * 0.1;
    const qreal winH = body.height() * 0.28;
    // Two pairs of windows, each 10% of the body wide, start at 10% and 28% and at 62% and 80% of
    // its width, leaving 38% to 62% free for the 12% wide door at 44% to 56%.
    for (int i = 0; i < 4; ++i) {
        const qreal x = body.left() + body.width() * (i < 2 ? 0.1 + i * 0.18 : 0.62 + (i - 2) * 0.18);
        p.drawRect(QRectF(x, body.top() + body.height() * 0.2, winW, winH));
    }
    // Windows and door are painted in both looks, in greys when empty.
    p.setBrush(look == Look::Built ? QColor(0x4a, 0x10, 0x10) : QColor(0xb0, 0xb0, 0xb0));
    p.drawRect(QRectF(body.center().x() - body.width() * 0.06, body.bottom() - body.height() * 0.55,
                      body.width() * 0.12, body.height() * 0.55));
}

}  // namespace

void PaintMarker(QPainter& painter, const QRectF& target, Marker marker)
{
    // Returning here for an empty target keeps FittedSpace from getting a zero-sized target.
    if (marker == Marker::None || target.isEmpty()) {
        return;
    }
    // The strip in twips of the board: 420 along the street, 180 deep.
    constexpr QSizeF kStrip{420, 180};
    // Buildings stand from 22 to 158 units down the 180-unit strip and are stroked 11 units wide.
    constexpr qreal kTop = 22;
    constexpr qreal kHeight = 136;
    constexpr qreal kLine = 11;
    FittedSpace space(painter, target, kStrip);
    if (marker == Marker::Hotel) {
        constexpr qreal kHotelWidth = 260;
        DrawHotel(painter, QRectF((kStrip.width() - kHotelWidth) / 2, kTop, kHotelWidth, kHeight),
                  Look::Built, kLine);
        return;
    }
    constexpr qreal kHouseWidth = 90;
    constexpr qreal kGap = 8;
    // The marker's numeric value is the house count, as in BuildingsText.
    const int houses = static_cast<int>(marker);
    const qreal row = houses * kHouseWidth + (houses - 1) * kGap;
    for (int i = 0; i < houses; ++i) {
        // The row is centred: four houses span 4 × 90 + 3 × 8 = 384 units, so they start at (420 −
        // 384) / 2 = 18, then 116, 214 and 312; one house starts at 165.
        const qreal left = (kStrip.width() - row) / 2 + i * (kHouseWidth + kGap);
        DrawHouse(painter, QRectF(left, kTop, kHouseWidth, kHeight), Look::Built, kLine);
    }
}

void PaintHousingMarker(QPainter& painter, const QRectF& target, bool built, bool hotel)
{
    if (target.isEmpty()) {
        return;
    }
    const Look look = built ? Look::Built : Look::Empty;
    if (hotel) {
        // Each building keeps a 5-unit margin inside its design box, so the hotel's box is twice
        // as wide as the house's.
        FittedSpace space(painter, target, {210, 110});
        DrawHotel(painter, QRectF(5, 5, 200, 100), look, 5);
    } else {
        FittedSpace space(painter, target, {110, 110});
        DrawHouse(painter, QRectF(5, 5, 100, 100), look, 5);
    }
}

QString BuildingsText(Marker marker)
{
    switch (marker) {
    case Marker::None: break;
    case Marker::OneHouse: return QStringLiteral("1 house");
    case Marker::TwoHouses:
    case Marker::ThreeHouses:
    case Marker::FourHouses: return QStringLiteral("%1 houses").arg(static_cast<int>(marker));
    case Marker::Hotel: return QStringLiteral("Hotel");
    }
    // Marker::None, and any value outside the cases above, gives an empty string.
    return {};
}

}  // namespace zelvar::assets
