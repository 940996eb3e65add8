// What the property cards viewer shows of one player: the title deeds the player owns and
// the Get Out of Jail Free cards the player holds. Read afresh each time; nothing is kept.
#pragma once

#include <array>

#include "engine/Game.h"
#include "model/BoardData.h"

namespace zelvar {

struct HeldCards {
    std::array<bool, kSquareCount> deeds{};  // by location; only property squares are ever true
    bool jailChance = false;
    bool jailCommunityChest = false;

    int DeedCount() const;
};

// The cards of player `playerNumber`; a number without a player holds nothing.
HeldCards CardsHeldBy(const Game& game, int playerNumber);

// Every title deed of the board, whoever owns it; no jail card.
HeldCards EveryDeed();

}  // namespace zelvar
