// Sampled runs: the same output on any number of threads, whole seeds, and a money
// check that survives the limits of a player's cash.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "RunProgram.h"
#include "SimReport.h"
#include "SimRun.h"
#include "WinnerRun.h"
#include "model/Random.h"

namespace zelvar::testing {
namespace {

using sim::SampledRun;
using sim::SimOptions;

// The report without the two lines that give the time taken.
std::string WithoutTimes(const std::string& report)
{
    std::istringstream lines(report);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"seconds\"") == std::string::npos &&
            line.find("\"turns_per_second\"") == std::string::npos) {
            kept += line + "\n";
        }
    }
    return kept;
}

TEST(SimRun, AnyNumberOfJobsPrintsTheSameReport)
{
    const std::vector<std::string> arguments{"--players", "3",      "--turns", "40000",  "--games",
                                             "7",         "--seed", "11",      "--jail", "card"};
    auto run = [&](const char* jobs) {
        std::vector<std::string> withJobs = arguments;
        withJobs.insert(withJobs.end(), {"--jobs", jobs});
        return RunProgram(kSimProgram, withJobs);
    };
    const ProgramRun one = run("1");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const std::string expected = WithoutTimes(one.out);
    EXPECT_NE(expected.find("\"seed\": 17"), std::string::npos);  // the seventh game
    for (const char* jobs : {"2", "5"}) {
        const ProgramRun other = run(jobs);
        ASSERT_EQ(other.exitCode, 0) << other.err;
        EXPECT_EQ(WithoutTimes(other.out), expected) << "--jobs " << jobs;
        EXPECT_NE(other.out, WithoutTimes(other.out));  // the time lines were there to strip
    }
}

TEST(SimRun, SeedsBeyondTwoToTheFiftyThreeArePlayedApart)
{
    // Below 2^53 a whole seed is the window's seed value of the same number.
    Random whole = Random::FromWholeSeed(WholeSeed{45296});
    Random value = Random::FromSeedValue(45296.0);
    EXPECT_EQ(whole.Next(), value.Next());

    SimOptions options;
    options.players = 2;
    options.turns = 200;
    options.games = 3;
    options.seed = (std::uint64_t{1} << 53) + 1;  // these three seeds round to two seed values
    options.jobs = 1;
    const SampledRun run = sim::PlayGames(options);
    ASSERT_EQ(run.games.size(), 3u);
    for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = a + 1; b < 3; ++b) {
            const bool same = run.games[a].players[0].cash == run.games[b].players[0].cash &&
                              run.games[a].players[1].cash == run.games[b].players[1].cash;
            EXPECT_FALSE(same) << "games " << a << " and " << b;
        }
    }
    const sim::Json report = sim::SampledReport(options, run, 1.0);
    EXPECT_EQ(report["arguments"]["seed"].get<std::uint64_t>(), 9007199254740993ULL);
    EXPECT_EQ(report["games"][2]["seed"].get<std::uint64_t>(), 9007199254740995ULL);
}

TEST(SimRun, ALongGameKeepsItsMoneyCheckPastTheCashLimit)
{
    // Two players, seed 7: a player's cash reaches the 32-bit limit after about 81.4
    // million turns, and the limit keeps back what would go beyond it.
    SimOptions options;
    options.players = 2;
    options.turns = 81'500'000;
    options.seed = 7;
    const SampledRun run = sim::PlayGames(options);
    ASSERT_FALSE(run.failure.has_value()) << run.failure->what;
    EXPECT_GT(run.keptBack, 0);
    std::int64_t kept = 0;
    for (const sim::PlayerResult& player : run.games[0].players) {
        kept += player.keptBack;
    }
    EXPECT_EQ(kept, run.keptBack);
    const sim::Json report = sim::SampledReport(options, run, 1.0);
    EXPECT_EQ(report["money_kept_back"].get<std::int64_t>(), run.keptBack);
}

TEST(SimRun, ABurnInLeavesTheFirstTurnsOutOfTheCounts)
{
    // One game played to 1500 turns, of which the first 500 alone and the last 1000 alone.
    auto play = [](std::int64_t turns, std::int64_t skip) {
        SimOptions options;
        options.players = 3;
        options.turns = turns;
        options.skip = skip;
        options.seed = 12;
        options.jobs = 1;
        return sim::PlayGames(options);
    };
    const SampledRun whole = play(1500, 0);
    const SampledRun first = play(500, 0);
    const SampledRun rest = play(1000, 500);
    EXPECT_EQ(rest.turns, 1000);
    EXPECT_EQ(rest.turnsPlayed, 1500);
    EXPECT_EQ(rest.games[0].turns, 1000);
    EXPECT_EQ(rest.diceRolls, whole.diceRolls - first.diceRolls);
    for (std::size_t s = 0; s < 40; ++s) {
        EXPECT_EQ(rest.landings[s], whole.landings[s] - first.landings[s]) << s;
        EXPECT_EQ(rest.money.rent[s], whole.money.rent[s] - first.money.rent[s]) << s;
    }
    EXPECT_EQ(rest.money.jailTurns, whole.money.jailTurns - first.money.jailTurns);
    EXPECT_EQ(rest.money.goSalaries, whole.money.goSalaries - first.money.goSalaries);
    EXPECT_EQ(rest.games[0].players[2].cash, whole.games[0].players[2].cash);  // the game played to its end
}

TEST(SimRun, TheReportHasEveryFieldOfEarlierVersions)
{
    SimOptions options;
    options.players = 3;
    options.turns = 500;
    options.games = 2;
    options.seed = 4;
    const SampledRun run = sim::PlayGames(options);
    const sim::Json report = sim::SampledReport(options, run, 0.5);
    for (const char* key :
         {"arguments", "turns", "dice_rolls", "landings", "games", "seconds", "turns_per_second"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    for (const char* key : {"players", "turns", "games", "seed", "jail"}) {
        EXPECT_TRUE(report["arguments"].contains(key)) << key;
    }
    EXPECT_EQ(report["turns"].get<std::int64_t>(), 1000);
    std::int64_t landed = 0;
    for (const auto& l : report["landings"]) {
        landed += l.get<std::int64_t>();
    }
    EXPECT_NEAR(report["landings_per_turn"].get<double>(), landed / 1000.0, 1e-12);
    const sim::Json& player = report["games"][1]["players"][2];
    for (const char* key : {"number", "name", "cash", "total_value"}) {
        EXPECT_TRUE(player.contains(key)) << key;
    }
    EXPECT_EQ(player["name"], "CPU3");
    EXPECT_EQ(report["games"][1]["seed"], 5);
}

// Easy seats never build, so their games seldom end: each stops at the cap, its rounds
// counted as the dice come back round the table, and the report has no length for them.
TEST(SimRun, GamesToAWinnerStopAtTheCapOnRounds)
{
    SimOptions options;
    options.toAWinner = true;
    options.players = 3;
    options.games = 3;
    options.rounds = 40;
    const sim::WinnerRun run = sim::PlayToWinners(options);
    ASSERT_FALSE(run.failure.has_value());
    ASSERT_EQ(run.games.size(), 3U);
    for (const sim::WinnerGame& game : run.games) {
        EXPECT_FALSE(game.finished);
        EXPECT_EQ(game.rounds, 40);
        // Three turns a round at least, more after doubles.
        EXPECT_GE(game.turns, 3 * 39);
        EXPECT_LT(game.turns, 3 * 41 * 3);
    }
    const sim::Json report = sim::WinnerReport(options, run, 0.0);
    EXPECT_EQ(report["games_finished"], 0);
    EXPECT_EQ(report["finished_share"], 0.0);
    EXPECT_TRUE(report["finished_length"]["rounds_mean"].is_null());
    const std::string csv = sim::WinnerCsv(options, run);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "seed,finished,rounds,turns,winner,winner_name,winner_difficulty,seats");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
}

}  // namespace
}  // namespace zelvar::testing
