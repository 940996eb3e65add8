// The picture of a share report: the game's board with every square shaded by its share
// of the landings and labelled with it, and beside it what each colour group earns its
// owner in one opponent turn.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "ShareReport.h"

namespace zelvar::sim {

// The picture's size in pixels (an SVG's in its own units).
inline constexpr QSize kHeatmapSize{1600, 1000};

void PaintHeatmap(QPainter& painter, const ShareReport& report);

// Where square `location` (0 to 39) lies in the picture.
QRectF SquareArea(int location);

// The shade of a share between the smallest (0) and the largest (1) on the board.
QColor HeatColour(double t);

}  // namespace zelvar::sim
