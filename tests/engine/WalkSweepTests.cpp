// A walk goes in legs that end on Go, each shown step by step, and the salary is paid as
// the token steps onto Go. On the empty display, which shows no step, every walk the game
// can make must play the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

struct Outcome {
    std::vector<int> cash;
    int square = 0;
    int goSalaries = 0;                  // shown walks only: the passing-Go notices
    std::vector<std::string> walkShown;  // shown walks only: the token's steps and the salaries
    std::int64_t bankFlow = 0;
    std::array<std::int64_t, 40> landings{};

    bool operator==(const Outcome&) const = default;
};

Outcome Walk(bool watched, int from, int steps, int direction)
{
    FlowFixture f(watched);
    claPlayer& ann = f.Add("Ann");
    f.Add("Ben");
    // Ben owns a little of every kind, so the landing moves money too.
    for (const int square : {1, 3, 5, 12, 16, 25, 28, 39}) {
        f.game.Properties.BuyProperty(2, square);
    }
    f.game.Properties.UpdatePropertyStatus(39, kHotel);
    ann.SetCurrLocation(from);
    f.flow.MoveToken(from, steps, direction);

    Outcome out;
    for (int p = 1; p <= 2; ++p) {
        out.cash.push_back(f.game.TurnManager.GetPlayer(p)->Money());
    }
    out.square = ann.CurrLocation();
    out.goSalaries = f.port.Count("PassedGo");
    for (const std::string& call : f.port.calls) {
        if (call == "Sleep 1000") {  // the walk is over
            break;
        }
        if (call.rfind("Token", 0) == 0 || call == "PassedGo") {
            out.walkShown.push_back(call);
        }
    }
    out.bankFlow = f.game.Accounts.BankPaid();
    out.landings = f.flow.Statistics().landings;
    return out;
}

// What the walk shows: the token on each square of the path in turn, and the salary's
// notice just after each step onto Go.
std::vector<std::string> ExpectedWalk(int from, int steps, int direction)
{
    std::vector<std::string> out;
    for (int k = 1; k <= steps; ++k) {
        const int square = PathToSquare(direction == 1 ? from + k : from - k);
        out.push_back("Token 0 " + std::to_string(square));
        if (square == 0) {
            out.emplace_back("PassedGo");
        }
    }
    return out;
}

TEST(WalkSweep, ShownAndUnshownWalksAgree)
{
    struct Walking {
        int from, steps, direction;
    };
    std::vector<Walking> walks;
    for (int from = 0; from <= 40; ++from) {
        for (int steps = 2; steps <= 12; ++steps) {
            walks.push_back({from, steps, 1});
        }
    }
    // Card advances and forced debug rolls walk further; "back three" walks backwards.
    for (const Walking w : {Walking{7, 33, 1}, Walking{36, 9, 1}, Walking{39, 40, 1}, Walking{40, 40, 1},
                            Walking{0, 40, 1}, Walking{1, 39, 1}, Walking{35, 45, 1}, Walking{7, 3, 2},
                            Walking{22, 3, 2}, Walking{36, 3, 2}, Walking{5, 0, 1}}) {
        walks.push_back(w);
    }
    int salariesSeen = 0;
    for (const Walking& w : walks) {
        SCOPED_TRACE("from " + std::to_string(w.from) + " by " + std::to_string(w.steps) +
                     (w.direction == 1 ? " forwards" : " backwards"));
        Outcome seen = Walk(true, w.from, w.steps, w.direction);
        const Outcome unseen = Walk(false, w.from, w.steps, w.direction);
        salariesSeen += seen.goSalaries;
        EXPECT_EQ(seen.walkShown, ExpectedWalk(w.from, w.steps, w.direction));
        // Only the shown walk shows anything; everything else must be the same.
        EXPECT_EQ(unseen.goSalaries, 0);
        EXPECT_TRUE(unseen.walkShown.empty());
        seen.goSalaries = 0;
        seen.walkShown.clear();
        EXPECT_EQ(seen, unseen);
    }
    EXPECT_GT(salariesSeen, 50);  // the sweep does cross Go
}

// A walk past Go pays exactly one salary per step onto Go, whoever watches.
TEST(WalkSweep, SalariesCountTheStepsOntoGo)
{
    const struct {
        int from, steps, salaries;
    } cases[] = {{38, 5, 1},  {35, 5, 1},  {40, 4, 0}, {0, 40, 1},
                 {39, 40, 1}, {35, 50, 1}, {1, 39, 1}, {1, 38, 0}};
    for (const auto& c : cases) {
        const Outcome seen = Walk(true, c.from, c.steps, 1);
        EXPECT_EQ(seen.goSalaries, c.salaries) << c.from << " by " << c.steps;
    }
}

}  // namespace
}  // namespace zelvar::testing
