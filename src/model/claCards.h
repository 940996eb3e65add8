// One deck of 15 cards: a fixed shuffled order dealt over and over.
#pragma once

#include <array>

#include "model/CardData.h"
#include "model/Random.h"

namespace zelvar {

// A deck as a value: its order, the position it deals from next, and whether a player
// holds its jail card (which it then passes over).
struct DeckState {
    std::array<int, kCardsPerDeck> order{};  // the card numbers 1 to 15, each once
    int next = 0;                            // 0 to 14
    bool jailCardHeld = false;

    bool operator==(const DeckState&) const = default;
};

class claCards {
public:
    explicit claCards(Random& random) { ShuffleCards(random); }
    explicit claCards(const DeckState& state) { Restore(state); }

    // Makes a new order and deals from its first card again.
    void ShuffleCards(Random& random);

    // The card at the next position; the deal then moves on, from the last back to the first.
    int GetCardNumber();

    const std::array<int, kCardsPerDeck>& Order() const { return order_; }
    int NextPosition() const { return next_; }

    DeckState State() const { return {order_, next_, PlayerHasOOJailCard}; }
    // Takes up a deck whose order holds every card once; a position off the deck deals
    // from the first card.
    void Restore(const DeckState& state)
    {
        order_ = state.order;
        next_ = state.next >= 0 && state.next < kCardsPerDeck ? state.next : 0;
        PlayerHasOOJailCard = state.jailCardHeld;
    }

    // True while some player holds this deck's Get Out of Jail Free card; the deck
    // then does not deal it.
    bool PlayerHasOOJailCard = false;

private:
    std::array<int, kCardsPerDeck> order_{};
    int next_ = 0;
};

}  // namespace zelvar
