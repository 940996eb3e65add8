// The long-run share of landings on each square, worked out without sampling: the
// stationary distribution of the Markov chain that one token's turns follow under the
// engine's own rules.
#pragma once

#include <array>

#include "engine/HeadlessPlayer.h"
#include "model/BoardData.h"

namespace zelvar::sim {

struct ExactShares {
    std::array<double, kSquareCount> shares{};  // landings on each square over all landings
    double landingsPerTurn = 0;       // of one player's turn, card moves included
    double diceRollsPerTurn = 0;      // jail throws included
    int states = 0;                   // states of one token's chain
    double residual = 0;              // largest difference between the distribution and its next step
    // With --jail card: the chance that another player holds a deck's jail card when this
    // token draws from that deck. With roll or pay a dealt jail card is never given back,
    // so in the long run both are always held (1).
    double chanceCardHeldByOthers = 1;
    double chestCardHeldByOthers = 1;
};

// Solves the chain for every player answering the jail question by `policy` in a game
// of `players` (which matters only for the jail cards under JailPolicy::Card).
ExactShares SolveExactShares(JailPolicy policy, int players);

}  // namespace zelvar::sim
