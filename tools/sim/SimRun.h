// Plays the games of a sampled run, each on its own engine, on as many threads as asked.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "model/BoardData.h"

namespace zelvar::sim {

struct PlayerResult {
    int cash = 0;
    int totalValue = 0;
    std::int64_t keptBack = 0;  // what the limits of the player's cash kept back
};

// Money by the square where it changed hands, in dollars, and the jail's counts (see
// FlowStatistics).
struct SquareMoney {
    std::array<std::int64_t, 40> rent{};
    std::array<std::int64_t, 40> taxes{};
    std::array<std::int64_t, 40> cards{};
    std::int64_t goSalaries = 0;
    std::int64_t jailTurns = 0;
    std::int64_t failedJailThrows = 0;
    std::int64_t jailFines = 0;

    SquareMoney& operator+=(const SquareMoney& other);
};

struct GameResult {
    std::uint64_t seed = 0;
    std::int64_t turns = 0;  // counted, after the burn-in
    bool finished = true;    // false: stopped part way, its turns so far counted
    std::vector<PlayerResult> players;        // by player number, from 1
    // This game's own counts, for the spread between games.
    std::array<std::int64_t, 40> landings{};
    std::int64_t diceRolls = 0;
    SquareMoney money;
};

// A rule of the game's money or board that a game broke.
struct InvariantFailure {
    std::uint64_t seed = 0;
    std::int64_t turn = 0;
    std::string what;
};

struct SampledRun {
    std::int64_t turns = 0;        // counted: after each game's burn-in
    std::int64_t turnsPlayed = 0;  // every turn played, the burn-in's and the stopped games' too
    std::int64_t diceRolls = 0;
    std::array<std::int64_t, kSquareCount> landings{};
    std::int64_t keptBack = 0;      // by the cash limits, all games together
    SquareMoney money;              // all games together
    // The games whose turns the totals count, in the order of their seeds: those played to
    // their end and those stopped part way.
    std::vector<GameResult> games;
    // Stopped before every game was played to its end.
    bool partial = false;
    // The broken rule of the first game (by seed) that broke one; then the run is cut short.
    std::optional<InvariantFailure> failure;
};

// The name the simulator gives player `number`.
std::string PlayerName(int number);

// Called on the calling thread while the games are played, with the turns played so far
// (counted a chunk at a time), for a progress display.
using TurnWatcher = std::function<void(std::int64_t turnsDone)>;

// Plays options.games games of options.skip + options.turns turns, game k with seed + k,
// on options.jobs threads, and counts what follows each game's first options.skip turns.
// Each game has an engine of its own, and the totals are sums, so the result does not
// depend on the number of threads. `watch`, when set, is called about every `interval`
// until the games are done. Once `stop` (when given) is set, no game starts and those under
// way end where they are: the run then holds the games finished and the turns the stopped
// ones counted.
SampledRun PlayGames(const SimOptions& options, const TurnWatcher& watch = {},
                     std::chrono::milliseconds interval = std::chrono::milliseconds(100),
                     const std::atomic<bool>* stop = nullptr);

}  // namespace zelvar::sim
