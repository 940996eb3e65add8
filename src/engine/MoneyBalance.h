// Whether the money of a game adds up. A payment between players leaves the sum of their
// cash alone, so together they hold what they started with plus what the bank has paid
// them, less what the limits of their cash kept back: the ledger counts both.
#pragma once

#include <cstdint>

#include "engine/Game.h"

namespace zelvar {

struct MoneyBalance {
    std::int64_t held = 0;      // the cash of all players
    std::int64_t keptBack = 0;  // kept back by the limits of their cash
    std::int64_t expected = 0;  // their starting cash plus what the bank paid them

    // No money was created or lost.
    bool Holds() const { return held + keptBack == expected; }
};

// The balance of the players numbered 1 to TotalPlayers, each of whom started with
// kStartMoney. A number without a player adds nothing, so the balance then fails.
inline MoneyBalance CountMoney(const Game& game)
{
    MoneyBalance balance;
    const int players = game.TurnManager.TotalPlayers();
    for (int number = 1; number <= players; ++number) {
        if (const claPlayer* player = game.TurnManager.GetPlayer(number)) {
            balance.held += player->Money();
        }
    }
    balance.keptBack = game.Accounts.KeptBack();
    balance.expected = std::int64_t{kStartMoney} * players + game.Accounts.BankPaid();
    return balance;
}

}  // namespace zelvar
