#include "support/WindowPlacement.h"

#include <QWidget>

#include <algorithm>
#include <array>

namespace zelvar {

namespace {

// Room left between the owner's frame and the window beside it.
constexpr int kGap = 6;
// Step of the search over the screen when nothing beside the owner fits.
constexpr int kSearchStep = 8;

// Keeps as much of the window on the screen as its size allows, the top left corner first:
// a title bar off the screen could not be dragged back.
QPoint OnScreen(QPoint at, QSize size, const QRect& screen)
{
    const int x = std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width()));
    const int y = std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

long long Covered(const QRect& window, const std::vector<KeepClear>& keepClear)
{
    long long cost = 0;
    for (const KeepClear& part : keepClear) {
        const QRect both = window.intersected(part.area);
        if (!both.isEmpty()) {
            cost += static_cast<long long>(both.width()) * both.height() * part.weight;
        }
    }
    return cost;
}

}  // namespace

QPoint PlaceBeside(QSize size, const QRect& owner, const QRect& screen,
                   const std::vector<KeepClear>& keepClear)
{
    const std::vector<QPoint> beside{
        {owner.right() + 1 + kGap, owner.top()},
        {owner.left() - kGap - size.width(), owner.top()},
        {owner.left(), owner.bottom() + 1 + kGap},
        {owner.left(), owner.top() - kGap - size.height()},
    };
    std::vector<KeepClear> clear = keepClear;
    clear.push_back({owner, 1});
    for (const QPoint& side : beside) {
        // Slid along the owner's side onto the screen, if the owner stands near an edge.
        const QPoint at = OnScreen(side, size, screen);
        const QRect window(at, size);
        if (screen.contains(window) && Covered(window, clear) == 0) {
            return at;
        }
    }
    // A small screen: something is covered somewhere, so the least of what matters is.
    // The place right of the owner, pushed onto the screen, wins a tie.
    QPoint best = OnScreen(beside.front(), size, screen);
    long long bestCost = Covered(QRect(best, size), clear);
    const auto steps = [](int first, int last) {
        std::vector<int> at;
        for (int v = first; v < last; v += kSearchStep) {
            at.push_back(v);
        }
        at.push_back(std::max(first, last));  // flush with the screen's far edge
        return at;
    };
    const std::vector<int> xs = steps(screen.left(), screen.right() + 1 - size.width());
    const std::vector<int> ys = steps(screen.top(), screen.bottom() + 1 - size.height());
    for (const int y : ys) {
        for (const int x : xs) {
            const long long cost = Covered(QRect(QPoint(x, y), size), clear);
            if (cost < bestCost) {
                best = QPoint(x, y);
                bestCost = cost;
            }
        }
    }
    return best;
}

QSize SizeBeside(QSize full, QSize smallest, const QRect& owner, const QRect& screen)
{
    smallest = smallest.boundedTo(full);
    // The free bands right of, left of, below and above the owner, as far as the screen goes.
    const std::array<QSize, 4> rooms{
        QSize(screen.right() - owner.right() - kGap, screen.height()),
        QSize(owner.left() - screen.left() - kGap, screen.height()),
        QSize(screen.width(), screen.bottom() - owner.bottom() - kGap),
        QSize(screen.width(), owner.top() - screen.top() - kGap),
    };
    QSize best = smallest;
    long long bestArea = -1;
    for (const QSize& room : rooms) {
        const QSize fitted = full.boundedTo(room);
        const long long area = static_cast<long long>(fitted.width()) * fitted.height();
        if (fitted.width() >= smallest.width() && fitted.height() >= smallest.height() && area > bestArea) {
            best = fitted;
            bestArea = area;
        }
    }
    return best;
}

QPoint DockedPosition(QSize size, const QRect& owner, const QRect& screen)
{
    const QPoint right(owner.right() + 1, owner.top());
    if (!screen.isValid()) {
        return right;
    }
    const QPoint left(owner.left() - size.width(), owner.top());
    const bool rightFits = right.x() + size.width() <= screen.right() + 1;
    const bool leftFits = left.x() >= screen.left();
    return OnScreen(rightFits || !leftFits ? right : left, size, screen);
}

QSize FrameGuess(const QWidget& window, const QWidget& like)
{
    return (window.frameGeometry().size() - window.size()).expandedTo(like.frameGeometry().size() - like.size());
}

QRect GlobalRect(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

}  // namespace zelvar
