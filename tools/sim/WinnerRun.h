// Games played to a winner: each game goes on until one player is left or the cap on
// rounds is reached, and the report says how many finished and how long they took.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "SimReport.h"
#include "SimRun.h"

namespace zelvar::sim {

struct WinnerGame {
    std::uint64_t seed = 0;
    bool finished = false;    // one player left within the cap
    std::int64_t rounds = 0;  // rounds begun: the dice came back round the table
    std::int64_t turns = 0;
    int winner = 0;           // 0 when unfinished
};

struct WinnerRun {
    std::vector<WinnerGame> games;  // by seed
    std::optional<InvariantFailure> failure;
};

// Plays options.games games of options.players Easy seats under the winner rules, game k
// with seed + k, each until one player is left or options.rounds rounds, checking the
// money after every turn. Stops early (with the games played) once `stop` is set.
WinnerRun PlayToWinners(const SimOptions& options, const std::atomic<bool>* stop = nullptr);

// The report: the share finished within the cap, and the mean length (in rounds and
// turns) of the finished games, with its standard deviation.
Json WinnerReport(const SimOptions& options, const WinnerRun& run, double seconds);
// One line a game.
std::string WinnerCsv(const WinnerRun& run);

}  // namespace zelvar::sim
