// The eleven player tokens, pewter figures drawn as vector silhouettes.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

namespace zelvar::assets {

// Token codes 0 to 10: Cannon, Car, Dog, Hat, Horse, Iron, Money Bag, Ship, Shoe, Thimble,
// WheelBarrow (the order of kTokenNames).
inline constexpr int kTokenCount = 11;
// 345 by 345 twips on the board.
inline constexpr QSize kTokenLogicalSize{23, 23};

// Draws the token centred in target (keeping its proportions) on a transparent background.
// Draws nothing for a code outside 0..10.
void PaintToken(QPainter& painter, const QRectF& target, int token);

}  // namespace zelvar::assets
