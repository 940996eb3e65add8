// The whole state of a game as a value: what decides everything that happens next. A
// saved game is one of these, and Game::Restore takes one up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/FullGame.h"
#include "model/Ledger.h"
#include "model/Random.h"
#include "model/claCards.h"
#include "model/claProperty.h"
#include "model/claTurnManager.h"

namespace zelvar {

// Which rules the game is played by: the endless game, where nobody goes bankrupt, or
// play until one player is left.
enum class Rules { Endless, Winner };

struct GameState {
    Rules rules = Rules::Endless;
    RandomState random;
    DeckState chance;
    DeckState communityChest;
    TurnOrderState turnOrder;  // from the player whose turn it is
    BoardState board;
    std::int64_t turnCount = 0;
    // Set when a third double sends the player to jail, until the dice pass.
    bool jailedByDoubles = false;
    LedgerState ledger;
    // Under the winner rules: who went bankrupt, in order, with the turn of each.
    std::vector<WentOut> wentOut;

    bool operator==(const GameState&) const = default;
};

}  // namespace zelvar
