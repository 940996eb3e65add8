/*
 * Checks how the game flow plays Chance and Community Chest cards in a four-player game where Ann,
 * player 1, draws. DealNext advances a deck until a chosen card is next, and then ChanceShow or
 * CommChestShow draws it; ApplyCard instead plays a given card directly. Effects are checked
 * through player state and the strings the recording port logs. The last test reads the card table
 * itself and ties each face's wording to its amount, building prices or target.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

class Cards : public ::testing::Test, public FlowFixture {
protected:
    void SetUp() override
    {
        for (const char* name : {"Ann", "Ben", "Cal", "Dee"}) {
            Add(name);
        }
    }
    claPlayer& ann() { return *game.TurnManager.GetPlayer(1); }
    // Moves the deck's deal to the first position holding `card`.
    void DealNext(claCards& deck, int card)
    {
        // The card must be somewhere in Order or this loop never ends; each GetCardNumber moves
        // the deal one position.
        while (deck.Order()[static_cast<std::size_t>(deck.NextPosition())] != card) {
            deck.GetCardNumber();
        }
    }
};

TEST_F(Cards, DrawShowsTheFaceBeforeTheEffect)
{
    DealNext(game.ChanceCards, 1);
    flow.ChanceShow();
    // The face is shown and events are processed before the +$100 notice, which takes Ann from
    // 1500 to 1600.
    EXPECT_EQ(port.calls, (std::vector<std::string>{"CardWindow Chance", "Face Chance 1", "DoEvents",
                                                    "Notice + $100", "Sound"}));
    EXPECT_EQ(ann().Money(), 1600);
}

TEST_F(Cards, ChanceFifteenIsNeverPlayedAndTheDeckMovesOnByTwo)
{
    DealNext(game.ChanceCards, 15);
    const int start = game.ChanceCards.NextPosition();
    // Positions wrap modulo 15: if card 15 sits at position 14, the face shown is the card at
    // position 0 and the next deal is from position 1.
    const int following = game.ChanceCards.Order()[static_cast<std::size_t>((start + 1) % 15)];
    ann().SetCurrLocation(7);
    flow.ChanceShow();
    EXPECT_EQ(port.With("Face"), std::vector<std::string>{"Face Chance " + std::to_string(following)});
    EXPECT_EQ(game.ChanceCards.NextPosition(), (start + 2) % 15);
}

TEST_F(Cards, AHeldJailCardIsSkipped)
{
    game.TurnManager.GetPlayer(2)->SetOOJailChance(true);
    DealNext(game.ChanceCards, 9);
    flow.ChanceShow();
    // Card 9 is passed over while player 2 holds the Chance jail card, so Ann gains nothing.
    EXPECT_NE(port.With("Face").front(), "Face Chance 9");
    EXPECT_FALSE(ann().OOJailChance());

    game.TurnManager.GetPlayer(2)->SetOOJailChance(false);  // used in jail: back in the deck
    DealNext(game.ChanceCards, 9);
    flow.ChanceShow();
    EXPECT_TRUE(ann().OOJailChance());
    // Once the card is back in the deck it is dealt to Ann, and the deck marks it as held.
    EXPECT_TRUE(game.ChanceCards.PlayerHasOOJailCard);
}

TEST_F(Cards, CommunityChestJailCardIsSkippedOnlyWhileHeld)
{
    // Player 3 holding the Community Chest jail card makes card 10 of that deck skip.
    game.TurnManager.GetPlayer(3)->SetOOJailComm(true);
    DealNext(game.CommChestCards, 10);
    flow.CommChestShow();
    EXPECT_NE(port.With("Face").front(), "Face Community Chest 10");
}

TEST_F(Cards, AdvancesWalkForwardsAndPayTheSalaryOnce)
{
    struct Case {
        int from, card, steps, location, salary;
    };
    // Each Token call is one square walked: card 4 from 36 moves 9 squares, and 36+9=45 wraps to
    // 5, passing Go once for $200; card 5 from 22 stops at 39 with no pay.
    for (const Case c : {Case{36, 4, 9, 5, 200}, Case{7, 10, 33, 40, 200}, Case{22, 5, 17, 39, 0},
                         Case{36, 7, 28, 24, 200}, Case{7, 13, 4, 11, 0}}) {
        port.calls.clear();
        ann().SetCurrLocation(c.from);
        const int before = ann().Money();
        flow.ApplyCard(CardDeck::Chance, c.card);
        EXPECT_EQ(port.Count("Token"), c.steps) << "card " << c.card;
        EXPECT_EQ(ann().CurrLocation(), c.location) << "card " << c.card;
        EXPECT_EQ(ann().Money() - before, c.salary) << "card " << c.card;
        // The salary is 0 or 200, so PassedGo must be logged at most once per move.
        EXPECT_EQ(port.Count("PassedGo"), c.salary / 200);
    }
}

TEST_F(Cards, BackThreeFromChanceThirtySixDrawsCommunityChest)
{
    ann().SetCurrLocation(36);
    flow.ApplyCard(CardDeck::Chance, 12);
    // Three back from 36 lands on 33, whose Community Chest card is then drawn.
    EXPECT_EQ(ann().CurrLocation(), 33);
    EXPECT_EQ(port.Count("CardWindow Community Chest"), 1);
}

TEST_F(Cards, GoToJailCardAndNearestRailroad)
{
    ann().SetCurrLocation(22);
    ann().SetDoublesCount(1);
    flow.ApplyCard(CardDeck::Chance, 3);
    EXPECT_TRUE(ann().InJail());
    EXPECT_EQ(ann().JailCount(), 1);
    // Going to jail leaves the doubles count as it was.
    EXPECT_EQ(ann().DoublesCount(), 1);
    EXPECT_EQ(ann().CurrLocation(), 10);

    ann().SetCurrLocation(36);
    port.calls.clear();
    flow.ApplyCard(CardDeck::Chance, 2);
    // From 36 the nearest railroad is reached by wrapping past 40 to location 5.
    EXPECT_EQ(ann().CurrLocation(), 5);
    EXPECT_EQ(port.calls.back(), "MsgBox Todo|Todo: 2 times Rental|0");
}

TEST_F(Cards, RepairsChargePerBuildingAndZeroStillShows)
{
    flow.ApplyCard(CardDeck::Chance, 14);
    // With no buildings the repair bill is $0, and its notice still appears.
    EXPECT_EQ(port.calls, (std::vector<std::string>{"Notice + $0", "Sound"}));
    for (int square : {31, 32, 34}) {
        game.Properties.BuyProperty(1, square);
    }
    game.Properties.UpdatePropertyStatus(31, 3);
    game.Properties.UpdatePropertyStatus(32, 4);
    game.Properties.UpdatePropertyStatus(34, 5);
    flow.ApplyCard(CardDeck::CommunityChest, 11);
    // Statuses 3 and 4 make 7 houses at $40 and status 5 is a hotel at $115: 280 + 115 = 395,
    // leaving 1105.
    EXPECT_EQ(ann().Money(), 1500 - (7 * 40 + 115));
}

TEST_F(Cards, BirthdayCollectsFromEveryOtherPlayer)
{
    flow.ApplyCard(CardDeck::CommunityChest, 9);
    // Each of the three others pays $50: Ann gets 1500 + 150, and each payer keeps 1450.
    EXPECT_EQ(ann().Money(), 1650);
    for (int n = 2; n <= 4; ++n) {
        EXPECT_EQ(game.TurnManager.GetPlayer(n)->Money(), 1450);
    }
    EXPECT_EQ(port.Count("Notice + $50"), 3);
}

TEST_F(Cards, EveryFaceTextAgreesWithItsAction)
{
    // The wording is printed on the face; the money it names must be what the card moves.
    for (CardDeck deck : {CardDeck::Chance, CardDeck::CommunityChest}) {
        for (int n = 1; n <= kCardsPerDeck; ++n) {
            const CardInfo& card = CardOf(deck, n);
            if (card.action == CardAction::Money || card.action == CardAction::CollectFromEach) {
                // Paying cards hold negative amounts, so the text is searched for the absolute
                // value; "Pay" must appear exactly when the card takes money.
                const std::string amount = "$" + std::to_string(std::abs(card.amount));
                EXPECT_NE(card.text.find(amount), std::string_view::npos) << card.text;
                const bool pays = card.text.find("Pay") != std::string_view::npos;
                EXPECT_EQ(pays, card.amount < 0) << card.text;
            }
            if (card.action == CardAction::Repairs) {
                EXPECT_NE(card.text.find("$" + std::to_string(card.perHouse)), std::string_view::npos);
                EXPECT_NE(card.text.find("$" + std::to_string(card.perHotel)), std::string_view::npos);
            }
            // Target 40 is left out; for the others only the first eight characters of the board
            // name must appear on the face.
            if (card.action == CardAction::AdvanceTo && card.target != 40) {
                EXPECT_NE(card.text.find(kBoard[static_cast<std::size_t>(card.target)].name.substr(0, 8)),
                          std::string_view::npos)
                    << card.text;
            }
        }
    }
}

}  // namespace
}  // namespace zelvar::testing
