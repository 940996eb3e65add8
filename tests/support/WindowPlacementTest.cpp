/*
 * Table-driven tests of three placement functions, each case fixing an owner rectangle and a
 * screen and checking the result. PlaceBeside is checked either against an exact point or, when no
 * point is fixed, only for lying on the screen and clear of every heavily weighted area.
 * SizeBeside's size is then handed to PlaceBeside with nothing to keep clear, so each sized window
 * is also shown to fit the screen and, where the case says so, to miss the owner. DockedPosition
 * is checked against exact points on one screen and on a second screen further right.
 */
#include "support/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelvar {
namespace {

TEST(WindowPlacementTest, BesideTheOwnerWhereThereIsRoomElseWhereLeastThatMattersIsCovered)
{
    // The weight of areas that must stay uncovered; only KeepClear entries carrying exactly this
    // weight are checked for overlap, so the board's weight of 2 may be covered.
    constexpr int kWatched = 1000;
    const QSize window(300, 220);
    const QRect wide(0, 0, 1600, 1000);
    const QRect small(0, 0, 640, 480);
    // On the small screen the owner leaves no room beside it; the dice and notices must
    // stay in sight, the board matters a little.
    const QRect dice(300, 330, 60, 30);
    const QRect notices(350, 60, 130, 100);
    const std::vector<KeepClear> watched{{dice, kWatched}, {notices, kWatched}, {QRect(10, 30, 330, 330), 2}};
    struct Case {
        const char* what;
        QRect owner;
        QRect screen;
        std::vector<KeepClear> keepClear;
        std::optional<QPoint> at;  // none: anywhere clear of what is watched
    };
    // The expected points leave a 6-pixel gap from the owner: 100 + 500 + 6 = 606 on the right,
    // 1090 − 300 − 6 = 784 on the left, 300 − 220 − 6 = 74 above, and 1000 − 220 = 780 when slid
    // up to the screen's bottom.
    const std::vector<Case> cases{
        {"room on the right", {100, 100, 500, 500}, wide, {}, QPoint(606, 100)},
        {"owner at the right edge: left", {1090, 100, 500, 500}, wide, {}, QPoint(784, 100)},
        {"owner as wide as the screen: below", {0, 0, 1600, 500}, wide, {}, QPoint(0, 506)},
        {"owner wide and low: above", {0, 300, 1600, 700}, wide, {}, QPoint(0, 74)},
        {"owner near the bottom: slid up", {100, 850, 500, 140}, wide, {}, QPoint(606, 780)},
        {"another window on the right: below",
         {100, 100, 500, 500},
         wide,
         {{{606, 100, 400, 400}, 10}},
         QPoint(100, 606)},
        {"small screen", {0, 0, 500, 470}, small, watched, std::nullopt},
        {"small screen, owner in the middle",
         {70, 5, 500, 470},
         small,
         {{dice.translated(70, 5), kWatched}, {notices.translated(70, 5), kWatched}},
         std::nullopt},
        {"screen smaller than the window: its top left corner",
         {0, 0, 100, 100},
         {0, 0, 200, 150},
         {},
         QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = PlaceBeside(window, c.owner, c.screen, c.keepClear);
        const QRect placed(at, window);
        if (c.at) {
            EXPECT_EQ(at, *c.at);
        } else {
            // With no fixed point the exact spot may vary, so only the rules are checked: inside
            // the screen and off every watched area.
            EXPECT_TRUE(c.screen.contains(placed));
            for (const KeepClear& part : c.keepClear) {
                if (part.weight == kWatched) {
                    EXPECT_FALSE(placed.intersects(part.area)) << part.area.x() << "," << part.area.y();
                }
            }
        }
    }
}

TEST(WindowPlacementTest, AWindowTooLargeToGoBesideItsOwnerIsMadeAsLargeAsTheRoomBesideIt)
{
    // The cards viewer beside the main window, frames included, at 100 % and at 200 % (where a
    // 1600x1200 screen is 800x600).
    const QSize full(616, 566);
    const QSize smallest(170, 260);
    const QSize main(480, 473);
    struct Case {
        const char* what;
        QRect owner;
        QRect screen;
        QSize least;
        QSize size;
        bool clear;  // beside the owner, covering none of it
    };
    // The expected sizes are the room beside the owner less the same 6-pixel gap: 1600 − 1040 − 6
    // = 554 wide, 800 − 480 − 6 = 314, and 600 − 200 − 6 = 394 tall below a wide owner.
    const std::vector<Case> cases{
        {"100 %, room on the right: whole", {QPoint(0, 0), main}, {0, 0, 1600, 1200}, smallest, full, true},
        {"100 %, owner in the middle: as wide as the room",
         {QPoint(560, 363), main},
         {0, 0, 1600, 1200},
         smallest,
         {554, 566},
         true},
        {"200 %, owner at the left: the room on the right",
         {QPoint(0, 0), main},
         {0, 0, 800, 600},
         smallest,
         {314, 566},
         true},
        {"200 %, owner at the right: the room on the left",
         {QPoint(320, 0), main},
         {0, 0, 800, 600},
         smallest,
         {314, 566},
         true},
        {"200 %, owner in the middle: no room, the smallest",
         {QPoint(160, 63), main},
         {0, 0, 800, 600},
         smallest,
         smallest,
         false},
        {"a wide owner: the room below", {0, 0, 800, 200}, {0, 0, 800, 600}, smallest, {616, 394}, true},
        {"a screen right of another", {QPoint(1600, 0), main}, {1600, 0, 1600, 1200}, smallest, full, true},
        {"a smallest larger than the whole: whole", {QPoint(160, 63), main}, {0, 0, 800, 600}, {700, 600}, full,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QSize size = SizeBeside(full, c.least, c.owner, c.screen);
        EXPECT_EQ(size, c.size);
        const QRect placed(PlaceBeside(size, c.owner, c.screen, {}), size);
        EXPECT_TRUE(c.screen.contains(placed));
        // Cases falling back to the smallest size, or to the whole size when the least exceeds it,
        // may overlap the owner, so only the on-screen check applies to them.
        if (c.clear) {
            EXPECT_FALSE(placed.intersects(c.owner));
        }
    }
}

TEST(WindowPlacementTest, DockedBesideTheOwnerAndOnTheScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize own(313, 340);
    struct Case {
        QRect owner;
        QPoint expected;
    };
    // Docking leaves no gap: 100 + 480 = 580. At 807 the window ends at exactly 1600; at 808 it
    // would end at 1601, so it goes left to 808 − 313 = 495. With room on neither side it sits at
    // 1600 − 313 = 1287, and y is clamped to 0 or to 1000 − 340 = 660.
    const Case cases[] = {
        {{100, 50, 480, 520}, {580, 50}},    // at its right
        {{807, 50, 480, 520}, {1287, 50}},   // just fits
        {{808, 50, 480, 520}, {495, 50}},    // no room: at its left
        {{200, 0, 1300, 520}, {1287, 0}},    // room on neither side: at the screen's edge
        {{-400, -30, 480, 520}, {80, 0}},    // partly off the top
        {{100, 900, 480, 520}, {580, 660}},  // partly off the bottom
        {{1500, 50, 480, 520}, {1187, 50}},  // the main window mostly off the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DockedPosition(own, c.owner, screen), c.expected)
            << c.owner.x() << "," << c.owner.y() << " " << c.owner.width();
    }
    // A second screen to the right of the first.
    EXPECT_EQ(DockedPosition(own, {1700, 50, 480, 520}, {1600, 0, 1280, 1024}), QPoint(2180, 50));
}

}  // namespace
}  // namespace zelvar
