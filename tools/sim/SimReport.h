// The simulator's JSON: one object, the same shape for a sampled and an exact run; and the
// same per-square table as CSV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ExactShares.h"
#include "SimOptions.h"
#include "SimRun.h"

namespace zelvar::sim {

// Keys in the order they are written.
using Json = nlohmann::ordered_json;

// The fields a run fills: see the README's table. `seconds` is the time the run took.
Json SampledReport(const SimOptions& options, const SampledRun& run, double seconds);
Json ExactReport(const SimOptions& options, const ExactShares& exact, double seconds);

// The text written to stdout: two-space indents and a final line end.
std::string ReportText(const Json& report);

// A table of the report as CSV, the squares' or with OutputFormat::GroupsCsv the groups': a
// heading line, then one line a record with the same fields, an empty cell for null, and
// after them the run's mode, players, jail answer, turns, burn-in, games and whether it is
// partial (run_mode ... run_partial), the same on every line.
std::string CsvText(const Json& report, OutputFormat table = OutputFormat::Csv);

// A cell of CSV: empty for null, quoted when it holds a separator, a quote or a line end;
// a list as its items with a space between.
std::string CsvCell(const Json& value);

// The group a square is counted in: its colour group, Railroads or Utilities, or for the
// other squares Corners, Chance, Community Chest or Taxes.
std::string SquareGroup(int square);

// The 97.5 % point of Student's t distribution with `degrees` degrees of freedom (1 or more):
// a 95 % interval of a mean is that many standard errors either side.
double StudentT975(std::int64_t degrees);

// The point of Student's t distribution below which `p` of it lies (p from 0.5 to 1), for
// `degrees` degrees of freedom (1 or more).
double StudentTQuantile(double p, std::int64_t degrees);

// How far the shares of games whose tokens all start on Go lean from the long run: by up to
// kStartLean times the players over the turns of a game, a share of the landings; after
// kSettledTurnsPerPlayer turns per player less than a hundredth of that is left. From the
// exact chain (LeanFromGo), for every jail answer.
inline constexpr double kStartLean = 0.11;
inline constexpr std::int64_t kSettledTurnsPerPlayer = 30;

// What a sampled run is too short for, as a code for the report's "warnings" and a sentence
// for stderr: too few games to judge the spread between them, intervals wide against the
// shares, or games short enough for their start on Go to show.
struct Warning {
    std::string code;  // one-game, few-games, never-landed, wide-intervals, starts-on-go
    std::string text;
};
std::vector<Warning> Warnings(const Json& report);

}  // namespace zelvar::sim
