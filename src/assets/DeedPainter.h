// Title deeds of the 28 properties, large (property and housing dialogs, board centre) and
// small (property cards viewer).
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

namespace zelvar::assets {

// About two inches: the property options dialog's P(n) and the housing dialog's slots.
inline constexpr QSize kDeedLargeSize{180, 210};
// The property cards viewer's P(n).
inline constexpr QSize kDeedSmallSize{80, 95};
// Below this logical height PaintDeed draws the compact layout (name, price, base rent).
inline constexpr qreal kDeedCompactHeight = 140;

// True for the 28 locations that have a deed (kPropertySquares).
bool HasDeed(int location);

// Draws the title deed of location filling target: a cream card with the group colour band
// holding "TITLE DEED" and the name, the rents, mortgage value, building costs and price, all
// read from BoardData. Draws nothing for a location without a deed.
void PaintDeed(QPainter& painter, const QRectF& target, int location);

// The words of the large deed, as a screen reader says them: "Title deed, Oriental Avenue.
// Rent $6. With 1 House $30. ... Price $100." Empty for a location without a deed.
QString DeedText(int location);

}  // namespace zelvar::assets
