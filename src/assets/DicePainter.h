// The six die faces.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

namespace zelvar::assets {

// die1 and die2 are 405 by 360 twips; DiceImages holds 27 by 24 pixel pictures.
inline constexpr QSize kDieLogicalSize{27, 24};

// Draws an ivory die showing face (1 to 6) filling target; nothing for other values.
void PaintDie(QPainter& painter, const QRectF& target, int face);

}  // namespace zelvar::assets
