/*
 * Checks CardsHeldBy, which reports the deeds and jail cards of one player number, and EveryDeed,
 * which marks all 28 property squares for the cards viewer.
 */
#include <gtest/gtest.h>

#include "TwoPlayers.h"
#include "engine/HeldCards.h"

namespace zelvar::testing {
namespace {

class CardsHeld : public TwoPlayers {};

TEST_F(CardsHeld, WhatAPlayerHoldsAndEveryDeedForTheCardsViewer)
{
    // Ann, player 1, gets two deeds and the Community Chest jail card; Ben, player 2, gets one
    // deed.
    game.Properties.BuyProperty(1, 39);
    game.Properties.BuyProperty(1, 5);
    game.Properties.BuyProperty(2, 12);
    player(1).SetOOJailComm(true);

    const HeldCards ann = CardsHeldBy(game, 1);
    EXPECT_EQ(ann.DeedCount(), 2);
    EXPECT_TRUE(ann.deeds[39] && ann.deeds[5]);
    EXPECT_FALSE(ann.deeds[12]);
    EXPECT_TRUE(ann.jailCommunityChest);
    EXPECT_FALSE(ann.jailChance);

    const HeldCards ben = CardsHeldBy(game, 2);
    EXPECT_EQ(ben.DeedCount(), 1);
    EXPECT_TRUE(ben.deeds[12]);

    // Nobody is player 0 (the bank) or player 3: nothing is shown for them.
    for (const int number : {0, 3, -1}) {
        // The bank's 0, an unused 3 and a negative number give an empty holding rather than
        // failing.
        const HeldCards nobody = CardsHeldBy(game, number);
        EXPECT_EQ(nobody.DeedCount(), 0) << number;
        EXPECT_FALSE(nobody.jailChance || nobody.jailCommunityChest) << number;
    }

    const HeldCards all = EveryDeed();
    EXPECT_EQ(all.DeedCount(), 28);
    for (const int location : kPropertySquares) {
        EXPECT_TRUE(all.deeds[static_cast<std::size_t>(location)]) << location;
    }
}

}  // namespace
}  // namespace zelvar::testing
