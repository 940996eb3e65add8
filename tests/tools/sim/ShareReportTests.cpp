// Reading a report for the picture, and the rent a group can expect from it.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "ExactShares.h"
#include "ShareReport.h"
#include "SimReport.h"
#include "SimRun.h"

namespace zelvar::testing {
namespace {

using sim::ShareReport;

// Wraps the text in a stream so each case can hand ReadShareReport a string and get back either
// the parsed report or the reason it was refused.
std::variant<ShareReport, std::string> Read(const std::string& text)
{
    std::istringstream in(text);
    return sim::ReadShareReport(in);
}

// Builds a JSON list of forty copies of `each`, with no comma before the first; Forty("1") gives
// "[1, 1, …, 1]" with 40 entries, one per square.
std::string Forty(const std::string& each)
{
    std::string list = "[";
    for (int s = 0; s < 40; ++s) {
        list += (s == 0 ? "" : ", ") + each;
    }
    return list + "]";
}

TEST(ShareReport, RefusesWhatIsNotAReport)
{
    // Each pair is a text and a fragment of the expected reason. Only the fragment is matched, so
    // the reason's wording around it may change freely.
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"", "not JSON"},
        {"{\"shares\": [1, 2", "not JSON"},
        {"[1, 2, 3]", "not a JSON object"},
        {"{}", "neither \"shares\" nor \"landings\""},
        {"{\"landings\": [1, 2, 3], \"turns\": 3}", "\"landings\" must be a list of 40 numbers"},
        {"{\"landings\": " + Forty("\"x\"") + ", \"turns\": 3}", "for square 0"},
        {"{\"landings\": " + Forty("-1") + ", \"turns\": 3}", "expected a whole count of landings"},
        {"{\"landings\": " + Forty("0") + ", \"turns\": 3}", "all zero"},
        {"{\"landings\": " + Forty("2") + "}", "neither \"landings_per_turn\" nor"},
        {"{\"shares\": " + Forty("0.5") + ", \"landings_per_turn\": 1}", "must add up to 1"},
        {"{\"shares\": " + Forty("0.025") + ", \"landings_per_turn\": 0}", "must be above 0"},
    };
    for (const auto& [text, reason] : refusals) {
        SCOPED_TRACE(text);
        const auto read = Read(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_NE(std::get<std::string>(read).find(reason), std::string::npos) << std::get<std::string>(read);
    }
}

// A report as the simulator writes it, with one value at `path` (a JSON pointer) replaced.
std::string ExactWith(const std::string& path, const nlohmann::json& value)
{
    // Built once per process: an exact report for jail pay and four players, written by the
    // simulator and parsed back, so each case patches a real report rather than a hand-written
    // one.
    static const nlohmann::json exact = [] {
        sim::SimOptions options;
        options.exact = true;
        options.jail = JailPolicy::Pay;
        return nlohmann::json::parse(sim::ReportText(sim::ExactReport(options, sim::SolveExactShares(options.jail, 4), 0.1)));
    }();
    nlohmann::json report = exact;
    // An empty path leaves the report as written, which the first check below relies on.
    if (!path.empty()) {
        // Assigning through a JSON pointer replaces the value there, or adds the key if it is
        // absent, as with "/arguments/<script>".
        report[nlohmann::json::json_pointer(path)] = value;
    }
    // Indenting by two spreads the report over many lines, so a refusal can name the line that
    // holds the bad value.
    return report.dump(2);
}

// Every text of a report must be one the simulator writes where it stands: none other
// reaches a picture. Each hostile text in each place is refused with its line.
TEST(ShareReport, RefusesEveryTextTheSimulatorDoesNotWrite)
{
    // The unaltered report must be accepted first; otherwise every refusal below could come from
    // something other than the patched value.
    ASSERT_TRUE(std::holds_alternative<ShareReport>(Read(ExactWith("", nullptr))));
    const std::string script = "roll</desc><script>alert(1)</script><desc>";
    const struct {
        std::string path;
        nlohmann::json value;
        std::string reason;
    } refusals[] = {
        {"/arguments/jail", script, "\"jail\" must be roll, pay or card"},
        {"/mode", "exact<!--", "\"mode\" must be \"sampled\", \"exact\" or \"approximate\""},
        {"/version", "<svg onload=alert(1)>", "\"version\" must be a version"},
        {"/squares/3/name", "Baltic Avenue<script>", "\"name\" must be the name of square 3"},
        {"/squares/3/group", "Blue", "\"group\" must be the group of square 3"},
        {"/groups/0/group", "&amp;", "\"group\" must be the name of a group"},
        {"/exact/return_on_building/0/levels/4/building", "palace", "\"building\" must be a house or the hotel"},
        {"/warnings", nlohmann::json::array({"<b>"}), "\"warnings\" must be one of the simulator's warnings"},
        {"/exact/residual", "0", "\"residual\" holds no such text"},
        {"/notes", "anything at all", "\"notes\" holds no such text"},
        {"/arguments/<script>", 1, "the key \"<script>\" is none that a report of zelvar-sim has"},
        {"/arguments/jail", std::string(100'000, 'r'), "...\" (100000 bytes)"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.path);
        const std::string text = ExactWith(r.path, r.value);
        const auto read = Read(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        const std::string& reason = std::get<std::string>(read);
        // Besides naming the fault, each reason must start with "line " and stay under 500 bytes.
        // This holds even for the 100000-byte jail value, whose expected reason shows the text cut
        // short with its size given.
        EXPECT_NE(reason.find(r.reason), std::string::npos) << reason.substr(0, 500);
        EXPECT_EQ(reason.rfind("line ", 0), 0u) << reason.substr(0, 500);
        EXPECT_LT(reason.size(), 500u);
    }
}

// Figures the simulator cannot write are refused for what they are, and none is drawn as
// "inf%".
TEST(ShareReport, RefusesFiguresNoRunGives)
{
    // Forty counts of 1e308 are valid JSON numbers, yet the reader is expected to refuse them as
    // counts of landings.
    const std::string forty = Forty("1e308");
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"{\"landings\": " + forty + ", \"turns\": 3}", "expected a whole count of landings"},
        {"{\"landings\": " + Forty("2") + ", \"turns\": 0}", "\"turns\" is 0: the run was stopped before"},
        {"{\"shares\": " + Forty("0.025") + ", \"landings_per_turn\": 1e308}", "which no turn lands more"},
        {"{\"shares\": " + Forty("0.025") + ", \"landings_per_turn\": 1, \"landings_per_turn_low\": -1, "
         "\"landings_per_turn_high\": 2}",
         "expected a number from 0 to 10 for \"landings_per_turn_low\""},
    };
    for (const auto& [text, reason] : refusals) {
        SCOPED_TRACE(reason);
        const auto read = Read(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_NE(std::get<std::string>(read).find(reason), std::string::npos) << std::get<std::string>(read);
    }
}

TEST(ShareReport, ReadsSampledAndExactReports)
{
    // An older report has counts and turns only.
    const auto sampled = Read(
        "{\"arguments\": {\"players\": 2, \"turns\": 10, \"games\": 1, \"seed\": 7, \"jail\": "
        "\"pay\"}, \"turns\": 10, \"landings\": " +
        Forty("1") + "}");
    ASSERT_TRUE(std::holds_alternative<ShareReport>(sampled)) << std::get<std::string>(sampled);
    // Forty landings of one each give every square 1/40 = 0.025, and 40 landings over 10 turns
    // give 4.0 a turn.
    EXPECT_DOUBLE_EQ(std::get<ShareReport>(sampled).shares[7], 0.025);
    EXPECT_DOUBLE_EQ(std::get<ShareReport>(sampled).landingsPerTurn, 4.0);
    EXPECT_EQ(std::get<ShareReport>(sampled).caption, "2 players, jail: pay, 10 turns in 1 game (seed 7)");

    const auto exact = Read(
        "{\"mode\": \"exact\", \"arguments\": {\"players\": 3, \"jail\": \"card\"}, "
        "\"landings\": null, \"landings_per_turn\": 1.04, \"shares\": " +
        Forty("0.025") + "}");
    // With "landings" null, the report is read from its shares and landings_per_turn alone.
    ASSERT_TRUE(std::holds_alternative<ShareReport>(exact)) << std::get<std::string>(exact);
    EXPECT_DOUBLE_EQ(std::get<ShareReport>(exact).landingsPerTurn, 1.04);
    EXPECT_EQ(std::get<ShareReport>(exact).caption, "Exact long-run shares, jail: card, 3 players");
}

TEST(ShareReport, StudentsTQuantileMatchesTheTables)
{
    const struct {
        double p;
        std::int64_t degrees;
        double t;
    } table[] = {{0.975, 1, 12.7062}, {0.975, 9, 2.2622}, {0.975, 30, 2.0423}, {0.995, 10, 3.1693},
                 {0.999, 20, 3.5518}, {0.9995, 5, 6.8688}, {0.9995, 1, 636.619}, {0.975, 5000, 1.9604}};
    for (const auto& row : table) {
        // The tolerance scales with the tabled value, so 636.619 may be off by about 0.064 and
        // 1.9604 by about 0.0002.
        EXPECT_NEAR(sim::StudentTQuantile(row.p, row.degrees), row.t, 1e-4 * row.t) << row.p << " " << row.degrees;
    }
}

// A report with every share at 1/40, one landing a turn, and the same margin on every share and
// every rate.
sim::ShareReport Flat(double margin, std::int64_t games)
{
    ShareReport report;
    report.landingsPerTurn = 1;
    report.shares.fill(0.025);
    report.margins.fill(margin);
    report.rateMargins.fill(margin);
    report.games = games;
    return report;
}

TEST(CompareShares, ADifferenceCountsBeyondBothIntervalsWidenedForFortySquares)
{
    // Ten games each: 0.0003 and 0.0004 either side, together 0.0005 before widening.
    const double margin = 0.0005 * sim::ManySquaresWidening(10);
    // 4.6224 / 2.2622 is about 2.043, so the margin is about 0.00102. The 0.0005 is 0.0003 and
    // 0.0004 combined in quadrature: sqrt(0.0003² + 0.0004²) = 0.0005.
    EXPECT_NEAR(sim::ManySquaresWidening(10), 4.6224 / 2.2622, 1e-3);  // t(9) at 1 - 0.05/80 against at 97.5 %
    ShareReport first = Flat(0.0003, 10);
    const ShareReport second = Flat(0.0004, 10);
    first.shares[24] += 1.5 * margin;   // far beyond
    first.shares[0] -= 1.05 * margin;   // just beyond, and below
    first.shares[5] += 0.95 * margin;   // within
    // With one landing a turn in both reports and rate margins equal to share margins, both
    // measures must flag the same squares with the same figures.
    for (const sim::Measure measure : {sim::Measure::Shares, sim::Measure::LandingsPerTurn}) {
        const std::vector<sim::ShareDifference> rows = sim::SharesThatDiffer(first, second, measure);
        ASSERT_EQ(rows.size(), 2u);
        // Square 24 comes before square 0 here, so rows are not in square order; the larger
        // difference, 1.5 margins against 1.05, is listed first.
        EXPECT_EQ(rows[0].square, 24);
        EXPECT_EQ(rows[1].square, 0);
        EXPECT_NEAR(rows[1].difference, -1.05 * margin, 1e-12);
        EXPECT_NEAR(rows[1].margin, margin, 1e-12);
    }
    // Exact against exact: no margins, and differences under 0.01 points count as none.
    ShareReport exact = Flat(0, 0);
    // 0.000044 is under 0.0001, the 0.01-point floor for exact reports, so it is not flagged; the
    // 0.0002 on square 4 is.
    exact.shares[3] += 0.000044;
    exact.shares[4] += 0.0002;
    const std::vector<sim::ShareDifference> exactRows = sim::SharesThatDiffer(exact, Flat(0, 0));
    ASSERT_EQ(exactRows.size(), 1u);
    EXPECT_EQ(exactRows[0].square, 4);
    // Landings a throw a tenth apart: every square, and the whole.
    ShareReport busier = Flat(0, 0);
    // Shares stay equal but each square's rate becomes 0.0275 against 0.025, so every square
    // differs by rate, none by share, and the whole landings per turn counts as beyond.
    busier.landingsPerTurn = 1.1;
    EXPECT_EQ(sim::SharesThatDiffer(busier, Flat(0, 0), sim::Measure::LandingsPerTurn).size(), 40u);
    EXPECT_TRUE(sim::SharesThatDiffer(busier, Flat(0, 0)).empty());
    EXPECT_TRUE(sim::CompareLandingsPerTurn(busier, Flat(0, 0)).beyond);
}

// Two runs of the same rules differ only by chance: over forty such pairs, hardly any pair
// may show a square beyond its intervals, however many squares are compared.
TEST(CompareShares, RunsOfTheSameRulesRarelyShowADifference)
{
    // Plays ten games of 10,000 turns on one job and reads the written report back, so the
    // comparison goes through the same reading as a saved file.
    auto report = [](std::uint64_t seed) {
        sim::SimOptions options;
        options.turns = 10'000;
        options.games = 10;
        options.seed = seed;
        options.jobs = 1;
        const std::string text = sim::ReportText(sim::SampledReport(options, sim::PlayGames(options), 1.0));
        return std::get<ShareReport>(sim::ReadShareReport(text));
    };
    constexpr int kPairs = 40;
    int flagged = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        // Seeds run 5000, 5100, … and each is paired with itself plus 50, so no two runs in the
        // loop share a seed.
        const std::uint64_t seed = 5000 + 100 * static_cast<std::uint64_t>(pair);
        flagged += sim::SharesThatDiffer(report(seed), report(seed + 50)).empty() ? 0 : 1;
    }
    // Records the count in the test's XML output, so how close the run came to the bound can be
    // seen even when it passes.
    RecordProperty("flagged", flagged);
    EXPECT_LE(flagged, 5);  // about 2 in 40 at 95 % together
}

TEST(ShareReport, ExpectedRentWeighsEachSquaresRentByItsLandings)
{
    ShareReport report;
    // At half a landing a turn, Boardwalk's 0.5 share is 0.25 landings a turn and Park Place's 0.3
    // share is 0.15, giving the blue group 0.4 a turn.
    report.landingsPerTurn = 0.5;
    report.shares[39] = 0.5;  // Boardwalk: 50, 1400 with three houses, 2000 with a hotel
    report.shares[37] = 0.3;  // Park Place: 35, 1100, 1500
    report.shares[15] = 0.1;  // a railroad
    report.shares[28] = 0.1;  // a utility
    const std::vector<sim::GroupRent> rows = sim::ExpectedRents(report);
    // The test expects ten rows, with blue at index 7, railroads at 8 and utilities at 9. Row 0
    // gets no share here, so its hotel rent is zero.
    ASSERT_EQ(rows.size(), 10u);
    const sim::GroupRent& blue = rows[7];
    EXPECT_EQ(blue.group, ColourGroup::Blue);
    EXPECT_DOUBLE_EQ(blue.landingsPerTurn, 0.4);
    EXPECT_DOUBLE_EQ(blue.noHouses, 0.25 * 50 + 0.15 * 35);
    EXPECT_DOUBLE_EQ(blue.threeHouses, 0.25 * 1400 + 0.15 * 1100);
    EXPECT_DOUBLE_EQ(blue.hotel, 0.25 * 2000 + 0.15 * 1500);
    EXPECT_DOUBLE_EQ(rows[0].hotel, 0.0);
    EXPECT_EQ(rows[8].group, ColourGroup::Railroads);
    // The railroad's 0.1 share is 0.05 landings a turn, and the test expects it weighed by 200;
    // the utility's 0.05 a turn is weighed by 70.
    EXPECT_DOUBLE_EQ(rows[8].noHouses, 0.05 * 200);
    EXPECT_EQ(rows[9].group, ColourGroup::Utilities);
    EXPECT_DOUBLE_EQ(rows[9].noHouses, 0.05 * 70);
}

}  // namespace
}  // namespace zelvar::testing
