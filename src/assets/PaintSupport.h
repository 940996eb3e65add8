// Shared drawing helpers of the asset painters (not part of the public API).
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <string_view>

namespace zelvar::assets::detail {

// Maps a design coordinate system of a fixed width onto the target rectangle with one uniform
// scale: the design width fills the target's width and the design height follows the
// target's shape. Restores the painter when it goes out of scope.
class DesignSpace {
public:
    DesignSpace(QPainter& painter, const QRectF& target, qreal designWidth);
    ~DesignSpace();
    DesignSpace(const DesignSpace&) = delete;
    DesignSpace& operator=(const DesignSpace&) = delete;

    qreal Width() const { return width_; }
    qreal Height() const { return height_; }
    QRectF Rect() const { return {0, 0, width_, height_}; }

private:
    QPainter& painter_;
    qreal width_;
    qreal height_;
};

// Maps a fixed design rectangle onto the largest centred square-scaled area of the target
// (the picture keeps its proportions). Restores the painter when it goes out of scope.
class FittedSpace {
public:
    FittedSpace(QPainter& painter, const QRectF& target, QSizeF design);
    ~FittedSpace();
    FittedSpace(const FittedSpace&) = delete;
    FittedSpace& operator=(const FittedSpace&) = delete;

private:
    QPainter& painter_;
};

enum class Face { Sans, Condensed, Serif };

// A font whose size is given in the painter's current units (design units).
QFont MakeFont(qreal pixelSize, int weight = QFont::Normal, Face face = Face::Sans);

// Text is measured, and fitted text drawn, in one reference size scaled by the painter.
// Outlines are unhinted, so this is the same picture as the font at the size it stands in
// for; but a font loaded at every size that fitting tries loads a font engine for each, which
// made the board's first drawing take most of the program's start-up.
inline constexpr int kReferencePixelSize = 100;
QFont AtReferenceSize(QFont font);

// Draws the text word-wrapped into the rectangle, shrinking the font (down to minPixelSize)
// until it fits. Answers the pixel size used.
qreal DrawFittedText(QPainter& painter, const QRectF& rect, int flags, const QString& text, QFont font,
                     qreal minPixelSize);

// The largest font size (not above font's size, not below minPixelSize) at which the text
// fits into the rectangle with the flags.
qreal FittingPixelSize(const QRectF& rect, int flags, const QString& text, QFont font, qreal minPixelSize);

QColor Mix(const QColor& a, const QColor& b, qreal t);

// True when white text reads better than black on the colour.
bool IsDark(const QColor& colour);

}  // namespace zelvar::assets::detail
