// The two decks: a card drawn, shown and carried out.
#include "engine/GameFlow.h"

namespace zelvar {

template <class Display>
void GameFlowOn<Display>::ChanceShow()
{
    DrawCard(CardDeck::Chance);
}

template <class Display>
void GameFlowOn<Display>::CommChestShow()
{
    DrawCard(CardDeck::CommunityChest);
}

template <class Display>
void GameFlowOn<Display>::DrawCard(CardDeck deck)
{
    claCards& cards = deck == CardDeck::Chance ? game_.ChanceCards : game_.CommChestCards;
    int number = cards.GetCardNumber();
    display_.ShowCardWindow(deck);
    const int jailCard = JailCardNumber(deck);
    while (CardOf(deck, number).action == CardAction::NeverPlayed ||
           (number == jailCard && cards.PlayerHasOOJailCard)) {
        number = cards.GetCardNumber();
    }
    display_.SetCardFace(deck, number);
    display_.DoEvents();
    if (stopping_) {
        return;
    }
    ApplyCard(deck, number);
}

template <class Display>
void GameFlowOn<Display>::ApplyCard(CardDeck deck, int number)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr || number < 1 || number > kCardsPerDeck) {
        return;
    }
    const CardInfo& card = CardOf(deck, number);
    switch (card.action) {
    case CardAction::Money:
        CountCardMoney(*player, card.amount);
        ApplyTransaction(player->Number(), card.amount, true, 0);
        break;
    case CardAction::NearestRailroad:
        AdvanceToNearestRailroad(player->CurrLocation());
        if (stopping_) {  // the walk or the railroad's dialog saw the program closing
            return;
        }
        if (game_.rules == Rules::Winner) {
            ChargeRentAgain(*player);
        } else {
            display_.ShowBox("Todo: 2 times Rental", MsgButtons::OK, "Todo");
        }
        break;
    case CardAction::GoToJail:
        PlaceToken(kJailSquare);
        player->SetInJail(true);
        player->SetJailCount(1);
        break;
    case CardAction::AdvanceTo: AdvanceToLocation(card.target); break;
    case CardAction::Nothing:
        // Played to a winner, the face says it all.
        if (game_.rules != Rules::Winner) {
            display_.ShowBox("Todo", MsgButtons::OK, "Todo");
        }
        break;
    case CardAction::JailCard:
        if (deck == CardDeck::Chance) {
            player->SetOOJailChance(true);
        } else {
            player->SetOOJailComm(true);
        }
        break;
    case CardAction::BackThree: MoveToken(player->CurrLocation(), 3, 2); break;
    case CardAction::Repairs: {
        const int houses = game_.Properties.PlayerNumberHouses(player->Number());
        const int hotels = game_.Properties.PlayerNumberHotels(player->Number());
        CountCardMoney(*player, -(card.perHouse * houses + card.perHotel * hotels));
        ApplyTransaction(player->Number(), -(card.perHouse * houses + card.perHotel * hotels), true, 0);
        break;
    }
    case CardAction::CollectFromEach: {
        const int total = game_.TurnManager.TotalPlayers();
        for (int other = 1; other <= total; ++other) {
            // A player who went bankrupt is out of the game and pays nobody.
            if (const claPlayer* payer = game_.TurnManager.GetPlayer(other);
                other != player->Number() && payer != nullptr && !payer->IsBankrupt()) {
                CountCardMoney(*player, card.amount);
                ApplyTransaction(player->Number(), card.amount, true, other);
            }
        }
        break;
    }
    case CardAction::NeverPlayed: break;
    }
}

template <class Display>
void GameFlowOn<Display>::ChargeRentAgain(claPlayer& player)
{
    // The landing charged the usual rent (or offered the railroad for sale); the card's
    // second rent follows, to the same owner, as its own payment.
    const int square = player.CurrLocation();
    if (square < 0 || square >= kSquareCount) {
        return;
    }
    const OwnedResult owned = game_.Properties.Owned(square);
    claPlayer* owner = owned.owner != 0 ? game_.TurnManager.GetPlayer(owned.owner) : nullptr;
    if (owner == nullptr || owner == &player) {
        return;
    }
    stats_.rent[static_cast<std::size_t>(square)] += owned.amount;
    Transfer(player, -owned.amount, true, owner);
}

template <class Display>
void GameFlowOn<Display>::CountCardMoney(const claPlayer& drawer, std::int64_t amount)
{
    if (const int at = drawer.CurrLocation(); at >= 0 && at < 40) {
        stats_.cards[static_cast<std::size_t>(at)] += amount;
    }
}

}  // namespace zelvar
