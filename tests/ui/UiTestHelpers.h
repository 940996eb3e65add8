// Driving the main window and its modal dialogs from a test.
#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "dialogs/frmSetup.h"
#include "flow/frmMain.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zelvar::uitest {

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

// Records every message box shown while it lives, as "title|text", also boxes that close
// themselves before a poll could see them.
class ShownBoxes : public QObject {
public:
    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (const auto* box = qobject_cast<QMessageBox*>(watched)) {
                seen << box->windowTitle() + QStringLiteral("|") + box->text();
            }
        }
        return false;
    }
};

struct Entry {
    QString name;
    int type = 0;   // 0 Human, 1 Computer
    int speed = 1;  // 0 Slow .. 3 SuperFast
};

// Types the players into the wizard, pressing "Add Player" after each.
inline void AddPlayers(frmSetup* wizard, const std::vector<Entry>& players)
{
    for (const Entry& p : players) {
        Child<QLineEdit>(wizard, "txtName")->setText(p.name);
        Child<QComboBox>(wizard, "cboType")->setCurrentIndex(p.type);
        Child<QComboBox>(wizard, "cboSpeed")->setCurrentIndex(p.speed);
        Button(wizard, "cmdAddPlayer")->click();
    }
}

enum class WizardEnd { Finish, Cancel };

// File > New with the wizard filled in and ended as asked.
inline void NewGame(frmMain& window, const std::vector<Entry>& players, WizardEnd end = WizardEnd::Finish)
{
    WhenModal<frmSetup>([players, end](frmSetup* wizard) {
        AddPlayers(wizard, players);
        if (end == WizardEnd::Finish) {
            Button(wizard, "cmdNext")->click();
            Button(wizard, "cmdFinish")->click();  // its "Ready" box closes itself
        } else {
            Button(wizard, "cmdCancel")->click();
        }
    });
    window.findChild<QAction*>(QStringLiteral("MenuNew"))->trigger();
}

// A main window whose log goes to a temporary folder, with a fixed seed.
struct WindowFixture {
    explicit WindowFixture(double seed = 1234.5)
        : logPath(dir.filePath(QStringLiteral("ZELV-LOG.TXT"))),
          window(std::make_unique<frmMain>(seed, logPath))
    {
        window->show();
    }

    QStringList LogLines() const
    {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QString text = QString::fromLatin1(file.readAll());
        if (text.endsWith(QStringLiteral("\r\n"))) {
            text.chop(2);
        }
        return text.split(QStringLiteral("\r\n"));
    }

    QTemporaryDir dir;
    QString logPath;
    std::unique_ptr<frmMain> window;
};

}  // namespace zelvar::uitest
