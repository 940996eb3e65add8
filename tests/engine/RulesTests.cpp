/*
 * Checks fixed values: the width of each player tab for a given total width and tab count, the
 * announcement seconds for each speed, and the house marker for each status.
 */
#include <gtest/gtest.h>

#include "engine/Durations.h"
#include "engine/Rules.h"
#include "model/claPlayer.h"

namespace zelvar::testing {
namespace {

TEST(RulesTable, TabWidthsAndSpeeds)
{
    EXPECT_EQ(TabWidthTwips(6615, 2), 3208);
    EXPECT_EQ(TabWidthTwips(6615, 3), 2105);
    EXPECT_EQ(TabWidthTwips(6615, 4), 1554);
    EXPECT_EQ(TabWidthTwips(6615, 6), 1002);
    EXPECT_EQ(durations::AnnouncementSeconds(kSlow), 5);
    EXPECT_EQ(durations::AnnouncementSeconds(kSuperFast), 2);
    EXPECT_EQ(MarkerForStatus(3), HouseMarker::ThreeHouses);
    EXPECT_EQ(MarkerForStatus(5), HouseMarker::Hotel);
    // Statuses above a hotel show no marker.
    EXPECT_EQ(MarkerForStatus(6), HouseMarker::None);
    EXPECT_EQ(MarkerForStatus(7), HouseMarker::None);
}

}  // namespace
}  // namespace zelvar::testing
