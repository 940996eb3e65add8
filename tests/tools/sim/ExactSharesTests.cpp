// The exact long-run landing shares against long sampled runs of the same rules.
#include <gtest/gtest.h>

#include <cmath>

#include "ExactShares.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "SimRun.h"

namespace zelvar::testing {
namespace {

using sim::ExactShares;

struct Agreement {
    JailPolicy policy;
    // Under card a used jail card goes back into a deck dealt in a fixed order, where it
    // comes out again at its own place rather than with a fresh draw's chance. The exact
    // chain shuffles afresh for every draw; over many games the fixed order takes about
    // 0.01 percentage points from Go and the Chance targets, so that much is allowed.
    double deckOrderAllowance;
};

void PrintTo(const Agreement& agreement, std::ostream* out)
{
    *out << sim::JailPolicyName(agreement.policy);
}

class ExactAgainstSampled : public ::testing::TestWithParam<Agreement> {};

TEST_P(ExactAgainstSampled, EverySquareWithinWhatTheTurnsAllow)
{
    const Agreement agreement = GetParam();
    const ExactShares exact = sim::SolveExactShares(agreement.policy, 4);
    EXPECT_LT(exact.residual, 1e-12);
    double total = 0;
    for (double s : exact.shares) {
        total += s;
    }
    EXPECT_NEAR(total, 1.0, 1e-12);

    // Eight games, so that eight shuffles of each deck average out.
    sim::SimOptions options;
    options.players = 4;
    options.turns = 5'000'000;
    options.games = 8;
    options.seed = 2024;
    options.jail = agreement.policy;
    options.jobs = sim::DefaultJobs();
    const sim::SampledRun run = sim::PlayGames(options);
    ASSERT_FALSE(run.failure.has_value());
    double landed = 0;
    for (std::int64_t l : run.landings) {
        landed += static_cast<double>(l);
    }
    // Each landing is on a square with chance p, so a share from N landings has the
    // binomial standard error sqrt(p (1 - p) / N). Successive landings of a token are
    // not independent, and 40 squares times three rules are compared, so five of them.
    for (std::size_t s = 0; s < exact.shares.size(); ++s) {
        const double p = exact.shares[s];
        const double sampled = static_cast<double>(run.landings[s]) / landed;
        const double tolerance = 5 * std::sqrt(p * (1 - p) / landed) + agreement.deckOrderAllowance;
        EXPECT_NEAR(sampled, p, tolerance) << "square " << s;
    }
    // A turn throws the dice at most three times (a jail throw, the turn's own, none
    // more), so the same reasoning bounds the throws a turn.
    const double turns = static_cast<double>(run.turns);
    EXPECT_NEAR(static_cast<double>(run.diceRolls) / turns, exact.diceRollsPerTurn, 5 * 2 / std::sqrt(turns));
    EXPECT_NEAR(landed / turns, exact.landingsPerTurn, 5 * 3 / std::sqrt(turns));
    // Turns spent in jail, as the chain's states tell them, against the engine's own count.
    const double jail = exact.jailTurnsPerTurn;
    EXPECT_NEAR(static_cast<double>(run.money.jailTurns) / turns, jail, 5 * std::sqrt(jail * (1 - jail) / turns));
}

INSTANTIATE_TEST_SUITE_P(JailAnswers, ExactAgainstSampled,
                         ::testing::Values(Agreement{JailPolicy::Roll, 0}, Agreement{JailPolicy::Pay, 0},
                                           Agreement{JailPolicy::Card, 0.00015}),
                         [](const ::testing::TestParamInfo<Agreement>& info) {
                             return sim::JailPolicyName(info.param.policy);
                         });

// The simulator's warning about games that start on Go rests on two figures of the chain.
TEST(ExactShares, TheStartOnGoLeansAsTheSimulatorAllowsAndAsShortGamesShow)
{
    for (const JailPolicy policy : {JailPolicy::Roll, JailPolicy::Pay, JailPolicy::Card}) {
        SCOPED_TRACE(sim::JailPolicyName(policy));
        const sim::StartLean lean = sim::LeanFromGo(policy, 4);
        EXPECT_LE(lean.largest, sim::kStartLean);
        EXPECT_GT(lean.largest, 0.9 * sim::kStartLean);
        EXPECT_LE(lean.settledAfter, sim::kSettledTurnsPerPlayer);
    }
    // Many games of 50 turns a token: each square off the exact share by the lean over 50.
    const sim::StartLean lean = sim::LeanFromGo(JailPolicy::Roll, 4);
    const ExactShares exact = sim::SolveExactShares(JailPolicy::Roll, 4);
    sim::SimOptions options;
    options.turns = 200;
    options.games = 5000;
    options.jobs = sim::DefaultJobs();
    const sim::SampledRun run = sim::PlayGames(options);
    double landed = 0;
    for (std::int64_t l : run.landings) {
        landed += static_cast<double>(l);
    }
    for (std::size_t s = 0; s < 40; ++s) {
        const double p = exact.shares[s];
        const double sampled = static_cast<double>(run.landings[s]) / landed;
        EXPECT_NEAR(sampled - p, lean.lean[s] / 50, 5 * std::sqrt(p * (1 - p) / landed)) << "square " << s;
    }
}

TEST(ExactShares, PayingThrowsOnceATurnAndRollingMore)
{
    // Paying leaves jail before the turn's one throw; rolling adds the jail throws.
    EXPECT_NEAR(sim::SolveExactShares(JailPolicy::Pay, 4).diceRollsPerTurn, 1.0, 1e-12);
    EXPECT_GT(sim::SolveExactShares(JailPolicy::Roll, 4).diceRollsPerTurn, 1.02);
    const ExactShares card = sim::SolveExactShares(JailPolicy::Card, 2);
    EXPECT_NEAR(card.diceRollsPerTurn, 1.0, 1e-12);
    // With one other player, that player holds a card less often than three would.
    const ExactShares card4 = sim::SolveExactShares(JailPolicy::Card, 4);
    EXPECT_LT(card.chanceCardHeldByOthers, card4.chanceCardHeldByOthers);
    EXPECT_GT(card.chanceCardHeldByOthers, 0.05);
}

}  // namespace
}  // namespace zelvar::testing
