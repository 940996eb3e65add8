// The ring drawn round a picture that holds the keyboard (a board square, a title deed):
// dark and light together, so that it stands out on any colour under it.
#pragma once

#include <QRectF>

class QPainter;

namespace zelvar {

// Draws the ring just inside `rect`, 4 pixels wide.
void PaintFocusRing(QPainter& painter, const QRectF& rect);

}  // namespace zelvar
