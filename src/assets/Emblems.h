// Small emblems shared by the board, the cards and the deeds, drawn with the asset painters'
// helpers (not part of the public API).
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace zelvar::assets::detail {

// Each fills the rectangle.
void DrawQuestionMark(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& outline);
void DrawChest(QPainter& painter, const QRectF& rect);
void DrawLocomotive(QPainter& painter, const QRectF& rect, const QColor& ink);
void DrawLightBulb(QPainter& painter, const QRectF& rect);
void DrawWaterTap(QPainter& painter, const QRectF& rect);
void DrawDiamondRing(QPainter& painter, const QRectF& rect);
void DrawCoins(QPainter& painter, const QRectF& rect);
void DrawCar(QPainter& painter, const QRectF& rect, const QColor& body);
void DrawJailBars(QPainter& painter, const QRectF& rect, bool open);
// A barred window with a golden key across it.
void DrawJailKey(QPainter& painter, const QRectF& rect);
void DrawPoliceman(QPainter& painter, const QRectF& rect);

}  // namespace zelvar::assets::detail
