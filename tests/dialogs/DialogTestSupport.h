// Helpers for driving modal dialogs from a test, and a small two-player game.
#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <functional>
#include <memory>

#include "FakePort.h"
#include "flow/Game.h"
#include "flow/GameFlow.h"

namespace zelvar::testing {

// Calls `onShow` synchronously when the watched widget is shown, before any timer of the
// dialog can fire.
class ShowSpy : public QObject {
public:
    ShowSpy(QObject& watched, std::function<void()> onShow) : watched_(watched), onShow_(std::move(onShow))
    {
        watched_.installEventFilter(this);
    }
    ~ShowSpy() override { watched_.removeEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == &watched_ && event->type() == QEvent::Show && onShow_) {
            onShow_();
        }
        return false;
    }

private:
    QObject& watched_;
    std::function<void()> onShow_;
};

// Opens a modal dialog with `open` (which returns when the dialog has closed) and runs
// `body` inside its event loop. A dialog the body leaves open is closed afterwards, and
// one that never closes fails the test instead of hanging it.
inline void WhileOpen(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& body)
{
    bool ran = false;
    ShowSpy spy(dialog, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            ran = true;
            body();
            if (dialog.isVisible()) {
                dialog.done(QDialog::Rejected);
            }
        });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&] {
        ADD_FAILURE() << "the dialog did not close";
        dialog.done(QDialog::Rejected);
    });
    watchdog.start(10000);
    open();
    EXPECT_TRUE(ran) << "the dialog was never shown";
}

// Opens a dialog that must close by itself; `onShow` sees it as it appears.
inline void UntilClosedByItself(QDialog& dialog, const std::function<void()>& open,
                                const std::function<void()>& onShow)
{
    bool shown = false;
    ShowSpy spy(dialog, [&] {
        shown = true;
        onShow();
    });
    bool closedByWatchdog = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&] {
        closedByWatchdog = true;
        dialog.done(QDialog::Rejected);
    });
    watchdog.start(5000);
    open();
    EXPECT_TRUE(shown) << "the dialog was never shown";
    EXPECT_FALSE(closedByWatchdog) << "the dialog did not close by itself";
}

// A button pressed by the player: nothing happens when it is disabled or hidden.
inline void Click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    if (button->isEnabled() && button->isVisible()) {
        button->click();
    }
}

// A key pressed and released while `widget` has the keyboard.
inline void KeyClick(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Lets events run until `done` holds (a key press animates its button briefly first);
// answers whether it came true in time.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

inline QString AccessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// Ann (player 1) and Bob (player 2); Ann is to move unless the computer goes first.
struct TwoPlayerGame {
    explicit TwoPlayerGame(int firstType = kHuman, int firstSpeed = kNormal)
    {
        game.TurnManager.AddPlayer(1, "Ann", firstType, 1, firstSpeed, 0);
        game.TurnManager.AddPlayer(2, "Bob", kHuman, 1, kNormal, 1);
    }
    claPlayer& Ann() { return *game.TurnManager.GetPlayer(1); }
    claPlayer& Bob() { return *game.TurnManager.GetPlayer(2); }

    Game game;
    FakePort port;
    GameFlow flow{game, port};
};

}  // namespace zelvar::testing
