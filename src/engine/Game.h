// The whole state of one game. Windows and the flow receive it by reference; tests make
// as many independent games as they like. What is not the game stays out: the log, where
// the window puts things and the debug mode belong to the program that shows the game.
#pragma once

#include <optional>
#include <vector>

#include "engine/GameState.h"
#include "model/Random.h"
#include "model/claCards.h"
#include "model/claProperty.h"
#include "model/claTurnManager.h"

namespace zelvar {

class Game {
public:
    // The seed value is the number the log shows; the same value replays the same game.
    explicit Game(double seedValue = 0.0) : Game(seedValue, Random::FromSeedValue(seedValue)) {}
    // A game from a whole-number seed (the simulator's); see Random::FromWholeSeed.
    explicit Game(WholeSeed seed) : Game(static_cast<double>(seed.value), Random::FromWholeSeed(seed)) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // A clean start: nobody in the turn order, nothing owned or built, new decks, no turn
    // played and nothing paid.
    void StartNewGame()
    {
        TurnManager.Clear();
        Properties.ResetOwnership();
        ChanceCards.ShuffleCards(random);
        CommChestCards.ShuffleCards(random);
        ChanceCards.PlayerHasOOJailCard = false;
        CommChestCards.PlayerHasOOJailCard = false;
        Accounts.Clear();
        TurnCount = 0;
        JailedByDoubles = false;
        WentOutOrder.clear();
    }

    GameState State() const
    {
        return {rules,
                random.State(),
                ChanceCards.State(),
                CommChestCards.State(),
                TurnManager.State(),
                Properties.State(),
                TurnCount,
                JailedByDoubles,
                Accounts.State(),
                WentOutOrder};
    }
    // Takes up a state whole, or, should memory run out, leaves the game as it was. The
    // state must be one the game can be in (a saved game checks the state it reads before
    // it comes here): every part is taken as it stands. Players are made anew, so pointers
    // to the old ones are no longer valid.
    void Restore(const GameState& state)
    {
        // What may fail is made aside first; the turn order swaps its new players in only
        // once they are all made. After it nothing can fail.
        Random restoredRandom = random;
        restoredRandom.Restore(state.random);
        Ledger restoredAccounts;
        restoredAccounts.Restore(state.ledger);
        std::vector<WentOut> wentOut = state.wentOut;
        TurnManager.Restore(state.turnOrder);

        random = restoredRandom;
        Accounts = std::move(restoredAccounts);
        rules = state.rules;
        ChanceCards.Restore(state.chance);
        CommChestCards.Restore(state.communityChest);
        Properties.Restore(state.board);
        TurnCount = state.turnCount;
        JailedByDoubles = state.jailedByDoubles;
        WentOutOrder.swap(wentOut);
    }

    // Players not bankrupt.
    int PlayersLeft() const
    {
        int left = 0;
        for (int k = 1; k <= TurnManager.TotalPlayers(); ++k) {
            const claPlayer* player = TurnManager.GetPlayer(k);
            left += player != nullptr && !player->IsBankrupt() ? 1 : 0;
        }
        return left;
    }
    // Under the winner rules, once one player is left: the winner and the order the
    // others went out in. None while the game goes on (and always under the endless rules).
    std::optional<GameOutcome> Outcome() const
    {
        if (rules != Rules::Winner || TurnManager.TotalPlayers() < 2 || PlayersLeft() != 1) {
            return std::nullopt;
        }
        GameOutcome outcome;
        for (int k = 1; k <= TurnManager.TotalPlayers(); ++k) {
            const claPlayer* player = TurnManager.GetPlayer(k);
            if (player != nullptr && !player->IsBankrupt()) {
                outcome.winner = k;
            }
        }
        outcome.out = WentOutOrder;
        return outcome;
    }

    const double SeedValue;
    Random random;
    claCards ChanceCards;
    claCards CommChestCards;
    claTurnManager TurnManager;
    // Every payment goes through it (see Ledger).
    Ledger Accounts;
    claProperty Properties;
    Rules rules = Rules::Endless;
    // Turns played: one a throw of the dice and what follows (a turn after doubles counts
    // again).
    std::int64_t TurnCount = 0;
    // Set when a third double sends the player to jail, so the turn skips the walk; cleared
    // when the dice pass.
    bool JailedByDoubles = false;
    // Under the winner rules: who went bankrupt, in order, with the turn of each.
    std::vector<WentOut> WentOutOrder;

private:
    Game(double seedValue, Random seeded)
        : SeedValue(seedValue),
          random(seeded),
          ChanceCards(random),
          CommChestCards(random),
          TurnManager(ChanceCards, CommChestCards),
          Properties(TurnManager, Accounts)
    {
    }
};

}  // namespace zelvar
