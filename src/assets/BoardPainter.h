// The board picture: 40 squares round a centre with the game name and the two card stacks.
#pragma once

#include "assets/MarkerPainter.h"
#include "model/BoardData.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace zelvar::assets {

// The board as the main window shows it, 15 twips a pixel.
inline constexpr QSize kBoardLogicalSize{kBoardTwips / kTwipsPerPixel, kBoardTwips / kTwipsPerPixel};

struct BoardStyle {
    // The top row's words read the right way up, as on a printed chart, its bands still
    // along the inner edge; otherwise they read from outside the board, as at the table.
    bool uprightTopRow = false;
    // The ground of the squares round the edge is left unpainted, so that what was drawn
    // under the board shows there (a shade a square, with the names in ink over it).
    bool edgeUnpainted = false;
};

// Draws the whole board scaled into target (which should be square).
void PaintBoard(QPainter& painter, const QRectF& target);
// The same in a style of its own.
void PaintStyledBoard(QPainter& painter, const QRectF& target, BoardStyle style);

// The colour of a group's band on the board and the deeds. Railroads and Utilities have a
// dark and a steel grey; None gives the board's background colour.
QColor GroupColour(ColourGroup group);

// The area of square location (0 to 39) on the board, in twips of the 4995-twip board;
// an empty rectangle for other numbers. The corners are 615 (or 600) twips square, the
// other squares 420 along the edge and 615 (or 600) deep, matching the square boxes of the main window.
QRectF SquareRectTwips(int location);

// Where a street's buildings stand: its colour band along the board's inner edge, in twips
// of the board, clear of the name and price; empty for a square that takes no buildings.
QRectF BuildingBandTwips(int location);

// Draws the marker along the band of the street at location, target being that band as
// the board shows it; the buildings stand upright as the street's name reads.
void PaintBandMarker(QPainter& painter, const QRectF& target, int location, Marker marker);

}  // namespace zelvar::assets
