// What a picture of the landing shares needs from the simulator's JSON, read and checked.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "model/BoardData.h"

namespace zelvar::sim {

// Where a report's shares come from: games played, the exact chain, or the chain with the
// other players' jail cards modelled (--jail card), which is close but not exact.
enum class ReportKind { Sampled, Exact, Approximate };

struct ShareReport {
    std::array<double, kSquareCount> shares{};  // of all landings, summing to 1
    double landingsPerTurn = 0;                 // landings in one player's turn
    std::string caption;                        // what run the shares come from, in words
    ReportKind kind = ReportKind::Sampled;
    // Half the width of each share's 95 % interval; 0 for exact shares or a report without them.
    std::array<double, kSquareCount> margins{};
    // The same for the landings a turn on each square and on all of them.
    std::array<double, kSquareCount> rateMargins{};
    double landingsPerTurnMargin = 0;
    // The games the intervals come from, which set their degrees of freedom; 0 when not known.
    std::int64_t games = 0;
};

// Deeper nesting than this is no report, and is refused before it is parsed.
inline constexpr int kMaxReportDepth = 64;
// Nor is a text larger than this: a run of about a hundred thousand games.
inline constexpr std::size_t kMaxReportBytes = std::size_t{256} << 20;
// Nor a turn with more landings than this (a card move lands twice or three times).
inline constexpr double kMostLandingsPerTurn = 10;

// Reads a report of zelvar-sim (sampled or --exact). Answers the reason in words when the
// text is not such a report, with the line where that can be told ("line 3: ..."). Every
// text in it must be one the simulator writes there. Never throws on any input; reads no
// more than kMaxReportBytes.
std::variant<ShareReport, std::string> ReadShareReport(std::istream& in);
std::variant<ShareReport, std::string> ReadShareReport(const std::string& text);

// What two reports are compared by: the share of all landings on each square, or the
// landings a turn there (share times landings a turn), where a jail answer that keeps tokens
// in jail shows on every square.
enum class Measure { Shares, LandingsPerTurn };

// One square of two reports side by side: the first's figure less the second's, and whether
// that is more than their intervals allow.
struct ShareDifference {
    int square = 0;
    double first = 0;
    double second = 0;
    double difference = 0;
    // Either side of the difference: the two 95 % margins combined as independent errors,
    // each widened for 40 squares tested at once; 0 when both reports are exact.
    double margin = 0;
    bool beyond = false;
};

// Below this (0.01 percentage points of the landings) no difference counts, as no sample of
// a size one would play could show it.
inline constexpr double kNegligibleDifference = 1e-4;

// How much wider than a 95 % margin of a report of `games` games the margin must be for 40
// squares tested at once to stay at 95 % together (Bonferroni); for unknown games, the
// normal distribution's.
double ManySquaresWidening(std::int64_t games);

// All forty squares in board order.
std::vector<ShareDifference> CompareShares(const ShareReport& first, const ShareReport& second,
                                           Measure measure = Measure::Shares);

// The squares whose figures differ beyond their intervals, the largest difference first.
std::vector<ShareDifference> SharesThatDiffer(const ShareReport& first, const ShareReport& second,
                                              Measure measure = Measure::Shares);

// The landings a turn of two reports, compared the same way (square is -1).
ShareDifference CompareLandingsPerTurn(const ShareReport& first, const ShareReport& second);

// The rent an owner of a whole group can expect from one opponent's turn: the group's
// landings per turn, each weighted by its rent.
struct GroupRent {
    ColourGroup group = ColourGroup::None;
    double landingsPerTurn = 0;  // on the group's squares, in one opponent turn
    double noHouses = 0;         // dollars per opponent turn; railroads and utilities: their rent
    double threeHouses = 0;      // streets only
    double hotel = 0;            // streets only
};

// All four railroads with one owner charge this a landing.
inline constexpr int kRailroadRentAllFour = kRailroadRentByCount.back();
// Both utilities with one owner charge a multiple of a fresh throw of two dice, 7 on average.
inline constexpr double kUtilityRentBoth = kUtilityDiceTimesByCount.back() * 7.0;

// The eight colour groups in board order, then railroads and utilities.
std::vector<GroupRent> ExpectedRents(const ShareReport& report);

// What building brings a colour group's owner: for the k-th house on every street of the
// group (the fifth is the hotel), the rent it adds per opponent turn, and that rent over
// what the houses cost.
struct BuildingReturn {
    ColourGroup group = ColourGroup::None;
    int housePrice = 0;  // of one house, or of the hotel
    int streets = 0;
    std::array<double, 5> addedRent{};  // dollars per opponent turn, house 1 to 4 and the hotel
    std::array<double, 5> perDollar{};  // addedRent over streets times housePrice
};

// The eight colour groups in board order.
std::vector<BuildingReturn> ReturnOnBuilding(const ShareReport& report);

}  // namespace zelvar::sim
