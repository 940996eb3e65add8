#include "support/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zelvar {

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
        // A modal window holds everything else back: it takes the keyboard as it opens,
        // also where no window manager hands it over.
        auto* opening = static_cast<QWidget*>(watched);
        if (opening->isWindow() && opening->isModal() && (opening->parentWidget() == nullptr ||
                                                          opening->parentWidget()->window() == &home_ ||
                                                          home_.isAncestorOf(opening->parentWidget()))) {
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
    if (owner != nullptr && owner != &home_ && !home_.isAncestorOf(owner)) {
        return false;  // another main window's
    }
    // Once the closing is over: a dialog that closes a box and then itself settles first.
    QTimer::singleShot(0, this, [this, owner = QPointer<QWidget>(owner)] {
        QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active->isVisible()) {
            return;
        }
        // A modal window still open has the keyboard first; else the closed one's owner.
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* next = modal != nullptr && modal->isVisible()   ? modal
                        : owner != nullptr && owner->isVisible() ? owner.data()
                                                                 : &home_;
        if (next->isVisible()) {
            next->activateWindow();
        }
    });
    return false;
}

}  // namespace zelvar
