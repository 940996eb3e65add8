/*
 * Builds HeldCards snapshots from a game: a deed flag for each property square from an owner
 * lookup, plus the player's two jail card flags.
 */
#include "engine/HeldCards.h"

#include <algorithm>

namespace zelvar {

int HeldCards::DeedCount() const
{
    return static_cast<int>(std::count(deeds.begin(), deeds.end(), true));
}

HeldCards CardsHeldBy(const Game& game, int playerNumber)
{
    HeldCards held;
    const claPlayer* player = game.TurnManager.GetPlayer(playerNumber);
    // An unknown player number returns the empty snapshot, every flag false.
    if (player == nullptr) {
        return held;
    }
    for (const int location : kPropertySquares) {
        held.deeds[static_cast<std::size_t>(location)] = game.Properties.GetOwner(location) == playerNumber;
    }
    held.jailChance = player->OOJailChance();
    held.jailCommunityChest = player->OOJailComm();
    return held;
}

HeldCards EveryDeed()
{
    HeldCards held;
    // Only property squares are set, so every other entry stays false.
    for (const int location : kPropertySquares) {
        held.deeds[static_cast<std::size_t>(location)] = true;
    }
    return held;
}

}  // namespace zelvar
