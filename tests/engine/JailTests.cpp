/*
 * Drives a jailed player's turn through the fixture's flow and recording port, then checks what
 * JailTurn asks, charges and counts. Each fixture test jails Ann with Jailed and queues box
 * answers or dice on the port. It then reads back cash, jail count, location, card flags and the
 * calls the port recorded. JailTurn returns true when the token is still jailed at the end of the
 * call.
 */
#include <gtest/gtest.h>

#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

class Jail : public ::testing::Test, public FlowFixture {
protected:
    void SetUp() override
    {
        Add("Ann");
        Add("Ben");
    }
    claPlayer& ann() { return *game.TurnManager.GetPlayer(1); }
    // Places Ann on 10, jailed, with some failures already spent: 0 after Go To Jail, 1 after
    // Chance.
    void Jailed(int jailCount)
    {
        ann().SetInJail(true);
        ann().SetJailCount(jailCount);
        ann().SetCurrLocation(10);
    }
};

// These are the exact recorded calls. The no-card box has Pay, Roll and an empty third button; the
// card box puts Use Card first.
const char* kQuestionNoCard = "JailQuestion In Jail|You are in Jail, would you like to:|52|Pay $50,Roll,";
const char* kQuestionCard =
    "JailQuestion In Jail|You are in Jail, would you like to:|50|Use Card,Pay $50,Roll";

TEST_F(Jail, FreePlayerSeesNoBox)
{
    EXPECT_FALSE(flow.JailTurn(ann()));
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(Jail, WithoutCardTheBoxHasPayAndRoll)
{
    Jailed(0);
    port.jailAnswers = {JailChoice::Pay};
    // Cash of 20 less the $50 fine gives -30, so paying may push cash below zero; it also resets
    // the jail count.
    ann().ChangeMoney(20 - 1500);
    EXPECT_FALSE(flow.JailTurn(ann()));
    EXPECT_EQ(port.calls, (std::vector<std::string>{kQuestionNoCard, "Notice - $50", "Sound"}));
    EXPECT_EQ(ann().Money(), -30);
    EXPECT_EQ(ann().JailCount(), 0);
}

TEST_F(Jail, ThreeFailedRollsReleaseWithoutPayingAndThePlayerMoves)
{
    Jailed(0);
    port.defaultJailAnswer = JailChoice::Roll;
    for (int turn = 1; turn <= 2; ++turn) {
        Dice(1, 2);
        EXPECT_TRUE(flow.JailTurn(ann()));
        EXPECT_EQ(ann().JailCount(), turn);
    }
    Dice(1, 2);  // third failure lets Ann out, then she rolls again and moves
    Dice(3, 5);
    // The third 1+2 frees Ann and the queued 3+5 moves her from 10 to 18, with no fine charged.
    flow.PlayTurnSteps();
    EXPECT_FALSE(ann().InJail());
    EXPECT_EQ(ann().JailCount(), 0);
    EXPECT_EQ(ann().CurrLocation(), 18);
    EXPECT_EQ(ann().Money(), 1500);
}

TEST_F(Jail, ChanceJailIsLeftAfterTwoFailures)
{
    // Starting from 1, the second failure already frees her.
    Jailed(1);
    port.defaultJailAnswer = JailChoice::Roll;
    Dice(1, 2);
    EXPECT_TRUE(flow.JailTurn(ann()));
    Dice(1, 2);
    EXPECT_FALSE(flow.JailTurn(ann()));
}

TEST_F(Jail, DoublesReleaseButTheJailRollDoesNotMove)
{
    Jailed(0);
    port.defaultJailAnswer = JailChoice::Roll;
    // Doubles free Ann inside JailTurn, yet the token stays on 10 and one double is counted.
    Dice(5, 5);
    EXPECT_FALSE(flow.JailTurn(ann()));
    EXPECT_EQ(ann().CurrLocation(), 10);
    EXPECT_EQ(ann().DoublesCount(), 1);
}

TEST_F(Jail, OneCardIsSpentAndGoesBackToItsDeck)
{
    // Ben holds the Community Chest card, so only the Chance deck's holder flag clears when Ann
    // spends hers.
    claPlayer& ben = *game.TurnManager.GetPlayer(2);
    ben.SetOOJailComm(true);
    ann().SetOOJailChance(true);
    Jailed(0);
    port.jailAnswers = {JailChoice::UseCard};
    EXPECT_FALSE(flow.JailTurn(ann()));
    EXPECT_EQ(port.calls, std::vector<std::string>{kQuestionCard});
    EXPECT_FALSE(ann().OOJailChance());
    EXPECT_FALSE(game.ChanceCards.PlayerHasOOJailCard);
    EXPECT_TRUE(game.CommChestCards.PlayerHasOOJailCard);
}

TEST_F(Jail, WithBothCardsThePlayerChooses)
{
    ann().SetOOJailChance(true);
    ann().SetOOJailComm(true);
    Jailed(0);
    port.jailAnswers = {JailChoice::UseCard};
    port.cardAnswers = {JailCardChoice::Chance};
    EXPECT_FALSE(flow.JailTurn(ann()));
    EXPECT_EQ(port.calls.back(),
              "WhichJailCard Which Card?|Which Out of Jail Card would you like to use?|52|Community "
              "Chest,Chance,");
    EXPECT_FALSE(ann().OOJailChance());
    EXPECT_TRUE(ann().OOJailComm());
}

// A card holder may still pay, which keeps the card, or roll; a failed 2+3 keeps Ann jailed with
// count 1.
TEST_F(Jail, CardHolderMayStillPayOrRoll)
{
    ann().SetOOJailComm(true);
    Jailed(0);
    port.jailAnswers = {JailChoice::Pay};
    EXPECT_FALSE(flow.JailTurn(ann()));
    EXPECT_EQ(ann().Money(), 1450);
    EXPECT_TRUE(ann().OOJailComm());

    Jailed(0);
    port.jailAnswers = {JailChoice::Roll};
    Dice(2, 3);
    EXPECT_TRUE(flow.JailTurn(ann()));
    EXPECT_EQ(ann().JailCount(), 1);
}

// Neither answer charges money or rolls dice, yet the turn still counts toward release.
TEST_F(Jail, NoAnswerOrOneNotOfferedChangesNothingButTheCount)
{
    // A box closed without an answer, and a card "used" by a player who holds none.
    for (const JailChoice answer : {JailChoice::None, JailChoice::UseCard}) {
        Jailed(0);
        port.jailAnswers = {answer};
        EXPECT_TRUE(flow.JailTurn(ann()));
        EXPECT_EQ(ann().JailCount(), 1);
        EXPECT_EQ(ann().Money(), 1500);
        EXPECT_EQ(port.Count("Dice"), 0);
    }
}

TEST_F(Jail, ClosingTheCardChoiceSpendsNoCard)
{
    ann().SetOOJailChance(true);
    ann().SetOOJailComm(true);
    Jailed(0);
    port.jailAnswers = {JailChoice::UseCard};
    port.cardAnswers = {JailCardChoice::None};
    EXPECT_TRUE(flow.JailTurn(ann()));
    EXPECT_TRUE(ann().OOJailChance());
    EXPECT_TRUE(ann().OOJailComm());
}

// A jail turn counts when the token is still in jail at its end; the throw that frees it
// after the last failure is a failed throw but not such a turn.
TEST_F(Jail, TurnsEndingInJailAreCountedApartFromFailedThrows)
{
    // Traced: from 0, three 1+2 throws give 3 failures but only 2 turns, since the third frees
    // her. From 1, two failures give 1 turn. 1+2 then 4+4 gives 1 and 1, and 6+6 counts nothing.
    const struct {
        int jailCount;  // 0 after Go To Jail, 1 after Chance
        std::vector<std::pair<int, int>> throws;
        std::int64_t jailTurns;
        std::int64_t failedThrows;
    } cases[] = {
        {0, {{1, 2}, {1, 2}, {1, 2}}, 2, 3},
        {1, {{1, 2}, {1, 2}}, 1, 2},
        {0, {{1, 2}, {4, 4}}, 1, 1},
        {0, {{6, 6}}, 0, 0},
    };
    port.defaultJailAnswer = JailChoice::Roll;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jailCount);
        // Statistics build up across cases, so each case compares against its own snapshot.
        const FlowStatistics before = flow.Statistics();
        Jailed(c.jailCount);
        for (const auto& [die1, die2] : c.throws) {
            Dice(die1, die2);
            flow.JailTurn(ann());
        }
        EXPECT_FALSE(ann().InJail());
        EXPECT_EQ(flow.Statistics().jailTurns - before.jailTurns, c.jailTurns);
        EXPECT_EQ(flow.Statistics().failedJailThrows - before.failedJailThrows, c.failedThrows);
        // The doubles from 4+4 and 6+6 are cleared so they don't carry into the next case.
        ann().SetDoublesCount(0);
    }
}

// The window maps the button that closed the box to the decision it stands for.
TEST(JailQuestionBox, EachButtonStandsForItsChoice)
{
    // Buttons map in order to the listed choices. A result the box lacks, such as Yes on the Abort
    // box or Cancel, gives None.
    const ChoiceBox<JailChoice> withCard{"",
                                         MsgButtons::AbortRetryIgnore | MsgIcon::Exclamation,
                                         "",
                                         {},
                                         {JailChoice::UseCard, JailChoice::Pay, JailChoice::Roll}};
    const ChoiceBox<JailChoice> withoutCard{"",
                                            MsgButtons::YesNo | MsgIcon::Exclamation,
                                            "",
                                            {},
                                            {JailChoice::Pay, JailChoice::Roll, JailChoice::None}};
    const struct {
        const ChoiceBox<JailChoice>* box;
        int result;
        JailChoice choice;
    } cases[] = {
        {&withCard, MsgResult::Abort, JailChoice::UseCard},
        {&withCard, MsgResult::Retry, JailChoice::Pay},
        {&withCard, MsgResult::Ignore, JailChoice::Roll},
        {&withCard, MsgResult::None, JailChoice::None},
        {&withCard, MsgResult::Yes, JailChoice::None},
        {&withoutCard, MsgResult::Yes, JailChoice::Pay},
        {&withoutCard, MsgResult::No, JailChoice::Roll},
        {&withoutCard, MsgResult::Cancel, JailChoice::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.box->ChoiceFor(c.result), c.choice) << c.result;
    }
}

}  // namespace
}  // namespace zelvar::testing
