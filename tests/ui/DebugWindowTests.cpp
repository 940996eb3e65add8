// The debug window in the game: shown by New in debug mode, docked to the main window,
// obeyed by the dice, refreshed after turns, and gone for good once closed.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "UiTestHelpers.h"
#include "dialogs/frmDebug.h"
#include "support/WindowPlacement.h"

namespace zelvar::uitest {
namespace {

// Debug mode is turned on before NewGame because NewGame is what shows the debug window;
// WithoutDebugModeNewShowsNoDebugWindow shows that none appears otherwise.
class DebugGame : public ::testing::Test {
protected:
    DebugGame()
    {
        window().SetDebugMode(true);
        NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    }

    frmMain& window() { return *fixture.window; }
    // Looked up again on every call, so it returns null if no debug window exists; the first test
    // asserts it is not null before using it.
    frmDebug* debug() { return window().findChild<frmDebug*>(); }
    // Players are numbered from 1 here: player(1) is Ann, the first name given to NewGame.
    claPlayer& player(int n) { return *window().game().TurnManager.GetPlayer(n); }
    int current() { return window().game().TurnManager.CurrentPlayer()->Number(); }
    QCheckBox* check(const char* name) { return Child<QCheckBox>(debug(), name); }
    QLineEdit* box(const char* name) { return Child<QLineEdit>(debug(), name); }
    QComboBox* players() { return Child<QComboBox>(debug(), "cboPlayer"); }
    void Roll() { Button(&window(), "cmdRolldice")->click(); }
    // Emits the debug window's timer signal at once, so the docking step runs without waiting for
    // the timer's interval.
    void Tick() { QMetaObject::invokeMethod(Child<QTimer>(debug(), "Timer"), "timeout"); }
    // The expected docked spot, from the debug window's frame size, the main window's frame and
    // the screen area free for windows.
    QPoint Docked()
    {
        return DockedPosition(debug()->frameGeometry().size(), window().frameGeometry(),
                              window().screen()->availableGeometry());
    }

    // Members are built before the constructor body runs, so window() is usable there; kStreetSeed
    // fixes the dice, and the closing test relies on its first throw being no double.
    WindowFixture fixture{kStreetSeed};
};

TEST_F(DebugGame, NewShowsTheWindowAtTheRightOfTheMainWindowAndItFollows)
{
    ASSERT_NE(debug(), nullptr);
    EXPECT_TRUE(debug()->isVisible());
    EXPECT_EQ(debug()->pos(), Docked());

    // The test screen is narrower than the two windows side by side, so the main window
    // is moved partly off its left edge to leave room at its right.
    for (const QPoint to : {QPoint(-100, 40), QPoint(-60, 75)}) {
        window().move(to);
        Tick();
        const QRect main = window().frameGeometry();
        // QRect::right() is left + width - 1, so right() + 1 is the first column past the frame: a
        // frame at x = -100 that is 800 wide has right() 699, and the debug window goes to x 700
        // on the same top.
        EXPECT_EQ(debug()->pos(), QPoint(main.right() + 1, main.top()));
    }

    // Near the right edge of the screen it stays on the screen.
    const QRect screen = window().screen()->availableGeometry();
    // With only 200 pixels of screen left at the main window's left edge, the spot at its right
    // would be off the screen, so the docked position must pull the debug window back inside it.
    window().move(screen.right() - 200, 10);
    Tick();
    EXPECT_EQ(debug()->pos(), Docked());
    EXPECT_TRUE(screen.contains(debug()->frameGeometry()));
}

TEST(DebugGameOff, WithoutDebugModeNewShowsNoDebugWindow)
{
    WindowFixture fixture;
    NewGame(*fixture.window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    EXPECT_EQ(fixture.window->findChild<frmDebug*>(), nullptr);
}

TEST_F(DebugGame, AForcedRollMovesEveryThrowAndClearingItRestoresTheDice)
{
    const AutoAnswer answer;
    check("chkRoll")->click();
    // From Go in steps of 5: railroads, Just Visiting and Free Parking, nothing that moves a token.
    for (int throwNumber = 0; throwNumber < 5; ++throwNumber) {
        const int mover = current();
        const int from = player(mover).CurrLocation();
        Roll();
        EXPECT_EQ(player(mover).CurrLocation(), from + 5) << "throw " << throwNumber;
    }
    // Five throws of 5 add up to 25 whichever player made each one, so the sum checks that every
    // throw was forced.
    EXPECT_EQ(player(1).CurrLocation() + player(2).CurrLocation(), 25);

    check("chkRoll")->click();
    const int mover = current();
    const int from = player(mover).CurrLocation();
    const auto [first, second] = NextDice(window());
    Roll();
    // With the forced roll cleared, the seeded dice count again; the modulo wraps a move past Go,
    // so from 35 a throw of 4 and 3 ends on 2.
    EXPECT_EQ(player(mover).CurrLocation(), (from + first + second) % 40);
}

TEST_F(DebugGame, ForcedDoublesKeepTheDiceUntilTheThirdSendsThePlayerToJail)
{
    const AutoAnswer answer;
    check("chkRoll")->click();
    check("chkDoubles")->click();
    Roll();  // Reading Railroad
    EXPECT_EQ(player(1).CurrLocation(), 5);
    EXPECT_EQ(player(1).DoublesCount(), 1);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(box("txtDoublesCount")->text(), QStringLiteral("1"));  // refreshed after the turn
    Roll();                                                          // Just Visiting
    EXPECT_EQ(player(1).CurrLocation(), 10);
    EXPECT_EQ(player(1).DoublesCount(), 2);
    EXPECT_EQ(current(), 1);
    // After two doubles (0 to 5, 5 to 10) the player keeps the dice; the third throw sends them to
    // jail instead of walking, resets the count to 0 and passes the turn to player 2.
    Roll();  // the third: no walk, jail, and the dice pass
    EXPECT_TRUE(player(1).InJail());
    EXPECT_EQ(player(1).CurrLocation(), 10);
    EXPECT_EQ(player(1).DoublesCount(), 0);
    EXPECT_EQ(current(), 2);
    EXPECT_FALSE(window().flow().JailedByDoubles());
    EXPECT_TRUE(fixture.LogLines().contains(
        QStringLiteral("Player 1 Rolled DOUBLES three times in a row and is going to jail.")));
    EXPECT_TRUE(check("chkOption_0")->isChecked());  // Ann is shown in jail
}

TEST_F(DebugGame, ABadRollTextIsReportedOnceAndTheDiceCount)
{
    const AutoAnswer answer;
    const ShownBoxes boxes;
    check("chkRoll")->click();
    box("txtRoll")->setText(QStringLiteral("41"));
    for (int throwNumber = 0; throwNumber < 3; ++throwNumber) {
        const int mover = current();
        const int from = player(mover).CurrLocation();
        const auto [first, second] = NextDice(window());
        Roll();
        const int reached = (from + first + second) % 40;
        // Throws ending on the card squares or on Go To Jail are not compared, since the board may
        // move the token on from there.
        if (reached != 2 && reached != 7 && reached != 17 && reached != 22 && reached != 30) {
            EXPECT_EQ(player(mover).CurrLocation(), reached) << "throw " << throwNumber;
        }
    }
    // Shown boxes are recorded as title|text; three throws with the same bad text must raise the
    // message exactly once.
    EXPECT_EQ(boxes.seen.filter(QStringLiteral("Debug Form|The forced roll must be")).size(), 1);
}

TEST_F(DebugGame, CommittedMoneyShowsOnThePlayerTab)
{
    // The first press opens the fields for editing; the second, after the text is typed, commits
    // them.
    Child<QPushButton>(debug(), "cmdCommit")->click();
    box("txtMoney")->selectAll();
    QTest::keyClicks(box("txtMoney"), QStringLiteral("-600"));
    Child<QPushButton>(debug(), "cmdCommit")->click();
    // From the starting 1500, the committed -600 leaves 900, and the main window's cash label
    // shows the same.
    EXPECT_EQ(player(1).Money(), 900);
    EXPECT_EQ(Child<QLabel>(&window(), "lblCash")->text(), QStringLiteral("900"));
}

TEST_F(DebugGame, ClosingTheWindowEndsDebugModeForTheRun)
{
    const AutoAnswer answer;
    check("chkRoll")->click();
    check("chkDoubles")->click();
    debug()->close();
    EXPECT_FALSE(window().DebugMode());

    const auto [first, second] = NextDice(window());
    // A double would keep the turn with player 1 and spoil the checks below, so the seed must not
    // give one.
    ASSERT_NE(first, second) << "choose a seed whose first throw is no double";
    Roll();
    // Player 1 starts on Go, square 0, so the plain dice move it exactly their sum.
    EXPECT_EQ(player(1).CurrLocation(), first + second);
    EXPECT_EQ(player(1).DoublesCount(), 0);
    EXPECT_EQ(current(), 2);

    NewGame(window(), {{QStringLiteral("Cy")}, {QStringLiteral("Dee")}});
    // Debug mode stays off after closing, so a later New leaves the window hidden.
    EXPECT_FALSE(debug()->isVisible());
}

TEST_F(DebugGame, ANewGameRefillsTheListOfTheOneWindow)
{
    frmDebug* first = debug();
    EXPECT_EQ(players()->count(), 2);
    players()->setCurrentIndex(1);
    // The player list was left on index 1 on purpose: the refill must reset it to the first entry.
    NewGame(window(), {{QStringLiteral("Cy")}, {QStringLiteral("Dee")}, {QStringLiteral("Eve")}});
    EXPECT_EQ(window().findChildren<frmDebug*>().size(), 1);
    EXPECT_EQ(debug(), first);
    QStringList names;
    for (int i = 0; i < players()->count(); ++i) {
        names << players()->itemText(i);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Cy"), QStringLiteral("Dee"), QStringLiteral("Eve")}));
    EXPECT_EQ(players()->currentIndex(), 0);
    EXPECT_TRUE(debug()->isVisible());
}

TEST_F(DebugGame, TheMainWindowClosesItWhenItUnloads)
{
    window().close();
    EXPECT_FALSE(debug()->isVisible());
    const QStringList lines = fixture.LogLines();
    ASSERT_FALSE(lines.isEmpty());
    // The ending line is expected second to last among the log lines.
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("Ending Log at: ")));
}

}  // namespace
}  // namespace zelvar::uitest
