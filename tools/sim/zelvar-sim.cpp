// Plays computer-only games headlessly through the same engine as the window, checking
// as it goes that no money is created or lost, and prints one JSON object; or, with
// --exact, works out where the tokens land in the long run without playing.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <exception>

#include "ExactShares.h"
#include "Progress.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "SimRun.h"

namespace {

using namespace zelvar::sim;

int Run(const SimOptions& options)
{
    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    if (options.exact) {
        const ExactShares exact = SolveExactShares(options.jail, options.players);
        std::fputs(ReportText(ExactReport(options, exact, seconds())).c_str(), stdout);
        return 0;
    }

    Progress progress(stderr, options.turns * options.games, !options.quiet && StderrIsTerminal());
    const SampledRun run = PlayGames(options, [&](std::int64_t done) { progress.Update(done); });
    progress.Finish();
    const double took = seconds();
    if (run.failure) {
        std::fprintf(stderr,
                     "zelvar-sim: invariant broken in the game with seed %" PRIu64 " at turn %" PRId64
                     ": %s\n",
                     run.failure->seed, run.failure->turn, run.failure->what.c_str());
        return 1;
    }
    std::fputs(ReportText(SampledReport(options, run, took)).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const ParsedArguments parsed = ParseSimArguments(argc, argv);
    if (!parsed.options) {
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "zelvar-sim: %s\nRun zelvar-sim --help to see the options.\n",
                         parsed.error.c_str());
        }
        std::fputs(parsed.output.c_str(), stdout);
        return parsed.exitCode;
    }
    try {
        return Run(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelvar-sim: %s\n", e.what());
        return 1;
    }
}
