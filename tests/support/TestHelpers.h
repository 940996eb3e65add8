#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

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

}  // namespace zelvar::testing
