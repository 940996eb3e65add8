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
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "Echo.h"
#include "ExactShares.h"
#include "Progress.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "SimRun.h"
#include "WinnerRun.h"
#include "engine/OutputFile.h"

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

// Writes `text` whole, or says why it could not and answers false: a full disk must not
// pass for success. To stdout, a regular file is cut back to what it held before, so that a
// failed report is never left in it half written; a file named with --output is written
// through a temporary one. `what` names the text for the message.
bool WriteOut(const SimOptions* options, const std::string& text, const char* what)
{
    if (options != nullptr && !options->output.empty()) {
        const auto fault = zelvar::WriteOutputFile(options->output, text);
        if (fault) {
            std::fprintf(stderr, "zelvar-sim: cannot write %s to %s: %s\n", what, Echoed(options->output).c_str(),
                         fault->reason.c_str());
        }
        return !fault;
    }
    struct stat st {};
    const bool regular = ::fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode);
    const off_t before = regular ? st.st_size : 0;
    // Closing stdout closes its descriptor; a copy cuts the file back after a failure.
    const int copy = regular ? ::dup(STDOUT_FILENO) : -1;
    const bool wrote = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int error = errno;
    // Closing reports what a buffered write left unsaid.
    const bool closed = std::fclose(stdout) == 0;
    if (wrote && closed) {
        if (copy >= 0) {
            ::close(copy);
        }
        return true;
    }
    if (copy >= 0) {
        static_cast<void>(::ftruncate(copy, before));
        ::close(copy);
    }
    std::fprintf(stderr, "zelvar-sim: cannot write %s: %s\n", what, std::strerror(wrote ? errno : error));
    return false;
}

std::string Output(const SimOptions& options, const Json& report)
{
    return options.format == OutputFormat::Json ? ReportText(report) : CsvText(report, options.format);
}

int Run(const SimOptions& options)
{
    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    if (options.exact) {
        const ExactShares exact = SolveExactShares(options.jail, options.players);
        return WriteOut(&options, Output(options, ExactReport(options, exact, seconds())), "the report") ? 0 : 1;
    }

    CatchStopSignals();
    if (options.toAWinner) {
        std::optional<SavedStart> start;
        if (!options.from.empty()) {
            OpenedStart opened = OpenSavedStart(options);
            if (!opened.start) {
                std::fprintf(stderr, "zelvar-sim: cannot play on from %s: %s\n", Echoed(options.from).c_str(),
                             opened.fault.c_str());
                return 2;
            }
            start = std::move(opened.start);
            if (start->savedRules == zelvar::Rules::Endless) {
                std::fprintf(stderr,
                             "zelvar-sim: note: %s was saved under the endless rules; it is played on under "
                             "the rules that end with one player left\n",
                             Echoed(options.from).c_str());
            }
        }
        Progress progress(stderr, options.games, !options.quiet && StderrIsTerminal(), "games");
        const WinnerRun run = PlayToWinners(
            options, start ? &*start : nullptr, [&](std::int64_t done) { progress.Update(done); },
            std::chrono::milliseconds(100), &stopRequested);
        progress.Finish();
        if (run.failure) {
            std::fprintf(stderr,
                         "zelvar-sim: invariant broken in the game with seed %" PRIu64 " at turn %" PRId64 ": %s\n",
                         run.failure->seed, run.failure->turn, run.failure->what.c_str());
            return 1;
        }
        const Json report =
            start ? SavedStartReport(options, *start, run, seconds()) : WinnerReport(options, run, seconds());
        const std::string text = options.format == OutputFormat::Json         ? ReportText(report)
                                 : options.format == OutputFormat::SummaryCsv ? SummaryCsv(report)
                                                                              : WinnerCsv(options, run, start ? &*start : nullptr);
        if (stopRequested.load()) {
            std::fprintf(stderr, "zelvar-sim: stopped after %zu of %" PRId64 " games; the report holds those%s\n",
                         run.games.size(), options.games, run.partial ? " and is marked partial" : "");
        }
        if (!WriteOut(&options, text, "the report")) {
            return 1;
        }
        return stopRequested.load() ? 128 + stopSignal.load() : 0;
    }
    Progress progress(stderr, (options.skip + options.turns) * options.games, !options.quiet && StderrIsTerminal());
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
        std::fprintf(stderr,
                     "zelvar-sim: stopped after %" PRId64 " turns, %s of %" PRId64
                     " games played to their end; the report holds those turns%s\n",
                     run.turns, report.at("games_finished").dump().c_str(), options.games,
                     run.partial ? " and is marked partial" : "");
    } else {
        for (const Warning& warning : Warnings(report)) {
            std::fprintf(stderr, "zelvar-sim: note: %s\n", warning.text.c_str());
        }
    }
    if (!WriteOut(&options, Output(options, report), "the report")) {
        return 1;
    }
    return stopped ? 128 + stopSignal.load() : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file size limit must fail a write with a message, not end the program unannounced.
    std::signal(SIGXFSZ, SIG_IGN);
    const ParsedArguments parsed = ParseSimArguments(argc, argv);
    if (!parsed.options) {
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "zelvar-sim: %s\nRun zelvar-sim --help to see the options.\n",
                         parsed.error.c_str());
        }
        if (!parsed.output.empty() && !WriteOut(nullptr, parsed.output, parsed.outputName.c_str())) {
            return 1;
        }
        return parsed.exitCode;
    }
    // A file that cannot be written is found before the run, not after it.
    if (!parsed.options->output.empty()) {
        if (const auto fault = zelvar::CheckOutputFile(parsed.options->output)) {
            std::fprintf(stderr, "zelvar-sim: cannot write to %s: %s\n", Echoed(parsed.options->output).c_str(),
                         fault->reason.c_str());
            return 2;
        }
    }
    try {
        return Run(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelvar-sim: %s\n", e.what());
        return 1;
    }
}
