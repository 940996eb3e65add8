// Turns per second of the engine against a bare loop that only throws two dice and
// moves a token round a 40-square ring with the same random source.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameFlow.h"
#include "engine/HeadlessPlayer.h"
#include "engine/HousingOptions.h"
#include "engine/SavedGame.h"

namespace {

void BM_EngineTurns(benchmark::State& state)
{
    zelvar::Game game(1.0);
    zelvar::HeadlessPlayer port;
    zelvar::EmptyDisplay display;
    zelvar::GameFlow flow(game, port, display);
    port.Attach(flow);
    for (int p = 1; p <= 4; ++p) {
        game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), zelvar::kComputer, 1, zelvar::kSuperFast,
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

// A game of eleven computer players well under way, with houses and hotels built where one
// player holds a whole group, for the saved-game benchmarks.
struct ElevenPlayers {
    zelvar::Game game{1.0};
    zelvar::HeadlessPlayer port;
    zelvar::EmptyDisplay display;
    zelvar::GameFlow flow{game, port, display};

    ElevenPlayers()
    {
        port.Attach(flow);
        for (int p = 1; p <= 11; ++p) {
            game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), zelvar::kComputer, 1, zelvar::kSuperFast,
                                       p - 1);
        }
        for (int t = 0; t < 5000; ++t) {
            flow.PlayComputerTurn();
            if (zelvar::HousingOptions housing(flow); housing.Open(flow.CurrentPlayer()->CurrLocation())) {
                housing.BuyAll();
            }
        }
    }
};

// Save: the game's state taken, checked and written as the bytes of the file.
void BM_SaveElevenPlayers(benchmark::State& state)
{
    const ElevenPlayers eleven;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const zelvar::SavedBytes saved = zelvar::SaveGame(eleven.game);
        bytes = saved.bytes.size();
        benchmark::DoNotOptimize(saved.bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveElevenPlayers)->Unit(benchmark::kMillisecond);

// Open: the bytes parsed and checked whole, then taken up by a game in play.
void BM_OpenElevenPlayers(benchmark::State& state)
{
    const ElevenPlayers eleven;
    const std::string bytes = zelvar::SaveGame(eleven.game).bytes;
    ElevenPlayers other;
    for (auto _ : state) {
        const std::string fault = zelvar::OpenSavedGame(other.game, bytes);
        benchmark::DoNotOptimize(fault.data());
    }
}
BENCHMARK(BM_OpenElevenPlayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
