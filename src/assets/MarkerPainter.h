// Building markers: the board's house and hotel markers and the housing dialog's markers.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QSize>

#include "model/HouseMarker.h"

namespace zelvar::assets {

using Marker = HouseMarker;
using zelvar::MarkerForStatus;

// A street's colour band on the main window's board, where its marker lies.
inline constexpr QSize kMarkerLogicalSize{28, 12};

// Draws 1 to 4 small green houses in a row or one red hotel, centred along target (a
// strip about 2.3 times as long as it is deep, roofs towards its top) on a transparent
// ground; nothing for Marker::None. Each building has a pale rim, so that it stands out
// on any colour band.
void PaintMarker(QPainter& painter, const QRectF& target, Marker marker);

// The housing dialog's marker (imgHouse / imgHousebw): a green house, or a red
// hotel when hotel is true, if built; a grey outline of the same building if not. Fills the
// box as far as the building's proportions allow (a hotel is twice as wide as a house).
void PaintHousingMarker(QPainter& painter, const QRectF& target, bool built, bool hotel);

// What a screen reader says about a marker: "1 house", "3 houses", "Hotel"; empty for none.
QString BuildingsText(Marker marker);

}  // namespace zelvar::assets
