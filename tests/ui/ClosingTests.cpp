// The main window closes (its close box, SIGTERM or Ctrl+C) while a turn walks or while a
// box or dialog is open: everything goes, nothing opens afterwards, the turn unwinds and the
// log ends with its closing lines.
#include <QMessageBox>

#include <csignal>

#include "UiTestHelpers.h"
#include "dialogs/frmDrawCard.h"
#include "dialogs/frmHousing.h"
#include "dialogs/frmIncomeTax.h"
#include "dialogs/frmProperty.h"
#include "dialogs/frmSetup.h"
#include "ui/StopSignals.h"

namespace zelvar::uitest {
namespace {

enum class Closer { CloseBox, Terminate, Interrupt, HangUp };

const char* NameOf(Closer closer)
{
    switch (closer) {
    case Closer::CloseBox: return "the close box";
    case Closer::Terminate: return "SIGTERM";
    case Closer::Interrupt: return "Ctrl+C";
    case Closer::HangUp: return "the terminal closing (SIGHUP)";
    }
    return "";
}

// The tests raise the stop signals themselves: they must reach the program however ctest was
// started (a script's background job starts with SIGINT ignored, which the program keeps).
void UnignoreStopSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            std::signal(signal, SIG_DFL);
        }
    }
}

bool IsBox(QWidget* modal, const char* title)
{
    const auto* box = qobject_cast<QMessageBox*>(modal);
    return box != nullptr && box->windowTitle() == QLatin1String(title);
}

// Clicks a square of the board as a player would.
void ClickSquare(frmMain& window, int n)
{
    QTest::mouseClick(Child<QWidget>(&window, QStringLiteral("Images_%1").arg(n).toLatin1()), Qt::LeftButton);
}

void Roll(frmMain& window)
{
    QTest::mouseClick(Button(&window, "cmdRolldice"), Qt::LeftButton);
}

struct CloseCase {
    const char* what;
    double seed;
    // After New with the human players Ann and Bob; Ann is to move.
    std::function<void(frmMain&)> setUp;
    // True once the window to close in is up (the active modal widget, or none).
    std::function<bool(frmMain&, QWidget* modal)> isUp;
    // The player's action that leads there; returns when everything has unwound.
    std::function<void(frmMain&)> act;
    // Whether the close box can be reached then: not while a modal window blocks it.
    bool closeBoxReachable = false;
};

const CloseCase kCases[] = {
    {"the railroad's dialog after the card's walk (ZELVAR_SEED=62, first roll)", 62.0, [](frmMain&) {},
     [](frmMain&, QWidget* modal) {
         const auto* dialog = qobject_cast<frmProperty*>(modal);
         return dialog != nullptr && dialog->Options().iCurrentProperty == 15;
     },
     Roll},
    {"the middle of a walk", kStreetSeed, [](frmMain&) {},
     [](frmMain& window, QWidget* modal) { return window.flow().TurnRunning() && modal == nullptr; }, Roll,
     true},
    {"the jail question", kStreetSeed,
     [](frmMain& window) { window.game().TurnManager.GetPlayer(1)->SetInJail(true); },
     [](frmMain&, QWidget* modal) { return IsBox(modal, "In Jail"); }, Roll},
    {"the income tax dialog", kStreetSeed,
     [](frmMain& window) {
         const auto [first, second] = NextDice(window);
         window.game().TurnManager.GetPlayer(1)->SetCurrLocation((44 - first - second) % 40);
     },
     [](frmMain&, QWidget* modal) { return qobject_cast<frmIncomeTax*>(modal) != nullptr; }, Roll},
    {"the housing dialog", kStreetSeed,
     [](frmMain& window) {
         window.game().Properties.BuyProperty(1, 1);
         window.game().Properties.BuyProperty(1, 3);
     },
     [](frmMain&, QWidget* modal) { return qobject_cast<frmHousing*>(modal) != nullptr; },
     [](frmMain& window) {
         WhenModal<frmProperty>([](frmProperty* dialog) { Button(dialog, "cmdHouses")->click(); });
         ClickSquare(window, 1);
     }},
    {"the Cannot Mortgage question", kStreetSeed,
     [](frmMain& window) { window.game().Properties.BuyProperty(1, 5); },
     [](frmMain&, QWidget* modal) { return IsBox(modal, "Cannot Mortgage"); },
     [](frmMain& window) {
         WhenModal<frmProperty>([](frmProperty* dialog) { Button(dialog, "cmdMortgage")->click(); });
         ClickSquare(window, 5);
     }},
    {"the Free Parking box", kStreetSeed, [](frmMain&) {},
     [](frmMain&, QWidget* modal) { return IsBox(modal, "Free Parking"); },
     [](frmMain& window) { ClickSquare(window, kFreeParkingSquare); }},
    {"the setup wizard", kStreetSeed, [](frmMain&) {},
     [](frmMain&, QWidget* modal) { return qobject_cast<frmSetup*>(modal) != nullptr; },
     [](frmMain& window) { window.findChild<QAction*>(QStringLiteral("MenuNew"))->trigger(); }},
};

TEST(Closing, EverythingGoesWithTheMainWindowAndTheLogEnds)
{
    UnignoreStopSignals();
    for (const CloseCase& c : kCases) {
        for (const Closer closer : {Closer::CloseBox, Closer::Terminate, Closer::Interrupt, Closer::HangUp}) {
            if (closer == Closer::CloseBox && !c.closeBoxReachable) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + ", " + NameOf(closer));
            WindowFixture fixture(c.seed);
            frmMain& window = *fixture.window;
            NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
            c.setUp(window);
            CloseOnStopSignals(window);
            const ShownBoxes boxes;

            qsizetype boxesAtTheStop = -1;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (boxesAtTheStop >= 0 || !c.isUp(window, QApplication::activeModalWidget())) {
                    return;
                }
                boxesAtTheStop = boxes.seen.size();
                switch (closer) {
                case Closer::CloseBox: window.close(); break;
                case Closer::Terminate: std::raise(SIGTERM); break;
                case Closer::Interrupt: std::raise(SIGINT); break;
                case Closer::HangUp: std::raise(SIGHUP); break;
                }
            });
            poll.start(0);
            // Whatever stays open fails the test instead of hanging it.
            bool stuck = false;
            QTimer watchdog;
            watchdog.setSingleShot(true);
            QObject::connect(&watchdog, &QTimer::timeout, [&] {
                stuck = true;
                while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    modal->done(QDialog::Rejected);
                }
                window.close();
            });
            watchdog.start(10000);

            c.act(window);
            poll.stop();
            EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
            watchdog.stop();

            ASSERT_GE(boxesAtTheStop, 0) << "the window to close in never came up";
            EXPECT_FALSE(stuck) << "something stayed open after the stop";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            for (QWidget* top : QApplication::topLevelWidgets()) {
                EXPECT_FALSE(top->isVisible()) << top->metaObject()->className() << " is still open";
            }
            EXPECT_EQ(boxes.seen.mid(boxesAtTheStop), QStringList{}) << "shown after the stop";
            EXPECT_FALSE(window.flow().TurnRunning());
            const QStringList lines = fixture.LogLines();
            ASSERT_GE(lines.size(), 5);
            EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("Ending Log at: ")));
            EXPECT_EQ(lines.back(), QStringLiteral("+-+") + QString(46, u'-'));
        }
    }
}

// A stop signal that comes while the program starts, before its window and log are there,
// is held: the window closes as soon as it can take it, and its log is whole.
TEST(Closing, AStopSignalWhileStartingIsHeldForTheWindow)
{
    UnignoreStopSignals();
    HoldStopSignals();
    std::raise(SIGHUP);
    WindowFixture fixture;
    CloseOnStopSignals(*fixture.window);
    EXPECT_TRUE(WaitUntil([&] { return !fixture.window->isVisible(); }));
    const QStringList lines = fixture.LogLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Starting Log at: ")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Ending Log at: ")));
}

// The other windows are made at their first use: a window closed before any of them was
// needed still ends its log and makes none of them on the way out.
TEST(Closing, AWindowClosedBeforeAnyGameEndsItsLog)
{
    WindowFixture fixture;
    EXPECT_TRUE(fixture.window->close());
    EXPECT_EQ(fixture.window->findChild<frmProperty*>(), nullptr);
    const QStringList lines = fixture.LogLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("Ending Log at: ")));
}

// A step of a turn that still asks the screen for something after the window has unloaded
// gets no answer at once, and nothing is shown.
TEST(Closing, AfterUnloadingTheScreenShowsNothingAndAnswersNone)
{
    WindowFixture fixture;
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    window.close();
    const ShownBoxes boxes;
    // The property dialog is made at its first use: after unloading it is neither made nor shown.
    const frmProperty* property = window.findChild<frmProperty*>();

    EXPECT_EQ(window.MsgBox("You cannot mortgage", MsgButtons::YesNo, "Cannot Mortgage"), MsgResult::None);
    window.ShowBox("Todo: 2 times Rental", MsgButtons::OK, "Todo");
    window.ShowTimedBox("Paying Rent to: Bob", MsgIcon::Information, "Rent Due", 5);
    const ChoiceBox<JailChoice> jail{"You are in Jail, would you like to:",
                                     MsgButtons::YesNo,
                                     "In Jail",
                                     {"Pay $50", "Roll", ""},
                                     {JailChoice::Pay, JailChoice::Roll, JailChoice::None}};
    EXPECT_EQ(window.JailQuestion(jail), JailChoice::None);
    const ChoiceBox<JailCardChoice> card{
        "Which Out of Jail Card would you like to use?",
        MsgButtons::YesNo,
        "Which Card?",
        {"Community Chest", "Chance", ""},
        {JailCardChoice::CommunityChest, JailCardChoice::Chance, JailCardChoice::None}};
    EXPECT_EQ(window.WhichJailCard(card), JailCardChoice::None);
    window.ShowPropertyForm(1);
    window.ShowIncomeTax();
    PropertyOptions offer(window.flow());
    offer.Open(1);
    window.ShowComputersProperty(offer);
    window.ShowComputersIncomeTax(150, true);
    window.ShowCardWindow(CardDeck::Chance);
    EXPECT_EQ(window.findChild<frmProperty*>(), property);
    EXPECT_TRUE(property == nullptr || !property->isVisible());
    const frmDrawCard* cardWindow = window.findChild<frmDrawCard*>();
    EXPECT_TRUE(cardWindow == nullptr || !cardWindow->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(boxes.seen, QStringList{});
}

}  // namespace
}  // namespace zelvar::uitest
