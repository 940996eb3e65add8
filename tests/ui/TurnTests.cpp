// Whole turns through the real window: the roll button, the walk, the landing, the tabs.
#include <QLabel>
#include <QMessageBox>
#include <QTabBar>

#include "UiTestHelpers.h"
#include "dialogs/frmDrawCard.h"
#include "dialogs/frmProperty.h"
#include "engine/MoneyBalance.h"
#include "engine/SavedGame.h"
#include "ui/frmMainPictures.h"

namespace zelvar::uitest {
namespace {

// Converts the twip point that the window's coordinate table gives for a square's token into
// pixels, the unit a token widget's pos() reports. Integer division drops any part of a pixel, so
// the expected point rounds down.
QPoint TokenPixels(frmMain& window, int square)
{
    const TwipPoint at = window.Coords().TokenCoords(square);
    return {at.left / kTwipsPerPixel, at.top / kTwipsPerPixel};
}

// The seed must give a first throw that is no double and that reaches a property. The two ASSERTs
// stop the test if it does not. The offer is closed with Done, so nothing is bought and the dice
// pass on after one throw.
TEST(WholeTurn, RollWalkLandOnAStreetAndPassTheDice)
{
    WindowFixture fixture(kStreetSeed);
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}});
    // NextDice throws from a copy of the random source, so looking ahead leaves the window's next
    // throw unchanged.
    const auto [first, second] = NextDice(window);
    const int square = first + second;
    ASSERT_NE(first, second) << "choose a seed whose first throw is no double";
    ASSERT_TRUE(claProperty::isProperty(square)) << "choose a seed whose first throw reaches a property";

    // Stays -1 if no property dialog opens, so the check after the click fails rather than
    // matching by chance.
    int offeredFor = -1;
    // Registered before the click, because the dialog opens while the click is still being
    // handled.
    WhenModal<frmProperty>([&offeredFor](frmProperty* dialog) {
        offeredFor = dialog->Options().iCurrentProperty;
        Button(dialog, "cmdDone")->click();
    });
    QTest::mouseClick(Button(&window, "cmdRolldice"), Qt::LeftButton);

    EXPECT_EQ(offeredFor, square);
    const claPlayer* ann = window.game().TurnManager.GetPlayer(1);
    EXPECT_EQ(ann->CurrLocation(), square);
    EXPECT_EQ(Child<TokenPicture>(&window, "Token_0")->pos(), TokenPixels(window, square));
    EXPECT_EQ(Child<DiePicture>(&window, "die1")->Face(), first);
    EXPECT_EQ(Child<DiePicture>(&window, "die2")->Face(), second);
    // Player numbers count from 1 and tab indexes from 0, so Bob is player 2 and tab 1.
    EXPECT_EQ(window.game().TurnManager.CurrentPlayer()->Number(), 2);
    EXPECT_EQ(Child<QTabBar>(&window, "tabPlayers")->currentIndex(), 1);
    // No money changed hands, because the offer was declined with Done.
    EXPECT_EQ(Child<QLabel>(&window, "lblCash")->text(), QStringLiteral("1500"));
    EXPECT_FALSE(window.flow().TurnRunning());
}

TEST(WholeTurn, TheSameSeedReplaysTheSameGame)
{
    // Builds a fresh window with the given seed and records four rolls, each as both faces and
    // both players' squares. Equal lists for equal seeds, and a different list for another seed,
    // show the game follows only from the seed.
    const auto play = [](double seed) {
        WindowFixture fixture(seed);
        frmMain& window = *fixture.window;
        NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
        // The Return key only rolls if the window has focus, so the test waits until the window is
        // active.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Lives for the whole play, closing each offer, tax dialog and message box so every roll
        // returns.
        const AutoAnswer answer;
        QStringList seen;
        // Enter, either die and the button all roll.
        const std::vector<std::function<void()>> rolls{
            [&] { QTest::keyClick(&window, Qt::Key_Return); },
            [&] { QTest::mouseClick(Child<QWidget>(&window, "die1"), Qt::LeftButton); },
            [&] { QTest::mouseClick(Child<QWidget>(&window, "die2"), Qt::LeftButton); },
            [&] { QTest::mouseClick(Button(&window, "cmdRolldice"), Qt::LeftButton); },
        };
        for (const auto& roll : rolls) {
            // Checking that diceRolls grows after each input proves that every one of the four
            // inputs really threw.
            const int rolledBefore = static_cast<int>(window.flow().Statistics().diceRolls);
            roll();
            EXPECT_GT(window.flow().Statistics().diceRolls, rolledBefore);
            seen << QStringLiteral("%1+%2 A%3 B%4")
                        .arg(Child<DiePicture>(&window, "die1")->Face())
                        .arg(Child<DiePicture>(&window, "die2")->Face())
                        .arg(window.game().TurnManager.GetPlayer(1)->CurrLocation())
                        .arg(window.game().TurnManager.GetPlayer(2)->CurrLocation());
        }
        return seen;
    };
    const QStringList once = play(777.25);
    EXPECT_EQ(play(777.25), once);
    EXPECT_NE(play(778.25), once);
    // Guards against two equal lists in which nobody left Go.
    EXPECT_FALSE(once.first().endsWith(QStringLiteral("A0 B0")));  // somebody moved
}

TEST(WholeTurn, DebugModeKeepsTheThrowUntilARollIsForced)
{
    WindowFixture fixture(kStreetSeed);
    frmMain& window = *fixture.window;
    // With debug mode on, the plain click must still throw the dice that NextDice foresaw and move
    // Ann by their sum.
    window.SetDebugMode(true);
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    const auto [first, second] = NextDice(window);
    const AutoAnswer answer;
    Button(&window, "cmdRolldice")->click();
    EXPECT_EQ(window.game().TurnManager.GetPlayer(1)->CurrLocation(), first + second);
}

TEST(WholeTurn, ComputerPlayersPlayManyTurnsThroughTheRealWindows)
{
    // Every square, card, jail answer and self-closing dialog the game has, many times
    // over, through the real windows: nothing may crash and no money may appear or vanish.
    WindowFixture fixture(4242.5);
    frmMain& window = *fixture.window;
    // Type 1 and speed 3 make every player a computer at the fastest speed, so no person is needed
    // for any turn.
    NewGame(window,
            {{QStringLiteral("Ann"), 1, 3}, {QStringLiteral("Bob"), 1, 3}, {QStringLiteral("Cy"), 1, 3}});
    const AutoAnswer answer;
    for (int turn = 0; turn < 400; ++turn) {
        // Each pass throws at least once, and doubles add more throws, hence the check that
        // diceRolls is at least 400.
        window.flow().PlayComputerTurn();
    }
    const Game& game = window.game();
    const MoneyBalance balance = CountMoney(game);
    // CountMoney sums the money held and the money kept back; together they must equal the
    // expected total.
    EXPECT_TRUE(balance.Holds()) << balance.held << " + " << balance.keptBack << " != " << balance.expected;
    EXPECT_GE(window.flow().Statistics().diceRolls, 400);
    int owned = 0;
    for (int square : kPropertySquares) {
        // An owner of 0 means the square is unowned.
        owned += game.Properties.GetOwner(square) != 0 ? 1 : 0;
    }
    EXPECT_GT(owned, 20);  // the computers bought what they stopped on
}

TEST(WholeTurn, ClosingMidWalkEndsTheTurnAndTheLog)
{
    WindowFixture fixture(kStreetSeed);
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    // The card window is opened first so the test can see that closing the main window also hides
    // it.
    window.ShowCardWindow(CardDeck::Chance);
    auto* cardWindow = window.findChild<frmDrawCard*>();
    ASSERT_NE(cardWindow, nullptr);
    EXPECT_TRUE(cardWindow->isVisible());

    // The close arrives during the first step of the walk.
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    Button(&window, "cmdRolldice")->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(cardWindow->isVisible());
    EXPECT_FALSE(window.flow().TurnRunning());
    // Ann is still on Go, square 0.
    EXPECT_EQ(window.game().TurnManager.GetPlayer(1)->CurrLocation(), 0);  // it never landed
    const QStringList lines = fixture.LogLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3], QStringLiteral("New game, played without end: nobody goes bankrupt."));
    // Lines are counted from 0, so this is the fifth line of the six.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Ending Log at: ")));
}

TEST(WholeTurn, ComputerTurnsFollowOneAPassAndAClosingBetweenThemKeepsTheGameAtRest)
{
    WindowFixture fixture(kStreetSeed);
    frmMain& window = *fixture.window;
    const QString last = fixture.dir.filePath(QStringLiteral("last-game.zelvar"));
    // The window writes the game to this path when it closes. The test later compares that file
    // with the bytes saved at the moment of closing.
    window.SetLastGamePath(last);
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Cpu1"), 1, 3}, {QStringLiteral("Cpu2"), 1, 3}});
    Game& game = window.game();
    // Pairs 1+2, 1+3 and 2+3 give Ann, Cpu1 and Cpu2 one non-double throw each.
    for (int die : {1, 2, 1, 3, 2, 3}) {  // no doubles: one turn each
        game.random.QueueDie(die);
    }
    const AutoAnswer answer;
    // Each time the event loop runs between two turns: whose turn comes next, and the game
    // as it stood. The window closes before Cpu2's turn.
    std::vector<std::string> between;
    std::string keptAtClose;
    int turnsAtClose = -1;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // The probe only acts between turns: while the window is shown, no turn is running, and
        // the dice are not yet waiting for a person.
        if (!window.isVisible() || window.flow().TurnRunning() || window.IsAtRest()) {
            return;
        }
        const std::string& next = game.TurnManager.CurrentPlayer()->Name();
        // A name is recorded only when it changes, so repeated idle passes before the same turn
        // count once.
        if (between.empty() || between.back() != next) {
            between.push_back(next);
        }
        // Snapshots TurnCount and the saved game, then closes the window. Any later turn would
        // change the count or make the file differ.
        if (next == "Cpu2") {
            turnsAtClose = game.TurnCount;
            keptAtClose = SaveGame(game).bytes;
            window.close();
        }
    });
    probe.start();

    // Plays only Ann's throw. The computer's turn is left to the event loop, hence the three
    // checks that follow.
    window.PlayersTurn();
    // Ann's turn is over and the computer's waits for the event loop.
    EXPECT_FALSE(window.flow().TurnRunning());
    EXPECT_FALSE(window.IsAtRest());
    EXPECT_EQ(game.TurnManager.CurrentPlayer()->Name(), "Cpu1");
    ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }, 10000)) << "the window never closed between two turns";
    // Gives any turn that would wrongly follow the close a chance to run.
    QTest::qWait(100);  // time for a turn that should not come

    EXPECT_EQ(between, (std::vector<std::string>{"Cpu1", "Cpu2"}));
    EXPECT_EQ(game.TurnCount, turnsAtClose) << "a turn was played after the window closed";
    QFile kept(last);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), keptAtClose);
    const QStringList lines = fixture.LogLines();
    ASSERT_GE(lines.size(), 2);
    // The closing stamp is the second-to-last line.
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("Ending Log at: ")));
}

TEST(WholeTurn, ABoxThePlayerOpensBetweenTwoTurnsHoldsTheNextTurnBackUntilItCloses)
{
    WindowFixture fixture(kStreetSeed);
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Cpu"), 1, 3}});
    Game& game = window.game();
    game.random.QueueDie(1);  // no double: the computer's turn follows
    game.random.QueueDie(2);
    {
        const AutoAnswer answer;  // Ann's offer; the box below is the test's to close
        window.PlayersTurn();
    }
    ASSERT_FALSE(window.IsAtRest());
    const int turnsBefore = game.TurnCount;
    int turnsWhileOpen = -1;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        // Waiting inside the box keeps the event loop turning, which gives the computer's turn
        // every chance to start too early.
        QTest::qWait(200);
        turnsWhileOpen = game.TurnCount;
        box->defaultButton()->click();
    });
    // Free Parking's box, opened by a click before the computer's turn starts.
    QTest::mouseClick(Child<QWidget>(&window, "Images_20"), Qt::LeftButton);
    ASSERT_TRUE(WaitForRest(window));
    EXPECT_EQ(turnsWhileOpen, turnsBefore) << "the computer played while the box was open";
    EXPECT_GT(game.TurnCount, turnsBefore);
    // Cpu's non-double throw hands the dice back to Ann, a person.
    EXPECT_FALSE(game.TurnManager.CurrentPlayer()->IsComputer());
}

}  // namespace
}  // namespace zelvar::uitest
