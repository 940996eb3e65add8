/*
 * Provides the coordinate mappings, fonts, fitted text and colour helpers that the asset painters
 * share. DesignSpace and FittedSpace save the painter when built and restore it when destroyed, so
 * drawing happens in design units only while one of them lives. Fitted text is measured and drawn
 * with the font at kReferencePixelSize and the painter scaled to the wanted size. FittingPixelSize
 * chooses that size, and DrawFittedText uses it to draw.
 */
#include "assets/PaintSupport.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zelvar::assets::detail {

DesignSpace::DesignSpace(QPainter& painter, const QRectF& target, qreal designWidth)
    : painter_(painter), width_(designWidth), height_(designWidth)
{
    painter_.save();
    // A 200 × 100 target with design width 400 gives scale 0.5 and design height 200; a target of
    // zero or negative width keeps scale 1 and a square design.
    const qreal scale = target.width() > 0 ? target.width() / designWidth : 1.0;
    height_ = target.width() > 0 ? target.height() / scale : designWidth;
    painter_.translate(target.topLeft());
    painter_.scale(scale, scale);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

DesignSpace::~DesignSpace()
{
    painter_.restore();
}

FittedSpace::FittedSpace(QPainter& painter, const QRectF& target, QSizeF design) : painter_(painter)
{
    painter_.save();
    // The smaller ratio wins so the whole design fits: 420 × 180 in an 840 × 400 target scales by
    // 2 to 840 × 360, with 20 spare pixels above and below. The three transforms put the design's
    // centre on the target's centre.
    const qreal scale = std::min(target.width() / design.width(), target.height() / design.height());
    painter_.translate(target.center());
    painter_.scale(scale, scale);
    painter_.translate(-design.width() / 2, -design.height() / 2);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

FittedSpace::~FittedSpace()
{
    painter_.restore();
}

QFont MakeFont(qreal pixelSize, int weight, Face face)
{
    QFont font;
    switch (face) {
    case Face::Sans:
        font.setFamilies({"DejaVu Sans", "Arial", "Helvetica", "Liberation Sans", "Nimbus Sans"});
        break;
    case Face::Condensed:
        font.setFamilies({"DejaVu Sans Condensed", "Arial Narrow", "Liberation Sans Narrow",
                          "Nimbus Sans Narrow", "Arial"});
        font.setStretch(QFont::SemiCondensed);
        break;
    case Face::Serif: font.setFamilies({"DejaVu Serif", "Georgia", "Times New Roman", "Nimbus Roman"}); break;
    }
    font.setStyleHint(face == Face::Serif ? QFont::Serif : QFont::SansSerif);
    // Rounded to whole pixels and never below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont AtReferenceSize(QFont font)
{
    font.setPixelSize(kReferencePixelSize);
    return font;
}

qreal FittingPixelSize(const QRectF& rect, int flags, const QString& text, QFont font, qreal minPixelSize)
{
    qreal size = font.pixelSize();
    const QFontMetricsF reference(AtReferenceSize(font));
    while (true) {
        const int pixels = std::max(1, static_cast<int>(std::lround(size)));
        // Metrics come from the reference font, so the rectangle is divided by the scale before
        // measuring and the result multiplied back, with half a pixel of slack.
        const qreal scale = static_cast<qreal>(pixels) / kReferencePixelSize;
        const QRectF needed = reference.boundingRect(
            QRectF(0, 0, rect.width() / scale, rect.height() / scale), flags | Qt::TextWordWrap, text);
        if ((needed.width() * scale <= rect.width() + 0.5 &&
             needed.height() * scale <= rect.height() + 0.5) ||
            size <= minPixelSize) {
            // When even minPixelSize does not fit, that size is returned anyway.
            return pixels;
        }
        // Each step shrinks by the larger of 1 pixel and 6%: 40 becomes 37.6 (drawn as 38), 10
        // becomes 9, and the size never drops below minPixelSize.
        size = std::max(minPixelSize, std::min(size - 1, size * 0.94));
    }
}

qreal DrawFittedText(QPainter& painter, const QRectF& rect, int flags, const QString& text, QFont font,
                     qreal minPixelSize)
{
    const qreal size = FittingPixelSize(rect, flags, text, font, minPixelSize);
    const QFont reference = AtReferenceSize(font);
    const QFontMetricsF fm(reference);
    // The rectangle in the reference font's units.
    const qreal scale = size / kReferencePixelSize;
    const QRectF box(0, 0, rect.width() / scale, rect.height() / scale);
    QRectF area = box;
    if (flags & Qt::AlignHCenter) {
        // Balance the lines: the narrowest column that needs no more lines than the full width.
        const auto heightAt = [&](qreal width) {
            return fm.boundingRect(QRectF(0, 0, width, 1e6), flags | Qt::TextWordWrap, text).height();
        };
        const QRectF full = fm.boundingRect(QRectF(0, 0, box.width(), 1e6), flags | Qt::TextWordWrap, text);
        // Balancing runs only when the text wraps to more than about one and a half lines at full
        // width.
        if (full.height() > fm.height() * 1.5) {
            qreal low = box.width() * 0.3;
            qreal high = box.width();
            // Twelve halving steps between 30% and 100% of the width. high always stays a passing
            // width, since the full width passes; a width passes when it wraps to no more height
            // and the text is no wider than it.
            for (int i = 0; i < 12; ++i) {
                const qreal mid = (low + high) / 2;
                if (heightAt(mid) <= full.height() + 0.5 &&
                    fm.boundingRect(QRectF(0, 0, mid, 1e6), flags | Qt::TextWordWrap, text).width() <=
                        mid + 0.5) {
                    high = mid;
                } else {
                    low = mid;
                }
            }
            // The narrower column is centred and keeps the box's full height.
            area = QRectF(box.center().x() - high / 2, box.top(), high, box.height());
        }
    }
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    painter.setFont(reference);
    painter.drawText(area, flags | Qt::TextWordWrap, text);
    painter.restore();
    // After the restore, the painter keeps the given font at the fitted pixel size rather than the
    // reference one.
    font.setPixelSize(static_cast<int>(size));
    painter.setFont(font);
    return size;
}

QColor Mix(const QColor& a, const QColor& b, qreal t)
{
    // Each channel, alpha included, is blended linearly: t = 0 gives a, t = 1 gives b, and t = 0.5
    // gives the midpoint.
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

bool IsDark(const QColor& colour)
{
    // Luma with the Rec. 601 weights counts as dark below 0.55, so pure red (0.299) is dark and
    // yellow (0.886) is not.
    const qreal luma = 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
    return luma < 0.55;
}

}  // namespace zelvar::assets::detail
