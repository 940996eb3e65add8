// The two card decks: what each card does and the words on its face.
// The card window applies the action and the face painter prints the text, both from
// this one table, so a face can never promise what its card does not do.
#pragma once

#include <array>
#include <string_view>

namespace zelvar {

enum class CardDeck { Chance, CommunityChest };

enum class CardAction {
    Money,            // amount > 0 receives, < 0 pays
    NearestRailroad,  // advance to the next railroad, then the "Todo" note
    GoToJail,         // straight to jail, jail count 1
    AdvanceTo,        // walk forwards to target (40 is Go)
    Nothing,          // shows the "Todo" note only
    JailCard,         // keep the deck's Get Out of Jail Free card
    BackThree,        // walk three squares backwards
    Repairs,          // pay perHouse per house and perHotel per hotel
    CollectFromEach,  // every other player pays amount to the drawer
    NeverPlayed,      // replaced by the next card of the deck
};

struct CardInfo {
    CardAction action;
    int amount;  // Money, CollectFromEach
    int target;  // AdvanceTo
    int perHouse;
    int perHotel;
    std::string_view heading;
    std::string_view text;
};

inline constexpr int kCardsPerDeck = 15;

// clang-format off
inline constexpr std::array<CardInfo, kCardsPerDeck> kChanceCards{{
    {CardAction::Money,           100, 0,  0,  0,   "Chance", "Your crossword puzzle wins first prize. Collect $100."},
    {CardAction::NearestRailroad, 0,   0,  0,  0,   "Chance", "Advance to the nearest Railroad. Pass GO and collect $200 on the way. If it is owned, pay the owner the usual rent."},
    {CardAction::GoToJail,        0,   0,  0,  0,   "Chance", "Go directly to Jail. Do not pass GO, do not collect $200."},
    {CardAction::AdvanceTo,       0,   5,  0,  0,   "Chance", "Take a trip on the Reading RR. If you pass GO, collect $200."},
    {CardAction::AdvanceTo,       0,   39, 0,  0,   "Chance", "Take a walk on the Boardwalk."},
    {CardAction::Nothing,         0,   0,  0,  0,   "Chance", "You stop to admire the view. Nothing else happens."},
    {CardAction::AdvanceTo,       0,   24, 0,  0,   "Chance", "Advance to Illinois Avenue. If you pass GO, collect $200."},
    {CardAction::Money,           -15, 0,  0,  0,   "Chance", "Parking ticket. Pay $15."},
    {CardAction::JailCard,        0,   0,  0,  0,   "Chance", "Get Out of Jail Free. Keep this card until you need it."},
    {CardAction::AdvanceTo,       0,   40, 0,  0,   "Chance", "Advance to GO. Collect $200."},
    {CardAction::Money,           50,  0,  0,  0,   "Chance", "The bank pays you a dividend of $50."},
    {CardAction::BackThree,       0,   0,  0,  0,   "Chance", "Go back three spaces."},
    {CardAction::AdvanceTo,       0,   11, 0,  0,   "Chance", "Advance to St. Charles Place. If you pass GO, collect $200."},
    {CardAction::Repairs,         0,   0,  25, 100, "Chance", "Repairs on all your property. Pay $25 for each house and $100 for each hotel."},
    {CardAction::NeverPlayed,     0,   0,  0,  0,   "Chance", ""},
}};

inline constexpr std::array<CardInfo, kCardsPerDeck> kCommChestCards{{
    {CardAction::Money,           -50,  0,  0,  0,   "Community Chest", "Doctor's fee. Pay $50."},
    {CardAction::Money,           -150, 0,  0,  0,   "Community Chest", "School fees. Pay $150."},
    {CardAction::Money,           100,  0,  0,  0,   "Community Chest", "Your holiday fund matures. Collect $100."},
    {CardAction::Money,           -100, 0,  0,  0,   "Community Chest", "Hospital bill. Pay $100."},
    {CardAction::Money,           100,  0,  0,  0,   "Community Chest", "Life insurance matures. Collect $100."},
    {CardAction::Money,           100,  0,  0,  0,   "Community Chest", "You inherit $100."},
    {CardAction::Money,           45,   0,  0,  0,   "Community Chest", "From the sale of stock you get $45."},
    {CardAction::Money,           200,  0,  0,  0,   "Community Chest", "Bank error in your favour. Collect $200."},
    {CardAction::CollectFromEach, 50,   0,  0,  0,   "Community Chest", "It is your birthday. Collect $50 from every other player."},
    {CardAction::JailCard,        0,    0,  0,  0,   "Community Chest", "Get Out of Jail Free. Keep this card until you need it."},
    {CardAction::Repairs,         0,    0,  40, 115, "Community Chest", "You are assessed for street repairs. Pay $40 for each house and $115 for each hotel."},
    {CardAction::Money,           20,   0,  0,  0,   "Community Chest", "Income tax refund. Collect $20."},
    {CardAction::Money,           10,   0,  0,  0,   "Community Chest", "You win second prize in a beauty contest. Collect $10."},
    {CardAction::AdvanceTo,       0,    40, 0,  0,   "Community Chest", "Advance to GO. Collect $200."},
    {CardAction::Money,           25,   0,  0,  0,   "Community Chest", "Consultancy fee. Collect $25."},
}};
// clang-format on

// Card number (1 to 15) of a deck to its entry.
constexpr const CardInfo& CardOf(CardDeck deck, int number)
{
    return deck == CardDeck::Chance ? kChanceCards[static_cast<std::size_t>(number - 1)]
                                    : kCommChestCards[static_cast<std::size_t>(number - 1)];
}

// The deck's Get Out of Jail Free card number.
// The words on a card's face. In a game played to a winner the nearest-railroad card
// charges its rent twice, and its face says so.
constexpr std::string_view CardText(CardDeck deck, int number, bool toAWinner)
{
    const CardInfo& card = CardOf(deck, number);
    if (toAWinner && card.action == CardAction::NearestRailroad) {
        return "Advance to the nearest Railroad. Pass GO and collect $200 on the way. If it is owned, pay the "
               "owner twice the usual rent.";
    }
    return card.text;
}

constexpr int JailCardNumber(CardDeck deck)
{
    return deck == CardDeck::Chance ? 9 : 10;
}

}  // namespace zelvar
