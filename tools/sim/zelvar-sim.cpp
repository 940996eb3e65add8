// Plays computer-only games headlessly through the same engine as the window, checking
// as it goes that no money is created or lost, and prints one JSON object; or, with
// --exact, works out where the tokens land in the long run without playing.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "ExactShares.h"
#include "Progress.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "SimRun.h"

namespace {

using namespace zelvar::sim;

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "set from a signal handler");
std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignal{0};

extern "C" void RequestStop(int signal)
{
    stopSignal.store(signal);
    stopRequested.store(true);
}

// Ctrl+C (or a plain kill) ends the games under way; the run then reports those finished.
void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The whole text on stdout, or a message and false: a full disk must not pass for success.
bool WriteOut(const std::string& text)
{
    const bool wrote = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int error = errno;
    // Closing reports what a buffered write left unsaid.
    const bool closed = std::fclose(stdout) == 0;
    if (wrote && closed) {
        return true;
    }
    std::fprintf(stderr, "zelvar-sim: cannot write the report: %s\n",
                 std::strerror(wrote ? errno : error));
    return false;
}

std::string Output(const SimOptions& options, const Json& report)
{
    return options.csv ? CsvText(report) : ReportText(report);
}

int Run(const SimOptions& options)
{
    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    if (options.exact) {
        const ExactShares exact = SolveExactShares(options.jail, options.players);
        return WriteOut(Output(options, ExactReport(options, exact, seconds()))) ? 0 : 1;
    }

    CatchStopSignals();
    Progress progress(stderr, options.turns * options.games, !options.quiet && StderrIsTerminal());
    const SampledRun run = PlayGames(
        options, [&](std::int64_t done) { progress.Update(done); }, std::chrono::milliseconds(100),
        &stopRequested);
    progress.Finish();
    const double took = seconds();
    if (run.failure) {
        std::fprintf(stderr,
                     "zelvar-sim: invariant broken in the game with seed %" PRIu64 " at turn %" PRId64
                     ": %s\n",
                     run.failure->seed, run.failure->turn, run.failure->what.c_str());
        return 1;
    }
    const Json report = SampledReport(options, run, took);
    const bool stopped = stopRequested.load();
    if (stopped) {
        std::fprintf(stderr, "zelvar-sim: stopped after %zu of %" PRId64 " games; the report holds those%s\n",
                     run.games.size(), options.games, run.partial ? " and is marked partial" : "");
    } else if (const auto note = ShortRunNote(report)) {
        std::fprintf(stderr, "zelvar-sim: note: %s\n", note->c_str());
    }
    if (!WriteOut(Output(options, report))) {
        return 1;
    }
    return stopped ? 128 + stopSignal.load() : 0;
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
        if (!parsed.output.empty() && !WriteOut(parsed.output)) {
            return 1;
        }
        return parsed.exitCode;
    }
    try {
        return Run(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelvar-sim: %s\n", e.what());
        return 1;
    }
}
