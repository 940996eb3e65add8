/*
 * Drives the cards viewer through a two-player fixture whose deed clicks open a real property
 * dialog. The tests check which deed and jail-card pictures show for the selected player, and how
 * the show-all box, the player list and reselection affect one another. They also check that
 * ownership changes appear only at the next selection, and cover the frame layout, the fanned
 * cards, the accessible names, and whether repeated showing makes the viewer hold more objects.
 * The helpers find controls by object name, so renaming a control in the viewer breaks these
 * lookups. Each case builds a fresh fixture, so cases share no state.
 */
#include "dialogs/frmCards.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>

#include <vector>

#include "QtTestHelpers.h"
#include "RecordingPort.h"
#include "dialogs/frmProperty.h"
#include "model/BoardData.h"
#include "support/GroupBox.h"

namespace zelvar::testing {
namespace {

// The viewer on a game of Ann and Bob, its deeds opening a real property dialog.
struct CardsViewer : TwoPlayerGame {
    // property is declared before viewer, so both members exist before the body installs the deed
    // handler.
    CardsViewer()
    {
        // Routes a deed click to the property dialog with the clicked location, which the dialog
        // test reads back as iCurrentProperty; without this a deed click would open nothing.
        viewer.OnDeedClick = [this](int location) { property.ShowForm(location); };
    }

    // Deed pictures are named P_ followed by their board location, so location 39 is looked up as
    // "P_39".
    QWidget* P(int location)
    {
        return Child<QWidget>(&viewer, QStringLiteral("P_%1").arg(location).toLatin1());
    }
    QWidget* Picture(const char* name) { return Child<QWidget>(&viewer, name); }
    QCheckBox* ShowAll() { return Child<QCheckBox>(&viewer, "chkShowAllCards"); }
    QComboBox* Players() { return Child<QComboBox>(&viewer, "cboPlayers"); }
    // Collects locations in the order of kPropertySquares, not the order of purchase: buying 39,
    // 1, 5, 28 and 9 yields 1, 5, 9, 28, 39.
    std::vector<int> ShownDeeds()
    {
        std::vector<int> shown;
        for (const int location : kPropertySquares) {
            // isHidden reads only the picture's own hidden flag, so the answer does not depend on
            // whether its frame or the window is on screen.
            if (!P(location)->isHidden()) {
                shown.push_back(location);
            }
        }
        return shown;
    }
    bool Shown(const char* picture) { return !Picture(picture)->isHidden(); }
    // The player clicks a list entry in the open list, also the one already selected.
    void Choose(int index)
    {
        // setCurrentIndex alone does not emit activated, and re-selecting the current index
        // changes nothing, so activated is emitted by hand to reach the viewer even for the entry
        // already selected.
        Players()->setCurrentIndex(index);
        emit Players()->activated(index);
    }

    // Both dialogs share the fixture's flow and game, so ownership set through game is what the
    // viewer reads.
    frmProperty property{flow};
    frmCards viewer{game};
};

// The full deed set, which is what every tick of the show-all box is expected to show.
std::vector<int> Everything()
{
    return {kPropertySquares.begin(), kPropertySquares.end()};
}

TEST(CardsViewerTest, ShowsTheDeedsAndJailCardsOfTheSelectedPlayer)
{
    // player is the one-based number passed to SelectedUser; annOwns lists what player 1 buys;
    // shown is the expected result in kPropertySquares order.
    struct Case {
        const char* what;
        int player;
        std::vector<int> annOwns;
        bool annChance, annComm;
        std::vector<int> shown;
        bool chance, comm;
    };
    // The first case selects player 2 while player 1 owns two deeds and both cards, proving the
    // viewer filters by owner.
    const std::vector<Case> cases{
        {"a player who owns nothing", 2, {1, 39}, true, true, {}, false, false},
        {"both jail cards", 1, {}, true, true, {}, true, true},
        {"several groups and a card", 1, {39, 1, 5, 28, 9}, false, true, {1, 5, 9, 28, 39}, false, true},
        {"a whole group", 1, {6, 8, 9}, false, false, {6, 8, 9}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardsViewer t;
        for (const int location : c.annOwns) {
            t.game.Properties.BuyProperty(1, location);
        }
        t.Ann().SetOOJailChance(c.annChance);
        t.Ann().SetOOJailComm(c.annComm);
        // The player list is filled by ShowViewer, so it must come before SelectedUser picks an
        // entry.
        t.viewer.ShowViewer();
        t.viewer.SelectedUser(c.player);
        EXPECT_EQ(t.ShownDeeds(), c.shown);
        EXPECT_EQ(t.Shown("imgJailChance"), c.chance);
        EXPECT_EQ(t.Shown("imgJailComm"), c.comm);
        // The list index is zero-based and the player number one-based: player 2 sits at index 1.
        EXPECT_EQ(t.Players()->currentIndex(), c.player - 1);
        EXPECT_EQ(t.viewer.ListedPlayer(), c.player);
        // The frames stay whether or not anything shows in them.
        EXPECT_EQ(t.viewer.findChildren<GroupBox*>().size(), 11);
    }
}

TEST(CardsViewerTest, AllCardsShowsEveryDeedAndClearingItReturnsToTheListedPlayer)
{
    CardsViewer t;
    // Player 1 owns 39 and player 2 owns 12, so each player has a distinct single deed to tell
    // them apart.
    t.game.Properties.BuyProperty(1, 39);
    t.game.Properties.BuyProperty(2, 12);
    t.Ann().SetOOJailChance(true);
    t.viewer.ShowViewer();
    t.viewer.SelectedUser(1);

    // Ticked: all 28 deeds, owned or not; the jail cards stay as they were.
    QTest::mouseClick(t.ShowAll(), Qt::LeftButton);
    EXPECT_TRUE(t.ShowAll()->isChecked());
    EXPECT_EQ(t.ShownDeeds(), Everything());
    EXPECT_TRUE(t.Shown("imgJailChance"));
    EXPECT_FALSE(t.Shown("imgJailComm"));

    // A second click clears the box and falls back to the selected player's single deed.
    QTest::mouseClick(t.ShowAll(), Qt::LeftButton);
    EXPECT_EQ(t.ShownDeeds(), std::vector<int>{39});

    // Another player chosen while ticked: that player's cards, and the box stays ticked.
    QTest::keyClick(t.ShowAll(), Qt::Key_Space);
    EXPECT_EQ(t.ShownDeeds(), Everything());
    // Choosing a player while ticked shows only that player's deed 12 but leaves the box checked.
    t.Choose(1);
    EXPECT_TRUE(t.ShowAll()->isChecked());
    EXPECT_EQ(t.ShownDeeds(), std::vector<int>{12});
    // The chance card belongs to player 1 only, so it disappears with player 2 chosen.
    EXPECT_FALSE(t.Shown("imgJailChance"));

    // Cleared again: back to the player in the list, Bob.
    QTest::keyClick(t.ShowAll(), Qt::Key_Space);
    // Choose updated ListedPlayer, so clearing the box shows player 2's deed rather than player
    // 1's.
    EXPECT_FALSE(t.ShowAll()->isChecked());
    EXPECT_EQ(t.ShownDeeds(), std::vector<int>{12});
    EXPECT_EQ(t.viewer.ListedPlayer(), 2);
}

TEST(CardsViewerTest, ChangesOfOwnershipShowAtTheNextSelectionOnly)
{
    CardsViewer t;
    t.viewer.ShowViewer();
    t.viewer.SelectedUser(1);
    // The viewer fills itself only at selection time, so the transaction, purchase and card below
    // leave the screen unchanged.
    t.flow.ApplyTransaction(1, -400, true, 0);
    t.game.Properties.BuyProperty(1, 39);
    t.Ann().SetOOJailComm(true);
    EXPECT_TRUE(t.ShownDeeds().empty());
    EXPECT_FALSE(t.Shown("imgJailComm"));

    // Re-emitting activated for the same index is what makes the viewer read the new ownership.
    t.Choose(0);  // the same player chosen again
    EXPECT_EQ(t.ShownDeeds(), std::vector<int>{39});
    EXPECT_TRUE(t.Shown("imgJailComm"));
}

TEST(CardsViewerTest, ADeedOpensThePropertyDialogForTheCurrentPlayerOnce)
{
    struct Case {
        const char* what;
        int annStandsOn;
        bool buy;
    };
    const std::vector<Case> cases{
        {"the current player stands elsewhere: every action disabled", 38, false},
        {"the current player stands on it: Buy offered", 39, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardsViewer t;
        // Only the current player's location decides whether Buy is offered; the viewer shows the
        // other player.
        t.Ann().SetCurrLocation(c.annStandsOn);
        t.viewer.ShowViewer();
        t.viewer.SelectedUser(2);  // Bob is shown; Ann is to move
        // Nobody owns 39 or 37, so show-all is needed to make their deeds appear.
        QTest::mouseClick(t.ShowAll(), Qt::LeftButton);

        int openings = 0;
        // openings counts each showing of the property dialog and must end at one even though a
        // second deed is clicked.
        ShowSpy count(t.property, [&] { ++openings; });
        WhileOpen(
            t.property, [&] { QTest::mouseClick(t.P(39), Qt::LeftButton); },
            [&] {
                EXPECT_EQ(t.property.Options().iCurrentProperty, 39);
                // Buy is enabled only when the player to move stands on the clicked square, here
                // location 39.
                EXPECT_EQ(Button(&t.property, "cmdBuy")->isEnabled(), c.buy);
                for (const char* action : {"cmdMortgage", "cmdHouses", "cmdTrade"}) {
                    EXPECT_FALSE(Button(&t.property, action)->isEnabled()) << action;
                }
                // A second deed clicked while the dialog is open opens nothing.
                static_cast<QAbstractButton*>(t.P(37))->click();
                // Still 39, so the second click neither reopened nor retargeted the dialog.
                EXPECT_EQ(t.property.Options().iCurrentProperty, 39);
            });
        EXPECT_EQ(openings, 1);
        // Owner 0 means unowned: opening the dialog bought nothing.
        EXPECT_EQ(t.game.Properties.GetOwner(39), 0);
        // The viewer is as it was.
        EXPECT_TRUE(t.viewer.isVisible());
        // Show-all stays ticked after the dialog closes, so every deed is still shown.
        EXPECT_EQ(t.ShownDeeds(), Everything());
    }
}

TEST(CardsViewerTest, ListsThePlayersWhenShownAndAgainAfterItWasClosed)
{
    CardsViewer t;
    // The viewer is a non-modal tool window titled Properties without minimise or maximise
    // buttons.
    EXPECT_FALSE(t.viewer.isModal());
    EXPECT_EQ(t.viewer.windowTitle(), QStringLiteral("Properties"));
    EXPECT_FALSE(t.viewer.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(t.viewer.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(t.Players()->isEditable());
    t.viewer.ShowViewer();
    // Asserted so that itemText below never reads past the list.
    ASSERT_EQ(t.Players()->count(), 2);
    EXPECT_EQ(t.Players()->itemText(0), QStringLiteral("Ann"));
    EXPECT_EQ(t.Players()->itemText(1), QStringLiteral("Bob"));

    // A new game with other players while it is open: it closes, and the next showing
    // offers the new players.
    t.viewer.SelectedUser(2);
    // Show-all is ticked before the new game so the next showing can be seen to clear it.
    QTest::mouseClick(t.ShowAll(), Qt::LeftButton);
    t.game.StartNewGame();
    t.Add("Cy");
    t.Add("Dee");
    t.Add("Eve");
    // Unload closes the window; the next ShowViewer must rebuild the list from the three new
    // players.
    t.viewer.Unload();
    EXPECT_FALSE(t.viewer.isVisible());
    t.viewer.ShowViewer();
    ASSERT_EQ(t.Players()->count(), 3);
    EXPECT_EQ(t.Players()->itemText(2), QStringLiteral("Eve"));
    // The box is cleared and no deed shows, since nobody in the new game owns anything yet.
    EXPECT_FALSE(t.ShowAll()->isChecked());
    EXPECT_TRUE(t.ShownDeeds().empty());
    t.viewer.SelectedUser(3);
    EXPECT_EQ(t.viewer.ListedPlayer(), 3);

    // Numbers without an entry change nothing.
    for (const int number : {0, 4, -1}) {
        // 0 and -1 fall below the list and 4 lies past its three entries, so each leaves player 3
        // listed.
        t.viewer.SelectedUser(number);
        EXPECT_EQ(t.viewer.ListedPlayer(), 3) << number;
    }

    // Closed by its close box, it lists afresh too.
    t.game.TurnManager.GetPlayer(1)->SetName("Cyd");
    // close() takes the same path as the close box, and the next showing lists the renamed player.
    t.viewer.close();
    t.viewer.ShowViewer();
    EXPECT_EQ(t.Players()->itemText(0), QStringLiteral("Cyd"));
}

TEST(CardsViewerTest, FramesInThreeRowsWithTheDeedsFannedInside)
{
    CardsViewer t;
    t.viewer.ShowViewer();
    QStringList captions;
    std::vector<QRect> frames;
    // findChildren returns frames in creation order, which the caption list below pins down.
    for (const GroupBox* box : t.viewer.findChildren<GroupBox*>()) {
        captions << box->Caption();
        frames.push_back(box->geometry());
    }
    EXPECT_EQ(captions, (QStringList{"Purple", "Aqua", "Pink", "Orange", "Red", "Yellow", "Green", "Blue",
                                     "Railroads", "Utilities", "Get Out of Jail Free"}));
    ASSERT_EQ(frames.size(), 11u);
    // Frames 0 to 3 form the first row and 4 to 7 the second; each k checks one neighbour pair in
    // the first row and one frame's top in the second.
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_EQ(frames[k].top(), frames[0].top());
        // Strictly right of the previous frame, so first-row frames neither overlap nor reverse
        // order.
        EXPECT_GT(frames[k].left(), frames[k - 1].right());
        EXPECT_EQ(frames[k + 4].top(), frames[4].top());
    }
    // Each row starts below the bottom of the row before it.
    EXPECT_GT(frames[4].top(), frames[0].bottom());
    EXPECT_GT(frames[8].top(), frames[4].bottom());
    // The third row holds railroads, utilities and jail cards at one height.
    EXPECT_EQ(frames[9].top(), frames[8].top());
    EXPECT_EQ(frames[10].top(), frames[8].top());
    const QRect list = t.Players()->geometry();
    const QRect box = t.ShowAll()->geometry();
    // The player list sits below the third row on its left, and the check box on its right, level
    // with the list.
    EXPECT_GT(list.top(), frames[8].bottom());
    EXPECT_LT(list.left(), frames[8].center().x());
    EXPECT_EQ(box.top(), list.top());
    EXPECT_GT(box.left(), frames[10].center().x());

    // Each card lies one fan step (360 twips, 24 pixels) right of and below the one before;
    // the railroads are two pairs side by side.
    const QPoint step(24, 24);
    // Each inner list is one frame's cards in fanning order; the railroads are split into the
    // pairs 5,15 and 25,35, and 12,28 are the utilities.
    const std::vector<std::vector<int>> hands{{1, 3},       {6, 8, 9},    {11, 13, 14}, {16, 18, 19},
                                              {21, 23, 24}, {26, 27, 29}, {31, 32, 34}, {37, 39},
                                              {5, 15},      {25, 35},     {12, 28}};
    for (const auto& hand : hands) {
        for (std::size_t k = 1; k < hand.size(); ++k) {
            // For 6, 8, 9: if 6 is at (x, y), then 8 is at (x+24, y+24) and 9 at (x+48, y+48).
            EXPECT_EQ(t.P(hand[k])->pos(), t.P(hand[k - 1])->pos() + step) << hand[k];
            // Consecutive cards must overlap, which is what makes them a fan rather than a row.
            EXPECT_TRUE(t.P(hand[k])->geometry().intersects(t.P(hand[k - 1])->geometry()));
        }
        for (const int location : hand) {
            // Each card lies wholly inside its frame, so no fan spills past its border.
            EXPECT_TRUE(t.P(location)->parentWidget()->rect().contains(t.P(location)->geometry()))
                << location;
        }
    }
    // The last card of the first railroad pair and the first of the second do not touch, keeping
    // the pairs apart.
    EXPECT_FALSE(t.P(15)->geometry().intersects(t.P(25)->geometry()));
    // The two jail cards are fanned by the same step.
    EXPECT_EQ(t.Picture("imgJailComm")->pos(), t.Picture("imgJailChance")->pos() + step);
}

TEST(CardsViewerTest, ScreenReadersHearEveryControlAndTheListedPlayer)
{
    CardsViewer t;
    t.viewer.ShowViewer();
    t.viewer.SelectedUser(1);
    EXPECT_EQ(AccessibleName(t.ShowAll()), QStringLiteral("Show All Cards"));
    // Where a list is named after its selection, as on Linux, the name is kept for the others.
    EXPECT_EQ(t.Players()->accessibleName(), QStringLiteral("Player"));
    // A deed is announced by its property name, not its object name.
    EXPECT_EQ(AccessibleName(t.P(25)), QStringLiteral("B & O Railroad"));
    EXPECT_EQ(AccessibleName(t.Picture("imgJailComm")),
              QStringLiteral("Community Chest Get Out of Jail Free card"));
    // Each frame is announced by its caption.
    for (GroupBox* box : t.viewer.findChildren<GroupBox*>()) {
        EXPECT_EQ(AccessibleName(box), box->Caption());
    }
    EXPECT_EQ(AccessibleValue(t.Players()), QStringLiteral("Ann"));
    t.Choose(1);
    EXPECT_EQ(AccessibleValue(t.Players()), QStringLiteral("Bob"));
    // Selection from code updates the announced value too, not only a choice in the list.
    t.viewer.SelectedUser(1);
    EXPECT_EQ(AccessibleValue(t.Players()), QStringLiteral("Ann"));
}

TEST(CardsViewerTest, ShownAThousandTimesItHoldsWhatItHeldAfterTheFirst)
{
    CardsViewer t;
    t.viewer.ShowViewer();
    t.viewer.SelectedUser(1);
    // The baseline is taken after the first show and selection, once every deed picture exists.
    const auto held = t.viewer.findChildren<QObject*>().size();
    for (int k = 0; k < 1000; ++k) {
        t.viewer.ShowViewer();
        // Alternates between players 1 and 2 so each pass changes the shown cards.
        t.viewer.SelectedUser(1 + k % 2);
        // Every hundredth pass closes the window, so the relisting after a close runs ten times.
        if (k % 100 == 0) {
            t.viewer.close();
        }
    }
    EXPECT_EQ(t.viewer.findChildren<QObject*>().size(), held);
    // The list is rebuilt on each showing, not appended to.
    EXPECT_EQ(t.Players()->count(), 2);
}

}  // namespace
}  // namespace zelvar::testing
