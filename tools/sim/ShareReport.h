// What a picture of the landing shares needs from the simulator's JSON, read and checked.
#pragma once

#include <array>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "model/BoardData.h"

namespace zelvar::sim {

struct ShareReport {
    std::array<double, kSquareCount> shares{};  // of all landings, summing to 1
    double landingsPerTurn = 0;                 // landings in one player's turn
    std::string caption;                        // what run the shares come from, in words
    // Half the width of each share's 95 % interval; 0 for exact shares or a report without them.
    std::array<double, kSquareCount> margins{};
};

// Deeper nesting than this is no report, and is refused before it is parsed.
inline constexpr int kMaxReportDepth = 64;

// Reads a report of zelvar-sim (sampled or --exact). Answers the reason in words when the
// text is not such a report, with the line where that can be told ("line 3: ..."). Never
// throws on any input.
std::variant<ShareReport, std::string> ReadShareReport(std::istream& in);
std::variant<ShareReport, std::string> ReadShareReport(const std::string& text);

// One square of two reports side by side: the first's share less the second's, and whether
// that is more than their intervals allow (the two margins combined as independent errors).
struct ShareDifference {
    int square = 0;
    double first = 0;
    double second = 0;
    double difference = 0;
    double margin = 0;  // 95 % either side of the difference
    bool beyond = false;
};

// All forty squares in board order.
std::vector<ShareDifference> CompareShares(const ShareReport& first, const ShareReport& second);

// The squares whose shares differ beyond their intervals, the largest difference first.
std::vector<ShareDifference> SharesThatDiffer(const ShareReport& first, const ShareReport& second);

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
