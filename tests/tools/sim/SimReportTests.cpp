// What the report says of each square: its name and group, its share with an interval from
// the spread between games, the money that changed hands there; the same table as CSV; and
// the report of a run stopped by Ctrl+C.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <map>
#include <regex>
#include <thread>

#include "ExactShares.h"
#include "RunProgram.h"
#include "SimReport.h"
#include "SimRun.h"

namespace zelvar::testing {
namespace {

using sim::Json;

sim::SimOptions Options(std::int64_t turns, std::int64_t games, std::uint64_t seed, JailPolicy jail,
                        std::int64_t skip = 0)
{
    sim::SimOptions options;
    options.players = 4;
    options.turns = turns;
    options.skip = skip;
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

// Over many runs, a 95 % interval holds the exact share about 95 times in a hundred, and so
// do the intervals of the landings a turn and of the turns in jail. Every token starts on
// Go, which the exact long run forgets: ten thousand turns a game make that start small
// beside the spread of ten games, and a burn-in leaves it out of 300 games of a thousand.
struct Coverage {
    JailPolicy policy;
    std::int64_t games;
    std::int64_t turns;
    std::int64_t skip;
};

void PrintTo(const Coverage& c, std::ostream* out)
{
    *out << sim::JailPolicyName(c.policy) << " " << c.games << " games of " << c.turns << " skip " << c.skip;
}

struct Held {
    double shares = 0;
    double rates = 0;  // landings a turn, and under roll the turns in jail too
};

Held CoverageOf(const Coverage& c, const sim::ExactShares& exact)
{
    const int kRuns = c.games > 10 ? 30 : 60;
    int held = 0;
    int tried = 0;
    int ratesHeld = 0;
    int ratesTried = 0;
    auto within = [](const Json& low, const Json& high, double value) {
        return low.get<double>() <= value && value <= high.get<double>();
    };
    for (int r = 0; r < kRuns; ++r) {
        const Json report = Report(Options(c.turns, c.games, 7000 + 100 * static_cast<std::uint64_t>(r), c.policy, c.skip));
        for (std::size_t s = 0; s < 40; ++s) {
            const Json& square = report["squares"][s];
            ++tried;
            held += within(square["share_low"], square["share_high"], exact.shares[s]) ? 1 : 0;
        }
        ++ratesTried;
        ratesHeld += within(report["landings_per_turn_low"], report["landings_per_turn_high"], exact.landingsPerTurn);
        if (c.policy == JailPolicy::Roll) {
            const Json& jail = report["squares"][10];
            const double expected = exact.jailTurnsPerTurn * report["turns"].get<double>();
            ++ratesTried;
            ratesHeld += within(jail["jail_turns_low"], jail["jail_turns_high"], expected) ? 1 : 0;
        }
    }
    return {static_cast<double>(held) / tried, static_cast<double>(ratesHeld) / ratesTried};
}

class IntervalCoverage : public ::testing::TestWithParam<Coverage> {};

TEST_P(IntervalCoverage, HoldsTheExactFiguresAtAboutTheStatedRate)
{
    const Coverage c = GetParam();
    const sim::ExactShares exact = sim::SolveExactShares(c.policy, 4);
    const Held held = CoverageOf(c, exact);
    RecordProperty("coverage", std::to_string(held.shares));
    EXPECT_GT(held.shares, 0.92);
    EXPECT_LT(held.shares, 0.98);
    // Fewer trials: one or two a run.
    EXPECT_GT(held.rates, 0.85);
    if (c.skip > 0) {
        // The same games counted from their start on Go miss far more often: the lean stays
        // while the intervals of many games narrow.
        const Held fromGo = CoverageOf({c.policy, c.games, c.turns, 0}, exact);
        RecordProperty("coverage_from_go", std::to_string(fromGo.shares));
        EXPECT_LT(fromGo.shares, held.shares - 0.03);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, IntervalCoverage,
                         ::testing::Values(Coverage{JailPolicy::Roll, 10, 10'000, 0},
                                           Coverage{JailPolicy::Pay, 10, 10'000, 0},
                                           Coverage{JailPolicy::Roll, 300, 1000, sim::kSettledTurnsPerPlayer * 4}),
                         [](const ::testing::TestParamInfo<Coverage>& info) {
                             return sim::JailPolicyName(info.param.policy) + std::to_string(info.param.games) + "x" + std::to_string(info.param.turns) +
                                    (info.param.skip > 0 ? "Skipped" : "");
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

// The CSV's lines: each a map from its heading's names to its cells.
std::vector<std::map<std::string, std::string>> CsvRecords(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> keys = CsvCells(line);
    std::vector<std::map<std::string, std::string>> records;
    while (std::getline(lines, line)) {
        const std::vector<std::string> cells = CsvCells(line);
        EXPECT_EQ(cells.size(), keys.size()) << line;
        std::map<std::string, std::string>& record = records.emplace_back();
        for (std::size_t c = 0; c < keys.size() && c < cells.size(); ++c) {
            record[keys[c]] = cells[c];
        }
    }
    return records;
}

// Every cell of a table of the JSON, and after them the run the totals come from.
void ExpectCsvHolds(const std::string& csv, const Json& report, const char* table)
{
    const Json& records = report[table];
    const std::vector<std::map<std::string, std::string>> lines = CsvRecords(csv);
    ASSERT_EQ(lines.size(), records.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::map<std::string, std::string>& cells = lines[row];
        EXPECT_EQ(cells.size(), records[row].size() + 7);
        for (const auto& [key, value] : records[row].items()) {
            SCOPED_TRACE(key + " of " + table + " " + std::to_string(row));
            ASSERT_EQ(cells.count(key), 1u);
            if (value.is_string()) {
                EXPECT_EQ(cells.at(key), value.get<std::string>());
            } else if (value.is_array()) {
                EXPECT_EQ(Json::parse("[" + std::regex_replace(cells.at(key), std::regex(" "), ",") + "]"), value);
            } else if (value.is_null()) {
                EXPECT_EQ(cells.at(key), "");
            } else {
                EXPECT_EQ(Json::parse(cells.at(key)), value);
            }
        }
        EXPECT_EQ(cells.at("run_mode"), report["mode"]);
        EXPECT_EQ(cells.at("run_players"), report["arguments"]["players"].dump());
        EXPECT_EQ(cells.at("run_jail"), report["arguments"]["jail"]);
        EXPECT_EQ(cells.at("run_turns"), report["turns"].is_null() ? "" : report["turns"].dump());
        EXPECT_EQ(cells.at("run_skip"), report["arguments"]["skip"].is_null() ? "" : report["arguments"]["skip"].dump());
        EXPECT_EQ(cells.at("run_games"), report["mode"] == "sampled" ? std::to_string(report["games"].size()) : "");
        EXPECT_EQ(cells.at("run_partial"), report["partial"].dump());
    }
}

TEST(SimReport, CsvHoldsTheSquaresAndTheGroupsOfTheJsonWithTheRun)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--turns", "5000", "--games", "3", "--seed", "9", "--skip", "40", "--quiet"},
          std::vector<std::string>{"--exact", "--jail", "pay"}}) {
        const ProgramRun json = RunProgram(kSimProgram, arguments);
        ASSERT_EQ(json.exitCode, 0) << json.err;
        const Json report = Json::parse(json.out);
        for (const auto& [format, table] : {std::pair{"csv", "squares"}, std::pair{"groups-csv", "groups"}}) {
            SCOPED_TRACE(format);
            std::vector<std::string> csvArguments = arguments;
            csvArguments.insert(csvArguments.end(), {"--format", format});
            const ProgramRun csv = RunProgram(kSimProgram, csvArguments);
            ASSERT_EQ(csv.exitCode, 0) << csv.err;
            ExpectCsvHolds(csv.out, report, table);
        }
    }
}

TEST(SimReport, ExactReportHasNamedSquaresAndTheReturnOnBuilding)
{
    const ProgramRun run = RunProgram(kSimProgram, {"--exact"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["mode"], "exact");
    // Under card the other players' cards are modelled, so the shares are only close.
    EXPECT_EQ(Json::parse(RunProgram(kSimProgram, {"--exact", "--jail", "card"}).out)["mode"], "approximate");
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

TEST(SimReport, AShortRunSaysSoOnStderrAndInTheReport)
{
    const struct {
        std::vector<std::string> arguments;
        std::string note;  // on stderr
        std::vector<std::string> warnings;
    } runs[] = {
        {{"--turns", "2000"}, "one game gives no confidence intervals", {"one-game"}},
        {{"--turns", "2000", "--games", "3"}, "only 3 games", {"few-games"}},
        {{"--turns", "300", "--games", "10"}, "play more turns", {"wide-intervals", "starts-on-go"}},
        // Many short games: intervals narrow enough for the start on Go to show, unless it
        // is left out.
        {{"--turns", "2000", "--games", "40"}, "every token starts on Go", {"starts-on-go"}},
        {{"--turns", "2000", "--games", "40", "--skip", "120"}, "", {}},
        {{"--turns", "200000", "--games", "10"}, "", {}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.arguments[1] + " " + (r.arguments.size() > 3 ? r.arguments[3] : ""));
        const ProgramRun run = RunProgram(kSimProgram, r.arguments);
        EXPECT_EQ(run.exitCode, 0);
        if (r.note.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find("zelvar-sim: note: "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(r.note), std::string::npos) << run.err;
        }
        EXPECT_EQ(Json::parse(run.out)["warnings"], Json(r.warnings));
    }
}

struct Stopped {
    int status = 0;
    std::string out;
};

// Runs the simulator on a long game, and sends it Ctrl+C once it plays.
Stopped StoppedRun(const std::vector<std::string>& arguments)
{
    const std::filesystem::path folder = TestFolder();
    const std::filesystem::path out = folder / "report";
    const pid_t child = fork();
    if (child == 0) {
        const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(file, STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        const std::string program(kSimProgram);
        std::vector<const char*> argv{program.c_str(), "--turns", "1000000000", "--jobs", "1", "--quiet"};
        for (const std::string& a : arguments) {
            argv.push_back(a.c_str());
        }
        argv.push_back(nullptr);
        execv(program.c_str(), const_cast<char* const*>(argv.data()));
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
    return {status, ReadFile(out)};
}

TEST(SimReport, CtrlCWritesTheTurnsPlayedSoFarMarkedPartialAndExits130)
{
    const Stopped run = StoppedRun({"--games", "3"});
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 130);
    const Json report = Json::parse(run.out);  // whole: it parses
    EXPECT_EQ(report["partial"], true);
    EXPECT_EQ(report["arguments"]["games"], 3);
    // The one game under way, stopped part way: its turns and their shares.
    EXPECT_EQ(report["games_finished"], 0);
    EXPECT_EQ(report["games_stopped"], 1);
    const auto turns = report["turns"].get<std::int64_t>();
    EXPECT_GT(turns, 0);
    ASSERT_EQ(report["games"].size(), 1u);
    EXPECT_EQ(report["games"][0]["turns"], turns);
    EXPECT_EQ(report["games"][0]["finished"], false);
    double sum = 0;
    for (const Json& share : report["shares"]) {
        sum += share.get<double>();
    }
    EXPECT_NEAR(sum, 1, 1e-9);
    EXPECT_GT(report["turns_per_second"].get<double>(), 0);

    const Stopped csv = StoppedRun({"--format", "csv"});
    EXPECT_EQ(WEXITSTATUS(csv.status), 130);
    const auto lines = CsvRecords(csv.out);
    ASSERT_EQ(lines.size(), 40u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.at("run_partial"), "true");
        EXPECT_NE(line.at("run_turns"), "0");
    }
}

}  // namespace
}  // namespace zelvar::testing
