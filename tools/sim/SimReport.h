// The simulator's JSON: one object, the same shape for a sampled and an exact run.
#pragma once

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

}  // namespace zelvar::sim
