// Driving the main window and its modal dialogs from a test.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "QtTestHelpers.h"
#include "dialogs/frmIncomeTax.h"
#include "dialogs/frmProperty.h"
#include "dialogs/frmSetup.h"
#include "ui/frmMain.h"

namespace zelvar::uitest {

using namespace zelvar::testing;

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

// With this seed the first throw of a new game is 6 and 3: Connecticut Avenue, no doubles.
inline constexpr double kStreetSeed = 100.5;

// The dice the next roll of this window will show, read from a copy of its random source.
inline std::pair<int, int> NextDice(frmMain& window)
{
    Random copy = window.game().random;
    const int first = copy.Die();
    const int second = copy.Die();
    return {first, second};
}

// Lets the event loop play the computer turns that follow a throw, one per pass, until the
// dice wait for a player again; false if they do not within `timeoutMs`.
inline bool WaitForRest(frmMain& window, int timeoutMs = 60000)
{
    if (window.IsAtRest()) {
        return true;
    }
    QEventLoop loop;
    QObject::connect(&window, &frmMain::cameToRest, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return window.IsAtRest();
}

// The current player's throw and the computer turns after it, played out.
inline void PlayRound(frmMain& window)
{
    window.PlayersTurn();
    EXPECT_TRUE(WaitForRest(window)) << "the computer turns after a throw did not end";
}

// Answers every dialog a turn opens the plainest way, for as long as it lives.
class AutoAnswer {
public:
    AutoAnswer()
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible()) {
                return;
            }
            if (auto* property = qobject_cast<frmProperty*>(modal)) {
                property->findChild<QPushButton*>(QStringLiteral("cmdDone"))->click();
            } else if (auto* tax = qobject_cast<frmIncomeTax*>(modal)) {
                tax->findChild<QPushButton*>(QStringLiteral("cmd200"))->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->defaultButton()->click();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace zelvar::uitest
