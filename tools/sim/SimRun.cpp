#include "SimRun.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "SimGame.h"
#include "Workers.h"
#include "engine/GameFlow.h"
#include "engine/GameInvariants.h"
#include "engine/MoneyBalance.h"

namespace zelvar::sim {

namespace {

// Turns between two additions to the shared counter: a few milliseconds of play.
constexpr std::int64_t kProgressChunk = std::int64_t{1} << 16;

struct GameTotals {
    std::int64_t turns = 0;
    std::int64_t turnsPlayed = 0;
    std::int64_t diceRolls = 0;
    std::array<std::int64_t, kSquareCount> landings{};
    std::int64_t keptBack = 0;
    SquareMoney money;
};

// The money and the jail's counts of the statistics.
SquareMoney MoneyOf(const FlowStatistics& stats)
{
    SquareMoney money;
    money.rent = stats.rent;
    money.taxes = stats.taxes;
    money.cards = stats.cards;
    money.goSalaries = stats.goSalaries;
    money.jailTurns = stats.jailTurns;
    money.failedJailThrows = stats.failedJailThrows;
    money.jailFines = stats.jailFines;
    return money;
}

// What the statistics counted since `before`: the turns after the burn-in.
SquareMoney Less(SquareMoney money, const SquareMoney& before)
{
    for (std::size_t s = 0; s < money.rent.size(); ++s) {
        money.rent[s] -= before.rent[s];
        money.taxes[s] -= before.taxes[s];
        money.cards[s] -= before.cards[s];
    }
    money.goSalaries -= before.goSalaries;
    money.jailTurns -= before.jailTurns;
    money.failedJailThrows -= before.failedJailThrows;
    money.jailFines -= before.jailFines;
    return money;
}

// What the games of a run share: the next game to start and the first game that failed.
class Schedule {
public:
    Schedule(std::int64_t games, const std::atomic<bool>* stop)
        : games_(games), stop_(stop), firstFailed_(games)
    {
    }

    // The next game to play, or -1 when there is none left worth playing.
    std::int64_t Next()
    {
        if (Stopped()) {
            return -1;
        }
        const std::int64_t k = next_.fetch_add(1, std::memory_order_relaxed);
        return k < games_ && k < firstFailed_.load(std::memory_order_relaxed) ? k : -1;
    }
    // A game after a failed one need not finish: its result would not be shown. Nor need
    // any game once the run is stopped.
    bool Abandoned(std::int64_t k) const
    {
        return k > firstFailed_.load(std::memory_order_relaxed) || Stopped();
    }
    bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

    void Failed(std::int64_t k, InvariantFailure failure)
    {
        const std::lock_guard lock(mutex_);
        if (k < firstFailed_.load(std::memory_order_relaxed)) {
            firstFailed_.store(k, std::memory_order_relaxed);
            failure_ = std::move(failure);
        }
    }
    std::optional<InvariantFailure> Failure() const { return failure_; }

private:
    const std::int64_t games_;
    const std::atomic<bool>* stop_;
    std::atomic<std::int64_t> next_{0};
    std::atomic<std::int64_t> firstFailed_;
    std::mutex mutex_;
    std::optional<InvariantFailure> failure_;
};

// Plays game k to its end, or until the run is stopped, adding what it counted to
// `totals`; nothing when it breaks a rule, or when it stopped before counting a turn.
std::optional<GameResult> PlayGame(const SimOptions& options, std::int64_t k, Schedule& schedule,
                                   GameTotals& totals, std::atomic<std::int64_t>& turnsDone)
{
    const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(k);
    SimGame table(seed, options.jail);
    Game& game = table.game;
    GameFlowOn<EmptyDisplay>& flow = table.flow;
    // Easy seats: the default game is the one of Easy players.
    for (int p = 1; p <= options.players; ++p) {
        game.TurnManager.AddPlayer(p, PlayerName(p), kComputer, kEasy, kSuperFast, p - 1);
    }

    auto fail = [&](std::int64_t turn, std::string what) {
        schedule.Failed(k, {seed, turn, std::move(what)});
        return std::nullopt;
    };
    // The statistics when the counting began: at the end of the burn-in.
    FlowStatistics before;
    const std::int64_t last = options.skip + options.turns;
    std::int64_t played = 0;
    bool stopped = false;
    std::int64_t unreported = 0;
    for (std::int64_t t = 1; t <= last; ++t) {
        flow.PlayComputerTurn();
        const MoneyBalance money = CountMoney(game);
        if (!money.Holds()) [[unlikely]] {
            return fail(t, "the players hold " + std::to_string(money.held) +
                               " and the cash limits kept back " + std::to_string(money.keptBack) +
                               ", but together they should hold " + std::to_string(money.expected));
        }
        if (game.TurnManager.TotalPlayers() != options.players) [[unlikely]] {
            return fail(t, "the turn order changed size");
        }
        const int at = game.TurnManager.CurrentPlayer()->CurrLocation();
        if (at < 0 || at > 40) [[unlikely]] {
            return fail(t, "a token stands off the board at " + std::to_string(at));
        }
        played = t;
        if (t == options.skip) [[unlikely]] {
            before = flow.Statistics();
        }
        if (++unreported == kProgressChunk) [[unlikely]] {
            turnsDone.fetch_add(unreported, std::memory_order_relaxed);
            unreported = 0;
            if (schedule.Abandoned(k)) {
                // A game after a failed one is never shown; a stopped one ends here.
                if (!schedule.Stopped()) {
                    return std::nullopt;
                }
                stopped = true;
                break;
            }
            // Owners and statuses, once broken, stay broken: a look now and then finds it.
            if (std::string broken = BrokenInvariant(game); !broken.empty()) {
                return fail(t, std::move(broken));
            }
        }
    }
    turnsDone.fetch_add(unreported, std::memory_order_relaxed);
    totals.turnsPlayed += played;
    if (std::string broken = BrokenInvariant(game); !broken.empty()) {
        return fail(played, std::move(broken));
    }
    if (played <= options.skip) {
        return std::nullopt;  // stopped in its burn-in: nothing counted
    }

    GameResult result;
    result.seed = seed;
    result.turns = played - options.skip;
    result.finished = !stopped;
    result.players.reserve(static_cast<std::size_t>(options.players));
    for (int p = 1; p <= options.players; ++p) {
        const claPlayer* player = game.TurnManager.GetPlayer(p);
        if (player == nullptr) {
            return fail(played, "player " + std::to_string(p) + " is missing");
        }
        result.players.push_back(
            {player->Money(), player->TotalValue(game.Properties), game.Accounts.KeptBack(p)});
        totals.keptBack += game.Accounts.KeptBack(p);
    }
    const FlowStatistics& stats = flow.Statistics();
    for (std::size_t s = 0; s < result.landings.size(); ++s) {
        result.landings[s] = stats.landings[s] - before.landings[s];
        totals.landings[s] += result.landings[s];
    }
    result.diceRolls = stats.diceRolls - before.diceRolls;
    result.money = Less(MoneyOf(stats), MoneyOf(before));
    totals.turns += result.turns;
    totals.diceRolls += result.diceRolls;
    totals.money += result.money;
    return result;
}

}  // namespace

SquareMoney& SquareMoney::operator+=(const SquareMoney& other)
{
    for (std::size_t s = 0; s < rent.size(); ++s) {
        rent[s] += other.rent[s];
        taxes[s] += other.taxes[s];
        cards[s] += other.cards[s];
    }
    goSalaries += other.goSalaries;
    jailTurns += other.jailTurns;
    failedJailThrows += other.failedJailThrows;
    jailFines += other.jailFines;
    return *this;
}

std::string PlayerName(int number)
{
    return "CPU" + std::to_string(number);
}

SampledRun PlayGames(const SimOptions& options, const TurnWatcher& watch, std::chrono::milliseconds interval,
                     const std::atomic<bool>* stop)
{
    Schedule schedule(options.games, stop);
    std::vector<std::optional<GameResult>> results(static_cast<std::size_t>(options.games));
    const int threads = static_cast<int>(std::min<std::int64_t>(std::max(options.jobs, 1), options.games));
    std::vector<GameTotals> totals(static_cast<std::size_t>(threads));
    std::atomic<std::int64_t> turnsDone{0};
    RunWorkers(
        threads,
        [&](std::size_t worker) {
            for (std::int64_t k = schedule.Next(); k >= 0; k = schedule.Next()) {
                results[static_cast<std::size_t>(k)] = PlayGame(options, k, schedule, totals[worker], turnsDone);
            }
        },
        watch ? std::function<void()>([&] { watch(turnsDone.load(std::memory_order_relaxed)); })
              : std::function<void()>(),
        interval);

    SampledRun run;
    run.failure = schedule.Failure();
    if (run.failure) {
        return run;
    }
    // Sums of whole numbers: the same whichever thread played which game.
    for (const GameTotals& t : totals) {
        run.turns += t.turns;
        run.turnsPlayed += t.turnsPlayed;
        run.diceRolls += t.diceRolls;
        run.keptBack += t.keptBack;
        run.money += t.money;
        for (std::size_t s = 0; s < run.landings.size(); ++s) {
            run.landings[s] += t.landings[s];
        }
    }
    run.games.reserve(results.size());
    std::size_t finished = 0;
    for (std::optional<GameResult>& result : results) {
        if (result) {
            finished += result->finished ? 1 : 0;
            run.games.push_back(std::move(*result));
        }
    }
    run.partial = finished < results.size();
    return run;
}

}  // namespace zelvar::sim
