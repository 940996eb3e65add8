// A game as the simulator plays it: the engine's turn cycle on a display nobody watches,
// every seat answered by the computer player. The one place the simulator builds a flow.
#pragma once

#include <cstdint>

#include "engine/ComputerPlayer.h"
#include "engine/DisplayPort.h"
#include "engine/Game.h"
#include "engine/GameFlow.h"

namespace zelvar::sim {

struct SimGame {
    SimGame(std::uint64_t seed, JailPolicy jail) : game(WholeSeed{seed}), flow(game, display)
    {
        flow.Computer().SetJailPolicy(jail);
    }
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    Game game;
    EmptyDisplay display;
    GameFlowOn<EmptyDisplay> flow;  // its steps call the empty display directly
};

}  // namespace zelvar::sim
