/*
 * Paints into a new transparent image of the device size for a logical size and ratio, and wraps
 * it as a pixmap; a ratio of zero or less counts as 1.
 */
#include "assets/RenderPixmap.h"

#include <cmath>

namespace zelvar::assets {

namespace {

QSize DeviceSize(QSize logical, qreal dpr)
{
    // Each side is rounded to the nearest pixel: a 23 by 23 logical size at ratio 1.5 gives 34.5,
    // so 35 by 35 device pixels.
    return {static_cast<int>(std::lround(logical.width() * dpr)),
            static_cast<int>(std::lround(logical.height() * dpr))};
}

}  // namespace

QImage RenderImage(QSize logical, qreal dpr, const PaintFunction& paint)
{
    if (dpr <= 0) {
        dpr = 1.0;
    }
    QImage image(DeviceSize(logical, dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    if (!image.isNull() && paint) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(logical)));
    }
    return image;
}

QPixmap RenderPixmap(QSize logical, qreal dpr, const PaintFunction& paint)
{
    QPixmap pixmap = QPixmap::fromImage(RenderImage(logical, dpr, paint));
    pixmap.setDevicePixelRatio(dpr <= 0 ? 1.0 : dpr);
    return pixmap;
}

}  // namespace zelvar::assets
