// Turns per second of the engine against a bare loop that only throws two dice and
// moves a token round a 40-square ring with the same random source.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameFlow.h"

namespace {

void BM_EngineTurns(benchmark::State& state)
{
    zelvar::Game game(1.0);
    zelvar::EmptyDisplay display;
    zelvar::GameFlowOn<zelvar::EmptyDisplay> flow(game, display);
    for (int p = 1; p <= 4; ++p) {
        game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), zelvar::kComputer, 0, zelvar::kSuperFast,
                                   p - 1);
    }
    for (auto _ : state) {
        flow.PlayComputerTurn();
    }
    benchmark::DoNotOptimize(game.TurnManager.CurrentPlayer()->Money());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineTurns);

void BM_BareLoop(benchmark::State& state)
{
    zelvar::Random random = zelvar::Random::FromSeedValue(1.0);
    int square = 0;
    for (auto _ : state) {
        const int total = random.Die() + random.Die();
        square = (square + total) % zelvar::kSquareCount;
        benchmark::DoNotOptimize(square);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareLoop);

}  // namespace

BENCHMARK_MAIN();
