#include <gtest/gtest.h>

#include "RecordingPort.h"
#include "engine/MoneyBalance.h"

namespace zelvar::testing {
namespace {

// A computer seat in jail answers by its policy, in the flow itself: no box is put up, and a
// held card is spent (the Community Chest one first when it holds both).
TEST(ComputerSeat, AnswersTheJailQuestionWithoutAsking)
{
    const struct {
        JailPolicy policy;
        bool chance;
        bool community;
        bool stillInJail;
        int money;
        bool chanceLeft;
        bool communityLeft;
    } cases[] = {
        {JailPolicy::Roll, true, true, true, 1500, true, true},      // 1 and 2: no doubles
        {JailPolicy::Pay, true, false, false, 1450, true, false},    // pays although it holds a card
        {JailPolicy::Card, false, false, false, 1450, false, false}, // no card: pays
        {JailPolicy::Card, true, false, false, 1500, false, false},
        {JailPolicy::Card, true, true, false, 1500, true, false},
    };
    for (const auto& c : cases) {
        FlowFixture f;
        claPlayer& cpu = f.Add("Cpu", kComputer);
        f.Add("Ann");
        f.flow.Computer().SetJailPolicy(c.policy);
        cpu.SetInJail(true);
        cpu.SetJailCount(0);
        cpu.SetCurrLocation(10);
        cpu.SetOOJailChance(c.chance);
        cpu.SetOOJailComm(c.community);
        f.port.jailAnswers = {JailChoice::Pay};  // what a human seat would have answered
        f.Dice(1, 2);
        EXPECT_EQ(f.flow.JailTurn(cpu), c.stillInJail) << static_cast<int>(c.policy);
        EXPECT_EQ(f.port.Count("JailQuestion"), 0);
        EXPECT_EQ(f.port.Count("WhichJailCard"), 0);
        EXPECT_EQ(cpu.Money(), c.money);
        EXPECT_EQ(cpu.OOJailChance(), c.chanceLeft);
        EXPECT_EQ(cpu.OOJailComm(), c.communityLeft);
    }
}

// Buying and the income tax: the engine applies the seat's answer, and the display is only
// told what to show. The decision port is never asked.
TEST(ComputerSeat, BuysAndPaysItsTaxItselfWhileTheDisplayOnlyShows)
{
    FlowFixture f;
    claPlayer& cpu = f.Add("Cpu", kComputer);
    f.Add("Ann");
    int shownOwner = -1;
    f.port.onPropertyForm = [&](int square) { shownOwner = f.game.Properties.GetOwner(square); };
    cpu.SetCurrLocation(0);
    f.flow.LandOnLocation(39);
    EXPECT_EQ(f.game.Properties.GetOwner(39), cpu.Number());
    EXPECT_EQ(shownOwner, cpu.Number());  // shown after the purchase
    EXPECT_EQ(cpu.Money(), 1500 - 400);

    int paidWhenShown = -1;
    f.port.onIncomeTax = [&] { paidWhenShown = cpu.Money(); };
    f.flow.LandOnLocation(4);
    EXPECT_EQ(paidWhenShown, 1100);  // shown before the tax is paid
    EXPECT_EQ(cpu.Money(), 1100 - 150);  // 10 % of $1,500 worth beats $200
    EXPECT_EQ(f.port.With("PropertyForm"), std::vector<std::string>{"PropertyForm 39"});
    EXPECT_EQ(f.port.Count("IncomeTax"), 1);
}

TEST(ComputerSeat, LongGamesOfComputersKeepTheirMoneyAccountedFor)
{
    for (JailPolicy policy : {JailPolicy::Roll, JailPolicy::Pay, JailPolicy::Card}) {
        Game game(7.0);
        EmptyDisplay display;
        GameFlowOn<EmptyDisplay> flow(game, display);
        flow.Computer().SetJailPolicy(policy);
        for (int p = 1; p <= 6; ++p) {
            game.TurnManager.AddPlayer(p, "P" + std::to_string(p), kComputer, 0, kSuperFast, p - 1);
        }
        for (int t = 0; t < 20000; ++t) {
            flow.PlayComputerTurn();
        }
        const MoneyBalance balance = CountMoney(game);
        EXPECT_TRUE(balance.Holds()) << balance.held << " + " << balance.keptBack
                                     << " != " << balance.expected;
        int owned = 0;
        for (int square : kPropertySquares) {
            owned += game.Properties.GetOwner(square) != 0 ? 1 : 0;
        }
        EXPECT_EQ(owned, 28);  // computers buy everything they stop on
        EXPECT_GT(flow.Statistics().landings[10], 0);
    }
}

}  // namespace
}  // namespace zelvar::testing
