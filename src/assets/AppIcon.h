// The window icon: a bold Z and a die on a green tile.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QRectF>

namespace zelvar::assets {

// Draws the icon into target (square); below 24 logical pixels the die is left out.
void PaintAppIcon(QPainter& painter, const QRectF& target);

// The icon with pixmaps of 16, 24, 32, 48, 64, 128 and 256 pixels.
QIcon AppIcon();

}  // namespace zelvar::assets
