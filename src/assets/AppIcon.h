// The window icon: a bold Z and a die on a green tile.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QRectF>

#include <array>

namespace zelvar::assets {

// Draws the icon into target (square); below 24 logical pixels the die is left out.
void PaintAppIcon(QPainter& painter, const QRectF& target);

// The sizes, in pixels, the window icon and the desktop's icon files are drawn at.
inline constexpr std::array<int, 7> kAppIconSizes{16, 24, 32, 48, 64, 128, 256};

// The icon with a pixmap of each of kAppIconSizes.
QIcon AppIcon();

}  // namespace zelvar::assets
