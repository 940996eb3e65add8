/*
 * Draws one die face with QPainter. A body in a darker shade goes down first, then an ivory upper
 * face that stops short of the bottom, an outline, and finally the pips placed on a 3 by 3 grid
 * taken from Pips. Painter state is saved and restored around the drawing, so the caller's pen,
 * brush and render hints are back in place afterwards.
 */
#include "assets/DicePainter.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zelvar::assets {

namespace {

// Pip places on a 3 by 3 grid (column, row).
std::vector<std::pair<int, int>> Pips(int face)
{
    switch (face) {
    case 1: return {{1, 1}};
    case 2: return {{2, 0}, {0, 2}};
    case 3: return {{2, 0}, {1, 1}, {0, 2}};
    case 4: return {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    case 5: return {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}};
    default: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}};
    }
}

}  // namespace

void PaintDie(QPainter& painter, const QRectF& target, int face)
{
    // Faces outside 1 to 6 and empty targets draw nothing, so the default case in Pips is reached
    // only for 6.
    if (face < 1 || face > 6 || target.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Sizes follow the shorter side, so a non-square target keeps round corners and pips in
    // proportion; the border is 5% of it.
    const qreal unit = std::min(target.width(), target.height());
    const qreal border = unit * 0.05;
    // The die body with a darker lower edge for depth.
    const QRectF body = target.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const qreal radius = unit * 0.2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb9, 0xad, 0x8f));
    painter.drawRoundedRect(body, radius, radius);
    // The ivory face stops 7% of unit short of the body's bottom, leaving the darker body colour
    // showing as the lower edge. The outline is drawn last, over both.
    const QRectF top = body.adjusted(0, 0, 0, -unit * 0.07);
    QLinearGradient ivory(top.topLeft(), top.bottomRight());
    ivory.setColorAt(0, QColor(0xff, 0xfd, 0xf4));
    ivory.setColorAt(0.6, QColor(0xf6, 0xef, 0xd9));
    ivory.setColorAt(1, QColor(0xe6, 0xdc, 0xbf));
    painter.setBrush(ivory);
    painter.drawRoundedRect(top, radius, radius);
    painter.setPen(QPen(QColor(0x4a, 0x40, 0x2e), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, radius, radius);

    // Pips on the upper face.
    const QRectF face3 =
        top.adjusted(top.width() * 0.08, top.height() * 0.08, -top.width() * 0.08, -top.height() * 0.08);
    // The single pip of face 1 is larger and red; all other pips are dark.
    const qreal pip = unit * (face == 1 ? 0.13 : 0.095);
    for (const auto& [col, row] : Pips(face)) {
        // Grid columns and rows 0, 1 and 2 map to 20%, 50% and 80% of the inset face.
        const QPointF c(face3.left() + face3.width() * (0.2 + 0.3 * col),
                        face3.top() + face3.height() * (0.2 + 0.3 * row));
        // The gradient's centre sits up and to the left of the pip's centre, giving a highlight.
        QRadialGradient g(c - QPointF(pip * 0.3, pip * 0.3), pip * 1.2);
        if (face == 1) {
            g.setColorAt(0, QColor(0xe8, 0x3a, 0x3a));
            g.setColorAt(1, QColor(0x9c, 0x10, 0x16));
        } else {
            g.setColorAt(0, QColor(0x4a, 0x4a, 0x52));
            g.setColorAt(1, QColor(0x0e, 0x0e, 0x12));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(g);
        painter.drawEllipse(c, pip, pip);
    }
    painter.restore();
}

}  // namespace zelvar::assets
