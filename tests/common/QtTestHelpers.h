// Helpers for driving Qt windows, dialogs and message boxes from a test, shared by every
// layer's widget tests.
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
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zelvar::testing {

// Runs `act` on the next message box to open (other than `notThis`), from inside that box's
// own event loop. Fails the test if none opens within a few seconds.
inline void WhenBoxOpens(std::function<void(QMessageBox*)> act, const QWidget* notThis = nullptr,
                         int triesLeft = 2500)
{
    QTimer::singleShot(2, qApp, [act = std::move(act), notThis, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box != notThis && box->isVisible()) {
            act(box);
        } else if (triesLeft > 0) {
            WhenBoxOpens(act, notThis, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no message box opened";
        }
    });
}

// The box's buttons from left to right as they are shown.
inline std::vector<QAbstractButton*> ButtonsInOrder(const QMessageBox* box)
{
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : box->buttons()) {
        buttons.push_back(button);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
    return buttons;
}

inline QStringList Captions(const QMessageBox* box)
{
    QStringList captions;
    for (const QAbstractButton* button : ButtonsInOrder(box)) {
        captions << button->text();
    }
    return captions;
}

inline QAbstractButton* ButtonNamed(const QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == caption) {
            return button;
        }
    }
    ADD_FAILURE() << "no button \"" << caption.toStdString() << "\"";
    return nullptr;
}

inline void Press(const QMessageBox* box, const QString& caption)
{
    if (QAbstractButton* button = ButtonNamed(box, caption)) {
        button->click();
    }
}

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

// Runs `act` on the first modal window of type T to open, from inside that window's own
// event loop. The test fails if none opens within a few seconds.
template <typename T>
void WhenModal(std::function<void(T*)> act, int triesLeft = 1500)
{
    QTimer::singleShot(2, qApp, [act = std::move(act), triesLeft] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window != nullptr && window->isVisible()) {
            act(window);
        } else if (triesLeft > 0) {
            WhenModal<T>(act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " opened";
        }
    });
}

template <typename T>
T* Child(const QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << "no control " << name;
    return child;
}

inline QPushButton* Button(const QObject* parent, const char* name)
{
    return Child<QPushButton>(parent, name);
}

inline QPushButton* Button(const QObject* parent, const QString& name)
{
    return Button(parent, name.toLatin1().constData());
}

// Records every message box shown while it lives, as "title|text", also boxes that close
// themselves before a poll could see them. With pressDefault it also presses each box's
// default button as soon as the box is up, so a test can run code that may or may not
// open a box and see afterwards what it showed.
class ShownBoxes : public QObject {
public:
    explicit ShownBoxes(bool pressDefault = false) : pressDefault_(pressDefault)
    {
        qApp->installEventFilter(this);
    }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) {
            return false;
        }
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr) {
            return false;
        }
        seen << box->windowTitle() + QStringLiteral("|") + box->text();
        if (pressDefault_) {
            QTimer::singleShot(0, box, [box] {
                QAbstractButton* button = box->defaultButton();
                if (button == nullptr && !box->buttons().isEmpty()) {
                    button = box->buttons().first();
                }
                if (button != nullptr) {
                    button->click();
                }
            });
        }
        return false;
    }

private:
    bool pressDefault_;
};

class AnsweredBoxes : public ShownBoxes {
public:
    AnsweredBoxes() : ShownBoxes(true) {}
};

// What assistive technology reads as the description of a control (a label's value).
inline QString AccessibleDescription(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface != nullptr ? iface->text(QAccessible::Description) : QString();
}

// What assistive technology reads as the value a control shows (a list's selected entry).
inline QString AccessibleValue(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface != nullptr ? iface->text(QAccessible::Value) : QString();
}

}  // namespace zelvar::testing
