#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

class Turns : public ::testing::Test, public FlowFixture {
protected:
    void SetUp() override
    {
        Add("Ann");
        Add("Ben");
    }
    claPlayer& player(int n) { return *game.TurnManager.GetPlayer(n); }
};

TEST_F(Turns, PlainThrowWalksAndPassesTheDice)
{
    Dice(3, 5);
    flow.PlayersTurn();
    EXPECT_EQ(port.calls.front(), "Dice 3 5");
    EXPECT_EQ(player(1).CurrLocation(), 8);
    EXPECT_EQ(player(1).DoublesCount(), 0);
    EXPECT_EQ(game.TurnManager.CurrentPlayer()->Number(), 2);
    const std::vector<std::string> tail(port.calls.end() - 3, port.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"RefreshTab", "DisplayHouses", "Tab 2"}));
}

TEST_F(Turns, FirstDoubleKeepsTheDice)
{
    Dice(2, 2);
    flow.PlayersTurn();
    EXPECT_EQ(port.calls[1], "Notice Doubles");
    EXPECT_EQ(player(1).DoublesCount(), 1);
    EXPECT_EQ(player(1).CurrLocation(), 4);
    EXPECT_EQ(game.TurnManager.CurrentPlayer()->Number(), 1);
    EXPECT_EQ(port.Count("Tab"), 0);
}

TEST_F(Turns, ThirdDoubleSendsToJailWithLogLineAndBox)
{
    const std::string log =
        ::testing::TempDir() + "zelvar-third-double-" + std::to_string(::getpid()) + ".txt";
    claBasicLogFile logFile;
    logFile.AppendToLogFile = false;
    logFile.UseCRLF = true;
    logFile.OpenLogFile(log);
    flow.SetLogFile(&logFile);
    game.TurnManager.PassTheDice();  // player 2 throws
    player(2).SetSpeed(kFast);
    player(2).SetDoublesCount(2);
    player(2).SetCurrLocation(5);
    Dice(6, 6);
    flow.PlayTurnSteps();
    logFile.CloseLogFile();

    std::ifstream in(log, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content,
              "New game, played without end: nobody goes bankrupt.\r\n"
              "Player 2 Rolled DOUBLES three times in a row and is going to jail.\r\n");
    const std::vector<std::string> expected{
        "Dice 6 6",       "TimedMsgBox Go to Jail.|Rolled Doubles Three times go directly to Jail|16|3",
        "Notice Doubles", "DoEvents",
        "Sleep 2137",     "Token 1 10",
        "Sleep 1000",     "RefreshTab",
        "DisplayHouses",  "Tab 1"};
    EXPECT_EQ(port.calls, expected);
    EXPECT_TRUE(player(2).InJail());
    EXPECT_EQ(player(2).DoublesCount(), 0);
    EXPECT_EQ(player(2).CurrLocation(), 10);
    EXPECT_FALSE(flow.JailedByDoubles());
    std::remove(log.c_str());
}

TEST_F(Turns, DebugWindowForcesDoublesAndTotals)
{
    flow.SetDebugMode(true);
    port.forceDoubles = true;
    Dice(5, 3);
    flow.PlayTurnSteps();
    EXPECT_EQ(port.calls[0], "Dice 5 3");
    EXPECT_EQ(player(1).CurrLocation(), 8);
    EXPECT_EQ(player(1).DoublesCount(), 1);
    EXPECT_EQ(port.Count("RefreshDebug"), 1);

    port.forceDoubles = false;
    port.debugRoll = 12;
    player(1).SetDoublesCount(0);
    player(1).SetCurrLocation(0);
    Dice(1, 2);
    flow.PlayTurnSteps();
    EXPECT_EQ(player(1).CurrLocation(), 12);
    EXPECT_EQ(player(1).DoublesCount(), 0);
}

// The debug window can set a doubles count above three; forced doubles then count as the
// third, where before the count went on climbing and the computer threw for ever.
TEST_F(Turns, ForcedDoublesOnACountAboveThreeAreTheThird)
{
    flow.SetDebugMode(true);
    port.forceDoubles = true;
    for (const int count : {2, 3, 7}) {
        SCOPED_TRACE(count);
        player(1).SetDoublesCount(count);
        player(1).SetInJail(false);
        player(1).SetCurrLocation(5);
        Dice(5, 3);
        flow.PlayTurnSteps();
        EXPECT_TRUE(player(1).InJail());
        EXPECT_EQ(player(1).CurrLocation(), 10);
        EXPECT_EQ(player(1).DoublesCount(), 0);
        EXPECT_EQ(game.TurnManager.CurrentPlayer()->Number(), 2);
        game.TurnManager.PassTheDice();
    }
}

// A game of computer players alone, in debug mode with a forced roll of no squares (no walk,
// so no step of it lets the windows work): before each computer turn the pending clicks
// are heard, and a close that comes in one of them ends the chain.
TEST_F(Turns, AComputerGameHearsTheCloseBoxBeforeEveryTurn)
{
    player(1).SetPlayerType(kComputer);
    player(2).SetPlayerType(kComputer);
    flow.SetDebugMode(true);
    port.debugRoll = 0;
    int throwsAtLastEvents = 0;
    int mostThrowsWithoutEvents = 0;
    port.onDoEvents = [&] {
        const int throws = port.Count("Dice");
        mostThrowsWithoutEvents = std::max(mostThrowsWithoutEvents, throws - throwsAtLastEvents);
        throwsAtLastEvents = throws;
        if (throws >= 200) {
            flow.RequestStop();  // the close box, clicked while the game runs
        }
    };
    // Ends a chain that never lets events run, so that the test fails instead of hanging.
    port.onSleep = [&] {
        if (port.Count("Dice") >= 1000) {
            flow.RequestStop();
        }
    };
    for (int i = 0; i < 1000; ++i) {
        Dice(1 + i % 6, 1 + (i + 1) % 6);
    }
    flow.PlayersTurn();
    EXPECT_FALSE(flow.TurnRunning());
    EXPECT_EQ(port.Count("Dice"), 200);
    EXPECT_LE(mostThrowsWithoutEvents, 1);
}

TEST_F(Turns, ComputerPlayersFollowAtOnceUntilAHumanIsToMove)
{
    Add("Cal", kComputer);
    player(2).SetPlayerType(kComputer);
    Dice(1, 2);  // Ann to 3
    Dice(1, 3);  // Ben to 4
    Dice(2, 3);  // Cal to 5
    flow.PlayersTurn();
    EXPECT_EQ(player(1).CurrLocation(), 3);
    EXPECT_EQ(player(2).CurrLocation(), 4);
    EXPECT_EQ(player(3).CurrLocation(), 5);
    EXPECT_EQ(game.TurnManager.CurrentPlayer()->Number(), 1);
    EXPECT_EQ(port.With("Tab"), (std::vector<std::string>{"Tab 2", "Tab 3", "Tab 1"}));
    EXPECT_FALSE(flow.TurnRunning());
}

TEST_F(Turns, RollRequestsDuringATurnAreIgnored)
{
    int nested = 0;
    port.onSleep = [&] {
        EXPECT_TRUE(flow.TurnRunning());
        flow.RequestRoll();
        ++nested;
    };
    Dice(3, 5);
    flow.RequestRoll();
    EXPECT_GT(nested, 0);
    EXPECT_EQ(port.Count("Dice"), 1);
    EXPECT_EQ(player(1).CurrLocation(), 8);
}

TEST_F(Turns, StopRequestUnwindsAWalk)
{
    port.onSleep = [&] { flow.RequestStop(); };
    Dice(3, 4);
    flow.RequestRoll();
    EXPECT_EQ(port.Count("Token"), 0);
    EXPECT_EQ(port.Count("PropertyForm"), 0);
    EXPECT_FALSE(flow.TurnRunning());
}

TEST(TurnsWithoutPlayers, NothingHappens)
{
    FlowFixture f;
    f.flow.RequestRoll();
    f.flow.PlayersTurn();
    EXPECT_TRUE(f.port.calls.empty());
}

TEST(Replay, SameSeedSameDiceAndDecks)
{
    auto play = [](double seed) {
        FlowFixture f;
        Game g(seed);
        RecordingPort port;
        GameFlowOn<DisplayPort> flow(g, port, port);
        g.TurnManager.AddPlayer(1, "A", kComputer, 0, kSuperFast, 0);
        g.TurnManager.AddPlayer(2, "B", kComputer, 0, kSuperFast, 1);
        for (int k = 0; k < 50; ++k) {
            flow.PlayComputerTurn();
        }
        return std::make_pair(port.With("Dice"), g.ChanceCards.Order());
    };
    EXPECT_EQ(play(12345.67), play(12345.67));
    EXPECT_NE(play(12345.67).first, play(12345.68).first);
}

// The program closes while a box or a dialog of a turn is open: every step after it
// returns at once, so nothing more is asked of a screen that is going away.
TEST(StopRequest, NothingIsShownAfterTheBoxThatSawIt)
{
    struct Case {
        const char* what;
        std::function<void(FlowFixture&)> setUp;      // Ann is to move
        std::function<void(FlowFixture&)> play;       // the turn or step under test
        std::function<bool(FlowFixture&)> isTheStop;  // true inside the call that sees the stop
    };
    const auto box = [](const char* title) {
        return
            [title](FlowFixture& f) { return !f.port.boxes.empty() && f.port.boxes.back().title == title; };
    };
    const Case cases[] = {
        {"the railroad's dialog after a card's walk",
         [](FlowFixture& f) { f.game.TurnManager.GetPlayer(1)->SetCurrLocation(7); },
         [](FlowFixture& f) { f.flow.ApplyCard(CardDeck::Chance, 2); },
         [](FlowFixture& f) { return f.port.calls.back() == "PropertyForm 15"; }},
        {"the rent box",
         [](FlowFixture& f) {
             f.game.Properties.BuyProperty(2, 3);
             f.Dice(1, 2);
         },
         [](FlowFixture& f) { f.flow.PlayersTurn(); }, box("Rent Due")},
        {"the utility's dice box",
         [](FlowFixture& f) {
             f.game.Properties.BuyProperty(2, 12);
             f.game.TurnManager.GetPlayer(1)->SetCurrLocation(8);
             f.Dice(1, 3);
         },
         [](FlowFixture& f) { f.flow.PlayersTurn(); }, box("Rolling Dice")},
        {"the jail question", [](FlowFixture& f) { f.game.TurnManager.GetPlayer(1)->SetInJail(true); },
         [](FlowFixture& f) { f.flow.PlayersTurn(); }, box("In Jail")},
        {"the third doubles' box",
         [](FlowFixture& f) {
             f.game.TurnManager.GetPlayer(1)->SetDoublesCount(2);
             f.Dice(2, 2);
         },
         [](FlowFixture& f) { f.flow.PlayersTurn(); }, box("Go to Jail.")},
        {"the income tax dialog", [](FlowFixture& f) { f.Dice(1, 3); },
         [](FlowFixture& f) { f.flow.PlayersTurn(); },
         [](FlowFixture& f) { return f.port.calls.back() == "IncomeTax"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowFixture f;
        f.Add("Ann");
        f.Add("Ben");
        c.setUp(f);
        std::size_t stoppedAt = 0;
        const auto check = [&] {
            if (stoppedAt == 0 && c.isTheStop(f)) {
                f.flow.RequestStop();
                stoppedAt = f.port.calls.size();
            }
        };
        f.port.onBox = [&](const std::string&) { check(); };
        f.port.onPropertyForm = [&](int) { check(); };
        f.port.onIncomeTax = check;
        const int cash = f.game.TurnManager.GetPlayer(1)->Money();
        c.play(f);
        ASSERT_GT(stoppedAt, 0U) << "the stop point was never reached";
        EXPECT_EQ(std::vector<std::string>(f.port.calls.begin() + static_cast<std::ptrdiff_t>(stoppedAt),
                                           f.port.calls.end()),
                  std::vector<std::string>{});
        EXPECT_EQ(f.game.TurnManager.GetPlayer(1)->Money(), cash) << "no payment after the stop";
    }
}

// A logged seed replays a game only while the random source deals the same numbers from
// it. This pins the first dice and both deck orders of one seed: a change to the source
// or to the order in which a new game draws must fail here, not quietly break every log.
TEST(Replay, APinnedSeedDealsThePinnedDiceAndDecks)
{
    Game game(45296.12);
    EXPECT_EQ(game.ChanceCards.Order(),
              (std::array<int, 15>{13, 12, 7, 4, 15, 14, 8, 1, 11, 9, 5, 3, 6, 2, 10}));
    EXPECT_EQ(game.CommChestCards.Order(),
              (std::array<int, 15>{6, 10, 15, 4, 9, 7, 13, 12, 2, 3, 14, 1, 8, 11, 5}));
    std::vector<int> dice;
    for (int k = 0; k < 20; ++k) {
        dice.push_back(game.random.Die());
    }
    EXPECT_EQ(dice, (std::vector<int>{3, 6, 6, 6, 1, 6, 4, 4, 1, 3, 6, 6, 2, 5, 1, 5, 5, 2, 3, 5}));
}

}  // namespace
}  // namespace zelvar::testing
