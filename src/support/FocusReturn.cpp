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
    // Once the closing is over: a dialog that closes a box and then itself settles first.
    QTimer::singleShot(0, this, [this, owner = QPointer<QWidget>(owner), opener] {
        QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active->isVisible()) {
            return;
        }
        // A modal window still open has the keyboard first; else the window the closed one
        // was opened from; else its owner.
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* next = modal != nullptr && modal->isVisible()     ? modal
                        : opener != nullptr && opener->isVisible() ? opener.data()
                        : owner != nullptr && owner->isVisible()   ? owner.data()
                                                                   : &home_;
        if (next->isVisible()) {
            next->activateWindow();
        }
    });
    return false;
}

}  // namespace zelvar
