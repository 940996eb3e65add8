/*
 * Paints the keyboard ring in two pens inside the painter's saved state: a one-pixel yellow edge,
 * then a three-pixel blue line covering pixels one to three.
 */
#include "support/FocusRing.h"

#include <QPainter>
#include <QPen>

namespace zelvar {

void PaintFocusRing(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 220, 0), 1));
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(QColor(0, 60, 200), 3));
    painter.drawRect(rect.adjusted(2.5, 2.5, -2.5, -2.5));
    painter.restore();
}

}  // namespace zelvar
