#include "ShareReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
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
    const Json arguments = report.contains("arguments") && report["arguments"].is_object() ? report["arguments"]
                                                                                           : Json::object();
    const std::string jail = arguments.contains("jail") && arguments["jail"].is_string()
                                 ? arguments["jail"].get<std::string>()
                                 : std::string("?");
    const bool exact = report.contains("mode") && report["mode"] == "exact";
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

// Where each value of interest begins in the text, by its path ("/shares/3"), for messages
// that name a line; and the first fault a parser should not meet: nesting deeper than
// kMaxReportDepth, or a number beyond a double. The text is read as JSON only roughly here:
// the parser proper judges it afterwards.
struct TextScan {
    std::map<std::string, int> lines;
    std::string fault;  // with its line, or empty
};

TextScan ScanText(const std::string& text)
{
    static const std::set<std::string> kNoted{"mode", "arguments", "turns", "landings", "landings_per_turn",
                                              "shares", "squares"};
    TextScan scan;
    struct Level {
        bool array = false;
        std::size_t index = 0;
        std::string key;
        bool expectKey = false;
    };
    std::vector<Level> levels;
    int line = 1;
    auto path = [&] {
        std::string p;
        for (const Level& level : levels) {
            p += "/" + (level.array ? std::to_string(level.index) : level.key);
        }
        return p;
    };
    auto noteValue = [&] {
        if (!levels.empty() && levels.size() <= 3 && !levels.front().array &&
            kNoted.count(levels.front().key) > 0) {
            scan.lines.emplace(path(), line);
        }
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            std::string value;
            for (++k; k < text.size() && text[k] != '"'; ++k) {
                if (text[k] == '\\' && k + 1 < text.size()) {
                    ++k;
                }
                if (text[k] == '\n') {
                    ++line;
                }
                value += text[k];
            }
            if (!levels.empty() && !levels.back().array && levels.back().expectKey) {
                levels.back().key = value;
                levels.back().expectKey = false;
            } else {
                noteValue();
            }
        } else if (c == '{' || c == '[') {
            noteValue();
            if (levels.size() >= static_cast<std::size_t>(kMaxReportDepth)) {
                scan.fault = "line " + std::to_string(line) + ": nested deeper than " +
                             std::to_string(kMaxReportDepth) + " levels, which no report is";
                return scan;
            }
            levels.push_back({c == '[', 0, {}, c == '{'});
        } else if (c == '}' || c == ']') {
            if (!levels.empty()) {
                levels.pop_back();
            }
        } else if (c == ',') {
            if (!levels.empty()) {
                ++levels.back().index;
                levels.back().expectKey = !levels.back().array;
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = k + 1;
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) != nullptr) {
                ++end;
            }
            const std::string number = text.substr(k, end - k);
            noteValue();
            const double value = std::strtod(number.c_str(), nullptr);
            if (!std::isfinite(value)) {
                scan.fault = "line " + std::to_string(line) + ": the number " +
                             (number.size() > 40 ? number.substr(0, 40) + "..." : number) +
                             " is too large for any share or count";
                return scan;
            }
            k = end - 1;
        } else if (c == 't' || c == 'f' || c == 'n') {
            noteValue();
            while (k + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[k + 1]))) {
                ++k;
            }
        }
    }
    return scan;
}

// The checks of a parsed report, each fault with the line of the value at fault.
class Checker {
public:
    explicit Checker(const TextScan& scan) : scan_(scan) {}

    std::string Fault(const std::string& path, const std::string& what) const
    {
        const auto found = scan_.lines.find(path);
        return found != scan_.lines.end() ? "line " + std::to_string(found->second) + ": " + what : what;
    }

private:
    const TextScan& scan_;
};

std::string Shown(const Json& value)
{
    std::string text = value.dump();  // a checked report is shallow, so this cannot run deep
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// Exactly 40 numbers, none below zero and none beyond a double.
std::variant<std::array<double, kSquareCount>, std::string> Squares(const Json& value, const char* name,
                                                                   const Checker& check)
{
    const std::string path = std::string("/") + name;
    if (!value.is_array() || value.size() != kSquareCount) {
        return check.Fault(path, std::string("\"") + name + "\" must be a list of 40 numbers, one per square");
    }
    std::array<double, kSquareCount> numbers{};
    for (std::size_t s = 0; s < kSquareCount; ++s) {
        if (!value[s].is_number() || !std::isfinite(value[s].get<double>()) || value[s].get<double>() < 0) {
            return check.Fault(path + "/" + std::to_string(s),
                               std::string("expected a number of zero or more in \"") + name + "\" for square " +
                                   std::to_string(s) + ", not " + Shown(value[s]) +
                                   " (which is not a count of zero or more)");
        }
        numbers[s] = value[s].get<double>();
    }
    return numbers;
}

// The types of the fields the caption reads: wrong ones are refused rather than guessed at.
std::string CheckedFields(const Json& report, const Checker& check)
{
    if (report.contains("mode") && !report["mode"].is_null() && !report["mode"].is_string()) {
        return check.Fault("/mode", "\"mode\" must be \"sampled\" or \"exact\", not " + Shown(report["mode"]));
    }
    if (report.contains("turns") && !report["turns"].is_null() && !report["turns"].is_number()) {
        return check.Fault("/turns", "expected a number for \"turns\", not " + Shown(report["turns"]));
    }
    if (!report.contains("arguments") || report["arguments"].is_null()) {
        return {};
    }
    const Json& arguments = report["arguments"];
    if (!arguments.is_object()) {
        return check.Fault("/arguments", "\"arguments\" must be an object, not " + Shown(arguments));
    }
    if (arguments.contains("jail") && !arguments["jail"].is_null() && !arguments["jail"].is_string()) {
        return check.Fault("/arguments/jail", "\"jail\" must be roll, pay or card, not " + Shown(arguments["jail"]));
    }
    for (const char* key : {"players", "turns", "games", "seed"}) {
        if (arguments.contains(key) && !arguments[key].is_null() && !arguments[key].is_number_unsigned()) {
            return check.Fault(std::string("/arguments/") + key,
                               std::string("expected a whole number for \"") + key + "\", not " +
                                   Shown(arguments[key]));
        }
    }
    return {};
}

// The intervals of a newer report's "squares" records: half their width, by square.
std::variant<std::array<double, kSquareCount>, std::string> Margins(const Json& report, const Checker& check)
{
    std::array<double, kSquareCount> margins{};
    if (!report.contains("squares") || report["squares"].is_null()) {
        return margins;
    }
    const Json& squares = report["squares"];
    if (!squares.is_array() || squares.size() != kSquareCount) {
        return check.Fault("/squares", "\"squares\" must be a list of 40 records, one per square");
    }
    for (std::size_t s = 0; s < kSquareCount; ++s) {
        const Json& record = squares[s];
        const std::string path = "/squares/" + std::to_string(s);
        if (!record.is_object()) {
            return check.Fault(path, "expected a record for square " + std::to_string(s) + ", not " + Shown(record));
        }
        const Json low = record.contains("share_low") ? record["share_low"] : Json();
        const Json high = record.contains("share_high") ? record["share_high"] : Json();
        if (low.is_null() && high.is_null()) {
            continue;
        }
        for (const auto& [key, value] : {std::pair<const char*, const Json&>{"share_low", low}, {"share_high", high}}) {
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
                value.get<double>() > 1) {
                return check.Fault(path + "/" + key, std::string("expected a share from 0 to 1 for \"") + key +
                                                         "\" of square " + std::to_string(s) + ", not " +
                                                         Shown(value));
            }
        }
        if (low.get<double>() > high.get<double>()) {
            return check.Fault(path, "square " + std::to_string(s) + "'s \"share_low\" is above its \"share_high\"");
        }
        margins[s] = (high.get<double>() - low.get<double>()) / 2;
    }
    return margins;
}

}  // namespace

std::variant<ShareReport, std::string> ReadShareReport(std::istream& in)
{
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        return std::string("it cannot be read: ") + e.what();
    }
    if (in.bad()) {
        return std::string("it cannot be read");
    }
    return ReadShareReport(text);
}

std::variant<ShareReport, std::string> ReadShareReport(const std::string& text)
{
    const TextScan scan = ScanText(text);
    if (!scan.fault.empty()) {
        return scan.fault;
    }
    Json report;
    try {
        report = Json::parse(text);
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        std::string what = e.what();
        const std::string at = "parse error at ";
        if (const auto from = what.find(at); from != std::string::npos) {
            what = what.substr(from + at.size());
        } else if (const auto bracket = what.find("] "); bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        return "it is not JSON: " + what;
    }
    if (!report.is_object()) {
        return std::string("it is not a report of zelvar-sim: it is not a JSON object");
    }
    const Checker check(scan);
    if (std::string fault = CheckedFields(report, check); !fault.empty()) {
        return fault;
    }

    ShareReport result;
    const bool hasShares = report.contains("shares") && !report["shares"].is_null();
    const bool hasLandings = report.contains("landings") && !report["landings"].is_null();
    if (!hasShares && !hasLandings) {
        return std::string("the report has neither \"shares\" nor \"landings\"");
    }
    auto squares = Squares(hasShares ? report["shares"] : report["landings"], hasShares ? "shares" : "landings",
                           check);
    if (auto* error = std::get_if<std::string>(&squares)) {
        return *error;
    }
    const auto& values = std::get<std::array<double, kSquareCount>>(squares);
    double sum = 0;
    for (double v : values) {
        sum += v;
    }
    if (!std::isfinite(sum) || sum <= 0 || (hasShares && std::abs(sum - 1) > 1e-6)) {
        return hasShares ? check.Fault("/shares", "\"shares\" must add up to 1, not " + std::to_string(sum))
                         : check.Fault("/landings", "\"landings\" are all zero: nothing landed anywhere");
    }
    for (std::size_t s = 0; s < kSquareCount; ++s) {
        result.shares[s] = values[s] / sum;
    }
    auto margins = Margins(report, check);
    if (auto* error = std::get_if<std::string>(&margins)) {
        return *error;
    }
    result.margins = std::get<std::array<double, kSquareCount>>(margins);

    if (report.contains("landings_per_turn") && report["landings_per_turn"].is_number()) {
        result.landingsPerTurn = report["landings_per_turn"].get<double>();
    } else if (report.contains("landings_per_turn") && !report["landings_per_turn"].is_null()) {
        return check.Fault("/landings_per_turn",
                           "expected a number for \"landings_per_turn\", not " + Shown(report["landings_per_turn"]));
    } else if (hasLandings && report.contains("turns") && report["turns"].is_number() &&
               report["turns"].get<double>() > 0) {
        result.landingsPerTurn = sum / report["turns"].get<double>();
    } else {
        return std::string("the report has neither \"landings_per_turn\" nor \"landings\" and \"turns\"");
    }
    if (!std::isfinite(result.landingsPerTurn) || result.landingsPerTurn <= 0) {
        return check.Fault("/landings_per_turn", "\"landings_per_turn\" must be above zero");
    }
    result.caption = Caption(report);
    return result;
}

std::vector<ShareDifference> CompareShares(const ShareReport& first, const ShareReport& second)
{
    std::vector<ShareDifference> rows;
    for (int s = 0; s < kSquareCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        ShareDifference row;
        row.square = s;
        row.first = first.shares[at];
        row.second = second.shares[at];
        row.difference = row.first - row.second;
        row.margin = std::hypot(first.margins[at], second.margins[at]);
        // Exact shares have no margin; rounding alone is no difference.
        row.beyond = std::abs(row.difference) > row.margin + 1e-12;
        rows.push_back(row);
    }
    return rows;
}

std::vector<ShareDifference> SharesThatDiffer(const ShareReport& first, const ShareReport& second)
{
    std::vector<ShareDifference> rows = CompareShares(first, second);
    std::erase_if(rows, [](const ShareDifference& row) { return !row.beyond; });
    std::stable_sort(rows.begin(), rows.end(), [](const ShareDifference& a, const ShareDifference& b) {
        return std::abs(a.difference) > std::abs(b.difference);
    });
    return rows;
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
    // Railroads and utilities build nothing: their rent is the one for owning the whole group.
    const auto unbuilt = [&](ColourGroup group, const auto& squares, double rent) {
        GroupRent row;
        row.group = group;
        for (int square : squares) {
            row.landingsPerTurn += rate(square);
        }
        row.noHouses = row.landingsPerTurn * rent;
        rows.push_back(row);
    };
    unbuilt(ColourGroup::Railroads, kRailroads, kRailroadRentAllFour);
    unbuilt(ColourGroup::Utilities, kUtilities, kUtilityRentBoth);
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
