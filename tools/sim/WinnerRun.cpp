#include "WinnerRun.h"

#include <cmath>
#include <sstream>

#include "engine/GameFlow.h"
#include "engine/MoneyBalance.h"
#include "model/Version.h"

namespace zelvar::sim {

namespace {

// Mean and standard deviation (n - 1) of the values; 0 where there are too few.
std::pair<double, double> MeanAndSpread(const std::vector<double>& values)
{
    if (values.empty()) {
        return {0.0, 0.0};
    }
    double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    const double mean = sum / static_cast<double>(values.size());
    if (values.size() < 2) {
        return {mean, 0.0};
    }
    double squares = 0;
    for (const double v : values) {
        squares += (v - mean) * (v - mean);
    }
    return {mean, std::sqrt(squares / static_cast<double>(values.size() - 1))};
}

}  // namespace

WinnerRun PlayToWinners(const SimOptions& options, const std::atomic<bool>* stop)
{
    WinnerRun run;
    for (std::int64_t k = 0; k < options.games; ++k) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            break;
        }
        WinnerGame result;
        result.seed = options.seed + static_cast<std::uint64_t>(k);
        Game game(WholeSeed{result.seed});
        game.rules = Rules::Winner;
                EmptyDisplay display;
        GameFlow flow(game, display);
        flow.Computer().SetJailPolicy(options.jail);
        for (int p = 1; p <= options.players; ++p) {
            game.TurnManager.AddPlayer(p, PlayerName(p), kComputer, 0, kSuperFast, p - 1);
        }
        result.rounds = 1;
        while (!flow.GameOver()) {
            const int before = flow.CurrentPlayer()->Number();
            flow.PlayComputerTurn();
            ++result.turns;
            if (const MoneyBalance money = CountMoney(game); !money.Holds()) [[unlikely]] {
                run.failure = InvariantFailure{result.seed, result.turns,
                                               "the players hold " + std::to_string(money.held) +
                                                   " and the cash limits kept back " +
                                                   std::to_string(money.keptBack) + ", but together they should hold " +
                                                   std::to_string(money.expected)};
                return run;
            }
            // The dice came back round the table past the first seat still in.
            if (!flow.GameOver() && flow.CurrentPlayer()->Number() < before) {
                if (result.rounds == options.rounds) {
                    break;
                }
                ++result.rounds;
            }
        }
        if (const std::optional<GameOutcome> outcome = game.Outcome()) {
            result.finished = true;
            result.winner = outcome->winner;
        }
        run.games.push_back(result);
    }
    return run;
}

Json WinnerReport(const SimOptions& options, const WinnerRun& run, double seconds)
{
    std::vector<double> rounds;
    std::vector<double> turns;
    std::int64_t turnsPlayed = 0;
    for (const WinnerGame& game : run.games) {
        turnsPlayed += game.turns;
        if (game.finished) {
            rounds.push_back(static_cast<double>(game.rounds));
            turns.push_back(static_cast<double>(game.turns));
        }
    }
    const auto [roundsMean, roundsSpread] = MeanAndSpread(rounds);
    const auto [turnsMean, turnsSpread] = MeanAndSpread(turns);
    const auto played = static_cast<std::int64_t>(run.games.size());
    Json report;
    report["version"] = kVersion;
    report["mode"] = "winner";
    report["arguments"] = {{"players", options.players}, {"games", options.games},     {"seed", options.seed},
                           {"rules", "winner"},          {"rounds", options.rounds}, {"jail", JailPolicyName(options.jail)},
                           {"difficulty", "Easy"}};
    report["games_played"] = played;
    report["games_finished"] = static_cast<std::int64_t>(rounds.size());
    report["finished_share"] = played > 0 ? static_cast<double>(rounds.size()) / static_cast<double>(played) : 0.0;
    // No length at all when no game finished: a mean of none is not 0.
    const auto value = [&](double v) { return rounds.empty() ? Json(nullptr) : Json(v); };
    report["finished_length"] = {{"rounds_mean", value(roundsMean)},
                                 {"rounds_sd", value(roundsSpread)},
                                 {"turns_mean", value(turnsMean)},
                                 {"turns_sd", value(turnsSpread)}};
    report["turns_played"] = turnsPlayed;
    report["seconds"] = seconds;
    return report;
}

std::string WinnerCsv(const WinnerRun& run)
{
    std::ostringstream out;
    out << "seed,finished,rounds,turns,winner\n";
    for (const WinnerGame& game : run.games) {
        out << game.seed << ',' << (game.finished ? "true" : "false") << ',' << game.rounds << ',' << game.turns
            << ',' << game.winner << '\n';
    }
    return out.str();
}

}  // namespace zelvar::sim
