// What the Medium and Hard computer players' decisions cost, on a game of four players
// well under way: each decision a computer turn may ask for, and all of them together.
// A program of its own, so that the engine's benchmark is compiled as before.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ComputerStrategy.h"
#include "engine/GameFlow.h"
#include "engine/HeadlessPlayer.h"
#include "engine/HousingOptions.h"

namespace {

using zelvar::Difficulty;

// Four computer players after 400 turns, with a building on each street where one player
// holds a whole group.
struct FourPlayers {
    zelvar::Game game{1.0};
    zelvar::HeadlessPlayer port;
    zelvar::EmptyDisplay display;
    zelvar::GameFlow flow{game, port, display};

    FourPlayers()
    {
        port.Attach(flow);
        for (int p = 1; p <= 4; ++p) {
            game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), zelvar::kComputer, 2, zelvar::kSuperFast, p - 1);
        }
        for (int t = 0; t < 400; ++t) {
            flow.PlayComputerTurn();
            if (zelvar::HousingOptions housing(flow); housing.Open(flow.CurrentPlayer()->CurrLocation())) {
                housing.BuyAll();
            }
        }
    }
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
