/*
 * Checks the PropertyOptions dialog without a window: which buttons and lines Open sets for each
 * owner and place, what Buy, Mortgage and Houses do to ownership and cash, and which boxes they
 * raise through the port. Open gives -1 for a human seat and a self-closing delay for a computer
 * seat. Mortgage both mortgages a street and lifts the mortgage, and its boxes are answered from
 * the port's queued answers.
 */
#include <gtest/gtest.h>

#include "TwoPlayers.h"
#include "engine/PropertyOptions.h"

namespace zelvar::testing {
namespace {

class PropertyOptionsRules : public TwoPlayers {};

// One row of the button table: who owns the location, where player 1 stands, whether it is
// mortgaged, the four buttons expected and the two texts.
struct OptionsCase {
    const char* what;
    int owner;  // 0 nobody, 1 the current player, 2 another
    int location;
    // Buy is offered only when the location is unowned and player 1 stands on it.
    int standsOn;
    bool mortgaged;
    bool buy, mortgage, houses, trade;
    const char* ownerLine;
    const char* mortgageCaption;
};

TEST_F(PropertyOptionsRules, PropertyOptionsOfferTheRightButtons)
{
    const OptionsCase cases[] = {
        {"unowned, standing on it", 0, 39, 39, false, true, false, false, false, "Available for purchase.",
         "Mortgage"},
        {"unowned, elsewhere", 0, 39, 3, false, false, false, false, false, "Available for purchase.",
         "Mortgage"},
        {"own street", 1, 39, 3, false, false, true, true, true, "Owned by Ann.", "Mortgage"},
        {"own mortgaged street", 1, 39, 3, true, false, true, true, true, "Owned by Ann.", "Unmortgage"},
        {"another's railroad", 2, 5, 5, false, false, false, false, false, "Owned by Bob.", "Mortgage"},
    };
    for (const OptionsCase& c : cases) {
        // Ownership is reset for each row, since every row shares the fixture's game.
        game.Properties.ResetOwnership();
        if (c.owner != 0) {
            game.Properties.BuyProperty(c.owner, c.location);
        }
        if (c.mortgaged) {
            game.Properties.UpdatePropertyStatus(c.location, kMortgaged);
        }
        player(1).SetCurrLocation(c.standsOn);
        PropertyOptions options(flow);
        EXPECT_EQ(options.Open(c.location), -1) << c.what;
        const PropertyOptionsView& v = options.View();
        EXPECT_EQ(v.buyEnabled, c.buy) << c.what;
        EXPECT_EQ(v.mortgageEnabled, c.mortgage) << c.what;
        EXPECT_EQ(v.housesEnabled, c.houses) << c.what;
        EXPECT_EQ(v.tradeEnabled, c.trade) << c.what;
        EXPECT_EQ(v.mortgaged, c.mortgaged) << c.what;
        EXPECT_EQ(options.OwnerStatus(), c.ownerLine) << c.what;
        EXPECT_EQ(options.MortgageCaption(), c.mortgageCaption) << c.what;
    }
}

TEST_F(PropertyOptionsRules, BuyingNeedsNoCash)
{
    // 1500 - 1450 leaves 50 against the 400 that 39 costs: the buy still goes through and leaves
    // -350.
    player(1).ChangeMoney(-1450);
    player(1).SetCurrLocation(39);
    PropertyOptions options(flow);
    options.Open(39);
    options.Buy();
    EXPECT_EQ(game.Properties.GetOwner(39), 1);
    EXPECT_EQ(player(1).Money(), -350);
    EXPECT_EQ(options.OwnerStatus(), "Owned by Ann.");
    EXPECT_FALSE(options.View().buyEnabled);
    EXPECT_TRUE(options.View().mortgageEnabled);
    // Close clears the current property and its price.
    options.Close();
    EXPECT_EQ(options.iCurrentProperty, 0);
    EXPECT_EQ(options.iPropertyPrice, 0);
}

// The dialog only shows a computer seat's offer (the engine buys): it closes by itself.
TEST_F(PropertyOptionsRules, ForAComputerTheDialogBuysNothingAndClosesAfterItsDelay)
{
    player(1).SetPlayerType(kComputer);
    struct Case {
        int speed, delay;
    };
    // The delay halves from Slow to Normal to Fast, while Super Fast is 1000.
    for (const Case c : {Case{kSlow, 6000}, Case{kNormal, 3000}, Case{kFast, 1500}, Case{kSuperFast, 1000}}) {
        game.Properties.ResetOwnership();
        player(1).SetSpeed(c.speed);
        player(1).SetCurrLocation(16);
        PropertyOptions options(flow);
        EXPECT_EQ(options.Open(16), c.delay);
        // The engine does the buying for a computer seat, so Open leaves the square unowned while
        // still showing the buy button.
        EXPECT_EQ(game.Properties.GetOwner(16), 0);
        EXPECT_TRUE(options.View().buyEnabled);
    }
}

TEST_F(PropertyOptionsRules, MortgageAndLiftItWithTheirBoxes)
{
    game.Properties.BuyProperty(1, 37);
    PropertyOptions options(flow);
    // Location 37 is mortgaged for 175 and lifted for 192, so lifting costs more than the mortgage
    // brought in.
    options.Open(37);
    EXPECT_EQ(options.Mortgage(), PropertyOptions::Outcome::Stay);
    EXPECT_EQ(player(1).Money(), 1675);
    EXPECT_EQ(options.MortgageCaption(), "Unmortgage");
    EXPECT_EQ(options.Mortgage(), PropertyOptions::Outcome::Stay);
    EXPECT_EQ(player(1).Money(), 1675 - 192);
    // The tab shows the new cash before the box is read.
    EXPECT_EQ(port.calls, (std::vector<std::string>{"RefreshTab", "MsgBox Mortgaged|Property has been mortgaged|0",
                                                    "RefreshTab",
                                                    "MsgBox Unmortgaged|Property has been Unmortgaged|0"}));
}

TEST_F(PropertyOptionsRules, RefusedMortgageLeadsToHousesOrTheFullsetError)
{
    const std::string cannot =
        "MsgBox Cannot Mortgage|You cannot mortgage, please sell houses then try again.\r\nDo you want to go "
        "there "
        "now?|4";
    const std::string fullset =
        "MsgBox Error: Fullset unowned|You may only purchase houses or hotels when you own the entire "
        "fullset.|0";
    game.Properties.BuyProperty(1, 5);  // a railroad is never mortgaged
    PropertyOptions rail(flow);
    rail.Open(5);
    // The queued Yes accepts going to the houses, which for a railroad ends in a beep and the
    // fullset error; the outcome stays Stay and no cash moves.
    port.msgBoxAnswers = {MsgResult::Yes};
    EXPECT_EQ(rail.Mortgage(), PropertyOptions::Outcome::Stay);
    EXPECT_EQ(port.calls, (std::vector<std::string>{cannot, "Beep", fullset}));
    EXPECT_EQ(player(1).Money(), 1500);

    game.Properties.BuyProperty(1, 37);
    game.Properties.BuyProperty(1, 39);
    // Two houses on 39, with 37 also owned, make a full group, so now Yes opens housing and No
    // stays.
    game.Properties.UpdatePropertyStatus(39, 2);
    PropertyOptions street(flow);
    street.Open(39);
    port.calls.clear();
    port.msgBoxAnswers = {MsgResult::Yes};
    EXPECT_EQ(street.Mortgage(), PropertyOptions::Outcome::OpenHousing);
    port.msgBoxAnswers = {MsgResult::No};
    EXPECT_EQ(street.Mortgage(), PropertyOptions::Outcome::Stay);
    // Houses opens housing directly for a full group; the houses on 39 are untouched throughout.
    EXPECT_EQ(street.Houses(), PropertyOptions::Outcome::OpenHousing);
    EXPECT_EQ(game.Properties.PropertyStatus(39), 2);
}

}  // namespace
}  // namespace zelvar::testing
