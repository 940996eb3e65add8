#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "TwoPlayers.h"
#include "engine/HousingOptions.h"

namespace zelvar::testing {
namespace {

class HousingOptionsRules : public TwoPlayers {};

// Each button as one letter: h a house caption, t a hotel caption; upper case when the
// button is offered, lower case when it is disabled.
struct HousingCase {
    std::array<int, 3> status;  // Green: 31, 32, 34 at $200 a building
    int cash;
    const char* buy;   // the three single Buy buttons
    const char* sell;  // the three single Sell buttons
    const char* all;   // Buy one for each, sell one from each
};

const HousingCase kHousingCases[] = {
    {{0, 0, 0}, 1500, "HHH", "hhh", "Hh"},
    {{1, 0, 0}, 1500, "hHH", "Hhh", "Hh"},
    {{1, 1, 0}, 1500, "hhH", "HHh", "Hh"},
    {{4, 4, 4}, 1500, "TTT", "HHH", "TH"},
    {{5, 4, 4}, 1500, "hTT", "Thh", "hH"},
    {{5, 5, 5}, 1500, "hhh", "TTT", "hT"},
    // The cash limits: a single building costs P, one on each street 3 x P.
    {{0, 0, 0}, 600, "HHH", "hhh", "Hh"},
    {{0, 0, 0}, 599, "HHH", "hhh", "hh"},
    {{0, 0, 0}, 400, "HHH", "hhh", "hh"},
    {{0, 0, 0}, 200, "HHH", "hhh", "hh"},
    {{0, 0, 0}, 199, "hhh", "hhh", "hh"},
    {{1, 0, 0}, -50, "hhh", "Hhh", "hh"},
    // A mortgaged street: nothing is built anywhere in the group, nothing leaves the
    // mortgage, the other streets may still sell evenly among themselves.
    {{0, 0, 6}, 1500, "hhh", "hhh", "hh"},
    {{1, 1, 6}, 1500, "hhh", "HHh", "hh"},
    {{1, 6, 0}, 1500, "hhh", "Hhh", "hh"},
    {{6, 6, 6}, 1500, "hhh", "hhh", "hh"},
};

void ExpectButton(char code, bool enabled, std::string_view caption, std::string_view house,
                  std::string_view hotel, const std::string& what)
{
    EXPECT_EQ(enabled, std::isupper(static_cast<unsigned char>(code)) != 0) << what << " " << caption;
    EXPECT_EQ(caption, std::tolower(static_cast<unsigned char>(code)) == 't' ? hotel : house) << what;
}

TEST_F(HousingOptionsRules, HousingOffersEvenBuilding)
{
    constexpr std::array<int, 3> kGreen{31, 32, 34};
    for (int square : kGreen) {
        game.Properties.BuyProperty(1, square);
    }
    for (const HousingCase& c : kHousingCases) {
        for (int k = 0; k < 3; ++k) {
            game.Properties.UpdatePropertyStatus(kGreen[k], 0);
            game.Properties.UpdatePropertyStatus(kGreen[k], c.status[k]);
        }
        player(1).ChangeMoney(c.cash - player(1).Money());
        HousingOptions housing(flow);
        ASSERT_TRUE(housing.Open(32));
        const HousingView& v = housing.View();
        const std::string what = std::to_string(c.status[0]) + std::to_string(c.status[1]) +
                                 std::to_string(c.status[2]) + " cash " + std::to_string(c.cash);
        EXPECT_EQ(v.housePrice, 200);
        EXPECT_EQ(v.cash, c.cash);
        EXPECT_TRUE(housing.ThirdSlotShown());
        for (int k = 0; k < 3; ++k) {
            ExpectButton(c.buy[k], v.buyEnabled[k], v.buyCaption[k], "Buy House", "Buy Hotel", what);
            ExpectButton(c.sell[k], v.sellEnabled[k], v.sellCaption[k], "Sell House", "Sell Hotel", what);
            EXPECT_EQ(v.mortgaged[k], c.status[k] == kMortgaged) << what;
            EXPECT_EQ(v.markersLit[k], c.status[k] == kMortgaged ? 0 : c.status[k]) << what;
        }
        ExpectButton(c.all[0], v.buyAllEnabled, v.buyAllCaption, "Buy One House For Each",
                     "Buy One Hotel For Each", what);
        ExpectButton(c.all[1], v.sellAllEnabled, v.sellAllCaption, "Sell One House From Each",
                     "Sell One Hotel For Each", what);
    }
}

// Whatever is pressed in whatever order, a mortgaged street stays a mortgage without
// buildings, and the money moved matches the buildings sold.
TEST_F(HousingOptionsRules, HousingNeverTurnsAMortgageIntoBuildings)
{
    for (int square : {31, 32, 34}) {
        game.Properties.BuyProperty(1, square);
    }
    game.Properties.UpdatePropertyStatus(31, 1);
    game.Properties.UpdatePropertyStatus(34, 1);
    game.Properties.UpdatePropertyStatus(32, kMortgaged);
    const int cash = player(1).Money();
    HousingOptions housing(flow);
    ASSERT_TRUE(housing.Open(31));
    for (int round = 0; round < 3; ++round) {
        for (int slot = 0; slot < 3; ++slot) {
            housing.BuyHouse(slot);
            housing.SellHouse(slot);
        }
        housing.BuyAll();
        housing.SellAll();
        EXPECT_EQ(game.Properties.PropertyStatus(32), kMortgaged);
        EXPECT_EQ(housing.View().markersLit[1], 0);
    }
    // The two houses were sold for $100 each; nothing was bought.
    EXPECT_EQ(game.Properties.PropertyStatus(31), 0);
    EXPECT_EQ(game.Properties.PropertyStatus(34), 0);
    EXPECT_EQ(player(1).Money(), cash + 200);
    EXPECT_EQ(port.notices, (std::vector<std::string>{"+ $100", "+ $100"}));
    EXPECT_EQ(port.sounds, 2);
}

// Only a street whose whole group the current player owns opens a group to build on.
TEST_F(HousingOptionsRules, HousingOpensOnlyOnAWholeGroupOfTheCurrentPlayer)
{
    game.Properties.BuyProperty(1, 37);
    game.Properties.BuyProperty(2, 39);
    for (int square : {5, 12, 0, 37, 39, -1, 40}) {
        HousingOptions housing(flow);
        EXPECT_FALSE(housing.Open(square)) << square;
        EXPECT_EQ(housing.View().streets, 0) << square;
        housing.BuyAll();
        housing.BuyHouse(0);
    }
    EXPECT_EQ(game.Properties.PropertyStatus(37), 0);
    EXPECT_EQ(player(1).Money(), 1500);
}

TEST_F(HousingOptionsRules, HousingBuysAndSellsAtTheGroupPrice)
{
    game.Properties.BuyProperty(1, 1);
    game.Properties.BuyProperty(1, 3);
    HousingOptions housing(flow);
    housing.Open(3);
    EXPECT_FALSE(housing.ThirdSlotShown());
    EXPECT_EQ(housing.View().squares[0], 1);
    housing.BuyAll();
    EXPECT_EQ(player(1).Money(), 1400);
    housing.BuyHouse(0);
    housing.BuyHouse(0);  // refused: slot 1 is ahead
    EXPECT_EQ(game.Properties.PropertyStatus(1), 2);
    housing.SellAll();
    EXPECT_EQ(player(1).Money(), 1400 - 50 + 50);
    housing.SellHouse(0);
    EXPECT_EQ(game.Properties.PropertyStatus(1), 0);
    EXPECT_EQ(player(1).Money(), 1425);
    EXPECT_EQ(port.Count("Sound"), 4);
}

}  // namespace
}  // namespace zelvar::testing
