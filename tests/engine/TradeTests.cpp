/*
 * Tests how a trade offer is checked, accepted and refused. Each offer goes to TradeFault, and
 * refused ones also go to flow.ProposeTrade. The recording port's calls, the game state, the log
 * and the money balance are then compared with what each rule expects. The fixture's holdings are
 * what every case reads, so changing them changes which faults appear.
 */
#include <gtest/gtest.h>

#include "engine/MoneyBalance.h"
#include "FullRules.h"

namespace zelvar::testing {
namespace {

// Ann (1), Bob (2) and Cara (3). Ann owns Boardwalk, and the purple streets with a house
// on Baltic, and holds the Chance jail card; Bob owns Park Place, mortgaged.
class Trade : public ::testing::Test, public FullRulesGame {
protected:
    Trade()
    {
        Add("Ann");
        Add("Bob");
        Add("Cara");
        Own(1, 39);
        Own(1, 1);
        Own(1, 3, 1);
        Own(2, 37, kMortgaged);
        player(1).SetOOJailChance(true);
    }
};

TEST_F(Trade, EveryRefusedOfferNamesItsReason)
{
    // Making Cara bankrupt before the loop is what gives the two cases with player 3 on either
    // side their bankruptcy fault.
    player(3).SetBankrupt(true);
    struct Case {
        const char* what;
        TradeOffer offer;
        int annCash;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"nothing on either side", {1, 2, {}, {}}, 1500, "The offer is empty: put something on either side."},
        {"with oneself", {1, 1, {{39}, 0, {}}, {}}, 1500, "Choose another player to trade with."},
        {"with nobody", {1, 9, {{39}, 0, {}}, {}}, 1500, "Choose another player to trade with."},
        {"with a bankrupt partner", {1, 3, {{39}, 0, {}}, {}}, 1500, "Cara is bankrupt and cannot trade."},
        {"by a bankrupt giver", {3, 1, {}, {{39}, 0, {}}}, 1500, "Cara is bankrupt and cannot trade."},
        {"a street whose group has a building", {1, 2, {{1}, 0, {}}, {}}, 1500,
         "Mediterranean Avenue's group has buildings, which must be sold first."},
        {"the partner's property given", {1, 2, {{37}, 0, {}}, {}}, 1500, "Park Place does not belong to Ann."},
        {"the giver's property taken", {1, 2, {}, {{39}, 0, {}}}, 1500, "Boardwalk does not belong to Bob."},
        {"a square nobody owns", {1, 2, {{0}, 0, {}}, {}}, 1500, "Only streets, railroads and utilities can be traded."},
        {"a property twice", {1, 2, {{39, 39}, 0, {}}, {}}, 1500, "A property is on the offer twice."},
        {"more cash than held", {1, 2, {{}, 1501, {}}, {}}, 1500, "Ann has only $1500."},
        {"the partner's cash beyond theirs", {1, 2, {{39}, 0, {}}, {{}, 1501, {}}}, 1500, "Bob has only $1500."},
        {"negative cash", {1, 2, {{39}, -1, {}}, {}}, 1500, "An amount of cash cannot be negative."},
        {"cash while in debt", {1, 2, {{}, 1, {}}, {}}, -10, "Ann is in debt and cannot give cash."},
        {"a jail card not held", {1, 2, {{}, 0, {CardDeck::CommunityChest}}, {}}, 1500,
         "Ann does not hold that many Community Chest Get Out of Jail Free cards."},
        {"a jail card twice", {1, 2, {{}, 0, {CardDeck::Chance, CardDeck::Chance}}, {}}, 1500,
         "Ann does not hold that many Chance Get Out of Jail Free cards."},
        {"a fair offer", {1, 2, {{39}, 1500, {CardDeck::Chance}}, {{37}, 0, {}}}, 1500, ""},
        {"all the cash of a player in debt but none of it", {1, 2, {{39}, 0, {}}, {}}, -10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ann's cash is set again for each case; -10 puts her in debt, which only the debt cases
        // need.
        SetCash(1, c.annCash);
        // The snapshot is what proves a refused offer leaves the whole game untouched.
        const GameState before = game.State();
        EXPECT_EQ(TradeFault(game, c.offer), c.fault);
        // Only refused offers are played through the flow: an accepted one would move Boardwalk
        // and spoil the cases that follow.
        if (!c.fault.empty()) {
            // The port is primed to accept, so the fault can only come from the check made before
            // anyone is asked.
            port.tradeAnswers = {true};
            EXPECT_EQ(flow.ProposeTrade(c.offer).fault, c.fault);
            // The count runs across all cases, so it stays at zero only if no faulty offer ever
            // reached the question.
            EXPECT_EQ(port.Count("AcceptTrade"), 0) << "a faulty offer asks nobody";
            EXPECT_EQ(game.State(), before);
        }
    }
}

TEST_F(Trade, APropertyMayBeOfferedUnlessItsGroupHasABuilding)
{
    EXPECT_EQ(TradePropertyFault(game, 39), "");
    // A mortgaged property can still be offered; only buildings in the group block it.
    EXPECT_EQ(TradePropertyFault(game, 37), "") << "a mortgage goes with the property";
    EXPECT_EQ(TradePropertyFault(game, 1), "Mediterranean Avenue's group has buildings, which must be sold first.");
    // Square 6 is a property nobody owns, so the fault names the bank rather than the kind of
    // square.
    EXPECT_EQ(TradePropertyFault(game, 6), "Oriental Avenue belongs to the bank.");
    EXPECT_EQ(TradePropertyFault(game, 7), "Only streets, railroads and utilities can be traded.");
    // Square 40 gets the same message as square 7, which is not a property.
    EXPECT_EQ(TradePropertyFault(game, 40), "Only streets, railroads and utilities can be traded.");
}

TEST_F(Trade, AnAcceptedTradeChangesEverythingInOneStepAndTheMoneyStillAddsUp)
{
    const TradeOffer offer{1, 2, {{39}, 100, {CardDeck::Chance}}, {{37}, 50, {}}};
    port.tradeAnswers = {true};
    const TradeResult result = flow.ProposeTrade(offer);
    EXPECT_EQ(result.fault, "");
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(game.Properties.GetOwner(39), 2);
    EXPECT_EQ(game.Properties.GetOwner(37), 1);
    EXPECT_EQ(game.Properties.PropertyStatus(37), kMortgaged) << "it changes hands mortgaged";
    // Ann pays the tenth of Park Place's $175 mortgage that lifting it would cost ($17).
    EXPECT_EQ(player(1).Money(), 1500 - 100 + 50 - 17);
    // Bob ends with 1550; he pays no fee because he gives the mortgaged property away.
    EXPECT_EQ(player(2).Money(), 1500 + 100 - 50);
    EXPECT_FALSE(player(1).OOJailChance());
    EXPECT_TRUE(player(2).OOJailChance());
    // The card moved from Ann to Bob, so the deck must still count it as held rather than
    // returned.
    EXPECT_TRUE(game.ChanceCards.PlayerHasOOJailCard) << "the deck still knows its card is held";
    // The $17 fee goes to the bank, and the balance must still account for it.
    EXPECT_TRUE(CountMoney(game).Holds());
    EXPECT_EQ(port.With("AcceptTrade"), std::vector<std::string>{"AcceptTrade Bob, do you accept this trade?"});
    EXPECT_EQ(port.Count("Trade 1 2"), 1);
    // Ann's side is logged first (property, cash, card), then Bob's, with the mortgage fee right
    // after the property that carries it.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "Ann and Bob traded.",
                             "Ann gave Boardwalk to Bob.",
                             "Ann paid Bob $100.",
                             "Ann gave a Chance Get Out of Jail Free card to Bob.",
                             "Bob gave Park Place to Ann.",
                             "Ann paid the bank $17 on the mortgage of Park Place.",
                             "Bob paid Ann $50.",
                         }));
}

TEST_F(Trade, ARefusalChangesNothingAndAnEasyComputerRefusesWithoutAsking)
{
    const TradeOffer offer{1, 2, {{39}, 100, {}}, {}};
    const GameState before = game.State();
    // With no answer primed the port refuses, yet it is asked exactly once.
    const TradeResult refused = flow.ProposeTrade(offer);  // the port refuses
    EXPECT_EQ(refused.fault, "");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(port.Count("AcceptTrade"), 1);
    EXPECT_EQ(game.State(), before);

    player(2).SetPlayerType(kComputer);
    player(2).SetDifficulty(static_cast<int>(Difficulty::Easy));
    // The snapshot is taken after the seat change, so the comparison covers only the trade.
    const GameState computers = game.State();
    // The port would accept, so the refusal can only come from the easy computer itself.
    port.tradeAnswers = {true};
    EXPECT_FALSE(flow.ProposeTrade(offer).accepted);
    // The count is still the 1 left from the first, human question.
    EXPECT_EQ(port.Count("AcceptTrade"), 1) << "a computer seat is not asked through the window";
    EXPECT_EQ(game.State(), computers);
}

}  // namespace
}  // namespace zelvar::testing
