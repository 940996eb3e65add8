// Renders any of the asset painters into a pixmap or an image of a logical size.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QSize>

#include <functional>

namespace zelvar::assets {

using PaintFunction = std::function<void(QPainter&, const QRectF&)>;

// A transparent pixmap of logical × dpr device pixels with its device pixel ratio set to dpr,
// on which paint has drawn into the logical rectangle (0, 0, logical).
QPixmap RenderPixmap(QSize logical, qreal dpr, const PaintFunction& paint);

// The same as an ARGB32 premultiplied image (usable without a GUI screen).
QImage RenderImage(QSize logical, qreal dpr, const PaintFunction& paint);

}  // namespace zelvar::assets
