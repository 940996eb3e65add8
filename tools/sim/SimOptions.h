// The simulator's command line: what a run is asked to do, or why it is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ComputerPlayer.h"

namespace zelvar::sim {

inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 11;
inline constexpr std::int64_t kMaxTurns = 1'000'000'000'000;
inline constexpr std::int64_t kMaxGames = 1'000'000;
inline constexpr int kMaxJobs = 1024;

// What the run writes: the whole report, or its table of squares or of groups as CSV; under
// the winner rules a line a game, or a line for each difficulty or saved player.
enum class OutputFormat { Json, Csv, GroupsCsv, SummaryCsv };

// A computer seat's difficulty, as the setup wizard stores it (kDifficultyNames).
inline constexpr int kEasy = 0;
inline constexpr int kMedium = 1;
inline constexpr int kHard = 2;

struct SimOptions {
    int players = 4;
    // Under the winner rules, the difficulty of each seat in the first game, `players` of
    // them; game g shifts the list by g places. --players as a count makes every seat Easy.
    std::vector<int> seats;
    bool seatsListed = false;  // --players named the difficulties
    std::int64_t turns = 1000;  // per game; a turn is one player's turn
    std::int64_t skip = 0;      // turns played first in each game and left out of the counts
    std::int64_t games = 1;
    std::uint64_t seed = 1;  // game k plays with seed + k
    JailPolicy jail = JailPolicy::Roll;
    int jobs = 1;  // threads that play games at the same time
    bool quiet = false;
    bool exact = false;  // solve the landing shares instead of playing
    bool toAWinner = false;     // --rules winner: each game until one player is left
    std::int64_t rounds = 1000;  // the cap on a game's rounds under the winner rules
    // --from: the saved game to play on from, again and again; its human seats play at
    // `humansAs`. Played under the winner rules.
    std::string from;
    int humansAs = kMedium;
    OutputFormat format = OutputFormat::Json;
    std::string output;  // the file to write; empty for stdout
};

std::string JailPolicyName(JailPolicy policy);
// "Easy", "Medium" or "Hard".
std::string DifficultyName(int difficulty);

// The threads a run uses when --jobs is not given: one per core.
int DefaultJobs();

struct ParsedArguments {
    std::optional<SimOptions> options;  // set when the run goes ahead
    int exitCode = 0;                   // otherwise: 0 after --help or --version, 2 for bad arguments
    std::string output;                 // help or version text for stdout
    std::string outputName;             // what that text is, for a message when it cannot be written
    std::string error;                  // the reason for stderr, without the program's name
};

ParsedArguments ParseSimArguments(int argc, const char* const* argv);

}  // namespace zelvar::sim
