// A game of computer players well under way, for the benchmarks that need a game in play:
// the computer seats' turns, with a building on every street of a group one player holds
// whole, bought where a token stops.
#pragma once

#include <string>

#include "engine/GameFlow.h"
#include "engine/HousingOptions.h"

namespace zelvar::bench {

struct PlayedGame {
    Game game{1.0};
    EmptyDisplay display;
    GameFlowOn<EmptyDisplay> flow{game, display};

    // `players` computer players of the given difficulty code, after `turns` turns.
    PlayedGame(int players, int turns, int difficulty)
    {
        for (int p = 1; p <= players; ++p) {
            game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), kComputer, difficulty, kSuperFast, p - 1);
        }
        for (int t = 0; t < turns; ++t) {
            flow.PlayComputerTurn();
            if (HousingOptions housing(flow); housing.Open(flow.CurrentPlayer()->CurrLocation())) {
                housing.BuyAll();
            }
        }
    }
};

}  // namespace zelvar::bench
