// The one money check that the simulator and the engine tests share.
#include <gtest/gtest.h>

#include <limits>

#include "flow/HeadlessPlayer.h"
#include "flow/MoneyBalance.h"

namespace zelvar::testing {
namespace {

struct TwoComputers {
    Game game{1.0};
    HeadlessPlayer port;
    GameFlow flow{game, port};
    TwoComputers()
    {
        port.Attach(flow);
        game.TurnManager.AddPlayer(1, "A", kComputer, 1, kSuperFast, 0);
        game.TurnManager.AddPlayer(2, "B", kComputer, 1, kSuperFast, 1);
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
    EXPECT_GT(a.MoneyKeptBack(), 0);
    EXPECT_LT(b.MoneyKeptBack(), 0);

    const MoneyBalance balance = CountMoney(g.game, g.flow);
    EXPECT_TRUE(balance.Holds()) << balance.held << " + " << balance.keptBack << " vs " << balance.expected;
    EXPECT_NE(balance.held, balance.expected);  // without what was kept back it would not add up
}

TEST(MoneyBalance, MoneyFromNowhereIsCaught)
{
    TwoComputers g;
    EXPECT_TRUE(CountMoney(g.game, g.flow).Holds());
    g.game.TurnManager.GetPlayer(2)->ChangeMoney(1);  // past the flow, as a fault would
    const MoneyBalance balance = CountMoney(g.game, g.flow);
    EXPECT_FALSE(balance.Holds());
    EXPECT_EQ(balance.held, 3001);
    EXPECT_EQ(balance.expected, 3000);
}

}  // namespace
}  // namespace zelvar::testing
