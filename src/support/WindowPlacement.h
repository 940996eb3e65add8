// Where a window that stays open during play goes, so that it hides nothing the players
// are watching.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace zelvar {

// A part of the screen a window should leave uncovered, and how much covering it costs
// for each pixel covered.
struct KeepClear {
    QRect area;
    int weight = 1;
};

// The top left corner, frame included, for a window of `size` (frame included) opened
// beside `owner` (the owner's frame) on `screen` (the screen's available area), all in
// global coordinates. It goes right of the owner, else left of it, else below or above,
// top or left edges aligned, wherever it covers neither the owner nor anything of
// `keepClear` (other windows, say). When none of these places will do, it goes where it
// covers the least of `keepClear` and the owner, on the screen as far as its size allows.
QPoint PlaceBeside(QSize size, const QRect& owner, const QRect& screen,
                   const std::vector<KeepClear>& keepClear);

// The size, frame included, for a window that is best seen whole (`full`) but can be made as
// small as `smallest` and scroll, to open beside `owner` on `screen`: whole where it fits
// beside the owner; else as large as the largest room beside the owner allows, if that is
// at least `smallest`; else `smallest`, which covers least of what it must cover.
QSize SizeBeside(QSize full, QSize smallest, const QRect& owner, const QRect& screen);

// The top left corner, frame included, for a window of `size` (frame included) docked to
// `owner` (the owner's frame) on `screen` (the screen's available area): flush against the
// owner's right edge, tops aligned, else flush against its left edge when only there it fits,
// and kept on the screen as far as its size allows. An invalid screen docks it at the right.
// Unlike PlaceBeside it leaves no gap and never moves below or above: it follows its owner.
QPoint DockedPosition(QSize size, const QRect& owner, const QRect& screen);

// The frame `window` has, or will have: before its first showing it is not known, and the
// frame of `like`, a window already shown, is a fair guess.
QSize FrameGuess(const QWidget& window, const QWidget& like);

// The rectangle a widget covers, in global coordinates.
QRect GlobalRect(const QWidget& widget);

}  // namespace zelvar
