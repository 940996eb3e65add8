// The whole state of one game. Windows and the flow receive it by reference; tests make
// as many independent games as they like. What is not the game stays out: the log, where
// the window puts things and the debug mode belong to the program that shows the game.
#pragma once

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

    // A clean start: nobody in the turn order, nothing owned or built, new decks.
    void StartNewGame()
    {
        TurnManager.Clear();
        Properties.ResetOwnership();
        ChanceCards.ShuffleCards(random);
        CommChestCards.ShuffleCards(random);
        ChanceCards.PlayerHasOOJailCard = false;
        CommChestCards.PlayerHasOOJailCard = false;
    }

    const double SeedValue;
    Random random;
    claCards ChanceCards;
    claCards CommChestCards;
    claTurnManager TurnManager;
    claProperty Properties;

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
