// Games played to a winner: each game goes on until one player is left or the cap on
// rounds is reached. A tournament seats computer players of the difficulties asked,
// rotated one seat a game; a run --from a saved game plays it on from where it stands.
// The report gives each difficulty's (or each saved player's) share of the wins, how long
// the games took, and how many were left unfinished.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "SimReport.h"
#include "SimRun.h"
#include "engine/GameState.h"

namespace zelvar::sim {

struct WinnerGame {
    std::uint64_t seed = 0;
    bool finished = false;    // one player left within the cap
    std::int64_t rounds = 0;  // rounds begun: the dice came back round the table
    std::int64_t turns = 0;
    int winner = 0;           // player number; 0 when unfinished
};

struct WinnerRun {
    std::vector<WinnerGame> games;  // by seed; only those played to their end or the cap
    bool partial = false;           // stopped before every game was played
    std::optional<InvariantFailure> failure;
};

// The saved game a --from run starts every game from.
struct SavedStart {
    GameState state;                   // under the winner rules, every seat a computer's
    Rules savedRules = Rules::Endless;  // the rules it was saved under
    struct Seat {
        int number = 0;
        std::string name;
        int difficulty = kEasy;  // the one it plays at
        bool human = false;      // a human seat in the saved game, played at --humans-as
        bool out = false;        // already bankrupt when saved
    };
    std::vector<Seat> seats;  // by player number
};

// The saved game of options.from, made ready to play on; or why it cannot be (the reader's
// refusal, or a game already won).
struct OpenedStart {
    std::optional<SavedStart> start;
    std::string fault;
};
OpenedStart OpenSavedStart(const SimOptions& options);

// The difficulty of player `number` (from 1) in game `game` of a tournament: the list of
// seats shifted by `game` places, so that each difficulty takes each seat in turn.
int SeatDifficulty(const SimOptions& options, std::int64_t game, int number);

// Called on the calling thread now and then with the games played so far.
using GameWatcher = std::function<void(std::int64_t gamesDone)>;

// Plays options.games games to a winner on options.jobs threads, game k with seed + k,
// checking the money after every turn: a tournament of options.seats, or with `start` the
// saved game played on, each game with the dice of its own seed. Each game has an engine
// of its own, so the games do not depend on the number of threads. Once `stop` is set no
// game starts and those under way are left out.
WinnerRun PlayToWinners(const SimOptions& options, const SavedStart* start = nullptr,
                        const GameWatcher& watch = {},
                        std::chrono::milliseconds interval = std::chrono::milliseconds(100),
                        const std::atomic<bool>* stop = nullptr);

// The tournament's report: the share finished within the cap, the length of the finished
// games, and for each difficulty its share of the wins with intervals.
Json WinnerReport(const SimOptions& options, const WinnerRun& run, double seconds);
// The report of a run from a saved game: each player's chance of winning from there.
Json SavedStartReport(const SimOptions& options, const SavedStart& start, const WinnerRun& run, double seconds);
// The table of a report of either kind as CSV: a line for each record of its
// "difficulties" or "players", their lengths as won_length_turns_mean and so on, then the
// run's figures, the same on every line: run_mode, run_seed, run_games, run_rounds,
// run_games_finished, run_unfinished_share and run_partial.
std::string SummaryCsv(const Json& report);
// One line a game: seed, finished, rounds, turns, winner (number), the winner's name and
// difficulty, and the seats' difficulties in the order of the players' numbers.
std::string WinnerCsv(const SimOptions& options, const WinnerRun& run, const SavedStart* start = nullptr);

}  // namespace zelvar::sim
