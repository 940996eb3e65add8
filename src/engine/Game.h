// The whole state of one game. Windows and the flow receive it by reference; tests make
// as many independent games as they like. What is not the game stays out: the log, where
// the window puts things and the debug mode belong to the program that shows the game.
#pragma once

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
        TurnCount = 0;
        JailedByDoubles = false;
        BankFlow = 0;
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
                BankFlow,
                Properties.MortgageFlow()};
    }
    // Takes up a state whole. It must be one the game can be in (a saved game checks the
    // state it reads before it comes here): every part is taken as it stands. Players are
    // made anew, so pointers to the old ones are no longer valid.
    void Restore(const GameState& state)
    {
        rules = state.rules;
        random.Restore(state.random);
        ChanceCards.Restore(state.chance);
        CommChestCards.Restore(state.communityChest);
        TurnManager.Restore(state.turnOrder);
        Properties.Restore(state.board, state.mortgageFlow);
        TurnCount = state.turnCount;
        JailedByDoubles = state.jailedByDoubles;
        BankFlow = state.bankFlow;
    }

    const double SeedValue;
    Random random;
    claCards ChanceCards;
    claCards CommChestCards;
    claTurnManager TurnManager;
    claProperty Properties;
    Rules rules = Rules::Endless;
    // Turns played: one a throw of the dice and what follows (a turn after doubles counts
    // again).
    std::int64_t TurnCount = 0;
    // Set when a third double sends the player to jail, so the turn skips the walk; cleared
    // when the dice pass.
    bool JailedByDoubles = false;
    // What the bank has paid the players through payments, less what it took from them.
    std::int64_t BankFlow = 0;

private:
    Game(double seedValue, Random seeded)
        : SeedValue(seedValue),
          random(seeded),
          ChanceCards(random),
          CommChestCards(random),
          TurnManager(ChanceCards, CommChestCards),
          Properties(TurnManager)
    {
    }
};

}  // namespace zelvar
