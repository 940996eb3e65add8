// Plays computer-only games headlessly through the same engine as the window, checking
// as it goes that no money is created or lost, and prints one JSON object.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/GameFlow.h"
#include "flow/HeadlessPlayer.h"
#include "model/BoardData.h"

namespace {

using zelvar::JailPolicy;

// Each field keeps its default when its option is absent; jailName holds the text given so the
// JSON can echo it back.
struct Options {
    int players = 4;
    std::int64_t turns = 1000;
    int games = 1;
    std::uint64_t seed = 1;
    JailPolicy jail = JailPolicy::Roll;
    std::string jailName = "roll";
};

// Printed to stdout for --help and to stderr after every parse error.
constexpr const char* kUsage =
    "usage: zelvar-sim [--players N] [--turns N] [--games N] [--seed S] [--jail roll|pay|card]\n"
    "  --players  computer players per game, 2 to 11 (default 4)\n"
    "  --turns    turns per game, at least 1; a turn is one player's turn (default 1000)\n"
    "  --games    games to play, at least 1 (default 1)\n"
    "  --seed     seed of the first game, a whole number (default 1); game k uses seed + k\n"
    "  --jail     the answer to the jail question (default roll)\n";

// Exits with status 2, so the parsers that call it never return on bad input.
[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "zelvar-sim: %s\n%s", message.c_str(), kUsage);
    std::exit(2);
}

// Accepts only ASCII digits: no sign, spaces or empty text, and at most 19 characters; "042" gives
// 42, "+5" and "-1" give nothing.
std::optional<std::int64_t> ParseWhole(std::string_view text)
{
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Both bounds are inclusive: --players 11 passes, --players 12 fails naming the range 2 to 11 and
// the text given.
std::int64_t ParseRange(std::string_view name, std::string_view text, std::int64_t low, std::int64_t high)
{
    const auto value = ParseWhole(text);
    if (!value || *value < low || *value > high) {
        Fail("--" + std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
             std::to_string(high) + ", not \"" + std::string(text) + "\"");
    }
    return *value;
}

Options ParseArguments(int argc, char** argv)
{
    Options options;
    // Each option simply assigns, so when one is given twice the later value wins.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help exits at once with status 0, so arguments after it are never checked.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (arg.substr(0, 2) != "--") {
            Fail("unknown argument \"" + std::string(arg) + "\"");
        }
        std::string_view name = arg.substr(2);
        std::string_view value;
        // "--name=value" and "--name value" are both accepted; with "=", an empty value such as
        // "--seed=" reaches the option's own check and fails there.
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else {
            if (i + 1 >= argc) {
                Fail("--" + std::string(name) + " needs a value");
            }
            // The following argument is taken as the value even when it starts with "--".
            value = argv[++i];
        }
        if (name == "players") {
            options.players = static_cast<int>(ParseRange(name, value, 2, 11));
        } else if (name == "turns") {
            options.turns = ParseRange(name, value, 1, 1'000'000'000'000LL);
        } else if (name == "games") {
            options.games = static_cast<int>(ParseRange(name, value, 1, 1'000'000));
        } else if (name == "seed") {
            // The upper bound of eighteen nines keeps the value inside int64 before the cast, and
            // adding a game index below 1,000,000 stays far from the uint64 limit.
            options.seed = static_cast<std::uint64_t>(ParseRange(name, value, 0, 999'999'999'999'999'999LL));
        } else if (name == "jail") {
            if (value == "roll") {
                options.jail = JailPolicy::Roll;
            } else if (value == "pay") {
                options.jail = JailPolicy::Pay;
            } else if (value == "card") {
                options.jail = JailPolicy::Card;
            } else {
                Fail("--jail must be roll, pay or card, not \"" + std::string(value) + "\"");
            }
            // Reached only when the value was one of the three names, since Fail does not return.
            options.jailName = std::string(value);
        } else {
            Fail("unknown option \"--" + std::string(name) + "\"");
        }
    }
    return options;
}

// The standing of one player when its game has played all its turns.
struct PlayerResult {
    int number;
    std::string name;
    int cash;
    int totalValue;
};

struct GameResult {
    std::uint64_t seed;
    std::vector<PlayerResult> players;
};

// Exits with status 1 before any JSON is printed, because all output is written only after every
// game has been played.
[[noreturn]] void InvariantBroken(std::uint64_t seed, std::int64_t turn, const std::string& what)
{
    std::fprintf(stderr,
                 "zelvar-sim: invariant broken in the game with seed %" PRIu64 " at turn %" PRId64 ": %s\n",
                 seed, turn, what.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseArguments(argc, argv);

    std::int64_t totalTurns = 0;
    std::int64_t diceRolls = 0;
    std::array<std::int64_t, 40> landings{};
    std::vector<GameResult> results;

    const auto started = std::chrono::steady_clock::now();
    // Games run one after another; game g uses seed + g, so seed 5 with 3 games plays seeds 5, 6
    // and 7.
    for (int g = 0; g < options.games; ++g) {
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(g);
        zelvar::Game game(static_cast<double>(seed));
        zelvar::HeadlessPlayer port(options.jail);
        zelvar::GameFlow flow(game, port);
        // The port and the flow refer to each other: the flow takes the port when built, and
        // Attach hands the flow to the port afterwards.
        port.Attach(flow);
        // Players are numbered from 1 and named CPU1, CPU2 and so on, the numbers the checks and
        // results look up.
        for (int p = 1; p <= options.players; ++p) {
            game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), zelvar::kComputer, 1, zelvar::kSuperFast,
                                       p - 1);
        }
        // Total starting cash of the table, kept in 64 bits like the sums it is compared with.
        const std::int64_t startMoney = std::int64_t{zelvar::kStartMoney} * options.players;

        // t counts from 1, so a failure names the turn just played.
        for (std::int64_t t = 1; t <= options.turns; ++t) {
            flow.PlayComputerTurn();
            // Every payment between players balances, so the cash of all players is
            // the starting cash plus what the bank paid out, by transactions and mortgages.
            std::int64_t cash = 0;
            for (int p = 1; p <= options.players; ++p) {
                const zelvar::claPlayer* player = game.TurnManager.GetPlayer(p);
                if (player == nullptr) {
                    InvariantBroken(seed, t, "player " + std::to_string(p) + " is missing");
                }
                cash += player->Money();
            }
            const std::int64_t expected = startMoney + flow.BankFlow() + game.Properties.MortgageFlow();
            if (cash != expected) {
                InvariantBroken(seed, t,
                                "the players hold " + std::to_string(cash) + " but should hold " +
                                    std::to_string(expected));
            }
            // No player may leave the turn order in these games, so its size must stay at the
            // number added.
            if (game.TurnManager.TotalPlayers() != options.players) {
                InvariantBroken(seed, t, "the turn order changed size");
            }
            const zelvar::claPlayer* current = game.TurnManager.CurrentPlayer();
            // The location of the current player must lie from 0 to 40.
            const int at = current->CurrLocation();
            if (at < 0 || at > 40) {
                InvariantBroken(seed, t, "a token stands off the board at " + std::to_string(at));
            }
        }

        // Every game plays exactly options.turns turns, since none ends early without exiting the
        // program.
        totalTurns += options.turns;
        diceRolls += flow.Statistics().diceRolls;
        // Landing counts are summed square by square over all games.
        for (std::size_t s = 0; s < landings.size(); ++s) {
            landings[s] += flow.Statistics().landings[s];
        }
        GameResult result{seed, {}};
        for (int p = 1; p <= options.players; ++p) {
            const zelvar::claPlayer* player = game.TurnManager.GetPlayer(p);
            result.players.push_back(
                {p, player->Name(), player->Money(), player->TotalValue(game.Properties)});
        }
        results.push_back(std::move(result));
    }
    // Covers only the games, not parsing or printing.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The JSON is written by hand with printf; names are inserted as they are.
    std::printf("{\n");
    std::printf("  \"arguments\": {\"players\": %d, \"turns\": %" PRId64 ", \"games\": %d, \"seed\": %" PRIu64
                ", \"jail\": \"%s\"},\n",
                options.players, options.turns, options.games, options.seed, options.jailName.c_str());
    std::printf("  \"turns\": %" PRId64 ",\n", totalTurns);
    std::printf("  \"dice_rolls\": %" PRId64 ",\n", diceRolls);
    std::printf("  \"landings\": [");
    for (std::size_t s = 0; s < landings.size(); ++s) {
        std::printf("%s%" PRId64, s == 0 ? "" : ", ", landings[s]);
    }
    std::printf("],\n");
    std::printf("  \"games\": [\n");
    for (std::size_t g = 0; g < results.size(); ++g) {
        std::printf("    {\"seed\": %" PRIu64 ", \"players\": [", results[g].seed);
        for (std::size_t p = 0; p < results[g].players.size(); ++p) {
            const PlayerResult& r = results[g].players[p];
            std::printf("%s{\"number\": %d, \"name\": \"%s\", \"cash\": %d, \"total_value\": %d}",
                        p == 0 ? "" : ", ", r.number, r.name.c_str(), r.cash, r.totalValue);
        }
        // A comma follows every game but the last, keeping the array valid JSON.
        std::printf("]}%s\n", g + 1 == results.size() ? "" : ",");
    }
    std::printf("  ],\n");
    std::printf("  \"seconds\": %.6f,\n", seconds);
    // Guards the division when the clock shows no elapsed time, giving 0.
    std::printf("  \"turns_per_second\": %.0f\n",
                seconds > 0 ? static_cast<double>(totalTurns) / seconds : 0.0);
    std::printf("}\n");
    return 0;
}
