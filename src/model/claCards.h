// One deck of 15 cards: a fixed shuffled order dealt over and over.
#pragma once

#include <array>

#include "model/CardData.h"
#include "model/Random.h"

namespace zelvar {

class claCards {
public:
    explicit claCards(Random& random) { ShuffleCards(random); }

    // Makes a new order and deals from its first card again.
    void ShuffleCards(Random& random);

    // The card at the next position; the deal then moves on, from the last back to the first.
    int GetCardNumber();

    const std::array<int, kCardsPerDeck>& Order() const { return order_; }
    int NextPosition() const { return next_; }

    // True while some player holds this deck's Get Out of Jail Free card; the deck
    // then does not deal it.
    bool PlayerHasOOJailCard = false;

private:
    std::array<int, kCardsPerDeck> order_{};
    int next_ = 0;
};

}  // namespace zelvar
