/*
 * Follows a token square by square through MoveToken and AdvanceToNearestRailroad, and what
 * landing on each kind of square does through LandOnLocation, judged by the calls the recording
 * port hears and the cash and places that follow. Forward steps carry a path index that runs past
 * 39, and the index 40 lands on Go. Backward steps use the squares themselves as their indexes.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

// Ann is added in SetUp, so she is player 1 in every test and her token is Token 0; a few tests
// add Ben as player 2.
class Movement : public ::testing::Test, public FlowFixture {
protected:
    void SetUp() override { Add("Ann"); }
    claPlayer& ann() { return *game.TurnManager.GetPlayer(1); }
};

TEST_F(Movement, WalkPastGoPausesPerStepPaysOnceAndLands)
{
    flow.MoveToken(38, 5, 1);
    // Path indexes 39 to 43: two pauses around the window events, then the token moves.
    std::vector<std::string> expected;
    const int squares[] = {39, 0, 1, 2, 3};
    for (int k = 0; k < 5; ++k) {
        const int index = 39 + k;
        // The pauses follow the path index, not the square: index 39 sleeps 242 then 212, and
        // index 43 sleeps 246 then 216.
        expected.push_back("Sleep " + std::to_string(index + 203));
        expected.push_back("DoEvents");
        expected.push_back("Sleep " + std::to_string(index + 173));
        expected.push_back("Token 0 " + std::to_string(squares[k]));
        expected.push_back("Repaint");
        // Only stepping onto square 0 pays the salary, after that step's repaint and before the
        // next step.
        if (squares[k] == 0) {
            expected.insert(expected.end(), {"Notice + $200", "Sound", "PassedGo"});
        }
    }
    // After the last step comes one pause, then the unowned square 3 is offered for purchase.
    expected.insert(expected.end(), {"Sleep 1000", "PropertyForm 3"});
    EXPECT_EQ(port.calls, expected);
    EXPECT_EQ(ann().Money(), 1700);
    EXPECT_EQ(ann().CurrLocation(), 3);
}

TEST_F(Movement, WalkEndingOnGoPaysOnceAndTheLandingAddsNothing)
{
    // Indexes 36 to 40 end on index 40, which is Go: the salary comes once for the step, and
    // landing there adds nothing.
    flow.MoveToken(35, 5, 1);
    EXPECT_EQ(ann().Money(), 1700);
    EXPECT_EQ(port.Count("PassedGo"), 1);
    EXPECT_EQ(ann().CurrLocation(), 0);
}

TEST_F(Movement, WalkFromFortyCountsItAsGo)
{
    // Starting on 40 counts as already being on Go, so index 41 is square 1, no salary is paid,
    // and the walk ends on square 4.
    flow.MoveToken(40, 4, 1);
    EXPECT_EQ(ann().Money(), 1500);
    EXPECT_EQ(port.With("Token").front(), "Token 0 1");
    EXPECT_EQ(port.calls.back(), "IncomeTax");
    EXPECT_EQ(port.With("Sleep").front(), "Sleep 244");  // index 41
}

TEST_F(Movement, ThreeStepsBackFromChanceLandOnIncomeTax)
{
    // Direction 2 walks backwards and its indexes are the squares, so the first pause is 6 + 203.
    flow.MoveToken(7, 3, 2);
    EXPECT_EQ(port.With("Token"), (std::vector<std::string>{"Token 0 6", "Token 0 5", "Token 0 4"}));
    EXPECT_EQ(port.With("Sleep").front(), "Sleep 209");
    EXPECT_EQ(port.calls.back(), "IncomeTax");
}

TEST_F(Movement, NearestRailroad)
{
    struct Case {
        int from, steps, target, salary;
    };
    // From 36, the squares 37, 38, 39, Go and 1 to 5 make nine steps and pay the salary. From 5,
    // already on a railroad, the token goes ten steps on to the next one.
    for (const Case c : {Case{7, 8, 15, 0}, Case{22, 3, 25, 0}, Case{36, 9, 5, 200}, Case{5, 10, 15, 0}}) {
        port.calls.clear();
        const int before = ann().Money();
        flow.AdvanceToNearestRailroad(c.from);
        EXPECT_EQ(port.Count("Token"), c.steps) << "from " << c.from;
        EXPECT_EQ(ann().CurrLocation(), c.target);
        EXPECT_EQ(ann().Money() - before, c.salary);
    }
}

TEST_F(Movement, GoToJailSquarePlacesTheTokenOnJail)
{
    // Both counts are set beforehand so the test can see them cleared by being sent to jail.
    ann().SetDoublesCount(2);
    ann().SetJailCount(2);
    flow.MoveToken(25, 5, 1);
    const std::vector<std::string> tail(port.calls.end() - 3, port.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Sleep 1000", "Token 0 10", "Sleep 1000"}));
    EXPECT_TRUE(ann().InJail());
    EXPECT_EQ(ann().JailCount(), 0);
    EXPECT_EQ(ann().DoublesCount(), 0);
    EXPECT_EQ(ann().CurrLocation(), 10);
}

TEST_F(Movement, LandingOnOwnedSquares)
{
    claPlayer& ben = Add("Ben");
    game.Properties.BuyProperty(1, 39);
    game.Properties.BuyProperty(2, 37);
    game.Properties.UpdatePropertyStatus(37, kMortgaged);  // Ben borrows 175 on it
    const int annBefore = ann().Money();

    port.calls.clear();
    flow.LandOnLocation(39);  // her own: the deed, nothing else
    EXPECT_EQ(port.calls, (std::vector<std::string>{"Deed 39"}));

    port.calls.clear();
    flow.LandOnLocation(37);  // Ben's, mortgaged: the box and a payment of 0
    EXPECT_EQ(port.calls,
              (std::vector<std::string>{"Deed 37", "TimedMsgBox Rent Due|Paying Rent to: Ben|64|4",
                                        "Notice + $0", "Sound"}));
    EXPECT_EQ(ann().Money(), annBefore);
    EXPECT_EQ(ben.Money(), 1500 + 175);
}

TEST_F(Movement, RentMovesBetweenPlayers)
{
    claPlayer& ben = Add("Ben");
    game.Properties.BuyProperty(2, 39);
    // Status 1 is one house here, and Ann's rent on 39 is 200; only her payment shows a notice.
    game.Properties.UpdatePropertyStatus(39, 1);
    flow.LandOnLocation(39);
    EXPECT_EQ(ann().Money(), 1300);
    EXPECT_EQ(ben.Money(), 1700);
    EXPECT_EQ(port.With("Notice"), std::vector<std::string>{"Notice - $200"});
}

TEST_F(Movement, UtilityRollsInsideOwnedBeforeTheRentBoxEvenForTheOwner)
{
    Add("Ben");
    game.Properties.BuyProperty(1, 12);
    Dice(4, 5);
    // Ann owns 12 herself, yet the dice are rolled and shown before the deed, and no rent follows.
    flow.LandOnLocation(12);
    EXPECT_EQ(port.calls,
              (std::vector<std::string>{"TimedMsgBox Rolling Dice|Rolling Dice to Determine Payment|64|4",
                                        "Dice 4 5", "Deed 12"}));

    game.Properties.BuyProperty(2, 28);
    port.calls.clear();
    Dice(4, 5);
    flow.LandOnLocation(28);
    EXPECT_EQ(port.calls[2], "Deed 28");
    EXPECT_EQ(port.calls[3], "TimedMsgBox Rent Due|Paying Rent to: Ben|64|4");
    // 36 is four times the 9 rolled.
    EXPECT_EQ(ann().Money(), 1500 - 36);
}

TEST_F(Movement, LuxuryTax)
{
    flow.LandOnLocation(38);
    EXPECT_EQ(port.calls, (std::vector<std::string>{"Notice - $75", "Sound"}));
    EXPECT_EQ(ann().Money(), 1425);
}

TEST_F(Movement, CornersDoNothing)
{
    // The three corners make no call, yet each landing is still counted in the statistics, as the
    // count for 20 shows.
    for (int square : {0, 10, 20}) {
        flow.LandOnLocation(square);
    }
    EXPECT_TRUE(port.calls.empty());
    EXPECT_EQ(flow.Statistics().landings[20], 1);
}

TEST_F(Movement, AForcedRollBeyondTheTablesStaysOnTheBoard)
{
    flow.MoveToken(39, 95, 1);
    // 39 + 95 is 134, which is square 14; on the way the path crosses indexes 40, 80 and 120.
    EXPECT_EQ(ann().CurrLocation(), (39 + 95) % 40);
    EXPECT_EQ(ann().Money(), 1500 + 2 * 200);  // index 80 is square 40, which pays nothing
}

// On the empty display, as in the simulator, the same game is played and the recording
// port hears only the decisions.
TEST(EmptyDisplay, PlaysTheSameMoneyAndIsAskedOnlyForDecisions)
{
    // Plays the same moves once with the recording port as the display and once with the empty
    // display; the port hears the decisions either way.
    auto play = [](bool watched) {
        Game game(1.0);
        RecordingPort port;
        EmptyDisplay nothingShown;
        // The second argument answers decisions and the third shows things, so when unwatched only
        // the decisions reach the port.
        GameFlowOn<DisplayPort> flow(game, port, watched ? static_cast<DisplayPort&>(port) : nothingShown);
        game.TurnManager.AddPlayer(1, "Ann", kHuman, 1, kNormal, 0);
        game.TurnManager.AddPlayer(2, "Ben", kHuman, 1, kNormal, 1);
        game.Properties.BuyProperty(2, 5);
        flow.MoveToken(38, 5, 1);   // past Go
        flow.MoveToken(35, 50, 1);  // Go at index 40 pays, 80 is square 40 and does not, ends on 5
        flow.MoveToken(7, 3, 2);    // backwards to Income Tax
        flow.LandOnLocation(38);
        std::vector<std::string> decisions;
        for (const std::string& call : port.calls) {
            if (call.rfind("PropertyForm", 0) == 0 || call.rfind("IncomeTax", 0) == 0) {
                decisions.push_back(call);
            }
        }
        return std::make_tuple(game.TurnManager.GetPlayer(1)->Money(), game.TurnManager.GetPlayer(2)->Money(),
                               game.TurnManager.GetPlayer(1)->CurrLocation(), decisions, port.calls.size());
    };
    const auto seen = play(true);
    const auto unseen = play(false);
    // Two salaries of 200, Ben's rent of 25 on 5 and the Luxury Tax of 75; the Income Tax decision
    // leaves the cash as it was here.
    EXPECT_EQ(std::get<0>(seen), 1500 + 400 - 25 - 75);
    EXPECT_EQ(std::get<0>(unseen), std::get<0>(seen));
    EXPECT_EQ(std::get<1>(unseen), std::get<1>(seen));
    EXPECT_EQ(std::get<2>(unseen), std::get<2>(seen));
    EXPECT_EQ(std::get<3>(unseen), std::get<3>(seen));
    EXPECT_EQ(std::get<3>(unseen), (std::vector<std::string>{"PropertyForm 3", "IncomeTax"}));
    EXPECT_EQ(std::get<4>(unseen), 2u);  // nothing but the two decisions: the rent box is shown, not asked
}

}  // namespace
}  // namespace zelvar::testing
