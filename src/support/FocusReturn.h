// Gives the keyboard back when a window closes. A window system hands the focus to the
// window under a closed one, or to none: a box that closes over a wizard that closes after
// it left no window with the keyboard, and Enter did nothing until the player clicked.
// When a window of the game hides and no window is active, the window it was opened from
// (else the one it belongs to, else the main window) is activated again, and its focus goes
// back to the control that had it.
// A window manager activates a closed dialog's owner itself, often a moment after the
// dialog has gone; when the dialog was opened from another window (a deed's dialog from
// the cards viewer, a box from the debug window), that window gets the keyboard back all
// the same, once.
// A modal window takes the keyboard as it opens.
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace zelvar {

class FocusReturn : public QObject {
    Q_OBJECT
public:
    // Watches the windows that belong to `home`, the main window, and boxes without an owner.
    explicit FocusReturn(QWidget& home);
    ~FocusReturn() override;
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether `window` is the main window or opened over it, however many windows deep.
    bool Owns(const QWidget* window) const;

    struct Opener {
        QPointer<QWidget> window;
        QPointer<QWidget> opener;  // the window that was active as it opened
    };

    // After a window has closed: the window the keyboard goes back to, and the window the
    // window manager may activate instead, for a short while.
    struct Return {
        QPointer<QWidget> target;
        QPointer<QWidget> owner;
        QDeadlineTimer until;
    };
    void GiveBack(QWidget* target);

    QWidget& home_;
    std::vector<Opener> openers_;
    Return return_;
};

}  // namespace zelvar
