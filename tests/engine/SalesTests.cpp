/*
 * Checks how debts are met and how games end. AllowedSales lists what a player may sell, cheapest
 * first, keeping each group's buildings even. SettleDebt asks a human seat through the port's
 * RaiseCash questions and lets an easy computer sell by itself. A debt that cannot be met ends in
 * bankruptcy, which gives everything back to the bank and records who went out. Under winner rules
 * the last player left ends the game, and Chance 2 and 6 behave differently under each set of
 * rules.
 */
#include <gtest/gtest.h>

#include "engine/GameInvariants.h"
#include "FullRules.h"

namespace zelvar::testing {
namespace {

using Kind = Sale::Kind;

// Ann, Bob and Cara are players 1 to 3, and most tests work on Ann.
class Debts : public ::testing::Test, public FullRulesGame {
protected:
    Debts()
    {
        Add("Ann");
        Add("Bob");
        Add("Cara");
    }
};

TEST_F(Debts, AllowedSalesKeepTheGroupEvenAndComeCheapestFirst)
{
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> owned;  // location, status
        std::vector<Sale> sales;
    };
    // In the third case the group of 1 and 3 has buildings, so only its most built street sells a
    // house. The bare 6 and 9 and the 39 may be mortgaged, and the list runs 25, 50, 60, 200. With
    // a hotel on 37 beside four houses on 39, only the hotel may go, since taking a house from 39
    // would leave the group uneven.
    const std::vector<Case> cases = {
        {"nothing owned", {}, {}},
        {"a street and a railroad: railroads carry no mortgage", {{39, 0}, {5, kRailOrUtility}}, {{Kind::Mortgage, 39, 200}}},
        {"the most built street of its group sells first; its group is not mortgaged",
         {{1, 2}, {3, 1}, {6, 0}, {9, 0}, {39, 0}},
         {{Kind::SellBuilding, 1, 25}, {Kind::Mortgage, 6, 50}, {Kind::Mortgage, 9, 60}, {Kind::Mortgage, 39, 200}}},
        {"even groups sell from every street", {{1, 3}, {3, 3}}, {{Kind::SellBuilding, 1, 25}, {Kind::SellBuilding, 3, 25}}},
        {"a hotel beside four houses", {{37, kHotel}, {39, 4}}, {{Kind::SellBuilding, 37, 100}}},
        {"a mortgaged street sells nothing; its group's others still may",
         {{6, kMortgaged}, {8, 2}, {9, 1}, {37, kMortgaged}},
         {{Kind::SellBuilding, 8, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership is cleared for each case so the rows do not add up.
        game.Properties.ResetOwnership();
        for (const auto& [location, status] : c.owned) {
            Own(1, location, status);
        }
        EXPECT_EQ(AllowedSales(game, 1), c.sales);
        // Player 2 owns nothing in any case, so has nothing to sell.
        EXPECT_TRUE(AllowedSales(game, 2).empty());
    }
    player(1).SetBankrupt(true);
    // A bankrupt player sells nothing, and neither do 0 and 9, which are not players.
    EXPECT_TRUE(AllowedSales(game, 1).empty());
    EXPECT_TRUE(AllowedSales(game, 0).empty());
    EXPECT_TRUE(AllowedSales(game, 9).empty());
}

TEST_F(Debts, EachKindOfSaleMeetsADebtThroughTheLedger)
{
    struct Case {
        Sale sale;
        int status;  // of the location afterwards
        std::string line;
    };
    const std::vector<Case> cases = {
        {{Kind::SellBuilding, 1, 25}, 1, "Ann sold a house on Mediterranean Avenue for $25."},
        {{Kind::SellBuilding, 37, 100}, 4, "Ann sold a hotel on Park Place for $100."},
        {{Kind::Mortgage, 6, 50}, kMortgaged, "Ann mortgaged Oriental Avenue for $50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        game.Properties.ResetOwnership();
        // The same holdings each time: two houses on 1 and one on 3, a bare 6, a hotel on 37 and
        // four houses on 39, with $20 owed.
        Own(1, 1, 2);
        Own(1, 3, 1);
        Own(1, 6, 0);
        Own(1, 37, kHotel);
        Own(1, 39, 4);
        SetCash(1, -20);
        port.ClearRecord();
        port.debtAnswers = {{DebtAnswer::Kind::Sell, c.sale}};  // then Done, once nothing is owed
        flow.SettleDebt(player(1));
        // Afterwards a house has come off 1, or the hotel on 37 has become four houses, or 6 is
        // marked mortgaged.
        EXPECT_EQ(game.Properties.PropertyStatus(c.sale.location), c.status);
        EXPECT_EQ(player(1).Money(), -20 + c.sale.amount);
        EXPECT_FALSE(player(1).IsBankrupt());
        EXPECT_EQ(BrokenInvariant(game), "");
        // Asked once owing 20 and once owing 0, after the sale has covered the debt.
        EXPECT_EQ(port.With("RaiseCash"), (std::vector<std::string>{"RaiseCash 1 owes 20", "RaiseCash 1 owes 0"}));
        EXPECT_EQ(port.notices, std::vector<std::string>{MoneyNoticeText(c.sale.amount)});
        EXPECT_EQ(log.Lines().back(), c.line);
    }
}

TEST_F(Debts, ASaleNotAllowedOrDoneInDebtChangesNothingAndIsAskedAgain)
{
    Own(1, 1, 2);
    Own(1, 3, 1);
    SetCash(1, -20);
    // The questions run owing 20, 20 and 20 for the two refused sales and the early Done, then 20
    // before the first good sale and 0 before the second.
    port.debtAnswers = {{DebtAnswer::Kind::Sell, {Kind::SellBuilding, 3, 25}},  // uneven
                        {DebtAnswer::Kind::Sell, {Kind::Mortgage, 1, 30}},      // its group has buildings
                        {DebtAnswer::Kind::Done, {}},
                        {DebtAnswer::Kind::Sell, {Kind::SellBuilding, 1, 25}},
                        {DebtAnswer::Kind::Sell, {Kind::SellBuilding, 1, 25}},
                        {DebtAnswer::Kind::Done, {}}};
    flow.SettleDebt(player(1));
    EXPECT_EQ(port.Count("RaiseCash"), 6) << "a human seat may sell on after the debt is met";
    EXPECT_EQ(port.debtQuestions[3].owed, 20);
    EXPECT_EQ(port.debtQuestions[4].owed, 0);
    EXPECT_EQ(game.Properties.PropertyStatus(1), 0) << "the group stays even";
    EXPECT_EQ(game.Properties.PropertyStatus(3), 1);
    // -20 + 25 + 25 = 30; streets 1 and 3 end with 0 and 1 houses, one apart.
    EXPECT_EQ(player(1).Money(), 30);
}

TEST_F(Debts, AnEasyComputerSellsCheapestFirstOrGoesBankruptAtOnce)
{
    player(1).SetPlayerType(kComputer);
    player(1).SetDifficulty(static_cast<int>(Difficulty::Easy));
    Own(1, 1, 1);
    Own(1, 3, 1);
    Own(1, 39, 0);
    SetCash(1, -60);
    EXPECT_TRUE(flow.Computer().ShouldBuy(player(1), 39)) << "whatever its cash";
    flow.SettleDebt(player(1));
    // Both houses ($25 each), then Mediterranean's mortgage ($30): $20 left, Boardwalk kept.
    EXPECT_EQ(player(1).Money(), 20);
    EXPECT_EQ(game.Properties.PropertyStatus(1), kMortgaged);
    EXPECT_EQ(game.Properties.PropertyStatus(3), 0);
    EXPECT_EQ(game.Properties.PropertyStatus(39), 0);
    EXPECT_EQ(port.Count("RaiseCash"), 0) << "a computer seat is not asked through the window";

    // Everything it has would raise $30 + $200: $231 owed is beyond it, and it sells nothing.
    SetCash(1, -231);
    // With too little to raise, it goes out at once: the mortgage on 1 is cleared, 3 and 39 return
    // to the bank, and its cash is 0.
    flow.SettleDebt(player(1));
    EXPECT_TRUE(player(1).IsBankrupt());
    EXPECT_EQ(game.Properties.GetOwner(3), 0);
    EXPECT_EQ(game.Properties.GetOwner(39), 0);
    EXPECT_EQ(game.Properties.PropertyStatus(1), 0);
    EXPECT_EQ(player(1).Money(), 0);
    EXPECT_EQ(BrokenInvariant(game), "");
}

TEST_F(Debts, BankruptcyReturnsEverythingToTheBankAndWritesOffTheShortfall)
{
    // Ann holds two hotels, a mortgaged street, a railroad and a utility, has both jail cards and
    // is in jail; Bob owns 37.
    Own(1, 1, kHotel);
    Own(1, 3, kHotel);
    Own(1, 39, kMortgaged);
    Own(1, 5);
    Own(1, 12);
    Own(2, 37);
    player(1).SetOOJailChance(true);
    player(1).SetOOJailComm(true);
    player(1).SetInJail(true);
    SetCash(1, -500);
    game.TurnCount = 7;
    const std::int64_t bankPaid = game.Accounts.BankPaid();
    flow.SettleDebt(player(1));  // the port answers bankruptcy
    EXPECT_TRUE(player(1).IsBankrupt());
    // Every location returns to the bank; the streets go back to 0 and the railroad to
    // kRailOrUtility.
    for (const int location : {1, 3, 39, 5, 12}) {
        EXPECT_EQ(game.Properties.GetOwner(location), 0) << location;
    }
    EXPECT_EQ(game.Properties.PropertyStatus(1), 0);
    EXPECT_EQ(game.Properties.PropertyStatus(39), 0);
    EXPECT_EQ(game.Properties.PropertyStatus(5), kRailOrUtility);
    EXPECT_EQ(game.Properties.GetOwner(37), 2);
    EXPECT_FALSE(player(1).OOJailChance());
    EXPECT_FALSE(player(1).OOJailComm());
    EXPECT_FALSE(game.ChanceCards.PlayerHasOOJailCard) << "the decks deal their cards again";
    EXPECT_FALSE(game.CommChestCards.PlayerHasOOJailCard);
    EXPECT_EQ(player(1).Money(), 0);
    // The bank's payments grow by the 500 Ann could not pay, so the money check still holds.
    EXPECT_EQ(game.Accounts.BankPaid(), bankPaid + 500);
    EXPECT_EQ(BrokenInvariant(game), "");
    // WentOutOrder keeps each player who went out together with the turn number at that time.
    EXPECT_EQ(game.WentOutOrder, (std::vector<WentOut>{{1, 7}}));
    EXPECT_EQ(port.Count("Bankrupt 1"), 1);
    EXPECT_EQ(port.Count("GameOver"), 0) << "two players are left";
    EXPECT_FALSE(flow.GameOver());
    EXPECT_EQ(log.Lines().back(), "Ann is bankrupt on turn 7: the bank writes off $500.");
    // A trade with a bankrupt player is refused with a line naming her.
    EXPECT_EQ(TradeFault(game, {2, 1, {{37}, 0, {}}, {}}), "Ann is bankrupt and cannot trade.");

    // A card held by someone else stays held when a player without it goes out.
    player(2).SetOOJailChance(true);
    // Cara goes out holding no card, and the flag for Bob's card is kept.
    flow.GoBankrupt(player(3));
    EXPECT_TRUE(game.ChanceCards.PlayerHasOOJailCard);
}

// One player's turn to Luxury Tax ($75) with $10 in hand: the debt comes before the dice pass.
TEST(DebtAtTurnEnd, ABankruptcyAtTheEndOfATurnPassesTheDiceOverThePlayer)
{
    for (const bool doubles : {false, true}) {
        SCOPED_TRACE(doubles ? "doubles" : "no doubles");
        FullRulesGame g;
        g.Add("Ann");
        g.Add("Bob");
        g.Add("Cara");
        // 35 + 3 and 34 + 4 both reach 38, Luxury Tax, where $10 against $75 leaves 65 owed.
        g.player(1).SetCurrLocation(doubles ? 34 : 35);
        g.SetCash(1, 10);
        if (doubles) {
            g.Dice(2, 2);
        } else {
            g.Dice(1, 2);
        }
        g.flow.RequestRoll();
        EXPECT_EQ(g.port.With("RaiseCash"), std::vector<std::string>{"RaiseCash 1 owes 65"});
        EXPECT_TRUE(g.player(1).IsBankrupt());
        // Ann's turn ends with her going out, and the dice pass to Bob even after a double.
        EXPECT_EQ(g.flow.CurrentPlayer()->Number(), 2);
        EXPECT_EQ(BrokenInvariant(g.game), "");
    }
}

TEST(Winner, TheFirstTurnsLogLineNamesTheRules)
{
    for (const Rules rules : {Rules::Endless, Rules::Winner}) {
        FullRulesGame g;
        g.game.rules = rules;
        g.Add("Ann");
        g.Add("Bob");
        // Two turns are rolled, yet the log holds only one line: the one the first turn writes.
        g.Dice(1, 2);
        g.flow.RequestRoll();
        g.Dice(1, 2);
        g.flow.RequestRoll();
        EXPECT_EQ(g.log.Lines(), std::vector<std::string>{rules == Rules::Winner
                                                              ? "New game, played until one player is left."
                                                              : "New game, played without end: nobody goes bankrupt."});
    }
}

TEST(Winner, TheLastPlayerLeftWinsAndNoFurtherTurnStarts)
{
    for (const int players : {2, 11}) {
        SCOPED_TRACE(players);
        FullRulesGame g;
        for (int k = 1; k <= players; ++k) {
            // Player 1 is a human seat and the others are computer seats.
            g.Add("P" + std::to_string(k), k == 1 ? kHuman : kComputer);
        }
        // Everyone but the last goes out, from the highest number down, one turn apart.
        std::vector<WentOut> out;
        // The last to go out is player 1, at turn 11, so the winner is the highest number.
        for (int k = players - 1; k >= 1; --k) {
            EXPECT_FALSE(g.flow.GameOver());
            EXPECT_FALSE(g.game.Outcome().has_value());
            g.game.TurnCount = 10 + k;
            g.SetCash(k, -1);
            g.flow.GoBankrupt(g.player(k));
            out.push_back({k, 10 + k});
        }
        ASSERT_TRUE(g.flow.GameOver());
        const std::optional<GameOutcome> outcome = g.game.Outcome();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->winner, players);
        EXPECT_EQ(outcome->out, out);
        // GameOver carries the winner, then players - 1, the number who went out, before the @.
        EXPECT_EQ(g.port.Count("GameOver " + std::to_string(players) + " " + std::to_string(players - 1) + "@"), 1);
        EXPECT_EQ(g.log.Lines().back(), "Game over: P" + std::to_string(players) + " wins on turn 11.");
        EXPECT_EQ(BrokenInvariant(g.game), "");

        // Once the game is over, a roll and a played turn change nothing in the game's state.
        const GameState before = g.game.State();
        g.flow.RequestRoll();
        g.flow.PlayOneTurn();
        EXPECT_FALSE(g.flow.NextTurnIsComputers());
        EXPECT_EQ(g.game.State(), before);
    }
    // The endless game has no outcome, whoever is bankrupt.
    FullRulesGame endless;
    endless.game.rules = Rules::Endless;
    endless.Add("Ann");
    endless.Add("Bob");
    endless.player(1).SetBankrupt(true);
    EXPECT_FALSE(endless.game.Outcome().has_value());
    EXPECT_FALSE(endless.flow.GameOver());
}

// Chance 2 sends Ann from Chance (7) to Pennsylvania RR (15); Chance 6 does nothing.
TEST(PlaceholderCards, DoWhatTheySayOnlyWhenPlayedToAWinner)
{
    struct Case {
        Rules rules;
        int card;
        int railroadOwner;  // 0: the bank
        int annPays;
        std::vector<std::string> boxes;
        int propertyForms;
    };
    const std::vector<Case> cases = {
        {Rules::Endless, 2, 2, 25, {"Rent Due", "Todo"}, 0},
        {Rules::Winner, 2, 2, 50, {"Rent Due"}, 0},
        {Rules::Endless, 2, 0, 0, {"Todo"}, 1},
        {Rules::Winner, 2, 0, 0, {}, 1},
        {Rules::Endless, 6, 0, 0, {"Todo"}, 0},
        {Rules::Winner, 6, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rules == Rules::Winner ? "winner" : "endless") + " card " +
                     std::to_string(c.card) + " owner " + std::to_string(c.railroadOwner));
        FullRulesGame g;
        g.game.rules = c.rules;
        g.Add("Ann");
        g.Add("Bob");
        // 7 is a Chance square; the card is applied directly and no dice are rolled.
        g.player(1).SetCurrLocation(7);
        if (c.railroadOwner != 0) {
            g.Own(c.railroadOwner, 15);
        }
        g.flow.ApplyCard(CardDeck::Chance, c.card);
        EXPECT_EQ(g.player(1).Money(), 1500 - c.annPays);
        EXPECT_EQ(g.player(2).Money(), 1500 + c.annPays);
        std::vector<std::string> titles;
        // Only the box titles are compared.
        for (const RecordedBox& box : g.port.boxes) {
            titles.push_back(box.title);
        }
        EXPECT_EQ(titles, c.boxes);
        EXPECT_EQ(g.port.Count("PropertyForm"), c.propertyForms);
    }
    // With true, card 2's text speaks of twice the rent; with false it is the card's own text, and
    // card 6's text is the same either way.
    EXPECT_NE(CardText(CardDeck::Chance, 2, true).find("twice the usual rent"), std::string_view::npos);
    EXPECT_EQ(CardText(CardDeck::Chance, 2, false), CardOf(CardDeck::Chance, 2).text);
    EXPECT_EQ(CardText(CardDeck::Chance, 6, true), CardOf(CardDeck::Chance, 6).text);
}

}  // namespace
}  // namespace zelvar::testing
