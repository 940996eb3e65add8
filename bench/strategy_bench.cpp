// What the Medium and Hard computer players' decisions cost, on a game of four players
// well under way: each decision a computer turn may ask for, and all of them together.
// A program of its own, so that the engine's benchmark is compiled as before.
#include <benchmark/benchmark.h>

#include "PlayedGame.h"
#include "engine/ComputerStrategy.h"

namespace {

using zelvar::Difficulty;

// Four Hard players after 400 turns, played by the headless player, with a building on
// each street where one player holds a whole group.
struct FourPlayers : zelvar::bench::PlayedGame {
    FourPlayers() : PlayedGame(4, 400, 2) {}
    int Player() const { return game.TurnManager.CurrentPlayer()->Number(); }
};

void BM_PlanImprovements(benchmark::State& state)
{
    const FourPlayers four;
    const auto difficulty = static_cast<Difficulty>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelvar::PlanImprovements(four.game, four.Player(), difficulty));
    }
}
BENCHMARK(BM_PlanImprovements)->Arg(1)->Arg(2);

void BM_TradeToPropose(benchmark::State& state)
{
    const FourPlayers four;
    const zelvar::RefusedTrades refused;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelvar::TradeToPropose(four.game, four.Player(), refused, Difficulty::Hard));
    }
}
BENCHMARK(BM_TradeToPropose);

// What a Hard computer turn asks: the reserve for a purchase, the jail question, the
// building plan and a trade to propose.
void BM_HardTurnDecisions(benchmark::State& state)
{
    const FourPlayers four;
    const zelvar::RefusedTrades refused;
    for (auto _ : state) {
        const int p = four.Player();
        benchmark::DoNotOptimize(zelvar::ShouldBuy(four.game, p, 39, Difficulty::Hard));
        benchmark::DoNotOptimize(zelvar::JailDecision(four.game, p, Difficulty::Hard));
        benchmark::DoNotOptimize(zelvar::PlanImprovements(four.game, p, Difficulty::Hard));
        benchmark::DoNotOptimize(zelvar::TradeToPropose(four.game, p, refused, Difficulty::Hard));
    }
}
BENCHMARK(BM_HardTurnDecisions);

}  // namespace

BENCHMARK_MAIN();
