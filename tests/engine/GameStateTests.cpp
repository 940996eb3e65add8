// A game taken up from the value of its state is the same game: it plays on die for die
// and dollar for dollar as the game it was taken from.
#include <gtest/gtest.h>

#include "PlayedGames.h"
#include "engine/MoneyBalance.h"

namespace zelvar::testing {
namespace {

TEST(GameState, AGameTakenUpFromItsStatePlaysOnAlike)
{
    const struct {
        std::uint64_t seed;
        int players;
        JailPolicy jail;
        int turns;
        bool built;
    } cases[] = {
        {1, 2, JailPolicy::Roll, 0, false},   {2, 4, JailPolicy::Roll, 37, false},
        {3, 4, JailPolicy::Card, 400, false}, {4, 11, JailPolicy::Pay, 900, false},
        {5, 3, JailPolicy::Roll, 250, true},  {6, 11, JailPolicy::Card, 1500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        HeadlessGame original(c.seed, c.players, c.jail);
        if (c.built) {
            original.BuildAndMortgage();
        }
        original.Play(c.turns);
        const GameState state = original.game.State();

        HeadlessGame copy(c.seed + 1000, 2, c.jail);
        copy.Play(10);
        copy.game.Restore(state);
        EXPECT_EQ(copy.game.State(), state);
        EXPECT_TRUE(CountMoney(copy.game).Holds());
        for (int turn = 1; turn <= 200; ++turn) {
            original.flow.PlayComputerTurn();
            copy.flow.PlayComputerTurn();
            ASSERT_EQ(copy.game.State(), original.game.State()) << "turn " << turn << " after";
        }
    }
}

}  // namespace
}  // namespace zelvar::testing
