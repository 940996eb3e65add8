// The long-run share of landings on each square, worked out without sampling: the
// stationary distribution of the Markov chain that one token's turns follow under the
// engine's own rules.
#pragma once

#include <array>

#include "engine/ComputerPlayer.h"
#include "model/BoardData.h"

namespace zelvar::sim {

struct ExactShares {
    std::array<double, kSquareCount> shares{};  // landings on each square over all landings
    double landingsPerTurn = 0;       // of one player's turn, card moves included
    double diceRollsPerTurn = 0;      // jail throws included
    // Turns spent in jail (begun there, ended there, no move), from the chain's states
    // alone and not the engine's own counter, which this checks.
    double jailTurnsPerTurn = 0;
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

// How a token that starts on Go, as every token of a sampled game does, leans from the long
// run: over its first n turns its share of the landings on a square is off by about
// lean[square] / n, for n well beyond settledAfter.
struct StartLean {
    std::array<double, kSquareCount> lean{};
    double largest = 0;  // the largest lean either way
    // The turns of the token after which what is left of the lean is below a hundredth of it.
    int settledAfter = 0;
};
StartLean LeanFromGo(JailPolicy policy, int players);

}  // namespace zelvar::sim
