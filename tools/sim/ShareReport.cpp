#include "ShareReport.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace zelvar::sim {

namespace {

using Json = nlohmann::json;

// A thousands separator makes turn counts readable.
std::string Grouped(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

std::string Caption(const Json& report)
{
    const Json arguments = report.value("arguments", Json::object());
    const std::string jail = arguments.contains("jail") && arguments["jail"].is_string()
                                 ? arguments["jail"].get<std::string>()
                                 : std::string("?");
    const bool exact = report.value("mode", std::string()) == "exact";
    std::ostringstream text;
    if (exact) {
        text << "Exact long-run shares, jail: " << jail;
        if (jail == "card" && arguments.contains("players") && arguments["players"].is_number_integer()) {
            text << ", " << arguments["players"].get<int>() << " players";
        }
        return text.str();
    }
    if (arguments.contains("players") && arguments["players"].is_number_integer()) {
        text << arguments["players"].get<int>() << " players, ";
    }
    text << "jail: " << jail;
    if (report.contains("turns") && report["turns"].is_number_unsigned()) {
        text << ", " << Grouped(report["turns"].get<std::uint64_t>()) << " turns";
    }
    if (arguments.contains("games") && arguments["games"].is_number_unsigned()) {
        const auto games = arguments["games"].get<std::uint64_t>();
        text << " in " << Grouped(games) << (games == 1 ? " game" : " games");
    }
    if (arguments.contains("seed") && arguments["seed"].is_number_unsigned()) {
        text << " (seed " << arguments["seed"].get<std::uint64_t>() << ")";
    }
    return text.str();
}

// Exactly 40 numbers, none below zero and none beyond a double.
std::variant<std::array<double, kSquareCount>, std::string> Squares(const Json& value, const char* name)
{
    if (!value.is_array() || value.size() != kSquareCount) {
        return std::string("\"") + name + "\" must be a list of 40 numbers, one per square";
    }
    std::array<double, kSquareCount> numbers{};
    for (std::size_t s = 0; s < kSquareCount; ++s) {
        if (!value[s].is_number() || !std::isfinite(value[s].get<double>()) || value[s].get<double>() < 0) {
            return std::string("\"") + name + "\" holds " + value[s].dump() + " for square " +
                   std::to_string(s) + ", which is not a count of zero or more";
        }
        numbers[s] = value[s].get<double>();
    }
    return numbers;
}

}  // namespace

std::variant<ShareReport, std::string> ReadShareReport(std::istream& in)
{
    Json report;
    try {
        report = Json::parse(in);
    } catch (const Json::parse_error& e) {
        return std::string("the input is not JSON: ") + e.what();
    }
    if (!report.is_object()) {
        return std::string("the input is not a report of zelvar-sim: it is not a JSON object");
    }

    ShareReport result;
    const bool hasShares = report.contains("shares") && !report["shares"].is_null();
    const bool hasLandings = report.contains("landings") && !report["landings"].is_null();
    if (!hasShares && !hasLandings) {
        return std::string("the report has neither \"shares\" nor \"landings\"");
    }
    auto squares =
        Squares(hasShares ? report["shares"] : report["landings"], hasShares ? "shares" : "landings");
    if (auto* error = std::get_if<std::string>(&squares)) {
        return *error;
    }
    const auto& values = std::get<std::array<double, kSquareCount>>(squares);
    double sum = 0;
    for (double v : values) {
        sum += v;
    }
    if (sum <= 0 || (hasShares && std::abs(sum - 1) > 1e-6)) {
        return hasShares ? std::string("\"shares\" must add up to 1, not ") + std::to_string(sum)
                         : std::string("\"landings\" are all zero: nothing landed anywhere");
    }
    for (std::size_t s = 0; s < kSquareCount; ++s) {
        result.shares[s] = values[s] / sum;
    }

    if (report.contains("landings_per_turn") && report["landings_per_turn"].is_number()) {
        result.landingsPerTurn = report["landings_per_turn"].get<double>();
    } else if (hasLandings && report.contains("turns") && report["turns"].is_number() &&
               report["turns"].get<double>() > 0) {
        result.landingsPerTurn = sum / report["turns"].get<double>();
    } else {
        return std::string("the report has neither \"landings_per_turn\" nor \"landings\" and \"turns\"");
    }
    if (!std::isfinite(result.landingsPerTurn) || result.landingsPerTurn <= 0) {
        return std::string("\"landings_per_turn\" must be above zero");
    }
    result.caption = Caption(report);
    return result;
}

std::vector<GroupRent> ExpectedRents(const ShareReport& report)
{
    auto rate = [&](int square) {
        return report.shares[static_cast<std::size_t>(square)] * report.landingsPerTurn;
    };
    std::vector<GroupRent> rows;
    for (const GroupMembers& members : kColourGroups) {
        GroupRent row;
        row.group = members.group;
        for (int k = 0; k < members.count; ++k) {
            const int square = members.squares[static_cast<std::size_t>(k)];
            const auto& rents = kBoard[static_cast<std::size_t>(square)].rents;
            row.landingsPerTurn += rate(square);
            row.noHouses += rate(square) * rents[0];
            row.threeHouses += rate(square) * rents[3];
            row.hotel += rate(square) * rents[5];
        }
        rows.push_back(row);
    }
    GroupRent railroads;
    railroads.group = ColourGroup::Railroads;
    for (int square : kRailroads) {
        railroads.landingsPerTurn += rate(square);
    }
    railroads.noHouses = railroads.landingsPerTurn * kRailroadRentAllFour;
    rows.push_back(railroads);
    GroupRent utilities;
    utilities.group = ColourGroup::Utilities;
    for (int square : kUtilities) {
        utilities.landingsPerTurn += rate(square);
    }
    utilities.noHouses = utilities.landingsPerTurn * kUtilityRentBoth;
    rows.push_back(utilities);
    return rows;
}

std::vector<BuildingReturn> ReturnOnBuilding(const ShareReport& report)
{
    std::vector<BuildingReturn> rows;
    for (const GroupMembers& members : kColourGroups) {
        BuildingReturn row;
        row.group = members.group;
        row.streets = members.count;
        for (int k = 0; k < members.count; ++k) {
            const int square = members.squares[static_cast<std::size_t>(k)];
            const SquareInfo& info = kBoard[static_cast<std::size_t>(square)];
            row.housePrice = info.buildingCost;
            const double landed = report.shares[static_cast<std::size_t>(square)] * report.landingsPerTurn;
            for (std::size_t level = 1; level <= 5; ++level) {
                row.addedRent[level - 1] += landed * (info.rents[level] - info.rents[level - 1]);
            }
        }
        for (std::size_t level = 0; level < 5; ++level) {
            row.perDollar[level] = row.addedRent[level] / (row.streets * row.housePrice);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace zelvar::sim
