/*
 * Checks the headless player, a port that answers each jail question from its fixed policy, and
 * then lets six computers play long games through it to see that money still adds up and every
 * property gets bought.
 */
#include <gtest/gtest.h>

#include "RecordingPort.h"
#include "engine/HeadlessPlayer.h"
#include "engine/MoneyBalance.h"

namespace zelvar::testing {
namespace {

// The headless player answers the decision itself: the box's texts may say anything.
TEST(Headless, AnswersTheJailDecisionWhateverTheBoxSays)
{
    // Both boxes carry the same bare texts; only the list of choices differs, and only this one
    // offers the card.
    const ChoiceBox<JailChoice> withCard{
        "?", 0, "", {}, {JailChoice::UseCard, JailChoice::Pay, JailChoice::Roll}};
    const ChoiceBox<JailChoice> withoutCard{
        "?", 0, "", {}, {JailChoice::Pay, JailChoice::Roll, JailChoice::None}};
    const struct {
        JailPolicy policy;
        JailChoice withCard;
        JailChoice withoutCard;
    } cases[] = {
        {JailPolicy::Roll, JailChoice::Roll, JailChoice::Roll},
        {JailPolicy::Pay, JailChoice::Pay, JailChoice::Pay},
        {JailPolicy::Card, JailChoice::UseCard, JailChoice::Pay},
    };
    // Under the card policy a box without the card falls back to paying, while the roll and pay
    // policies answer alike with or without a card.
    for (const auto& c : cases) {
        HeadlessPlayer port(c.policy);
        EXPECT_EQ(port.JailQuestion(withCard), c.withCard);
        EXPECT_EQ(port.JailQuestion(withoutCard), c.withoutCard);
        EXPECT_EQ(port.WhichJailCard(
                      {"?",
                       0,
                       "",
                       {},
                       {JailCardChoice::CommunityChest, JailCardChoice::Chance, JailCardChoice::None}}),
                  JailCardChoice::CommunityChest);
    }
}

TEST(Headless, ComputersPlayLongGamesWithMoneyAccountedFor)
{
    for (JailPolicy policy : {JailPolicy::Roll, JailPolicy::Pay, JailPolicy::Card}) {
        Game game(7.0);
        HeadlessPlayer port(policy);
        EmptyDisplay display;
        GameFlow flow(game, port, display);
        // The flow is built on the port, then the port is attached to that flow, so the two refer
        // to each other.
        port.Attach(flow);
        for (int p = 1; p <= 6; ++p) {
            game.TurnManager.AddPlayer(p, "P" + std::to_string(p), kComputer, 1, kSuperFast, p - 1);
        }
        for (int t = 0; t < 20000; ++t) {
            flow.PlayComputerTurn();
        }
        // Holds means the cash held plus what is kept back equals the expected total, as the
        // failure message spells out.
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
