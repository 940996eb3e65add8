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
};

// Reads a report of zelvar-sim (sampled or --exact). Answers the reason in words when the
// text is not such a report.
std::variant<ShareReport, std::string> ReadShareReport(std::istream& in);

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

}  // namespace zelvar::sim
