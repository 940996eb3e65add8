/*
 * Checks how income tax is worked out and paid. IncomeTaxTenPercent takes a tenth of worth and
 * rounds halves to the even dollar. IncomeTaxOptions loads the amount, pays either choice and
 * shows which choice a computer would make.
 */
#include <gtest/gtest.h>

#include "TwoPlayers.h"
#include "engine/IncomeTaxOptions.h"
#include "engine/Rules.h"

namespace zelvar::testing {
namespace {

class IncomeTaxChoice : public TwoPlayers {};

TEST(IncomeTaxAmount, TenPercentRoundsHalvesToEven)
{
    // 1525 gives 152.5, which rounds down to 152; 1535 gives 153.5, which rounds up to 154; a
    // negative worth pays 0.
    const std::pair<int, int> cases[] = {
        {1500, 150}, {0, 0},      {1505, 150}, {1515, 152},     {1525, 152},
        {1535, 154}, {1526, 153}, {-1525, 0},  {400000, 40000}, {2147483647, 214748365}};
    for (const auto& [worth, tax] : cases) {
        EXPECT_EQ(IncomeTaxTenPercent(worth), tax) << worth;
    }
}

TEST_F(IncomeTaxChoice, FlatOrTenPercentAndTheComputersPick)
{
    game.Properties.BuyProperty(1, 39);
    IncomeTaxOptions tax(flow);
    EXPECT_EQ(tax.Load(), 190);
    EXPECT_TRUE(ComputerPlayer::ChoosesTenPercent(tax.iTaxAmount));
    tax.Pay10();
    EXPECT_EQ(player(1).Money(), 1310);
    tax.Pay200();
    EXPECT_EQ(player(1).Money(), 1110);
    EXPECT_EQ(port.With("Notice"), (std::vector<std::string>{"Notice - $190", "Notice - $200"}));

    player(1).ChangeMoney(5000);
    IncomeTaxOptions rich(flow);
    rich.Load();
    EXPECT_FALSE(ComputerPlayer::ChoosesTenPercent(rich.iTaxAmount));
}

}  // namespace
}  // namespace zelvar::testing
