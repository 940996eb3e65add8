#include "SimReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "ShareReport.h"
#include "model/BoardData.h"
#include "model/Version.h"

namespace zelvar::sim {

namespace {

// Below this many games the spread between them says little about the intervals.
constexpr std::size_t kGamesForIntervals = 10;
// An interval wider than this part of its share either side leaves the share unsettled.
constexpr double kUnsettledHalfWidth = 0.1;

Json Arguments(const SimOptions& options)
{
    Json arguments;
    arguments["players"] = options.players;
    if (options.exact) {
        arguments["turns"] = nullptr;
        arguments["games"] = nullptr;
        arguments["seed"] = nullptr;
    } else {
        arguments["turns"] = options.turns;
        arguments["games"] = options.games;
        arguments["seed"] = options.seed;
    }
    arguments["jail"] = JailPolicyName(options.jail);
    return arguments;
}

// The groups of the report in board order of their first square.
std::vector<std::string> GroupsInOrder()
{
    std::vector<std::string> groups;
    for (int s = 0; s < kSquareCount; ++s) {
        const std::string group = SquareGroup(s);
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
            groups.push_back(group);
        }
    }
    return groups;
}

std::vector<int> SquaresOf(const std::string& group)
{
    std::vector<int> squares;
    for (int s = 0; s < kSquareCount; ++s) {
        if (SquareGroup(s) == group) {
            squares.push_back(s);
        }
    }
    return squares;
}

// The share of all landings on `squares`, pooled over the games, with its 95 % interval
// from the spread between games: a ratio of two sums, whose standard error is that of the
// games' deviations L_g(squares) - p L_g around the pooled share p.
struct Estimate {
    double share = 0;
    std::optional<double> low;
    std::optional<double> high;
};

// `landed` holds each game's landings on all squares.
Estimate Estimated(const SampledRun& run, const std::vector<double>& landed, const std::vector<int>& squares)
{
    auto landedOn = [&](const std::array<std::int64_t, 40>& landings) {
        double sum = 0;
        for (int s : squares) {
            sum += static_cast<double>(landings[static_cast<std::size_t>(s)]);
        }
        return sum;
    };
    auto landedAll = [](const std::array<std::int64_t, 40>& landings) {
        return static_cast<double>(std::accumulate(landings.begin(), landings.end(), std::int64_t{0}));
    };
    Estimate estimate;
    const double all = landedAll(run.landings);
    if (all <= 0) {
        return estimate;
    }
    estimate.share = landedOn(run.landings) / all;
    const std::size_t games = run.games.size();
    if (games < 2) {
        return estimate;
    }
    double squaredDeviations = 0;
    for (std::size_t g = 0; g < games; ++g) {
        const double deviation = landedOn(run.games[g].landings) - estimate.share * landed[g];
        squaredDeviations += deviation * deviation;
    }
    const double g = static_cast<double>(games);
    const double meanLanded = all / g;
    const double standardError = std::sqrt(squaredDeviations / (g * (g - 1))) / meanLanded;
    const double half = StudentT975(static_cast<std::int64_t>(games) - 1) * standardError;
    estimate.low = std::max(0.0, estimate.share - half);
    estimate.high = std::min(1.0, estimate.share + half);
    return estimate;
}

Json OrNull(const std::optional<double>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

struct Money {
    std::int64_t rent = 0;
    std::int64_t taxes = 0;
    std::int64_t cards = 0;
    std::int64_t goSalaries = 0;
    std::int64_t jailTurns = 0;
    std::int64_t jailFines = 0;
};

Money MoneyOf(const SquareMoney& money, const std::vector<int>& squares)
{
    Money sum;
    for (int s : squares) {
        const auto at = static_cast<std::size_t>(s);
        sum.rent += money.rent[at];
        sum.taxes += money.taxes[at];
        sum.cards += money.cards[at];
        // Go's salaries and the jail's turns and fines belong to their corners.
        if (s == 0) {
            sum.goSalaries += money.goSalaries;
        }
        if (s == kJailSquare) {
            sum.jailTurns += money.jailTurns;
            sum.jailFines += money.jailFines;
        }
    }
    return sum;
}

// The fields of a square or a group after its share, the same in both.
void AddMoney(Json& record, const std::optional<Money>& money)
{
    auto field = [&](const char* key, std::int64_t Money::*member) {
        record[key] = money ? Json((*money).*member) : Json(nullptr);
    };
    field("rent", &Money::rent);
    field("taxes", &Money::taxes);
    field("card_payments", &Money::cards);
    field("go_salaries", &Money::goSalaries);
    field("jail_turns", &Money::jailTurns);
    field("jail_fines", &Money::jailFines);
}

Json SquareHead(int s)
{
    Json record;
    record["number"] = s;
    record["name"] = std::string(kBoard[static_cast<std::size_t>(s)].name);
    record["group"] = SquareGroup(s);
    return record;
}

Json GroupHead(const std::string& group, const std::vector<int>& squares)
{
    Json record;
    record["group"] = group;
    record["squares"] = squares;
    return record;
}

std::vector<double> LandedPerGame(const SampledRun& run)
{
    std::vector<double> landed;
    landed.reserve(run.games.size());
    for (const GameResult& game : run.games) {
        landed.push_back(static_cast<double>(
            std::accumulate(game.landings.begin(), game.landings.end(), std::int64_t{0})));
    }
    return landed;
}

Json SampledSquares(const SampledRun& run, const std::vector<double>& landed)
{
    Json squares = Json::array();
    for (int s = 0; s < kSquareCount; ++s) {
        Json record = SquareHead(s);
        const Estimate estimate = Estimated(run, landed, {s});
        record["landings"] = run.landings[static_cast<std::size_t>(s)];
        record["share"] = estimate.share;
        record["share_low"] = OrNull(estimate.low);
        record["share_high"] = OrNull(estimate.high);
        AddMoney(record, MoneyOf(run.money, {s}));
        squares.push_back(std::move(record));
    }
    return squares;
}

Json SampledGroups(const SampledRun& run, const std::vector<double>& landed)
{
    Json groups = Json::array();
    for (const std::string& group : GroupsInOrder()) {
        const std::vector<int> members = SquaresOf(group);
        Json record = GroupHead(group, members);
        std::int64_t landings = 0;
        for (int s : members) {
            landings += run.landings[static_cast<std::size_t>(s)];
        }
        const Estimate estimate = Estimated(run, landed, members);
        record["landings"] = landings;
        record["share"] = estimate.share;
        record["share_low"] = OrNull(estimate.low);
        record["share_high"] = OrNull(estimate.high);
        AddMoney(record, MoneyOf(run.money, members));
        groups.push_back(std::move(record));
    }
    return groups;
}

template <typename Shares>
Json ExactRecords(const Shares& shares, bool byGroup)
{
    Json records = Json::array();
    auto fill = [&](Json record, const std::vector<int>& members) {
        double share = 0;
        for (int s : members) {
            share += shares[static_cast<std::size_t>(s)];
        }
        record["landings"] = nullptr;
        record["share"] = share;
        record["share_low"] = nullptr;
        record["share_high"] = nullptr;
        AddMoney(record, std::nullopt);
        records.push_back(std::move(record));
    };
    if (byGroup) {
        for (const std::string& group : GroupsInOrder()) {
            const std::vector<int> members = SquaresOf(group);
            fill(GroupHead(group, members), members);
        }
    } else {
        for (int s = 0; s < kSquareCount; ++s) {
            fill(SquareHead(s), {s});
        }
    }
    return records;
}

Json BuildingReturns(const ExactShares& exact)
{
    ShareReport shares;
    shares.shares = exact.shares;
    shares.landingsPerTurn = exact.landingsPerTurn;
    Json rows = Json::array();
    for (const BuildingReturn& row : ReturnOnBuilding(shares)) {
        Json levels = Json::array();
        for (std::size_t k = 0; k < row.addedRent.size(); ++k) {
            levels.push_back({{"building", k < 4 ? "house " + std::to_string(k + 1) : std::string("hotel")},
                              {"added_rent_per_opponent_turn", row.addedRent[k]},
                              {"per_dollar", row.perDollar[k]},
                              {"opponent_turns_to_pay_back", 1 / row.perDollar[k]}});
        }
        rows.push_back({{"group", std::string(GroupName(row.group))},
                        {"streets", row.streets},
                        {"house_price", row.housePrice},
                        {"levels", std::move(levels)}});
    }
    return rows;
}

// A cell of CSV: quoted when it holds a separator, a quote or a line end.
std::string CsvCell(const Json& value)
{
    if (value.is_null()) {
        return {};
    }
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string SquareGroup(int square)
{
    const SquareInfo& info = kBoard[static_cast<std::size_t>(square)];
    if (info.group != ColourGroup::None) {
        return std::string(GroupName(info.group));
    }
    switch (info.kind) {
    case SquareKind::Chance: return "Chance";
    case SquareKind::CommunityChest: return "Community Chest";
    case SquareKind::IncomeTax:
    case SquareKind::LuxuryTax: return "Taxes";
    default: return "Corners";
    }
}

double StudentT975(std::int64_t degrees)
{
    static constexpr std::array<double, 30> kTable{
        12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060, 2.2622, 2.2281,
        2.2010,  2.1788, 2.1604, 2.1448, 2.1314, 2.1199, 2.1098, 2.1009, 2.0930, 2.0860,
        2.0796,  2.0739, 2.0687, 2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452, 2.0423};
    if (degrees < 1) {
        return std::numeric_limits<double>::infinity();
    }
    if (degrees <= static_cast<std::int64_t>(kTable.size())) {
        return kTable[static_cast<std::size_t>(degrees - 1)];
    }
    // Beyond the table, the expansion of the quantile in powers of 1/degrees.
    const double z = 1.959963984540054;
    const double n = static_cast<double>(degrees);
    const double z3 = z * z * z;
    const double z5 = z3 * z * z;
    const double z7 = z5 * z * z;
    return z + (z3 + z) / (4 * n) + (5 * z5 + 16 * z3 + 3 * z) / (96 * n * n) +
           (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * n * n * n);
}

Json SampledReport(const SimOptions& options, const SampledRun& run, double seconds)
{
    std::int64_t landed = 0;
    for (std::int64_t l : run.landings) {
        landed += l;
    }
    auto sharesOf = [](const std::array<std::int64_t, 40>& landings) {
        const auto all = static_cast<double>(std::accumulate(landings.begin(), landings.end(), std::int64_t{0}));
        Json shares = Json::array();
        for (std::int64_t l : landings) {
            shares.push_back(all > 0 ? static_cast<double>(l) / all : 0.0);
        }
        return shares;
    };
    Json games = Json::array();
    for (const GameResult& game : run.games) {
        Json players = Json::array();
        for (std::size_t p = 0; p < game.players.size(); ++p) {
            const PlayerResult& r = game.players[p];
            players.push_back({{"number", p + 1},
                               {"name", PlayerName(static_cast<int>(p + 1))},
                               {"cash", r.cash},
                               {"total_value", r.totalValue},
                               {"kept_back", r.keptBack}});
        }
        games.push_back({{"seed", game.seed}, {"players", std::move(players)}, {"shares", sharesOf(game.landings)}});
    }
    const double turns = static_cast<double>(run.turns);

    Json report;
    report["version"] = kVersion;
    report["mode"] = "sampled";
    report["partial"] = run.partial;
    report["arguments"] = Arguments(options);
    report["games_finished"] = run.games.size();
    report["turns"] = run.turns;
    report["dice_rolls"] = run.diceRolls;
    report["landings"] = run.landings;
    report["landings_per_turn"] = run.turns > 0 ? static_cast<double>(landed) / turns : 0.0;
    report["dice_rolls_per_turn"] = run.turns > 0 ? static_cast<double>(run.diceRolls) / turns : 0.0;
    report["shares"] = sharesOf(run.landings);
    const std::vector<double> landedPerGame = LandedPerGame(run);
    report["squares"] = SampledSquares(run, landedPerGame);
    report["groups"] = SampledGroups(run, landedPerGame);
    report["money_kept_back"] = run.keptBack;
    report["games"] = std::move(games);
    report["exact"] = nullptr;
    report["seconds"] = seconds;
    report["turns_per_second"] = seconds > 0 ? std::round(turns / seconds) : 0.0;
    return report;
}

Json ExactReport(const SimOptions& options, const ExactShares& exact, double seconds)
{
    Json report;
    report["version"] = kVersion;
    report["mode"] = "exact";
    report["partial"] = false;
    report["arguments"] = Arguments(options);
    report["games_finished"] = nullptr;
    report["turns"] = nullptr;
    report["dice_rolls"] = nullptr;
    report["landings"] = nullptr;
    report["landings_per_turn"] = exact.landingsPerTurn;
    report["dice_rolls_per_turn"] = exact.diceRollsPerTurn;
    report["shares"] = exact.shares;
    report["squares"] = ExactRecords(exact.shares, false);
    report["groups"] = ExactRecords(exact.shares, true);
    report["money_kept_back"] = nullptr;
    report["games"] = Json::array();
    report["exact"] = {
        {"states", exact.states},
        {"residual", exact.residual},
        {"jail_card_held_by_others",
         {{"chance", exact.chanceCardHeldByOthers}, {"community_chest", exact.chestCardHeldByOthers}}},
        {"return_on_building", BuildingReturns(exact)}};
    report["seconds"] = seconds;
    report["turns_per_second"] = nullptr;
    return report;
}

std::string ReportText(const Json& report)
{
    return report.dump(2) + "\n";
}

std::string CsvText(const Json& report)
{
    std::string text;
    const Json& squares = report.at("squares");
    if (squares.empty()) {
        return text;
    }
    bool first = true;
    for (const auto& [key, value] : squares.front().items()) {
        text += (first ? "" : ",") + key;
        first = false;
    }
    text += "\n";
    for (const Json& record : squares) {
        first = true;
        for (const auto& [key, value] : record.items()) {
            text += (first ? "" : ",") + CsvCell(value);
            first = false;
        }
        text += "\n";
    }
    return text;
}

std::optional<std::string> ShortRunNote(const Json& report)
{
    if (report.value("mode", std::string()) != "sampled") {
        return std::nullopt;
    }
    const std::size_t games = report.at("games").size();
    if (games < 2) {
        return "one game gives no confidence intervals, as they come from the spread between games; "
               "play --games " + std::to_string(kGamesForIntervals) + " or more";
    }
    if (games < kGamesForIntervals) {
        return "the intervals rest on only " + std::to_string(games) +
               " games and are rough; play --games " + std::to_string(kGamesForIntervals) + " or more";
    }
    double widest = 0;
    for (const Json& square : report.at("squares")) {
        const double share = square.at("share").get<double>();
        if (square.at("share_high").is_null() || share <= 0) {
            return "some squares were never landed on: play more turns";
        }
        const double half = (square.at("share_high").get<double>() - square.at("share_low").get<double>()) / 2;
        widest = std::max(widest, half / share);
    }
    if (widest > kUnsettledHalfWidth) {
        return "some shares are known only to within " + std::to_string(static_cast<int>(std::lround(widest * 100))) +
               " % of themselves: play more turns or games";
    }
    return std::nullopt;
}

}  // namespace zelvar::sim
