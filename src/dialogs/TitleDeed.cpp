/*
 * A widget that paints one large title deed for a board square, repaints when the square or the
 * focus changes, draws a focus ring while focused, and names the square to screen readers.
 */
#include "dialogs/TitleDeed.h"

#include <QPainter>

#include "assets/DeedPainter.h"
#include "assets/QtText.h"
#include "dialogs/frmProperty.h"
#include "model/BoardData.h"
#include "support/FocusRing.h"

namespace zelvar {

void TitleDeed::SetLocation(int location)
{
    location_ = location;
    // A location off the board is still stored and painted, but the accessible name and
    // description keep their old values.
    if (location >= 0 && location < kSquareCount) {
        setAccessibleName(ToQString(kBoard[static_cast<std::size_t>(location)].name));
        // What the picture says, price, rents and mortgage value, in words.
        setAccessibleDescription(assets::DeedText(location));
    }
    update();
}

void TitleDeed::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    frmProperty::PaintDeedPicture(painter, QRectF(rect()), location_);
    if (hasFocus()) {
        PaintFocusRing(painter, QRectF(rect()));
    }
}

void TitleDeed::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TitleDeed::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace zelvar
