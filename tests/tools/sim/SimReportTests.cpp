// What the report says of each square: its name and group, its share with an interval from
// the spread between games, the money that changed hands there; the same table as CSV; and
// the report of a run stopped by Ctrl+C.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "ExactShares.h"
#include "RunProgram.h"
#include "SimReport.h"
#include "SimRun.h"

namespace zelvar::testing {
namespace {

using sim::Json;

sim::SimOptions Options(std::int64_t turns, std::int64_t games, std::uint64_t seed, JailPolicy jail)
{
    sim::SimOptions options;
    options.players = 4;
    options.turns = turns;
    options.games = games;
    options.seed = seed;
    options.jail = jail;
    options.jobs = 1;
    return options;
}

Json Report(const sim::SimOptions& options)
{
    const sim::SampledRun run = sim::PlayGames(options);
    EXPECT_FALSE(run.failure.has_value());
    return sim::SampledReport(options, run, 1.0);
}

TEST(SimReport, SquaresAreNamedAndCarryTheirMoney)
{
    const Json roll = Report(Options(20'000, 3, 5, JailPolicy::Roll));
    const Json& squares = roll["squares"];
    ASSERT_EQ(squares.size(), 40u);
    const struct {
        int number;
        const char* name;
        const char* group;
    } named[] = {{0, "Go", "Corners"},           {4, "Income Tax", "Taxes"},
                 {5, "Reading RR", "Railroads"}, {7, "Chance", "Chance"},
                 {12, "Electric Company", "Utilities"}, {33, "Community Chest", "Community Chest"},
                 {39, "Boardwalk", "Blue"}};
    for (const auto& n : named) {
        const Json& square = squares[static_cast<std::size_t>(n.number)];
        EXPECT_EQ(square["number"], n.number);
        EXPECT_EQ(square["name"], n.name);
        EXPECT_EQ(square["group"], n.group);
    }
    // The old bare lists stay, and agree with the records.
    for (std::size_t s = 0; s < 40; ++s) {
        EXPECT_EQ(squares[s]["landings"], roll["landings"][s]);
        EXPECT_EQ(squares[s]["share"], roll["shares"][s]);
    }
    // Money where it can change hands, and nowhere else.
    std::int64_t rent = 0;
    for (const Json& square : squares) {
        const SquareInfo& info = kBoard[square["number"].get<std::size_t>()];
        const bool ownable = info.price > 0;
        if (!ownable) {
            EXPECT_EQ(square["rent"], 0) << info.name;
        }
        rent += square["rent"].get<std::int64_t>();
        const bool tax = info.kind == SquareKind::IncomeTax || info.kind == SquareKind::LuxuryTax;
        EXPECT_EQ(square["taxes"].get<std::int64_t>() > 0, tax) << info.name;
        const bool card = info.kind == SquareKind::Chance || info.kind == SquareKind::CommunityChest;
        EXPECT_EQ(square["card_payments"].get<std::int64_t>() != 0, card) << info.name;
    }
    EXPECT_GT(rent, 0);
    EXPECT_EQ(squares[39]["rent"].get<std::int64_t>() + squares[37]["rent"].get<std::int64_t>(),
              roll["groups"][static_cast<std::size_t>(std::find_if(roll["groups"].begin(), roll["groups"].end(),
                                                                   [](const Json& g) { return g["group"] == "Blue"; }) -
                                                      roll["groups"].begin())]["rent"]);
    // Every landing earns Go its salary at most once and every lap once.
    EXPECT_GE(squares[0]["go_salaries"].get<std::int64_t>(), 200 * squares[0]["landings"].get<std::int64_t>());
    // Rolling spends turns in jail and pays no fine until the third; paying spends none.
    EXPECT_GT(squares[10]["jail_turns"].get<std::int64_t>(), 0);
    const Json pay = Report(Options(20'000, 3, 5, JailPolicy::Pay));
    EXPECT_EQ(pay["squares"][10]["jail_turns"], 0);
    EXPECT_GT(pay["squares"][10]["jail_fines"].get<std::int64_t>(), 0);
    // Each game's own shares, whose spread gives the intervals.
    ASSERT_EQ(roll["games"].size(), 3u);
    EXPECT_EQ(roll["games"][2]["shares"].size(), 40u);
    EXPECT_EQ(roll["partial"], false);
}

double MeanHalfWidth(const Json& report)
{
    double sum = 0;
    for (const Json& square : report["squares"]) {
        sum += (square["share_high"].get<double>() - square["share_low"].get<double>()) / 2;
    }
    return sum / 40;
}

TEST(SimReport, IntervalsNarrowWithMoreGames)
{
    const Json few = Report(Options(20'000, 4, 100, JailPolicy::Roll));
    const Json many = Report(Options(20'000, 32, 100, JailPolicy::Roll));
    // Eight times the games: the standard error shrinks by sqrt(8) and t(3) is 1.6 times t(31).
    EXPECT_LT(MeanHalfWidth(many), 0.6 * MeanHalfWidth(few));
    for (const Json& square : few["squares"]) {
        EXPECT_LE(square["share_low"].get<double>(), square["share"].get<double>());
        EXPECT_GE(square["share_high"].get<double>(), square["share"].get<double>());
    }
    EXPECT_TRUE(Report(Options(20'000, 1, 100, JailPolicy::Roll))["squares"][0]["share_low"].is_null());
}

TEST(SimReport, StudentsTMatchesItsTable)
{
    EXPECT_NEAR(sim::StudentT975(1), 12.706, 1e-3);
    EXPECT_NEAR(sim::StudentT975(9), 2.262, 1e-3);
    EXPECT_NEAR(sim::StudentT975(40), 2.0211, 1e-4);
    EXPECT_NEAR(sim::StudentT975(120), 1.9799, 1e-4);
    EXPECT_NEAR(sim::StudentT975(1'000'000), 1.95997, 1e-4);
}

// Over many runs of ten short games each, a 95 % interval holds the exact share about 95
// times in a hundred. The sampled runs start on Go, which the exact long run forgets; ten
// thousand turns a game make that start small beside the spread.
class IntervalCoverage : public ::testing::TestWithParam<JailPolicy> {};

TEST_P(IntervalCoverage, HoldsTheExactShareAtAboutItsStatedRate)
{
    const sim::ExactShares exact = sim::SolveExactShares(GetParam(), 4);
    constexpr int kRuns = 60;
    int held = 0;
    int tried = 0;
    for (int r = 0; r < kRuns; ++r) {
        const Json report = Report(Options(10'000, 10, 7000 + 10 * static_cast<std::uint64_t>(r), GetParam()));
        for (std::size_t s = 0; s < 40; ++s) {
            const Json& square = report["squares"][s];
            ++tried;
            held += static_cast<int>(square["share_low"].get<double>() <= exact.shares[s] &&
                                     exact.shares[s] <= square["share_high"].get<double>());
        }
    }
    const double rate = static_cast<double>(held) / tried;
    RecordProperty("coverage", std::to_string(rate));
    EXPECT_GT(rate, 0.92);
    EXPECT_LT(rate, 0.98);
}

INSTANTIATE_TEST_SUITE_P(JailAnswers, IntervalCoverage, ::testing::Values(JailPolicy::Roll, JailPolicy::Pay),
                         [](const ::testing::TestParamInfo<JailPolicy>& info) {
                             return sim::JailPolicyName(info.param);
                         });

// Cells of one line of CSV, quotes undone.
std::vector<std::string> CsvCells(const std::string& line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted && c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
            cells.back() += '"';
            ++k;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

TEST(SimReport, CsvHoldsTheSquaresOfTheJson)
{
    const std::vector<std::string> arguments{"--turns", "5000", "--games", "3", "--seed", "9", "--quiet"};
    const ProgramRun json = RunProgram(kSimProgram, arguments);
    std::vector<std::string> csvArguments = arguments;
    csvArguments.insert(csvArguments.end(), {"--format", "csv"});
    const ProgramRun csv = RunProgram(kSimProgram, csvArguments);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const Json squares = Json::parse(json.out)["squares"];

    std::istringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> keys = CsvCells(line);
    ASSERT_EQ(keys.size(), squares[0].size());
    std::size_t row = 0;
    for (; std::getline(lines, line); ++row) {
        ASSERT_LT(row, squares.size());
        const std::vector<std::string> cells = CsvCells(line);
        ASSERT_EQ(cells.size(), keys.size()) << line;
        for (std::size_t c = 0; c < keys.size(); ++c) {
            const Json& value = squares[row][keys[c]];
            if (value.is_string()) {
                EXPECT_EQ(cells[c], value.get<std::string>());
            } else {
                EXPECT_EQ(Json::parse(cells[c]), value) << keys[c] << " of square " << row;
            }
        }
    }
    EXPECT_EQ(row, 40u);
}

TEST(SimReport, ExactReportHasNamedSquaresAndTheReturnOnBuilding)
{
    const ProgramRun run = RunProgram(kSimProgram, {"--exact"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["squares"][39]["name"], "Boardwalk");
    EXPECT_TRUE(report["squares"][39]["share_low"].is_null());
    const Json& returns = report["exact"]["return_on_building"];
    ASSERT_EQ(returns.size(), 8u);
    EXPECT_EQ(returns[0]["group"], "Purple");
    EXPECT_EQ(returns[7]["house_price"], 200);
    for (const Json& group : returns) {
        ASSERT_EQ(group["levels"].size(), 5u);
        for (const Json& level : group["levels"]) {
            EXPECT_GT(level["per_dollar"].get<double>(), 0);
            EXPECT_NEAR(level["per_dollar"].get<double>() * level["opponent_turns_to_pay_back"].get<double>(), 1,
                        1e-12);
        }
    }
}

TEST(SimReport, AShortRunSaysSoOnStderr)
{
    const ProgramRun one = RunProgram(kSimProgram, {"--turns", "2000"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_NE(one.err.find("one game gives no confidence intervals"), std::string::npos) << one.err;
    const ProgramRun few = RunProgram(kSimProgram, {"--turns", "2000", "--games", "3"});
    EXPECT_NE(few.err.find("only 3 games"), std::string::npos) << few.err;
    const ProgramRun shortGames = RunProgram(kSimProgram, {"--turns", "300", "--games", "10"});
    EXPECT_NE(shortGames.err.find("play more turns"), std::string::npos) << shortGames.err;
    const ProgramRun enough = RunProgram(kSimProgram, {"--turns", "200000", "--games", "10"});
    EXPECT_EQ(enough.err, "");
}

TEST(SimReport, CtrlCWritesThePartialReportAndExits130)
{
    const std::filesystem::path folder = TestFolder();
    const std::filesystem::path out = folder / "report.json";
    const pid_t child = fork();
    if (child == 0) {
        const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(file, STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        const std::string program(kSimProgram);
        execl(program.c_str(), program.c_str(), "--turns", "1000000000", "--games", "3", "--jobs", "1", "--quiet",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the program catches SIGINT (its mask of caught signals says so), it is playing.
    auto catches = [child] {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigCgt:", 0) == 0) {
                return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1) & 1) != 0;
            }
        }
        return false;
    };
    for (int wait = 0; wait < 1000 && !catches(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const Json report = Json::parse(ReadFile(out));  // whole: it parses
    EXPECT_EQ(report["partial"], true);
    EXPECT_EQ(report["games_finished"], 0);
    EXPECT_EQ(report["turns"], 0);
    EXPECT_EQ(report["arguments"]["games"], 3);
}

TEST(SimReport, AFullDiskIsAFailure)
{
    for (const char* mode : {"--exact", "--turns=100"}) {
        const int status = std::system(
            (Quoted(std::string(kSimProgram)) + " " + mode + " --quiet > /dev/full 2>/dev/null").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << mode;
    }
}

}  // namespace
}  // namespace zelvar::testing
