#include "model/claCards.h"

namespace zelvar {

void claCards::ShuffleCards(Random& random)
{
    // Draw each position anew until the number is not yet in the deck; the order in which
    // numbers are drawn is part of what a seed replays.
    for (std::size_t pos = 0; pos < order_.size(); ++pos) {
        bool taken = true;
        int card = 0;
        while (taken) {
            card = random.Draw(kCardsPerDeck);
            taken = false;
            for (std::size_t k = 0; k < pos; ++k) {
                if (order_[k] == card) {
                    taken = true;
                    break;
                }
            }
        }
        order_[pos] = card;
    }
    next_ = 0;
}

int claCards::GetCardNumber()
{
    const int card = order_[static_cast<std::size_t>(next_)];
    next_ = next_ == kCardsPerDeck - 1 ? 0 : next_ + 1;
    return card;
}

}  // namespace zelvar
