/*
 * Checks how the flow moves cash between two players or with the bank, what each transaction shows
 * on the port, and where a player's cash stops growing.
 */
#include <gtest/gtest.h>

#include "TwoPlayers.h"

namespace zelvar::testing {
namespace {

class Money : public TwoPlayers {};

TEST_F(Money, TransactionsNoticesAndSound)
{
    flow.ApplyTransaction(2, -120, true, 1);
    EXPECT_EQ(player(2).Money(), 1380);
    EXPECT_EQ(player(1).Money(), 1620);
    // The third argument chooses the sound: the false payment below shows its notice and no Sound,
    // and the record holds one notice per transaction.
    flow.ApplyTransaction(1, 0, true, 0);
    flow.ApplyTransaction(1, -2000, false, 0);
    EXPECT_EQ(port.calls,
              (std::vector<std::string>{"Notice - $120", "Sound", "Notice + $0", "Sound", "Notice - $2000"}));
    EXPECT_EQ(player(1).Money(), -380);
    EXPECT_EQ(game.Accounts.BankPaid(), -2000);
}

TEST_F(Money, APaymentNamingAMissingPlayerMovesNothing)
{
    flow.ApplyTransaction(9, 100, true, 0);
    flow.ApplyTransaction(1, -100, true, 9);
    EXPECT_EQ(player(1).Money(), 1500);
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(Money, RentTransactionPaysBothWaysWithThreeSounds)
{
    flow.RentTransaction(1, 2, 100);
    EXPECT_EQ(player(1).Money(), 1600);
    EXPECT_EQ(player(2).Money(), 1400);
    EXPECT_EQ(port.Count("Sound"), 3);
}

TEST_F(Money, CashBeyondThirtyTwoBitsStopsAtTheLimit)
{
    for (int k = 0; k < 70000; ++k) {
        // The 66th step of 32767000 already passes the int maximum.
        player(1).ChangeMoney(32767 * 1000);
    }
    EXPECT_EQ(player(1).Money(), 2147483647);
}

}  // namespace
}  // namespace zelvar::testing
