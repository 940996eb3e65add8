// Building markers: the board's house and hotel markers and the housing dialog's markers.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "model/HouseMarker.h"

namespace zelvar::assets {

using Marker = HouseMarker;
using zelvar::MarkerForStatus;

// The marker templates imgOnehouse ... imgHotel are 22 by 23 pixels.
inline constexpr QSize kMarkerLogicalSize{22, 23};

// Draws 1 to 4 small green houses or one red hotel centred in target, on a transparent
// background; nothing for Marker::None.
void PaintMarker(QPainter& painter, const QRectF& target, Marker marker);

// The housing dialog's marker (imgHouse / imgHousebw): a green house, or a red
// hotel when hotel is true, if built; a grey outline of the same building if not. Fills the
// box as far as the building's proportions allow (a hotel is twice as wide as a house).
void PaintHousingMarker(QPainter& painter, const QRectF& target, bool built, bool hotel);

}  // namespace zelvar::assets
