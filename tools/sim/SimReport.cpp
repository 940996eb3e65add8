#include "SimReport.h"

#include "model/Version.h"

namespace zelvar::sim {

namespace {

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

}  // namespace

Json SampledReport(const SimOptions& options, const SampledRun& run, double seconds)
{
    std::int64_t landed = 0;
    for (std::int64_t l : run.landings) {
        landed += l;
    }
    Json shares = Json::array();
    for (std::int64_t l : run.landings) {
        shares.push_back(landed > 0 ? static_cast<double>(l) / static_cast<double>(landed) : 0.0);
    }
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
        games.push_back({{"seed", game.seed}, {"players", std::move(players)}});
    }
    const double turns = static_cast<double>(run.turns);

    Json report;
    report["version"] = kVersion;
    report["mode"] = "sampled";
    report["arguments"] = Arguments(options);
    report["turns"] = run.turns;
    report["dice_rolls"] = run.diceRolls;
    report["landings"] = run.landings;
    report["landings_per_turn"] = run.turns > 0 ? static_cast<double>(landed) / turns : 0.0;
    report["dice_rolls_per_turn"] = run.turns > 0 ? static_cast<double>(run.diceRolls) / turns : 0.0;
    report["shares"] = std::move(shares);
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
    report["arguments"] = Arguments(options);
    report["turns"] = nullptr;
    report["dice_rolls"] = nullptr;
    report["landings"] = nullptr;
    report["landings_per_turn"] = exact.landingsPerTurn;
    report["dice_rolls_per_turn"] = exact.diceRollsPerTurn;
    report["shares"] = exact.shares;
    report["money_kept_back"] = nullptr;
    report["games"] = Json::array();
    report["exact"] = {
        {"states", exact.states},
        {"residual", exact.residual},
        {"jail_card_held_by_others",
         {{"chance", exact.chanceCardHeldByOthers}, {"community_chest", exact.chestCardHeldByOthers}}}};
    report["seconds"] = seconds;
    report["turns_per_second"] = nullptr;
    return report;
}

std::string ReportText(const Json& report)
{
    return report.dump(2) + "\n";
}

}  // namespace zelvar::sim
