// The picture of a share report: the game's board with every square shaded by its share
// of the landings and labelled with it, and beside it what each colour group earns its
// owner in one opponent turn.
#pragma once

#include <functional>

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "ShareReport.h"

namespace zelvar::sim {

// The picture's own size, in which it is laid out; --size scales it.
inline constexpr QSize kHeatmapSize{1600, 1000};

void PaintHeatmap(QPainter& painter, const ShareReport& report);

// The difference of two reports' shares (or landings a throw), first less second, on the
// board, with the squares that differ beyond their intervals listed beside it.
void PaintDifferenceMap(QPainter& painter, const ShareReport& first, const ShareReport& second,
                        Measure measure = Measure::Shares);

// The titles the pictures carry, drawn and in an SVG's <title>.
QString HeatmapTitle(const ShareReport& report);
QString DifferenceTitle(Measure measure);

// The difference map colours a difference by how many margins it spans, up to this many.
inline constexpr int kMarginsOnScale = 4;

// The shade of a square whose difference does not count.
QColor WithinColour();

// The picture as the bytes of its file, `width` pixels wide: an SVG, with its title and
// description escaped as its text must be, or a PNG. Empty when it cannot be drawn.
QByteArray PictureBytes(bool svg, int width, const std::function<void(QPainter&)>& paint, const QString& title,
                        const QString& description);

// Where square `location` (0 to 39) lies in the picture.
QRectF SquareArea(int location);

// Where a square's share is written: over its price, at the outer edge, clear of its name
// and of a street's colour band.
QRectF BadgeArea(int location);

// The shade of a share between the smallest (0) and the largest (1) on the board.
QColor HeatColour(double t);

// The shade of a difference from the most negative (-1) through none (0) to the most positive (1).
QColor DivergingColour(double t);

}  // namespace zelvar::sim
