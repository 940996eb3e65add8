/*
 * Turns a finished run, either sampled games (SampledRun) or solved landing shares (ExactShares),
 * into a JSON report, and that report into indented text or a CSV table of squares or groups.
 * SampledReport and ExactReport fill the same top-level keys, with null where a mode has no value,
 * so CsvText and Warnings can read either kind. Square and group records are built by the same
 * steps, so they carry the same keys: a head, landings and share with its interval, the kCounts
 * money, then those counts' intervals. Intervals come from the spread between games through
 * RatioHalfWidth and StudentT975, so they need two or more games.
 */
#include "SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Records the options the numbers depend on. An exact run plays nothing, so turns, games, seed and
// skip are null there, while players and jail are always set.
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
    arguments["skip"] = options.exact ? Json(nullptr) : Json(options.skip);
    return arguments;
}

// The groups of the report in board order of their first square.
std::vector<std::string> GroupsInOrder()
{
    // A linear search keeps the first appearance of each group, so a group's position follows its
    // lowest-numbered square.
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
    // Squares come out in ascending board order; a name no square carries gives an empty list.
    std::vector<int> squares;
    for (int s = 0; s < kSquareCount; ++s) {
        if (SquareGroup(s) == group) {
            squares.push_back(s);
        }
    }
    return squares;
}

// Half the width of the 95 % interval of the ratio of two sums over the games, sum x_g over
// sum y_g = `ratio`, from the spread between games: the standard error of a ratio is that of
// the games' deviations x_g - ratio y_g around it. None with fewer than two games.
std::optional<double> RatioHalfWidth(const std::vector<double>& x, const std::vector<double>& y, double ratio)
{
    // x and y must be the same length, one entry a game, since y is read at x's indices.
    const std::size_t games = x.size();
    if (games < 2) {
        return std::nullopt;
    }
    double squaredDeviations = 0;
    double ySum = 0;
    for (std::size_t g = 0; g < games; ++g) {
        const double deviation = x[g] - ratio * y[g];
        squaredDeviations += deviation * deviation;
        ySum += y[g];
    }
    const double g = static_cast<double>(games);
    // Worked case: x = {3, 5}, y = {10, 10}, ratio 0.4 gives deviations -1 and 1, so sqrt(2 / (2 *
    // 1)) / 10 = 0.1, which StudentT975(1) turns into a half width of about 1.27.
    const double standardError = std::sqrt(squaredDeviations / (g * (g - 1))) / (ySum / g);
    return StudentT975(static_cast<std::int64_t>(games) - 1) * standardError;
}

// The share of all landings on `squares`, pooled over the games, with its 95 % interval.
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
    Estimate estimate;
    // The pooled share divides by landings over the whole run. If nothing landed, the estimate
    // keeps share 0 and no interval.
    const double all = static_cast<double>(std::accumulate(run.landings.begin(), run.landings.end(), std::int64_t{0}));
    if (all <= 0) {
        return estimate;
    }
    estimate.share = landedOn(run.landings) / all;
    // Each game's landings on these squares, paired with that game's landings on all squares in
    // `landed`, give the ratio whose spread sets the interval.
    std::vector<double> landedThere;
    landedThere.reserve(run.games.size());
    for (const GameResult& game : run.games) {
        landedThere.push_back(landedOn(game.landings));
    }
    // The interval is clipped to the range a share can take; share 0.03 with half width 0.05
    // reports 0 to 0.08.
    if (const auto half = RatioHalfWidth(landedThere, landed, estimate.share)) {
        estimate.low = std::max(0.0, estimate.share - *half);
        estimate.high = std::min(1.0, estimate.share + *half);
    }
    return estimate;
}

// The 95 % interval of a run's total of some count: the total its turns would give at the
// ends of the interval of the count's rate a turn, from the spread between games.
struct TotalInterval {
    std::optional<double> low;
    std::optional<double> high;
};

template <typename PerGame>
TotalInterval IntervalOfTotal(const SampledRun& run, PerGame perGame, bool canBeNegative)
{
    std::vector<double> counts;
    std::vector<double> turns;
    double total = 0;
    for (const GameResult& game : run.games) {
        counts.push_back(static_cast<double>(perGame(game)));
        turns.push_back(static_cast<double>(game.turns));
        total += counts.back();
    }
    const double allTurns = static_cast<double>(run.turns);
    TotalInterval interval;
    if (allTurns <= 0) {
        return interval;
    }
    // The rate is the run total over run.turns, while the spread uses each game's own turns; the
    // interval of the rate is then scaled back up by all turns. Rate 0.5 with half width 0.01 over
    // 1000 turns gives 490 to 510.
    const double rate = total / allTurns;
    if (const auto half = RatioHalfWidth(counts, turns, rate)) {
        interval.low = (rate - *half) * allTurns;
        interval.high = (rate + *half) * allTurns;
        // Only counts marked in kCounts as able to go below zero keep a negative lower end.
        if (!canBeNegative) {
            interval.low = std::max(0.0, *interval.low);
        }
    }
    return interval;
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
    std::int64_t failedJailThrows = 0;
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
        // Go's salaries and the jail's turns, throws and fines belong to their corners.
        if (s == 0) {
            sum.goSalaries += money.goSalaries;
        }
        if (s == kJailSquare) {
            sum.jailTurns += money.jailTurns;
            sum.failedJailThrows += money.failedJailThrows;
            sum.jailFines += money.jailFines;
        }
    }
    return sum;
}

// The counts of a square or a group after its share, the same in both; their names, the
// member they are, and whether they can be below zero.
struct Count {
    const char* key;
    std::int64_t Money::*member;
    bool canBeNegative;
};
// This one table drives both AddMoney and AddIntervals, so a new entry adds its value column and
// its _low and _high columns together.
constexpr Count kCounts[] = {
    {"rent", &Money::rent, false},
    {"taxes", &Money::taxes, false},
    {"card_payments", &Money::cards, true},
    {"go_salaries", &Money::goSalaries, false},
    {"jail_turns", &Money::jailTurns, false},
    {"jail_fines", &Money::jailFines, false},
    {"failed_jail_throws", &Money::failedJailThrows, false},
};

void AddMoney(Json& record, const std::optional<Money>& money)
{
    for (const Count& count : kCounts) {
        // An absent Money, as in exact reports, still writes every key, with null values, so exact
        // and sampled records have the same columns.
        record[count.key] = money ? Json((*money).*count.member) : Json(nullptr);
    }
}

// The intervals of the counts, after every field that earlier reports had, so that a reader
// of the CSV by column finds those where they were.
void AddIntervals(Json& record, const SampledRun* run, const std::vector<int>& squares)
{
    auto add = [&](const std::string& key, const TotalInterval& interval) {
        record[key + "_low"] = OrNull(interval.low);
        record[key + "_high"] = OrNull(interval.high);
    };
    // Without a run the same keys are written with nulls, for the same reason as in AddMoney.
    if (run == nullptr) {
        add("landings", {});
        for (const Count& count : kCounts) {
            add(count.key, {});
        }
        return;
    }
    // The landings interval comes first, then one interval for each kCounts entry in table order.
    add("landings", IntervalOfTotal(
                        *run,
                        [&](const GameResult& game) {
                            std::int64_t landed = 0;
                            for (int s : squares) {
                                landed += game.landings[static_cast<std::size_t>(s)];
                            }
                            return landed;
                        },
                        false));
    for (const Count& count : kCounts) {
        // MoneyOf is recomputed for every game and every count, which keeps the per-game value in
        // step with the run totals for the same squares.
        add(count.key, IntervalOfTotal(
                           *run, [&](const GameResult& game) { return MoneyOf(game.money, squares).*count.member; },
                           count.canBeNegative));
    }
}

Json SquareHead(int s)
{
    Json record;
    // Square numbers are board positions counted from 0.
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
    // One total a game, matching run.games by index, which Estimated and RatioHalfWidth rely on.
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
        // A square is estimated as a group of one, so its share and interval come from the same
        // code as a group's.
        const Estimate estimate = Estimated(run, landed, {s});
        record["landings"] = run.landings[static_cast<std::size_t>(s)];
        record["share"] = estimate.share;
        record["share_low"] = OrNull(estimate.low);
        record["share_high"] = OrNull(estimate.high);
        AddMoney(record, MoneyOf(run.money, {s}));
        AddIntervals(record, &run, {s});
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
        // The group's landings add up its members' pooled run landings; the share and its interval
        // come from Estimated.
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
        AddIntervals(record, &run, members);
        groups.push_back(std::move(record));
    }
    return groups;
}

template <typename Shares>
Json ExactRecords(const Shares& shares, bool byGroup)
{
    Json records = Json::array();
    // The exact share of a set of squares is the sum of its members' solved shares; every count
    // and interval is null because no game was played.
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
        AddIntervals(record, nullptr, members);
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
    // Only the shares and the landings a turn are filled; ReturnOnBuilding gets the rest of its
    // ShareReport as default-constructed.
    ShareReport shares;
    shares.shares = exact.shares;
    shares.landingsPerTurn = exact.landingsPerTurn;
    Json rows = Json::array();
    for (const BuildingReturn& row : ReturnOnBuilding(shares)) {
        Json levels = Json::array();
        for (std::size_t k = 0; k < row.addedRent.size(); ++k) {
            // Levels 0 to 3 are named house 1 to house 4, and any later level is named hotel.
            // Payback turns are the reciprocal of the rent added per dollar.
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

}  // namespace

std::string CsvCell(const Json& value)
{
    // Null becomes an empty cell, which is how the CSV shows values an exact run lacks.
    if (value.is_null()) {
        return {};
    }
    std::string text;
    if (value.is_array()) {
        for (const Json& item : value) {
            // An array, such as a group's squares [1, 3], becomes one cell of items joined by
            // spaces: "1 3".
            text += (text.empty() ? "" : " ") + item.dump();
        }
    } else {
        text = value.is_string() ? value.get<std::string>() : value.dump();
    }
    // Only text holding a comma, a quote or a line break is quoted. Inner quotes are doubled, so
    // a"b becomes "a""b".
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


std::string SquareGroup(int square)
{
    const SquareInfo& info = kBoard[static_cast<std::size_t>(square)];
    // A colour group name wins. Otherwise the kind decides: both tax kinds share "Taxes", and
    // every other kind without a colour group falls into "Corners".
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
    // Below one degree of freedom there is no bound, so any interval built on it is infinitely
    // wide.
    if (degrees < 1) {
        return std::numeric_limits<double>::infinity();
    }
    // The table holds the quantile for 1 to 30 degrees at index degrees - 1.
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
    // Shares of one landings array; an array with no landings gives all zeros rather than dividing
    // by zero.
    auto sharesOf = [](const std::array<std::int64_t, 40>& landings) {
        const auto all = static_cast<double>(std::accumulate(landings.begin(), landings.end(), std::int64_t{0}));
        Json shares = Json::array();
        for (std::int64_t l : landings) {
            shares.push_back(all > 0 ? static_cast<double>(l) / all : 0.0);
        }
        return shares;
    };
    Json games = Json::array();
    std::size_t finished = 0;
    for (const GameResult& game : run.games) {
        Json players = Json::array();
        for (std::size_t p = 0; p < game.players.size(); ++p) {
            const PlayerResult& r = game.players[p];
            // Players are numbered from 1 in the report, in seat order.
            players.push_back({{"number", p + 1},
                               {"name", PlayerName(static_cast<int>(p + 1))},
                               {"cash", r.cash},
                               {"total_value", r.totalValue},
                               {"kept_back", r.keptBack}});
        }
        games.push_back({{"seed", game.seed},
                         {"turns", game.turns},
                         {"finished", game.finished},
                         {"players", std::move(players)},
                         {"shares", sharesOf(game.landings)}});
        // Games counted as finished and stopped together make up every game in the run.
        finished += game.finished ? 1 : 0;
    }
    const double turns = static_cast<double>(run.turns);
    // With no turns, the rates are reported as 0 rather than divided by zero.
    const double lpt = run.turns > 0 ? static_cast<double>(landed) / turns : 0.0;
    // An interval for landings as a total; it is divided by turns below to become landings per
    // turn.
    const TotalInterval landings = IntervalOfTotal(
        run,
        [](const GameResult& game) {
            return std::accumulate(game.landings.begin(), game.landings.end(), std::int64_t{0});
        },
        false);

    Json report;
    report["version"] = kVersion;
    report["mode"] = "sampled";
    report["partial"] = run.partial;
    report["warnings"] = Json::array();
    report["arguments"] = Arguments(options);
    report["games_finished"] = finished;
    report["games_stopped"] = run.games.size() - finished;
    report["turns"] = run.turns;
    report["dice_rolls"] = run.diceRolls;
    report["landings"] = run.landings;
    report["landings_per_turn"] = lpt;
    report["landings_per_turn_low"] = landings.low ? Json(*landings.low / turns) : Json(nullptr);
    report["landings_per_turn_high"] = landings.high ? Json(*landings.high / turns) : Json(nullptr);
    report["dice_rolls_per_turn"] = run.turns > 0 ? static_cast<double>(run.diceRolls) / turns : 0.0;
    report["shares"] = sharesOf(run.landings);
    const std::vector<double> landedPerGame = LandedPerGame(run);
    report["squares"] = SampledSquares(run, landedPerGame);
    report["groups"] = SampledGroups(run, landedPerGame);
    report["money_kept_back"] = run.keptBack;
    report["games"] = std::move(games);
    report["exact"] = nullptr;
    report["seconds"] = seconds;
    // Every turn played is work done, those of the burn-in and of stopped games too.
    report["turns_per_second"] = seconds > 0 ? std::round(static_cast<double>(run.turnsPlayed) / seconds) : 0.0;
    // Warnings reads mode, games, arguments, turns and squares back from this report, so it must
    // run after they are filled.
    for (const Warning& warning : Warnings(report)) {
        report["warnings"].push_back(warning.code);
    }
    return report;
}

Json ExactReport(const SimOptions& options, const ExactShares& exact, double seconds)
{
    // Same keys as SampledReport, with nulls for whatever only played games can give, so CSV
    // columns match between modes.
    Json report;
    report["version"] = kVersion;
    // Under card the other players' jail cards are modelled, not followed (see ExactShares).
    report["mode"] = options.jail == JailPolicy::Card ? "approximate" : "exact";
    report["partial"] = false;
    report["warnings"] = Json::array();
    report["arguments"] = Arguments(options);
    report["games_finished"] = nullptr;
    report["games_stopped"] = nullptr;
    report["turns"] = nullptr;
    report["dice_rolls"] = nullptr;
    report["landings"] = nullptr;
    report["landings_per_turn"] = exact.landingsPerTurn;
    report["landings_per_turn_low"] = nullptr;
    report["landings_per_turn_high"] = nullptr;
    report["dice_rolls_per_turn"] = exact.diceRollsPerTurn;
    report["shares"] = exact.shares;
    report["squares"] = ExactRecords(exact.shares, false);
    report["groups"] = ExactRecords(exact.shares, true);
    report["money_kept_back"] = nullptr;
    report["games"] = Json::array();
    // Solver details that only an exact run has: its state count, its residual, the chance that
    // another player holds each jail card, and building returns.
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
    // Indented two spaces, with a trailing newline.
    return report.dump(2) + "\n";
}

std::string CsvText(const Json& report, OutputFormat table)
{
    std::string text;
    // Only GroupsCsv selects the group records; every other format, Json and SummaryCsv included,
    // reads the square records.
    const Json& records = report.at(table == OutputFormat::GroupsCsv ? "groups" : "squares");
    // With no records, nothing is written, not even a header.
    if (records.empty()) {
        return text;
    }
    // What makes the totals usable, the same on every line: the run they come from.
    const Json& arguments = report.at("arguments");
    const bool sampled = report.at("mode") == "sampled";
    // The run's settings are added as columns at the end of every line. run_games is the number of
    // games in the report for a sampled run and null for an exact one.
    const std::pair<const char*, Json> run[] = {
        {"run_mode", report.at("mode")},
        {"run_players", arguments.at("players")},
        {"run_jail", arguments.at("jail")},
        {"run_turns", report.at("turns")},
        {"run_skip", arguments.at("skip")},
        {"run_games", sampled ? Json(report.at("games").size()) : Json(nullptr)},
        {"run_partial", report.at("partial")},
    };
    bool first = true;
    // The header is taken from the first record only; the rows line up with it because every
    // record is built with the same keys.
    for (const auto& [key, value] : records.front().items()) {
        text += (first ? "" : ",") + key;
        first = false;
    }
    for (const auto& [key, value] : run) {
        text += std::string(",") + key;
    }
    text += "\n";
    // The run cells are the same on every line, so they are formatted once.
    std::string runCells;
    for (const auto& [key, value] : run) {
        runCells += "," + CsvCell(value);
    }
    for (const Json& record : records) {
        first = true;
        for (const auto& [key, value] : record.items()) {
            text += (first ? "" : ",") + CsvCell(value);
            first = false;
        }
        text += runCells + "\n";
    }
    return text;
}

std::vector<Warning> Warnings(const Json& report)
{
    std::vector<Warning> warnings;
    // Exact and approximate reports get no warnings; only a sampled report's intervals are judged.
    if (report.value("mode", std::string()) != "sampled") {
        return warnings;
    }
    const std::size_t games = report.at("games").size();
    if (games == 0) {
        return warnings;  // stopped before it counted a turn: there is nothing to judge
    }
    const std::string enough = "play --games " + std::to_string(kGamesForIntervals) + " or more";
    // One game gives no interval at all, so nothing after this test could be judged.
    if (games < 2) {
        warnings.push_back({"one-game", "one game gives no confidence intervals, as they come from the spread "
                                        "between games; " + enough});
        return warnings;
    }
    // Between 2 and kGamesForIntervals - 1 games, only the rough-interval warning is given and the
    // finer checks are skipped.
    if (games < kGamesForIntervals) {
        warnings.push_back({"few-games", "the intervals rest on only " + std::to_string(games) +
                                             " games and are rough; " + enough});
        return warnings;
    }
    double widest = 0;
    double narrowest = 1;
    bool unlanded = false;
    for (const Json& square : report.at("squares")) {
        const double share = square.at("share").get<double>();
        // A square with no interval or a zero share cannot give a relative width, so one such
        // square stops the scan with the never-landed warning.
        if (square.at("share_high").is_null() || share <= 0) {
            unlanded = true;
            break;
        }
        const double half = (square.at("share_high").get<double>() - square.at("share_low").get<double>()) / 2;
        // widest is relative to the share, narrowest absolute. A share of 0.025 with interval 0.02
        // to 0.03 has half width 0.005, which is 0.2 of itself and over the 0.1 limit, reported as
        // 20 %.
        widest = std::max(widest, half / share);
        narrowest = std::min(narrowest, half);
    }
    if (unlanded) {
        warnings.push_back({"never-landed", "some squares were never landed on: play more turns"});
        return warnings;
    }
    if (widest > kUnsettledHalfWidth) {
        warnings.push_back({"wide-intervals", "some shares are known only to within " +
                                                  std::to_string(static_cast<int>(std::lround(widest * 100))) +
                                                  " % of themselves: play more turns or games"});
    }
    // Every token starts on Go, so the first turns of a game lean towards the squares a few
    // throws on; more games narrow the intervals but leave that lean as it is.
    const Json& arguments = report.at("arguments");
    const auto players = arguments.at("players").get<std::int64_t>();
    const auto skip = arguments.at("skip").get<std::int64_t>();
    // The average game length comes from the report's turn count, so games stopped early shorten
    // it.
    const double turnsPerGame = report.at("turns").get<double>() / static_cast<double>(games);
    const double lean = kStartLean * static_cast<double>(players) / turnsPerGame;
    const std::int64_t burnIn = kSettledTurnsPerPlayer * players;
    // The warning is given only when the burn-in skipped is below kSettledTurnsPerPlayer turns a
    // player and the estimated lean exceeds a quarter of the narrowest half width.
    if (skip < burnIn && lean > narrowest / 4) {
        char points[32];
        // The lean is shown in percentage points to two significant digits.
        std::snprintf(points, sizeof points, "%.2g", lean * 100);
        warnings.push_back(
            {"starts-on-go", "every token starts on Go, which leans the shares of games of " +
                                 std::to_string(std::llround(turnsPerGame)) + " turns by up to about " + points +
                                 " percentage points, more than a quarter of the narrowest interval, so the "
                                 "intervals may miss the long-run shares: add --skip " + std::to_string(burnIn) +
                                 " to leave each game's first turns out, or play longer games"});
    }
    return warnings;
}

}  // namespace zelvar::sim
