// The simulator's JSON: one object, the same shape for a sampled and an exact run; and the
// same per-square table as CSV.
#pragma once

#include <optional>
#include <string>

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

// The report's "squares" as CSV: a heading line, then one line a square with the same
// fields, an empty cell for null.
std::string CsvText(const Json& report);

// The group a square is counted in: its colour group, Railroads or Utilities, or for the
// other squares Corners, Chance, Community Chest or Taxes.
std::string SquareGroup(int square);

// The 97.5 % point of Student's t distribution with `degrees` degrees of freedom (1 or more):
// a 95 % interval of a mean is that many standard errors either side.
double StudentT975(std::int64_t degrees);

// A note for stderr when a sampled run is too short for its figures to mean much: too few
// games to judge the spread between them, or intervals wide against the shares.
std::optional<std::string> ShortRunNote(const Json& report);

}  // namespace zelvar::sim
