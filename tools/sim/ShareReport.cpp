/*
 * Reads a report written by the simulator as JSON, checks it strictly, and turns it into a
 * ShareReport of per-square shares, landings per turn and interval half-widths. It also compares
 * two such reports square by square and derives rent and building returns per group.
 * ReadShareReport runs the checks in order: a size cap, ScanText's rough pre-scan for depth and
 * numbers beyond a double, the JSON parse, CheckedFields, the share or landing counts, the
 * intervals, CheckedTexts, and last the caption. Every failure comes back as a message in the
 * variant rather than an exception. The Checker prefixes each message with the line where the
 * faulty value begins by scanning the text again for that value's path.
 */
#include "ShareReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Echo.h"
#include "SimReport.h"

namespace zelvar::sim {

namespace {

// A thousands separator makes turn counts readable.
std::string Grouped(std::uint64_t value)
{
    // Inserts from the right so earlier insertions never move later positions: 1234567 has 7
    // digits, so a comma goes in at 4 ("1234,567") and then at 1 ("1,234,567").
    std::string digits = std::to_string(value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// The kind of a checked report: its "mode", or sampled when it has none.
ReportKind KindOf(const Json& report)
{
    // A missing "mode" becomes null and reads as sampled, as does any text other than the two
    // named.
    const Json mode = report.contains("mode") ? report["mode"] : Json();
    return mode == "exact" ? ReportKind::Exact : mode == "approximate" ? ReportKind::Approximate : ReportKind::Sampled;
}

// The run in words, from the fields of a checked report (whose texts are the simulator's own).
std::string Caption(const Json& report)
{
    const Json arguments = report.contains("arguments") && report["arguments"].is_object() ? report["arguments"]
                                                                                           : Json::object();
    // Only unsigned whole JSON numbers count; a negative, fractional or text value is treated as
    // absent.
    auto whole = [&](const char* key) -> std::optional<std::uint64_t> {
        if (arguments.contains(key) && arguments[key].is_number_unsigned()) {
            return arguments[key].get<std::uint64_t>();
        }
        return std::nullopt;
    };
    const std::string jail = arguments.contains("jail") && arguments["jail"].is_string()
                                 ? arguments["jail"].get<std::string>()
                                 : std::string("?");
    std::ostringstream text;
    // Runs with an exact or approximate mode name the players only under card jail, because only
    // the jail cards depend on how many players there are. Example of a sampled caption: "4
    // players, jail: roll, 1,000,000 turns in 10 games (seed 7)".
    if (KindOf(report) != ReportKind::Sampled) {
        text << (KindOf(report) == ReportKind::Exact ? "Exact" : "Approximate") << " long-run shares, jail: " << jail;
        if (jail == "card" && whole("players")) {
            text << ", " << *whole("players") << " players";
        }
        return text.str();
    }
    if (whole("players")) {
        text << *whole("players") << " players, ";
    }
    text << "jail: " << jail;
    if (report.contains("turns") && report["turns"].is_number_unsigned()) {
        text << ", " << Grouped(report["turns"].get<std::uint64_t>()) << " turns";
    }
    if (whole("games")) {
        text << " in " << Grouped(*whole("games")) << (*whole("games") == 1 ? " game" : " games");
    }
    if (whole("skip") && *whole("skip") > 0) {
        text << " after " << Grouped(*whole("skip")) << " skipped each";
    }
    if (whole("seed")) {
        text << " (seed " << *whole("seed") << ")";
    }
    if (report.contains("partial") && report["partial"] == true) {
        text << ", stopped part way";
    }
    return text.str();
}

// Reads the text as JSON only roughly, following the path ("/shares/3") of each value: to
// find the first fault a parser should not meet (nesting deeper than kMaxReportDepth, or a
// number beyond a double), or the line where the value at `wanted` begins.
struct TextScan {
    std::string fault;  // with its line, or empty
    int line = 0;       // of the value wanted; 0 when not found
};

// With `wanted` empty it only looks for a fault. Each Level holds either the current array index
// or the current object key. `expectKey` is true on opening an object and again after each comma
// inside one, so the next string read is taken as a key and not as a value.
TextScan ScanText(const std::string& text, const std::string& wanted = {})
{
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
    // Answers true once the value wanted is found.
    auto noteValue = [&] {
        if (!wanted.empty() && path() == wanted) {
            scan.line = line;
            return true;
        }
        return false;
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            const int startLine = line;
            std::string value;
            // A backslash skips the escaped character, so \" does not end the string. The escaped
            // character is kept raw (an escaped n stays 'n'), which is enough for matching the
            // plain keys of a report.
            for (++k; k < text.size() && text[k] != '"'; ++k) {
                if (text[k] == '\\' && k + 1 < text.size()) {
                    ++k;
                }
                if (text[k] == '\n') {
                    ++line;
                }
                value += text[k];
            }
            // A string in key position only names the key. Any other string is a value, and it may
            // be the one wanted.
            if (!levels.empty() && !levels.back().array && levels.back().expectKey) {
                levels.back().key = value;
                levels.back().expectKey = false;
            } else if (!wanted.empty() && path() == wanted) {
                scan.line = startLine;
                return scan;
            }
        } else if (c == '{' || c == '[') {
            // A container is noted before its level is pushed, so its path is that of its key or
            // index, as for any other value.
            if (noteValue()) {
                return scan;
            }
            // The depth is checked before pushing, so the fault is reported before the JSON parser
            // ever meets nesting this deep.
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
                // A comma moves to the next array item; in an object it means a key comes next.
                ++levels.back().index;
                levels.back().expectKey = !levels.back().array;
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes in every character that can belong to a number, signs and exponent included,
            // such as "-1.5e+3".
            std::size_t end = k + 1;
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) != nullptr) {
                ++end;
            }
            const std::string number = text.substr(k, end - k);
            if (noteValue()) {
                return scan;
            }
            // strtod gives infinity for a number such as 1e400, which is refused here.
            const double value = std::strtod(number.c_str(), nullptr);
            if (!std::isfinite(value)) {
                scan.fault = "line " + std::to_string(line) + ": the number " +
                             (number.size() > 40 ? number.substr(0, 40) + "..." : number) +
                             " is too large for any share or count";
                return scan;
            }
            // Leaves `k` on the number's last character, so the loop's increment moves past it.
            k = end - 1;
        } else if (c == 't' || c == 'f' || c == 'n') {
            // true, false and null are values too; the rest of the word is skipped.
            if (noteValue()) {
                return scan;
            }
            while (k + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[k + 1]))) {
                ++k;
            }
        }
    }
    return scan;
}

// A fault of a parsed report, with the line of the value at fault when the text shows it.
class Checker {
public:
    // Holds only a reference, so the text must stay alive as long as the Checker does;
    // ReadShareReport keeps both in one scope.
    explicit Checker(const std::string& text) : text_(text) {}

    std::string Fault(const std::string& path, const std::string& what) const
    {
        // Scans the whole text again for each fault; this happens only on the failure path, once
        // per report read.
        const int line = ScanText(text_, path).line;
        return line > 0 ? "line " + std::to_string(line) + ": " + what : what;
    }

private:
    const std::string& text_;
};

std::string Shown(const Json& value)
{
    if (value.is_string()) {
        // Strings go through Echoed; any other value is dumped and cut to 40 characters followed
        // by "...".
        return Echoed(value.get<std::string>());
    }
    std::string text = value.dump();  // a checked report is shallow, so this cannot run deep
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// The texts the simulator writes, by where they stand: nothing else is taken, so that no
// text of a report reaches a picture that the simulator did not write.
std::optional<std::string> TextFault(const std::vector<std::string>& at, const std::string& text)
{
    // `at` is the value's path split into keys and indexes. The result is empty when the text is
    // allowed, otherwise the reason it is not.
    auto oneOf = [&](std::initializer_list<const char*> allowed, const char* what) -> std::optional<std::string> {
        for (const char* a : allowed) {
            if (text == a) {
                return std::nullopt;
            }
        }
        return std::string(what);
    };
    // Accepts only a part of 1 to 9 digits, so stoul cannot overflow. A part such as "x" does not
    // match a "#".
    auto index = [&](std::size_t k) -> std::optional<std::size_t> {
        if (k >= at.size() || at[k].empty() || at[k].size() > 9 ||
            at[k].find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(std::stoul(at[k]));
    };
    // A "#" in a pattern matches any index: {"squares", "#", "name"} matches the path squares, 3,
    // name.
    auto is = [&](std::initializer_list<const char*> pattern) {
        if (pattern.size() != at.size()) {
            return false;
        }
        std::size_t k = 0;
        for (const char* part : pattern) {
            if (std::string_view(part) != "#" ? at[k] != part : !index(k)) {
                return false;
            }
            ++k;
        }
        return true;
    };
    const std::string wrong = "holds no such text in a report of zelvar-sim";
    if (is({"version"})) {
        // Digits and dots only, up to 20 characters, such as "0.9.7".
        const bool versionLike = !text.empty() && text.size() <= 20 &&
                                 text.find_first_not_of("0123456789.") == std::string::npos;
        return versionLike ? std::nullopt : std::optional<std::string>("must be a version such as 0.9.7");
    }
    if (is({"mode"})) {
        return oneOf({"sampled", "exact", "approximate"}, "must be \"sampled\", \"exact\" or \"approximate\"");
    }
    if (is({"arguments", "jail"})) {
        return oneOf({"roll", "pay", "card"}, "must be roll, pay or card");
    }
    if (is({"warnings", "#"})) {
        return oneOf({"one-game", "few-games", "never-landed", "wide-intervals", "starts-on-go"},
                     "must be one of the simulator's warnings");
    }
    // A square index of 40 or more is not matched here and falls through to the refusal at the
    // end.
    if (is({"squares", "#", "name"}) && *index(1) < kSquareCount) {
        return text == kBoard[*index(1)].name ? std::nullopt
                                              : std::optional<std::string>("must be the name of square " + at[1]);
    }
    if (is({"squares", "#", "group"}) && *index(1) < kSquareCount) {
        return text == SquareGroup(static_cast<int>(*index(1)))
                   ? std::nullopt
                   : std::optional<std::string>("must be the group of square " + at[1]);
    }
    // A group name is accepted if any square of the board has it.
    if (is({"groups", "#", "group"}) || is({"exact", "return_on_building", "#", "group"})) {
        for (int s = 0; s < kSquareCount; ++s) {
            if (text == SquareGroup(s)) {
                return std::nullopt;
            }
        }
        return "must be the name of a group";
    }
    if (is({"exact", "return_on_building", "#", "levels", "#", "building"})) {
        return oneOf({"house 1", "house 2", "house 3", "house 4", "hotel"}, "must be a house or the hotel");
    }
    if (is({"games", "#", "players", "#", "name"})) {
        // Index 3 is the player's place in the list and player names are numbered from 1, so
        // games/0/players/2/name must equal PlayerName(3).
        return text == PlayerName(static_cast<int>(*index(3)) + 1)
                   ? std::nullopt
                   : std::optional<std::string>("must be the name of player " + std::to_string(*index(3) + 1));
    }
    // A string at any path not listed above is refused.
    return wrong;
}

// Every key and every text of the report, against what the simulator writes.
std::string CheckedTexts(const Json& value, std::vector<std::string>& at, const Checker& check)
{
    // `at` is pushed and popped around each child, so it is back as it was when a call returns.
    // The walk stops at the first fault found. The recursion is no deeper than the nesting
    // ScanText already limited in the same text.
    auto path = [&] {
        std::string p;
        for (const std::string& part : at) {
            p += "/" + part;
        }
        return p;
    };
    if (value.is_string()) {
        if (const auto fault = TextFault(at, value.get<std::string>())) {
            // Named by its key, or a list's item by the list's.
            std::string name = "the report";
            // Walks from the innermost part outward past the indexes, so a fault at warnings/2 is
            // named "warnings".
            for (auto part = at.rbegin(); part != at.rend(); ++part) {
                if (part->find_first_not_of("0123456789") != std::string::npos) {
                    name = "\"" + *part + "\"";
                    break;
                }
            }
            return check.Fault(path(), name + " " + *fault + ", not " + Shown(value));
        }
        return {};
    }
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // A key must be 1 to 40 lowercase letters, digits or underscores. Any other key is
            // refused before its value is looked at.
            const bool keyLike = !key.empty() && key.size() <= 40 &&
                                 key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
            at.push_back(key);
            if (!keyLike) {
                const std::string fault =
                    check.Fault(path(), "the key " + Echoed(key) + " is none that a report of zelvar-sim has");
                at.pop_back();
                return fault;
            }
            std::string fault = CheckedTexts(member, at, check);
            at.pop_back();
            if (!fault.empty()) {
                return fault;
            }
        }
    } else if (value.is_array()) {
        for (std::size_t k = 0; k < value.size(); ++k) {
            at.push_back(std::to_string(k));
            std::string fault = CheckedTexts(value[k], at, check);
            at.pop_back();
            if (!fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

// Exactly 40 shares from 0 to 1, or 40 whole counts of landings, as the simulator writes them.
std::variant<std::array<double, kSquareCount>, std::string> Squares(const Json& value, bool shares,
                                                                   const Checker& check)
{
    // Shares must each lie from 0 to 1. Landings must be whole numbers of 0 or more.
    const char* name = shares ? "shares" : "landings";
    const std::string path = std::string("/") + name;
    if (!value.is_array() || value.size() != kSquareCount) {
        return check.Fault(path, std::string("\"") + name + "\" must be a list of 40 numbers, one per square");
    }
    std::array<double, kSquareCount> numbers{};
    for (std::size_t s = 0; s < kSquareCount; ++s) {
        const Json& v = value[s];
        const bool fits = shares ? v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1
                                 : v.is_number_integer() && v.get<std::int64_t>() >= 0;
        if (!fits) {
            return check.Fault(path + "/" + std::to_string(s),
                               std::string("expected ") + (shares ? "a share from 0 to 1" : "a whole count of landings") +
                                   " in \"" + name + "\" for square " + std::to_string(s) + ", not " + Shown(v));
        }
        // get<double> also converts whole counts, so both kinds end in one array.
        numbers[s] = v.get<double>();
    }
    return numbers;
}

// The types of the fields the caption reads: wrong ones are refused rather than guessed at.
std::string CheckedFields(const Json& report, const Checker& check)
{
    // Here and below, a null field counts as absent.
    if (report.contains("mode") && !report["mode"].is_null() && !report["mode"].is_string()) {
        return check.Fault("/mode", "\"mode\" must be \"sampled\", \"exact\" or \"approximate\", not " +
                                        Shown(report["mode"]));
    }
    if (report.contains("turns") && !report["turns"].is_null()) {
        if (!report["turns"].is_number_unsigned()) {
            return check.Fault("/turns", "expected a whole number for \"turns\", not " + Shown(report["turns"]));
        }
        // A zero count of turns is refused, since no shares follow from it.
        if (report["turns"] == 0) {
            return check.Fault("/turns", "\"turns\" is 0: the run was stopped before it counted a turn, so it has "
                                         "no shares to draw");
        }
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
    for (const char* key : {"players", "turns", "games", "seed", "skip"}) {
        if (arguments.contains(key) && !arguments[key].is_null() && !arguments[key].is_number_unsigned()) {
            return check.Fault(std::string("/arguments/") + key,
                               std::string("expected a whole number for \"") + key + "\", not " +
                                   Shown(arguments[key]));
        }
    }
    return {};
}

// Half the width of an interval given by its ends: none when both are null.
std::variant<double, std::string> HalfWidth(const Json& record, const std::string& path, const std::string& key,
                                            double most, const Checker& check)
{
    // When both ends are null there is no interval, and the half-width is 0. When only one end is
    // null, the null fails the number check below.
    const Json low = record.contains(key + "_low") ? record[key + "_low"] : Json();
    const Json high = record.contains(key + "_high") ? record[key + "_high"] : Json();
    if (low.is_null() && high.is_null()) {
        return 0.0;
    }
    // "/squares/3" is square 3's.
    const std::string of = path.empty() ? std::string() : " of square " + path.substr(path.rfind('/') + 1);
    for (const auto& [end, value] : {std::pair<std::string, const Json&>{key + "_low", low}, {key + "_high", high}}) {
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > most) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", most);
            return check.Fault(path + "/" + end, "expected a number from 0 to " + std::string(limit) + " for \"" +
                                                     end + "\"" + of + ", not " + Shown(value));
        }
    }
    if (low.get<double>() > high.get<double>()) {
        // At the top level (empty path) the fault is placed at the key_low value.
        return check.Fault(path.empty() ? "/" + key + "_low" : path,
                           "\"" + key + "_low\"" + of + " is above its \"" + key + "_high\"");
    }
    // For example, share_low 0.02 and share_high 0.03 give a half-width of 0.005.
    return (high.get<double>() - low.get<double>()) / 2;
}

// The intervals of the "squares" records of a newer report: of the share, and of the
// landings (over the turns, of the landings a turn).
std::string ReadMargins(const Json& report, double turns, ShareReport& result, const Checker& check)
{
    // Without a "squares" list the margins are left as they were.
    if (!report.contains("squares") || report["squares"].is_null()) {
        return {};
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
        const auto share = HalfWidth(record, path, "share", 1, check);
        if (const auto* fault = std::get_if<std::string>(&share)) {
            return *fault;
        }
        result.margins[s] = std::get<double>(share);
        const auto landings = HalfWidth(record, path, "landings", 9.3e18, check);
        if (const auto* fault = std::get_if<std::string>(&landings)) {
            return *fault;
        }
        // The landings interval over the turns gives the interval of landings a turn: low 9,800
        // and high 10,200 over 100,000 turns give 200 / 100,000 = 0.002. With no turns the margin
        // is 0.
        result.rateMargins[s] = turns > 0 ? std::get<double>(landings) / turns : 0.0;
    }
    return {};
}

// The games whose spread gave the intervals.
std::int64_t GamesOf(const Json& report)
{
    // The count of per-game records comes first, then arguments.games, and 0 when neither is
    // given.
    if (report.contains("games") && report["games"].is_array() && !report["games"].empty()) {
        return static_cast<std::int64_t>(report["games"].size());
    }
    if (report.contains("arguments") && report["arguments"].is_object() && report["arguments"].contains("games") &&
        report["arguments"]["games"].is_number_unsigned()) {
        return report["arguments"]["games"].get<std::int64_t>();
    }
    return 0;
}

// P(|T| <= t) for Student's t with a whole number of degrees of freedom, as a function of
// theta = atan(t / sqrt(degrees)) (Abramowitz and Stegun 26.7.3 and 26.7.4).
double StudentTWithin(double theta, std::int64_t degrees)
{
    // Sums the series in c2 = cos²θ whose terms grow by c2·(k−1)/k. For odd degrees the result is
    // (2/π)(θ + sinθ·sum), and with 1 degree the sum is empty, leaving 2θ/π. For even degrees it
    // is sinθ·sum with the sum starting at 1, so 2 degrees give sinθ = t/√(t²+2).
    const double c2 = std::cos(theta) * std::cos(theta);
    const double s = std::sin(theta);
    if (degrees % 2 == 1) {
        double term = std::cos(theta);
        double sum = degrees > 1 ? term : 0.0;
        for (std::int64_t k = 3; k <= degrees - 2; k += 2) {
            term *= c2 * static_cast<double>(k - 1) / static_cast<double>(k);
            sum += term;
        }
        return 2 / M_PI * (theta + s * sum);
    }
    double term = 1;
    double sum = 1;
    for (std::int64_t k = 2; k <= degrees - 2; k += 2) {
        term *= c2 * static_cast<double>(k - 1) / static_cast<double>(k);
        sum += term;
    }
    return s * sum;
}

}  // namespace

double StudentTQuantile(double p, std::int64_t degrees)
{
    if (degrees > 1000) {
        // Far out the series is long and the expansion in powers of 1/degrees exact enough.
        double low = 0;
        double high = 40;
        for (int k = 0; k < 200; ++k) {
            const double mid = (low + high) / 2;
            (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? low : high) = mid;
        }
        const double z = (low + high) / 2;
        const double n = static_cast<double>(degrees);
        return z + (z * z * z + z) / (4 * n) + (5 * std::pow(z, 5) + 16 * std::pow(z, 3) + 3 * z) / (96 * n * n);
    }
    // Bisects on θ over [0, π/2) using the distribution function 0.5 + P(|T| ≤ t)/2, then maps
    // back with t = √degrees · tan θ. The search starts at t = 0, so it serves p of 0.5 or more
    // only.
    double low = 0;
    double high = M_PI / 2;
    for (int k = 0; k < 200; ++k) {
        const double mid = (low + high) / 2;
        (0.5 + StudentTWithin(mid, degrees) / 2 < p ? low : high) = mid;
    }
    return std::sqrt(static_cast<double>(degrees)) * std::tan((low + high) / 2);
}

double ManySquaresWidening(std::int64_t games)
{
    // 95 % together over 40 squares: 1 - 0.05 / 40 for each, of two sides.
    constexpr double kEach = 1 - 0.05 / (2 * kSquareCount);
    if (games < 2) {
        // With no spread of games to count degrees from, near-normal quantiles are used: about
        // 3.23 over 1.96, a widening of about 1.65.
        return StudentTQuantile(kEach, 1'000'000) / StudentTQuantile(0.975, 1'000'000);
    }
    // The ratio of the joint per-square quantile to the one StudentT975 gives for the same degrees
    // scales the reported margins up.
    return StudentTQuantile(kEach, games - 1) / StudentT975(games - 1);
}

std::variant<ShareReport, std::string> ReadShareReport(std::istream& in)
{
    std::string text;
    try {
        char buffer[65536];
        // The final partial chunk makes read fail but leaves gcount above 0, so it is still
        // appended. The size cap is checked while reading, so oversized input stops early.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
            if (text.size() > kMaxReportBytes) {
                return "it is larger than " + std::to_string(kMaxReportBytes >> 20) +
                       " MiB, which no report is that this tool reads";
            }
        }
    } catch (const std::exception& e) {
        return std::string("it cannot be read: ") + e.what();
    }
    // bad() tells a read error apart from the normal end of input.
    if (in.bad()) {
        return std::string("it cannot be read");
    }
    return ReadShareReport(text);
}

std::variant<ShareReport, std::string> ReadShareReport(const std::string& text)
{
    // The same cap applies when the text is passed in directly.
    if (text.size() > kMaxReportBytes) {
        return "it is larger than " + std::to_string(kMaxReportBytes >> 20) +
               " MiB, which no report is that this tool reads";
    }
    // The pre-scan runs before parsing, so deep nesting and overflowing numbers are refused first.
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
    const Checker check(text);
    if (std::string fault = CheckedFields(report, check); !fault.empty()) {
        return fault;
    }

    ShareReport result;
    result.kind = KindOf(report);
    // When both are present, "shares" is read and "landings" ignored for the shares.
    const bool hasShares = report.contains("shares") && !report["shares"].is_null();
    const bool hasLandings = report.contains("landings") && !report["landings"].is_null();
    if (!hasShares && !hasLandings) {
        return std::string("the report has neither \"shares\" nor \"landings\"");
    }
    auto squares = Squares(hasShares ? report["shares"] : report["landings"], hasShares, check);
    if (auto* error = std::get_if<std::string>(&squares)) {
        return *error;
    }
    const auto& values = std::get<std::array<double, kSquareCount>>(squares);
    double sum = 0;
    for (double v : values) {
        sum += v;
    }
    // Shares must add up to 1 within 1e-6; landing counts only need a positive total. Both are
    // then divided by their sum: 60,000 landings of 2,000,000 give a share of 0.03.
    if (sum <= 0 || (hasShares && std::abs(sum - 1) > 1e-6)) {
        return hasShares ? check.Fault("/shares", "\"shares\" must add up to 1, not " + std::to_string(sum))
                         : check.Fault("/landings", "\"landings\" are all zero: nothing landed anywhere");
    }
    for (std::size_t s = 0; s < kSquareCount; ++s) {
        result.shares[s] = values[s] / sum;
    }

    const double turns = report.contains("turns") && report["turns"].is_number() ? report["turns"].get<double>() : 0;
    // An explicit field comes first; otherwise the landings are divided by the turns, so 2,000,000
    // landings over 1,000,000 turns give 2.0.
    if (report.contains("landings_per_turn") && report["landings_per_turn"].is_number()) {
        result.landingsPerTurn = report["landings_per_turn"].get<double>();
    } else if (report.contains("landings_per_turn") && !report["landings_per_turn"].is_null()) {
        return check.Fault("/landings_per_turn",
                           "expected a number for \"landings_per_turn\", not " + Shown(report["landings_per_turn"]));
    } else if (hasLandings && turns > 0) {
        result.landingsPerTurn = sum / turns;
    } else {
        return std::string("the report has neither \"landings_per_turn\" nor \"landings\" and \"turns\"");
    }
    // Written as a negation so that a value outside (0, kMostLandingsPerTurn] fails in one test.
    if (!(result.landingsPerTurn > 0 && result.landingsPerTurn <= kMostLandingsPerTurn)) {
        return check.Fault("/landings_per_turn",
                           "\"landings_per_turn\" must be above 0 and at most " +
                               std::to_string(static_cast<int>(kMostLandingsPerTurn)) + ", which no turn lands more, not " +
                               Shown(report["landings_per_turn"]));
    }
    // The top-level interval of landings_per_turn, found through an empty path.
    const auto margin = HalfWidth(report, "", "landings_per_turn", kMostLandingsPerTurn, check);
    if (const auto* fault = std::get_if<std::string>(&margin)) {
        return *fault;
    }
    result.landingsPerTurnMargin = std::get<double>(margin);
    if (std::string fault = ReadMargins(report, turns, result, check); !fault.empty()) {
        return fault;
    }
    // Only sampled reports count games. With 0, ManySquaresWidening takes its branch for no
    // spread.
    result.games = result.kind == ReportKind::Sampled ? GamesOf(report) : 0;
    std::vector<std::string> at;
    // Texts are checked last, over the whole report, once every number has passed.
    if (std::string fault = CheckedTexts(report, at, check); !fault.empty()) {
        return fault;
    }
    result.caption = Caption(report);
    return result;
}

std::vector<ShareDifference> CompareShares(const ShareReport& first, const ShareReport& second, Measure measure)
{
    // Each report's margins are widened so they hold jointly over the 40 squares. The two are then
    // combined in quadrature: margins of 0.004 and 0.003 with no widening give hypot = 0.005, so a
    // difference of 0.006 is beyond it if it also reaches kNegligibleDifference.
    const double widenFirst = ManySquaresWidening(first.games);
    const double widenSecond = ManySquaresWidening(second.games);
    std::vector<ShareDifference> rows;
    for (int s = 0; s < kSquareCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        ShareDifference row;
        row.square = s;
        const bool perTurn = measure == Measure::LandingsPerTurn;
        // Per turn, each share is scaled by its report's landings a turn, and the per-turn margins
        // are used in place of the share margins.
        row.first = first.shares[at] * (perTurn ? first.landingsPerTurn : 1);
        row.second = second.shares[at] * (perTurn ? second.landingsPerTurn : 1);
        row.difference = row.first - row.second;
        const auto& marginsA = perTurn ? first.rateMargins : first.margins;
        const auto& marginsB = perTurn ? second.rateMargins : second.margins;
        row.margin = std::hypot(marginsA[at] * widenFirst, marginsB[at] * widenSecond);
        row.beyond = std::abs(row.difference) > row.margin && std::abs(row.difference) >= kNegligibleDifference;
        rows.push_back(row);
    }
    return rows;
}

std::vector<ShareDifference> SharesThatDiffer(const ShareReport& first, const ShareReport& second, Measure measure)
{
    std::vector<ShareDifference> rows = CompareShares(first, second, measure);
    // Keeps the rows beyond their margin, largest difference first either way. The stable sort
    // keeps square order among equal differences.
    std::erase_if(rows, [](const ShareDifference& row) { return !row.beyond; });
    std::stable_sort(rows.begin(), rows.end(), [](const ShareDifference& a, const ShareDifference& b) {
        return std::abs(a.difference) > std::abs(b.difference);
    });
    return rows;
}

ShareDifference CompareLandingsPerTurn(const ShareReport& first, const ShareReport& second)
{
    ShareDifference row;
    // Square −1 marks the row for the whole turn rather than for a square.
    row.square = -1;
    row.first = first.landingsPerTurn;
    row.second = second.landingsPerTurn;
    row.difference = row.first - row.second;
    // One figure: its own 95 % intervals, nothing to widen for.
    row.margin = std::hypot(first.landingsPerTurnMargin, second.landingsPerTurnMargin);
    row.beyond = std::abs(row.difference) > row.margin && std::abs(row.difference) >= kNegligibleDifference;
    return row;
}

std::vector<GroupRent> ExpectedRents(const ShareReport& report)
{
    // Landings a turn on a square: a share of 0.025 at 2 landings a turn is 0.05.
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
            // Rents 0, 3 and 5 stand for no houses, three houses and the hotel. Each is weighted
            // by the rate: 0.05 landings a turn at a rent of 50 gives 2.5 a turn.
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
            // Takes the last street's cost; the division below charges it for every street of the
            // group.
            row.housePrice = info.buildingCost;
            const double landed = report.shares[static_cast<std::size_t>(square)] * report.landingsPerTurn;
            for (std::size_t level = 1; level <= 5; ++level) {
                // Each level's added rent is its rent minus the one below, weighted by the landing
                // rate: level 1 is house 1 over no houses, level 5 the hotel over four houses.
                row.addedRent[level - 1] += landed * (info.rents[level] - info.rents[level - 1]);
            }
        }
        for (std::size_t level = 0; level < 5; ++level) {
            // Divides by the cost of one more building on every street: 3 streets at 100 make 300
            // per level.
            row.perDollar[level] = row.addedRent[level] / (row.streets * row.housePrice);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace zelvar::sim
