// Ann (player 1, to move) and Bob (player 2) as a test fixture: the money and dialog rules'
// tests ask for a player by number.
#pragma once

#include <gtest/gtest.h>

#include "RecordingPort.h"

namespace zelvar::testing {

class TwoPlayers : public ::testing::Test, public TwoPlayerGame {
protected:
    claPlayer& player(int n) { return *game.TurnManager.GetPlayer(n); }
};

}  // namespace zelvar::testing
