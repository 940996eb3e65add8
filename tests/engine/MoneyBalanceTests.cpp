// The one money check that the simulator and the engine tests share.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/GameInvariants.h"
#include "engine/GameFlow.h"
#include "engine/MoneyBalance.h"

namespace zelvar::testing {
namespace {

struct TwoComputers {
    Game game{1.0};
    EmptyDisplay display;
    GameFlowOn<EmptyDisplay> flow{game, display};
    TwoComputers()
    {
        game.TurnManager.AddPlayer(1, "A", kComputer, 0, kSuperFast, 0);
        game.TurnManager.AddPlayer(2, "B", kComputer, 0, kSuperFast, 1);
    }
};

TEST(MoneyBalance, WhatTheCashLimitsKeepBackStillCounts)
{
    TwoComputers g;
    claPlayer& a = *g.game.TurnManager.GetPlayer(1);
    claPlayer& b = *g.game.TurnManager.GetPlayer(2);
    // The bank pays A past the upper limit; B pays A past the lower one.
    while (a.Money() < std::numeric_limits<int>::max()) {
        g.flow.ApplyTransaction(1, 30000, true, 0);
    }
    g.flow.ApplyTransaction(1, 77, true, 0);
    for (int k = 0; k < 80000; ++k) {
        g.flow.ApplyTransaction(2, -30000, true, 1);  // B pays, A (at the limit) cannot take it
    }
    EXPECT_EQ(a.Money(), std::numeric_limits<int>::max());
    EXPECT_EQ(b.Money(), std::numeric_limits<int>::min());
    EXPECT_GT(g.game.Accounts.KeptBack(a.Number()), 0);
    EXPECT_LT(g.game.Accounts.KeptBack(b.Number()), 0);

    const MoneyBalance balance = CountMoney(g.game);
    EXPECT_TRUE(balance.Holds()) << balance.held << " + " << balance.keptBack << " vs " << balance.expected;
    EXPECT_NE(balance.held, balance.expected);  // without what was kept back it would not add up
}

TEST(MoneyBalance, MoneyFromNowhereIsCaught)
{
    TwoComputers g;
    EXPECT_TRUE(CountMoney(g.game).Holds());
    g.game.TurnManager.GetPlayer(2)->ChangeMoney(1);  // past the flow, as a fault would
    const MoneyBalance balance = CountMoney(g.game);
    EXPECT_FALSE(balance.Holds());
    EXPECT_EQ(balance.held, 3001);
    EXPECT_EQ(balance.expected, 3000);
}

// A new game in the same window (File > New in the middle of one) starts the money
// afresh: what the bank paid and mortgages brought in the old game count no more.
TEST(MoneyBalance, ANewGameStartsTheAccountsAfresh)
{
    TwoComputers g;
    g.game.Properties.BuyProperty(1, 1);
    g.game.Properties.UpdatePropertyStatus(1, kMortgaged);
    for (int turn = 0; turn < 200; ++turn) {
        g.flow.PlayComputerTurn();
    }
    ASSERT_TRUE(CountMoney(g.game).Holds());
    ASSERT_NE(g.game.Accounts.BankPaid(), 0);

    g.game.StartNewGame();
    g.game.TurnManager.AddPlayer(1, "C", kComputer, 0, kSuperFast, 2);
    EXPECT_TRUE(CountMoney(g.game).Holds());
    EXPECT_EQ(g.game.Accounts.State(), LedgerState{});
}

// The checks the monkey and the simulator make after every step: each rule, broken once,
// is named; a game played a while, with a token left on 40 by an advance to Go, breaks none.
TEST(GameInvariants, EachBrokenRuleIsNamedAndAPlayedGameBreaksNone)
{
    const struct {
        const char* what;
        std::function<void(TwoComputers&)> breakIt;
        const char* named;
    } cases[] = {
        {"money from nowhere", [](TwoComputers& g) { g.game.TurnManager.GetPlayer(1)->ChangeMoney(5); },
         "money"},
        {"an owner who is not a player", [](TwoComputers& g) { g.game.Properties.BuyProperty(3, 39); },
         "owned by 3"},
        {"a token past Go", [](TwoComputers& g) { g.game.TurnManager.GetPlayer(2)->SetCurrLocation(41); },
         "off the board at 41"},
        {"a token before Go", [](TwoComputers& g) { g.game.TurnManager.GetPlayer(2)->SetCurrLocation(-1); },
         "off the board at -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TwoComputers g;
        EXPECT_EQ(BrokenInvariant(g.game), "");
        c.breakIt(g);
        EXPECT_NE(BrokenInvariant(g.game).find(c.named), std::string::npos) << BrokenInvariant(g.game);
    }

    TwoComputers g;
    g.game.TurnManager.GetPlayer(1)->SetCurrLocation(7);
    g.flow.ApplyCard(CardDeck::Chance, 10);  // advance to Go
    EXPECT_EQ(g.game.TurnManager.GetPlayer(1)->CurrLocation(), kHighestLocation);
    for (int turn = 0; turn < 20000; ++turn) {
        g.flow.PlayComputerTurn();
        ASSERT_EQ(BrokenInvariant(g.game), "") << "turn " << turn;
    }
}

}  // namespace
}  // namespace zelvar::testing
