// What the full rules add to a game: debts and the sales that raise cash, bankruptcy and
// the winner, and trades between players. Plain values that the engine checks and carries
// out, and that the windows show and build. Players are named by their numbers
// (claPlayer::Number()), squares by their locations (0 to 39).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/CardData.h"

namespace zelvar {

class Game;

// --- Raising cash ---

// One sale a player in debt may make: a building sold back at half its price (the group
// kept even), or a mortgage on a property whose group has no buildings.
struct Sale {
    enum class Kind { SellBuilding, Mortgage };
    Kind kind = Kind::Mortgage;
    int location = 0;
    int amount = 0;  // what the sale pays the player

    bool operator==(const Sale&) const = default;
};

// Every sale `player` may make now, cheapest first (the order Easy sells in).
std::vector<Sale> AllowedSales(const Game& game, int player);

// The question put to the seat of a player whose cash is below zero under the winner
// rules: what they owe and what they may sell.
struct DebtQuestion {
    int player = 0;
    int owed = 0;  // how far cash is below zero
    std::vector<Sale> sales;
};

// The answer: one sale (carried out at once, then the question is asked again), the end
// of the debt (only once cash is zero or more), or bankruptcy.
struct DebtAnswer {
    enum class Kind { Sell, Done, Bankrupt };
    Kind kind = Kind::Done;
    Sale sale;
};

// --- Bankruptcy and the winner ---

struct WentOut {
    int player = 0;
    std::int64_t turn = 0;  // the game's turn count when they went out

    bool operator==(const WentOut&) const = default;
};

// The end of a game under the winner rules: who won, and the others in the order they went out.
struct GameOutcome {
    int winner = 0;
    std::vector<WentOut> out;
};

// --- Trade ---

// What one side of a trade hands over.
struct TradeSide {
    std::vector<int> properties;  // locations
    int cash = 0;
    std::vector<CardDeck> jailCards;

    bool Empty() const { return properties.empty() && cash == 0 && jailCards.empty(); }
    bool operator==(const TradeSide&) const = default;
};

// An offer from `giver` to `partner`: the giver hands over `gives`, the partner `takes`.
struct TradeOffer {
    int giver = 0;
    int partner = 0;
    TradeSide gives;
    TradeSide takes;

    bool operator==(const TradeOffer&) const = default;
};

// What came of a proposed trade: the fault that stopped it (nothing changed), or the
// partner's answer (when accepted, everything has changed hands).
struct TradeResult {
    std::string fault;
    bool accepted = false;
};

// Why `location` cannot be put on an offer by its owner, in words a dialog shows (a
// street whose group holds a building); empty when it can.
std::string TradePropertyFault(const Game& game, int location);
// Why the offer cannot be made, in words a dialog shows; empty when it can.
std::string TradeFault(const Game& game, const TradeOffer& offer);

}  // namespace zelvar
