// What must hold of a game at every moment the screen can see it, whatever the players
// did: no money created or lost, every owner a player of the game or the bank, every status
// a status, every token on the board.
#pragma once

#include <string>

#include "engine/Game.h"
#include "engine/MoneyBalance.h"

namespace zelvar {

// Locations run 0 to 39; a card's advance to Go leaves 40, which every move and landing
// treats as Go, until the player's next move. So 40 is a place a token may stand.
inline constexpr int kHighestLocation = 40;
inline constexpr int kHighestStatus = 7;

// The first rule the game breaks, in words; empty when all hold.
inline std::string BrokenInvariant(const Game& game)
{
    const MoneyBalance money = CountMoney(game);
    if (!money.Holds()) {
        return "money: the players hold " + std::to_string(money.held) + " and the cash limits kept back " +
               std::to_string(money.keptBack) + ", but together they should hold " +
               std::to_string(money.expected);
    }
    const int players = game.TurnManager.TotalPlayers();
    for (int number = 1; number <= players; ++number) {
        const claPlayer* player = game.TurnManager.GetPlayer(number);
        if (player == nullptr) {
            return "player " + std::to_string(number) + " of " + std::to_string(players) + " is missing";
        }
        if (player->CurrLocation() < 0 || player->CurrLocation() > kHighestLocation) {
            return "player " + std::to_string(number) + " stands off the board at " +
                   std::to_string(player->CurrLocation());
        }
    }
    for (int square = 0; square < kSquareCount; ++square) {
        const int owner = game.Properties.GetOwner(square);
        if (owner != 0 && game.TurnManager.GetPlayer(owner) == nullptr) {
            return "square " + std::to_string(square) + " is owned by " + std::to_string(owner) +
                   ", who is not a player";
        }
        const int status = game.Properties.PropertyStatus(square);
        if (status < 0 || status > kHighestStatus) {
            return "square " + std::to_string(square) + " has status " + std::to_string(status);
        }
    }
    return {};
}

}  // namespace zelvar
