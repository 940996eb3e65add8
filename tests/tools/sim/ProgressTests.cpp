// The progress bar: on a terminal for a long run, never in the JSON, never elsewhere.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Progress.h"
#include "RunProgram.h"

namespace zelvar::testing {
namespace {

// A run of about two seconds on this machine: long enough for the bar.
// Ten games, enough for intervals worth reading, so that stderr holds no note about them.
const std::vector<std::string> kLongRun{"--players", "4", "--turns", "3000000", "--games", "10", "--jobs", "1"};

TEST(Progress, TheLineGivesTurnsRateAndTimeLeft)
{
    EXPECT_EQ(sim::Progress::Line(3'000'000, 12'000'000, 0.5),
              "[######..................]  25%  3.0M/12.0M turns  6.0M turns/s  0:02 left");
    EXPECT_EQ(sim::Progress::Line(0, 5000, 0.0),
              "[........................]   0%  0/5000 turns  0 turns/s  ? left");
    // Games to a winner are counted in games.
    EXPECT_EQ(sim::Progress::Line(2500, 10'000, 2.0, "games"),
              "[######..................]  25%  2500/10k games  1250 games/s  0:06 left");
}

// Runs the simulator with stderr on a terminal of its own; answers what the terminal
// showed, with stdout in `out`.
std::string RunOnTerminal(const std::vector<std::string>& arguments, std::string& out)
{
    const std::filesystem::path outFile = TestFolder() / "out";
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "no terminal to be had";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        const int stdoutFile = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(stdoutFile, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(master);
        std::vector<std::string> args{std::string(kSimProgram)};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(slave);
    std::string shown;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;  // the program has ended and closed the terminal
        }
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    out = ReadFile(outFile);
    return shown;
}

TEST(Progress, ALongRunShowsTheBarOnTheTerminalAndWipesIt)
{
    std::string out;
    const std::string shown = RunOnTerminal(kLongRun, out);
    EXPECT_NE(shown.find(" turns/s "), std::string::npos) << shown;
    EXPECT_NE(shown.find("/30.0M turns"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\x1b[K");     // wiped at the end
    const nlohmann::json report = nlohmann::json::parse(out);  // stdout is the JSON alone
    EXPECT_EQ(report["turns"], 30'000'000);
}

TEST(Progress, QuietOrNoTerminalShowsNothing)
{
    std::string out;
    std::vector<std::string> quiet = kLongRun;
    quiet.push_back("--quiet");
    EXPECT_EQ(RunOnTerminal(quiet, out), "");
    const ProgramRun piped = RunProgram(kSimProgram, kLongRun);
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.err, "");
}

}  // namespace
}  // namespace zelvar::testing
