#include "support/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace zelvar {

bool FocusReturn::Owns(const QWidget* window) const
{
    // A box over a dialog over the main window is the main window's too: isAncestorOf stops
    // at the first window on the way up, so the chain of owners is walked window by window.
    for (const QWidget* w = window; w != nullptr;
         w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
        if (w == &home_) {
            return true;
        }
    }
    return false;
}

FocusReturn::FocusReturn(QWidget& home) : QObject(&home), home_(home)
{
    qApp->installEventFilter(this);
}

FocusReturn::~FocusReturn()
{
    qApp->removeEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        // The window manager handed the keyboard to the closed window's owner after we gave
        // it back: it goes to the window the closed one was opened from again, once.
        auto* activated = static_cast<QWidget*>(watched);
        if (return_.target != nullptr && !return_.until.hasExpired() && activated != return_.target &&
            (activated == return_.owner || activated == &home_) && return_.target->isVisible() &&
            QApplication::activeModalWidget() == nullptr) {
            QTimer::singleShot(0, this, [this, target = return_.target] { GiveBack(target); });
            return_ = {};
        } else if (activated != return_.target) {
            return_ = {};  // the player went elsewhere
        }
        return false;
    }
    if ((event->type() != QEvent::Hide && event->type() != QEvent::Show) || !watched->isWidgetType()) {
        return false;
    }
    if (event->type() == QEvent::Show) {
        auto* opening = static_cast<QWidget*>(watched);
        if (!opening->isWindow() || (opening->parentWidget() != nullptr && !Owns(opening))) {
            return false;
        }
        QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active != opening) {
            // The platform activates the new window later: the one active now opened it.
            std::erase_if(openers_,
                          [opening](const Opener& o) { return o.window == nullptr || o.window == opening; });
            openers_.push_back({opening, active});
        }
        // A modal window holds everything else back: it takes the keyboard as it opens,
        // also where no window manager hands it over.
        if (opening->isModal()) {
            QTimer::singleShot(0, opening, [opening] {
                if (opening->isVisible() && QApplication::activeModalWidget() == opening) {
                    opening->activateWindow();
                }
            });
        }
        return false;
    }
    auto* closing = static_cast<QWidget*>(watched);
    if (!closing->isWindow() || closing == &home_ || closing->windowType() == Qt::ToolTip ||
        closing->windowType() == Qt::Popup) {
        return false;
    }
    QWidget* owner = closing->parentWidget() != nullptr ? closing->parentWidget()->window() : nullptr;
    if (owner != nullptr && !Owns(owner)) {
        return false;  // another main window's
    }
    // The window it was opened from, a dialog opened from the cards viewer say, gets the
    // keyboard back rather than the window that owns it.
    QPointer<QWidget> opener;
    const auto found = std::find_if(openers_.begin(), openers_.end(),
                                    [closing](const Opener& o) { return o.window == closing; });
    if (found != openers_.end()) {
        opener = found->opener;
        openers_.erase(found);
    }
    // A window manager acts within a moment of the close, or not at all.
    constexpr int kWindowManagerMs = 1500;
    if (opener != nullptr && opener != closing) {
        return_ = {opener, owner != nullptr ? owner : &home_, QDeadlineTimer(kWindowManagerMs)};
    }
    // Once the closing is over: a dialog that closes a box and then itself settles first.
    QTimer::singleShot(0, this, [this, owner = QPointer<QWidget>(owner), opener] {
        // A modal window still open has the keyboard first; else the window the closed one
        // was opened from; else its owner.
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* next = modal != nullptr && modal->isVisible()     ? modal
                        : opener != nullptr && opener->isVisible() ? opener.data()
                        : owner != nullptr && owner->isVisible()   ? owner.data()
                                                                   : &home_;
        QWidget* active = QApplication::activeWindow();
        // A window the window manager picked by itself (the owner, the main window) gives
        // way; any other that is active is the player's choice and keeps the keyboard.
        if (active != nullptr && active->isVisible() && (active == next || (active != owner && active != &home_))) {
            return;
        }
        GiveBack(next);
    });
    return false;
}

void FocusReturn::GiveBack(QWidget* target)
{
    if (target != nullptr && target->isVisible()) {
        target->activateWindow();
    }
}

}  // namespace zelvar
