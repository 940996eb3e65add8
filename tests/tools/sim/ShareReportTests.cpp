// Reading a report for the picture, and the rent a group can expect from it.
#include <gtest/gtest.h>

#include <sstream>

#include "ShareReport.h"

namespace zelvar::testing {
namespace {

using sim::ShareReport;

std::variant<ShareReport, std::string> Read(const std::string& text)
{
    std::istringstream in(text);
    return sim::ReadShareReport(in);
}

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
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"", "not JSON"},
        {"{\"shares\": [1, 2", "not JSON"},
        {"[1, 2, 3]", "not a JSON object"},
        {"{}", "neither \"shares\" nor \"landings\""},
        {"{\"landings\": [1, 2, 3], \"turns\": 3}", "\"landings\" must be a list of 40 numbers"},
        {"{\"landings\": " + Forty("\"x\"") + ", \"turns\": 3}", "for square 0"},
        {"{\"landings\": " + Forty("-1") + ", \"turns\": 3}", "not a count of zero or more"},
        {"{\"landings\": " + Forty("0") + ", \"turns\": 3}", "all zero"},
        {"{\"landings\": " + Forty("2") + "}", "neither \"landings_per_turn\" nor"},
        {"{\"shares\": " + Forty("0.5") + ", \"landings_per_turn\": 1}", "must add up to 1"},
        {"{\"shares\": " + Forty("0.025") + ", \"landings_per_turn\": 0}", "must be above zero"},
    };
    for (const auto& [text, reason] : refusals) {
        SCOPED_TRACE(text);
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
    EXPECT_DOUBLE_EQ(std::get<ShareReport>(sampled).shares[7], 0.025);
    EXPECT_DOUBLE_EQ(std::get<ShareReport>(sampled).landingsPerTurn, 4.0);
    EXPECT_EQ(std::get<ShareReport>(sampled).caption, "2 players, jail: pay, 10 turns in 1 game (seed 7)");

    const auto exact = Read(
        "{\"mode\": \"exact\", \"arguments\": {\"players\": 3, \"jail\": \"card\"}, "
        "\"landings\": null, \"landings_per_turn\": 1.04, \"shares\": " +
        Forty("0.025") + "}");
    ASSERT_TRUE(std::holds_alternative<ShareReport>(exact)) << std::get<std::string>(exact);
    EXPECT_DOUBLE_EQ(std::get<ShareReport>(exact).landingsPerTurn, 1.04);
    EXPECT_EQ(std::get<ShareReport>(exact).caption, "Exact long-run shares, jail: card, 3 players");
}

TEST(ShareReport, ExpectedRentWeighsEachSquaresRentByItsLandings)
{
    ShareReport report;
    report.landingsPerTurn = 0.5;
    report.shares[39] = 0.5;  // Boardwalk: 50, 1400 with three houses, 2000 with a hotel
    report.shares[37] = 0.3;  // Park Place: 35, 1100, 1500
    report.shares[15] = 0.1;  // a railroad
    report.shares[28] = 0.1;  // a utility
    const std::vector<sim::GroupRent> rows = sim::ExpectedRents(report);
    ASSERT_EQ(rows.size(), 10u);
    const sim::GroupRent& blue = rows[7];
    EXPECT_EQ(blue.group, ColourGroup::Blue);
    EXPECT_DOUBLE_EQ(blue.landingsPerTurn, 0.4);
    EXPECT_DOUBLE_EQ(blue.noHouses, 0.25 * 50 + 0.15 * 35);
    EXPECT_DOUBLE_EQ(blue.threeHouses, 0.25 * 1400 + 0.15 * 1100);
    EXPECT_DOUBLE_EQ(blue.hotel, 0.25 * 2000 + 0.15 * 1500);
    EXPECT_DOUBLE_EQ(rows[0].hotel, 0.0);
    EXPECT_EQ(rows[8].group, ColourGroup::Railroads);
    EXPECT_DOUBLE_EQ(rows[8].noHouses, 0.05 * 200);
    EXPECT_EQ(rows[9].group, ColourGroup::Utilities);
    EXPECT_DOUBLE_EQ(rows[9].noHouses, 0.05 * 70);
}

}  // namespace
}  // namespace zelvar::testing
