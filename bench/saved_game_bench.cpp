// Save and open of a game of eleven players, each with the checks of the whole state: the
// bytes of the file written, and a file's bytes read, checked and taken up by a game in play.
// A program of its own, so that the engine's benchmark is compiled as before.
#include <benchmark/benchmark.h>

#include <string>

#include "PlayedGame.h"
#include "engine/SavedGame.h"

namespace {

// A game of eleven computer players well under way, with houses and hotels built where one
// player holds a whole group, for the saved-game benchmarks.
struct ElevenPlayers : zelvar::bench::PlayedGame {
    ElevenPlayers() : PlayedGame(11, 5000, 0) {}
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
