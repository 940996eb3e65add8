/*
 * Plays games under the Winner rules, on worker threads, until a player wins or a round cap is
 * reached, and sums them up as JSON and CSV. PlayToWinners hands out game indices in order from an
 * atomic counter. PlayOne plays game k with seed plus k, either from a SavedStart made by
 * OpenSavedStart or from fresh seats whose difficulties SeatDifficulty rotates by k. WinnerReport
 * and SavedStartReport build on CommonReport and PutShare, and recover each game's index from its
 * seed. SummaryCsv flattens a report with one line a record, and WinnerCsv writes one line a game.
 */
#include "WinnerRun.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "SimGame.h"
#include "WinStatistics.h"
#include "Workers.h"
#include "engine/MoneyBalance.h"
#include "engine/SavedGame.h"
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
    // One value has no n − 1 spread, so its standard deviation reads 0 instead of dividing by
    // zero.
    if (values.size() < 2) {
        return {mean, 0.0};
    }
    double squares = 0;
    for (const double v : values) {
        squares += (v - mean) * (v - mean);
    }
    // Example: 2 and 4 give a mean of 3, squares of 1 + 1 = 2, and a spread of sqrt(2 / 1) ≈
    // 1.414.
    return {mean, std::sqrt(squares / static_cast<double>(values.size() - 1))};
}

// The length in turns of the finished games among `games`: mean, median and 90th
// percentile; each null when none finished, as a length of no game is not 0.
Json TurnsLength(const std::vector<double>& turns)
{
    // Median and Percentile need at least one value, so an empty list stops here.
    if (turns.empty()) {
        return {{"turns_mean", nullptr}, {"turns_median", nullptr}, {"turns_p90", nullptr}};
    }
    return {{"turns_mean", MeanAndSpread(turns).first},
            {"turns_median", Median(turns)},
            {"turns_p90", Percentile(turns, 0.9)}};
}

// `wins` of `finished` games as a share with its 95 % interval, each divided by `seats`
// (a share per seat), under names beginning with `key`; null with no finished game.
void PutShare(Json& record, const std::string& key, std::int64_t wins, std::int64_t finished, int seats = 1)
{
    // WilsonInterval needs at least one trial, so with no finished game the fields are null
    // instead of a division by zero.
    if (finished == 0) {
        record[key] = nullptr;
        record[key + "_low"] = nullptr;
        record[key + "_high"] = nullptr;
        return;
    }
    const ShareInterval interval = WilsonInterval(wins, finished);
    // Example: 3 wins of 10 finished games over 2 seats gives a share of 0.3 / 2 = 0.15, and each
    // bound is halved the same way.
    record[key] = static_cast<double>(wins) / static_cast<double>(finished) / seats;
    record[key + "_low"] = interval.low / seats;
    record[key + "_high"] = interval.high / seats;
}

// What every report of games to a winner holds: how many finished and how long they took.
Json CommonReport(const WinnerRun& run)
{
    // The lengths count only finished games, but turnsPlayed counts every game's turns, the
    // unfinished ones too.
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
    const auto finished = static_cast<std::int64_t>(rounds.size());
    Json report;
    report["games_played"] = played;
    report["games_finished"] = finished;
    // A run with no game played reports both shares as 0 instead of dividing by zero.
    report["finished_share"] = played > 0 ? static_cast<double>(finished) / static_cast<double>(played) : 0.0;
    report["unfinished_share"] =
        played > 0 ? static_cast<double>(played - finished) / static_cast<double>(played) : 0.0;
    // rounds and turns grow together, so this one emptiness test nulls every length when no game
    // finished.
    const auto value = [&](double v) { return rounds.empty() ? Json(nullptr) : Json(v); };
    Json length = {{"rounds_mean", value(roundsMean)},
                   {"rounds_sd", value(roundsSpread)},
                   {"turns_mean", value(turnsMean)},
                   {"turns_sd", value(turnsSpread)}};
    // The median and 90th percentile come from TurnsLength, so they follow its null rule.
    const Json middle = TurnsLength(turns);
    length["turns_median"] = middle["turns_median"];
    length["turns_p90"] = middle["turns_p90"];
    report["finished_length"] = std::move(length);
    report["turns_played"] = turnsPlayed;
    return report;
}

// Text that is valid UTF-8, as the report must be: a file name need not be.
std::string Utf8(const std::string& text)
{
    // Dumping with the replace handler puts U+FFFD in place of each invalid byte sequence, and
    // parsing the dump back yields the repaired text.
    return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
}

// Plays game k to its end or the cap; sets `failure` when it breaks the money check.
WinnerGame PlayOne(const SimOptions& options, const SavedStart* start, std::int64_t k,
                   std::optional<InvariantFailure>& failure)
{
    WinnerGame result;
    // The seed follows the game index, so the reports get k back as seed minus options.seed.
    result.seed = options.seed + static_cast<std::uint64_t>(k);
    SimGame table(result.seed, options.jail);
    Game& game = table.game;
    GameFlowOn<EmptyDisplay>& flow = table.flow;
    if (start != nullptr) {
        // The saved game as it stands, but with the dice of this game's own seed.
        GameState state = start->state;
        // Only the random state is swapped: every game from one saved start has the same position
        // but dice of its own.
        state.random = game.random.State();
        game.Restore(state);
    } else {
        // A fresh game seats options.players computers, with their difficulties rotated by the
        // game index.
        game.rules = Rules::Winner;
        for (int p = 1; p <= options.players; ++p) {
            game.TurnManager.AddPlayer(p, PlayerName(p), kComputer, SeatDifficulty(options, k, p), kSuperFast, p - 1);
        }
    }
    // The first round is under way before any turn is played, so the count starts at 1.
    result.rounds = 1;
    while (!flow.GameOver()) {
        const int before = flow.CurrentPlayer()->Number();
        flow.PlayComputerTurn();
        ++result.turns;
        if (const MoneyBalance money = CountMoney(game); !money.Holds()) [[unlikely]] {
            failure = InvariantFailure{result.seed, result.turns,
                                       "the players hold " + std::to_string(money.held) +
                                           " and the cash limits kept back " + std::to_string(money.keptBack) +
                                           ", but together they should hold " + std::to_string(money.expected)};
            // The game returns at once with its turns so far. The failure it sets makes
            // PlayToWinners stop handing out games.
            return result;
        }
        // The dice came back round the table past the first seat still in.
        if (!flow.GameOver() && flow.CurrentPlayer()->Number() < before) {
            // At the cap the loop leaves before the next round begins; whether the game counts as
            // finished then depends on what Outcome reports.
            if (result.rounds == options.rounds) {
                break;
            }
            ++result.rounds;
        }
    }
    // Only an outcome marks a game finished and names its winner.
    if (const std::optional<GameOutcome> outcome = game.Outcome()) {
        result.finished = true;
        result.winner = outcome->winner;
    }
    return result;
}

}  // namespace

int SeatDifficulty(const SimOptions& options, std::int64_t game, int number)
{
    // With no seat list, every seat is Easy.
    if (options.seats.empty()) {
        return kEasy;
    }
    const auto seats = static_cast<std::int64_t>(options.seats.size());
    // The list turns by one place each game, so each difficulty sits in each place in turn.
    // Example: with the list {A, B, C} in game 1, player 1 gets B and player 3 gets A. In game 0,
    // player p gets entry p − 1.
    return options.seats[static_cast<std::size_t>((number - 1 + game % seats) % seats)];
}

OpenedStart OpenSavedStart(const SimOptions& options)
{
    OpenedStart opened;
    OpenedGame read = ReadSavedGameFile(options.from);
    // An unreadable file passes its fault on, with no start.
    if (!read.state) {
        opened.fault = read.fault;
        return opened;
    }
    SavedStart start;
    start.state = std::move(*read.state);
    // The file's own rules are kept for the report before they are set to Winner below.
    start.savedRules = start.state.rules;
    {
        // A throwaway game, freed at the block's end, is restored only to ask whether the saved
        // state is already won; if it is, the open fails with a fault.
        Game saved;
        saved.Restore(start.state);
        if (const std::optional<GameOutcome> outcome = saved.Outcome()) {
            const claPlayer* winner = saved.TurnManager.GetPlayer(outcome->winner);
            opened.fault = "the game is already won" + (winner != nullptr ? " by " + winner->Name() : std::string());
            return opened;
        }
    }
    start.state.rules = Rules::Winner;
    for (TurnEntryState& entry : start.state.turnOrder) {
        PlayerState& player = entry.player;
        // human is read from playerType before the seat becomes a computer, so the report still
        // shows who was human. out carries the bankrupt flag.
        SavedStart::Seat seat{player.number, player.name, player.difficulty, player.playerType != kComputer,
                              player.bankrupt};
        if (seat.human) {
            player.playerType = kComputer;
            // A human seat is played as a computer at options.humansAs, in both the state and the
            // seat record.
            player.difficulty = options.humansAs;
            seat.difficulty = options.humansAs;
        }
        start.seats.push_back(std::move(seat));
    }
    // The seats are sorted by number, so the reports list players in number order whatever the
    // turn order.
    std::sort(start.seats.begin(), start.seats.end(),
              [](const SavedStart::Seat& a, const SavedStart::Seat& b) { return a.number < b.number; });
    opened.start = std::move(start);
    return opened;
}

WinnerRun PlayToWinners(const SimOptions& options, const SavedStart* start, const GameWatcher& watch,
                        std::chrono::milliseconds interval, const std::atomic<bool>* stop)
{
    struct Slot {
        bool played = false;
        WinnerGame game;
        std::optional<InvariantFailure> failure;
    };
    // There is one slot per game, indexed by k, so each worker writes only the slot it took and
    // the results stay in seed order.
    std::vector<Slot> slots(static_cast<std::size_t>(options.games));
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> failed{false};
    // The thread count lies between 1 and options.games. Example: 8 jobs with 3 games gives 3
    // threads.
    const int threads = static_cast<int>(std::min<std::int64_t>(std::max(options.jobs, 1), options.games));
    RunWorkers(
        threads,
        [&](std::size_t) {
            for (;;) {
                // Stop and failure are checked only between games, so a game already taken plays
                // to its end or its cap.
                if ((stop != nullptr && stop->load(std::memory_order_relaxed)) ||
                    failed.load(std::memory_order_relaxed)) {
                    return;
                }
                // Workers may push the counter past options.games; such an index just ends the
                // worker.
                const std::int64_t k = next.fetch_add(1, std::memory_order_relaxed);
                if (k >= options.games) {
                    return;
                }
                Slot& slot = slots[static_cast<std::size_t>(k)];
                slot.game = PlayOne(options, start, k, slot.failure);
                slot.played = true;
                // Games are taken in order, so every game before a failed one is still played
                // to its end: the failure reported is the first by seed.
                if (slot.failure) {
                    failed.store(true, std::memory_order_relaxed);
                }
                // done counts every game that ended, failed ones included, and this is the count
                // watch is shown.
                done.fetch_add(1, std::memory_order_relaxed);
            }
        },
        watch ? std::function<void()>([&] { watch(done.load(std::memory_order_relaxed)); }) : std::function<void()>(),
        interval);

    WinnerRun run;
    for (Slot& slot : slots) {
        if (slot.failure) {
            // The first game by seed that broke the check, whichever thread found it first.
            run.failure = std::move(slot.failure);
            return run;
        }
        if (slot.played) {
            run.games.push_back(slot.game);
        }
    }
    // Any slot left unplayed by a stop makes the run partial.
    run.partial = run.games.size() < slots.size();
    return run;
}

Json WinnerReport(const SimOptions& options, const WinnerRun& run, double seconds)
{
    // The difficulties in the order the list first names them, with their seats.
    std::vector<std::pair<int, int>> kinds;
    // Kinds are counted on game 0's seating. Example: the list {Hard, Easy, Easy} gives Hard with
    // 1 seat, then Easy with 2.
    for (int p = 1; p <= options.players; ++p) {
        const int difficulty = SeatDifficulty(options, 0, p);
        const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == difficulty; });
        if (kind == kinds.end()) {
            kinds.emplace_back(difficulty, 1);
        } else {
            ++kind->second;
        }
    }
    Json seats = Json::array();
    for (int p = 1; p <= options.players; ++p) {
        seats.push_back(DifficultyName(SeatDifficulty(options, 0, p)));
    }
    Json report;
    report["version"] = kVersion;
    report["mode"] = "winner";
    report["partial"] = run.partial;
    // difficulty names the single kind when every seat shares one, and is null otherwise.
    report["arguments"] = {{"players", options.players},
                           {"games", options.games},
                           {"seed", options.seed},
                           {"rules", "winner"},
                           {"rounds", options.rounds},
                           {"jail", JailPolicyName(options.jail)},
                           {"difficulty", kinds.size() == 1 ? Json(DifficultyName(kinds.front().first)) : Json(nullptr)},
                           {"seats", seats}};
    // update appends CommonReport's keys after the arguments, keeping their written order.
    report.update(CommonReport(run));

    const std::int64_t finished = report["games_finished"].get<std::int64_t>();
    Json difficulties = Json::array();
    for (const auto& [difficulty, count] : kinds) {
        std::int64_t wins = 0;
        std::vector<double> wonTurns;
        for (std::size_t g = 0; g < run.games.size(); ++g) {
            const WinnerGame& game = run.games[g];
            // The game's index comes back from its seed, which gives the rotation under which the
            // winner sat.
            const auto k = static_cast<std::int64_t>(game.seed - options.seed);
            if (game.finished && SeatDifficulty(options, k, game.winner) == difficulty) {
                ++wins;
                wonTurns.push_back(static_cast<double>(game.turns));
            }
        }
        Json record;
        record["difficulty"] = DifficultyName(difficulty);
        record["seats"] = count;
        // equal_share is what the kind would win if difficulty made no difference: 2 seats of 4
        // gives 0.5.
        record["equal_share"] = static_cast<double>(count) / options.players;
        record["wins"] = wins;
        PutShare(record, "win_share", wins, finished);
        // The per-seat share and its bounds are divided by the kind's seat count.
        PutShare(record, "win_share_per_seat", wins, finished, count);
        // Every game seats the whole list, so the share left unfinished is the run's.
        record["unfinished_share"] = report["unfinished_share"];
        record["won_length"] = TurnsLength(wonTurns);
        difficulties.push_back(std::move(record));
    }
    report["difficulties"] = std::move(difficulties);
    report["seconds"] = seconds;
    return report;
}

Json SavedStartReport(const SimOptions& options, const SavedStart& start, const WinnerRun& run, double seconds)
{
    Json report;
    report["version"] = kVersion;
    report["mode"] = "from";
    report["partial"] = run.partial;
    report["arguments"] = {{"from", Utf8(options.from)},
                           {"games", options.games},
                           {"seed", options.seed},
                           {"rounds", options.rounds},
                           {"humans_as", DifficultyName(options.humansAs)},
                           {"jail", JailPolicyName(options.jail)}};
    // The saved game's own rules are shown, though every game is played under Winner.
    report["saved_game"] = {{"rules", start.savedRules == Rules::Winner ? "winner" : "endless"},
                            {"played_on_under", "winner"},
                            {"turns_played", start.state.turnCount}};
    report.update(CommonReport(run));
    const std::int64_t finished = report["games_finished"].get<std::int64_t>();
    Json players = Json::array();
    for (const SavedStart::Seat& seat : start.seats) {
        std::int64_t wins = 0;
        for (const WinnerGame& game : run.games) {
            wins += game.finished && game.winner == seat.number ? 1 : 0;
        }
        Json record = {{"number", seat.number},
                       {"name", seat.name},
                       {"plays_as", DifficultyName(seat.difficulty)},
                       {"human", seat.human},
                       {"out", seat.out},
                       {"wins", wins}};
        PutShare(record, "win_share", wins, finished);
        players.push_back(std::move(record));
    }
    report["players"] = std::move(players);
    report["seconds"] = seconds;
    return report;
}

std::string SummaryCsv(const Json& report)
{
    // A winner report holds difficulties and a saved-start report holds players; the other keys
    // read here exist in both.
    const Json& records = report.contains("difficulties") ? report.at("difficulties") : report.at("players");
    const Json& arguments = report.at("arguments");
    const std::vector<std::pair<std::string, Json>> run = {
        {"run_mode", report.at("mode")},
        {"run_seed", arguments.at("seed")},
        {"run_games", report.at("games_played")},
        {"run_rounds", arguments.at("rounds")},
        {"run_games_finished", report.at("games_finished")},
        {"run_unfinished_share", report.at("unfinished_share")},
        {"run_partial", report.at("partial")},
    };
    // Each record's fields, those of a nested object under the object's name.
    const auto cells = [](const Json& record) {
        std::vector<std::pair<std::string, Json>> flat;
        // Nesting is flattened one level, so won_length's turns_mean becomes
        // won_length_turns_mean.
        for (const auto& [key, value] : record.items()) {
            if (value.is_object()) {
                for (const auto& [inner, innerValue] : value.items()) {
                    flat.emplace_back(key + "_" + inner, innerValue);
                }
            } else {
                flat.emplace_back(key, value);
            }
        }
        return flat;
    };
    std::string text;
    // The heading comes from the first record's keys, so every record must have the same keys in
    // the same order. With no records the text is empty.
    for (std::size_t r = 0; r < records.size(); ++r) {
        std::vector<std::pair<std::string, Json>> line = cells(records[r]);
        line.insert(line.end(), run.begin(), run.end());
        if (r == 0) {
            for (std::size_t c = 0; c < line.size(); ++c) {
                text += (c == 0 ? "" : ",") + line[c].first;
            }
            text += '\n';
        }
        for (std::size_t c = 0; c < line.size(); ++c) {
            text += (c == 0 ? "" : ",") + CsvCell(line[c].second);
        }
        text += '\n';
    }
    return text;
}

std::string WinnerCsv(const SimOptions& options, const WinnerRun& run, const SavedStart* start)
{
    std::ostringstream out;
    out << "seed,finished,rounds,turns,winner,winner_name,winner_difficulty,seats\n";
    for (const WinnerGame& game : run.games) {
        const auto k = static_cast<std::int64_t>(game.seed - options.seed);
        std::string seats;
        std::string name;
        std::string difficulty;
        // From a saved start, the seats come from the file, in number order and the same for every
        // game; the winner's name and difficulty come from the seat whose number matches.
        if (start != nullptr) {
            for (const SavedStart::Seat& seat : start->seats) {
                seats += (seats.empty() ? "" : " ") + DifficultyName(seat.difficulty);
                if (seat.number == game.winner) {
                    name = seat.name;
                    difficulty = DifficultyName(seat.difficulty);
                }
            }
        } else {
            for (int p = 1; p <= options.players; ++p) {
                seats += (seats.empty() ? "" : " ") + DifficultyName(SeatDifficulty(options, k, p));
            }
            // In a fresh run, only a finished game has a winner to name.
            if (game.finished) {
                name = PlayerName(game.winner);
                difficulty = DifficultyName(SeatDifficulty(options, k, game.winner));
            }
        }
        // Only the name goes through CsvCell; the difficulty names and the seat list are written
        // as they are.
        out << game.seed << ',' << (game.finished ? "true" : "false") << ',' << game.rounds << ',' << game.turns
            << ',' << game.winner << ',' << CsvCell(Json(name)) << ',' << difficulty << ',' << seats << '\n';
    }
    return out.str();
}

}  // namespace zelvar::sim
