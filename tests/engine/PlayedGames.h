// Games of computer players played headless from a seed, as the simulator plays them, and
// stopped part way: the states a game must be able to carry whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameFlow.h"
#include "engine/HousingOptions.h"
#include "engine/PropertyOptions.h"

namespace zelvar::testing {

struct HeadlessGame {
    explicit HeadlessGame(std::uint64_t seed, int players = 4, JailPolicy jail = JailPolicy::Roll)
        : game(WholeSeed{seed}), flow(game, display)
    {
        flow.Computer().SetJailPolicy(jail);
        for (int p = 1; p <= players; ++p) {
            game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), kComputer, p % 3, p % 4, p - 1);
        }
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Play(int turns)
    {
        for (int t = 0; t < turns; ++t) {
            flow.PlayComputerTurn();
        }
    }

    // What today's computer players never do, done for the player to move through the
    // rules a human player uses: a group bought whole and built up to hotels, a second
    // group with two houses on each street, a street mortgaged. The streets are bought
    // at their price where nobody owns them yet; a group with another owner is passed over.
    void BuildAndMortgage()
    {
        claPlayer& player = *flow.CurrentPlayer();
        std::vector<int> groups;
        for (const GroupMembers& group : kColourGroups) {
            bool free = true;
            for (int k = 0; k < group.count; ++k) {
                const int owner = game.Properties.GetOwner(group.squares[static_cast<std::size_t>(k)]);
                free = free && (owner == 0 || owner == player.Number());
            }
            if (free) {
                groups.push_back(group.squares[0]);
            }
        }
        for (std::size_t g = 0; g < groups.size() && g < 3; ++g) {
            const GroupMembers& group = *GroupOf(groups[g]);
            for (int k = 0; k < group.count; ++k) {
                const int street = group.squares[static_cast<std::size_t>(k)];
                if (game.Properties.GetOwner(street) == 0) {
                    game.Properties.BuyProperty(player.Number(), street);
                    flow.ApplyTransaction(player.Number(), -game.Properties.PurchasePrice(street), true, 0);
                }
            }
            if (g == 2) {  // the third group: one street mortgaged
                PropertyOptions options(flow);
                options.Open(group.squares[0]);
                options.Mortgage();
                continue;
            }
            HousingOptions housing(flow);
            housing.Open(group.squares[0]);
            const int rounds = g == 0 ? 5 : 2;
            for (int r = 0; r < rounds; ++r) {
                housing.BuyAll();
            }
        }
    }

    Game game;
    EmptyDisplay display;
    GameFlowOn<EmptyDisplay> flow;
};

}  // namespace zelvar::testing
