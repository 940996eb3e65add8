/*
 * Draws the application icon, a Z on a rounded green tile with a die, and gathers it into a QIcon
 * at every size in kAppIconSizes. PaintAppIcon works out the target's logical size through the
 * painter's world transform and, below 24 pixels, draws heavier lines and a larger Z and leaves
 * out the die. AppIcon renders each size through RenderPixmap using that same function.
 */
#include "assets/AppIcon.h"

#include "assets/DicePainter.h"
#include "assets/PaintSupport.h"
#include "assets/RenderPixmap.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace zelvar::assets {

using namespace detail;

void PaintAppIcon(QPainter& painter, const QRectF& target)
{
    if (target.isEmpty()) {
        return;
    }
    // The determinant of the world transform is its area scale, so its square root is the length
    // scale. A 16-pixel target under a 2x transform counts as 32 logical pixels and is not tiny.
    const qreal logical = std::min(target.width(), target.height()) *
                          std::sqrt(std::abs(painter.worldTransform().determinant()));
    const bool tiny = logical < 24;
    // The coordinates from here on are on the 100 by 100 grid given to FittedSpace.
    FittedSpace space(painter, target, {100, 100});
    // Tile.
    QLinearGradient tile(0, 0, 0, 100);
    tile.setColorAt(0, QColor(0x2c, 0xb0, 0x62));
    tile.setColorAt(1, QColor(0x0f, 0x6a, 0x3a));
    painter.setPen(QPen(QColor(0x0a, 0x3d, 0x22), tiny ? 5 : 3));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 96, 96), 20, 20);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(7, 7, 86, 86), 15, 15);
    // The Z. Its outline is taken from the font once, not for every size of the icon.
    static const QPainterPath glyph = [] {
        QPainterPath path;
        path.addText(0, 0, MakeFont(100, QFont::Black, Face::Sans), QStringLiteral("Z"));
        return path;
    }();
    QPainterPath z = glyph;
    const QRectF b = z.boundingRect();
    const QRectF box = tiny ? QRectF(14, 12, 72, 76) : QRectF(12, 10, 58, 62);
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    // Each axis is scaled on its own, so the glyph is stretched to fill box exactly rather than
    // keeping its proportions.
    t.scale(box.width() / b.width(), box.height() / b.height());
    t.translate(-b.center().x(), -b.center().y());
    z = t.map(z);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    // The same outline, shifted by 2.5 and 3 units and filled in translucent black, is drawn first
    // as the Z's shadow.
    painter.drawPath(z.translated(2.5, 3));
    painter.setPen(
        QPen(QColor(0x6b, 0x0d, 0x12), tiny ? 3 : 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xf6, 0xd3, 0x3c));
    painter.drawPath(z);
    if (!tiny) {
        // A die tumbling in the lower right corner.
        painter.save();
        painter.translate(70, 70);
        painter.rotate(-14);
        PaintDie(painter, QRectF(-20, -20, 40, 40), 5);
        painter.restore();
    }
}

QIcon AppIcon()
{
    QIcon icon;
    // Each size is painted on its own, so the 16-pixel pixmap gets the tiny layout and the larger
    // ones get the die.
    for (const int size : kAppIconSizes) {
        icon.addPixmap(
            RenderPixmap({size, size}, 1.0, [](QPainter& p, const QRectF& r) { PaintAppIcon(p, r); }));
    }
    return icon;
}

}  // namespace zelvar::assets
