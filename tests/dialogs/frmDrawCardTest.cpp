/*
 * Checks frmDrawCard as a plain widget. It starts hidden, and ShowCard followed by SetFace opens
 * it without being modal. Each check reads the shown card through the window title, CurrentDeck,
 * CurrentCard and the accessible name of the imgCard face. A later card replaces the shown one
 * without closing first, and the OK button, the close box and the tmrClose timer each hide it.
 * Children are found by object name, so renaming cmdOK, imgCard or tmrClose in the form breaks
 * these lookups.
 */
#include "dialogs/frmDrawCard.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTimer>

#include "QtTestHelpers.h"
#include "RecordingPort.h"
#include "assets/QtText.h"
#include "support/Pacing.h"

namespace zelvar::testing {
namespace {

// Builds the expected accessible text of a face: the card's text from CardOf, converted with
// ToQString so it compares directly with AccessibleName.
QString Text(CardDeck deck, int number)
{
    const std::string_view text = CardOf(deck, number).text;
    return ToQString(text);
}

TEST(CardWindowTest, ShowsACardAndALaterCardReplacesIt)
{
    frmDrawCard window;
    EXPECT_FALSE(window.isVisible());
    auto* face = window.findChild<QWidget*>(QStringLiteral("imgCard"));
    ASSERT_NE(face, nullptr);

    // Every test calls ShowCard before SetFace; the window title follows the deck passed to
    // ShowCard.
    window.ShowCard(CardDeck::Chance);
    window.SetFace(CardDeck::Chance, 12);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Chance"));
    EXPECT_EQ(window.CurrentDeck(), CardDeck::Chance);
    EXPECT_EQ(window.CurrentCard(), 12);
    EXPECT_EQ(AccessibleName(face), Text(CardDeck::Chance, 12));

    // Going back three squares from Chance 36 draws a Community Chest card at once.
    window.ShowCard(CardDeck::CommunityChest);
    window.SetFace(CardDeck::CommunityChest, 9);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Community Chest"));
    EXPECT_EQ(window.CurrentDeck(), CardDeck::CommunityChest);
    EXPECT_EQ(window.CurrentCard(), 9);
    EXPECT_EQ(AccessibleName(face), Text(CardDeck::CommunityChest, 9));

    // Numbers without a face leave the card as it was.
    for (const int number : {0, 16, -3}) {
        window.SetFace(CardDeck::CommunityChest, number);
    }
    // A call naming Chance while a Community Chest card is shown also leaves the deck and card as
    // they were.
    window.SetFace(CardDeck::Chance, 15);
    EXPECT_EQ(window.CurrentDeck(), CardDeck::CommunityChest);
    EXPECT_EQ(window.CurrentCard(), 9);
}

TEST(CardWindowTest, OkAndTheCloseBoxCloseItAndTheNextCardOpensItAgain)
{
    frmDrawCard window;
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(AccessibleName(ok), QStringLiteral("OK"));

    window.ShowCard(CardDeck::Chance);
    window.SetFace(CardDeck::Chance, 1);
    Click(ok);
    EXPECT_FALSE(window.isVisible());

    window.ShowCard(CardDeck::CommunityChest);
    window.SetFace(CardDeck::CommunityChest, 3);
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST(CardWindowTest, CloseTimerIsIdleAndClosesLikeOkWhenItFires)
{
    frmDrawCard window;
    auto* timer = window.findChild<QTimer*>(QStringLiteral("tmrClose"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), Pacing::RealMs(3000));  // three game seconds

    window.ShowCard(CardDeck::Chance);
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // OK is disabled first so the check below proves the timeout turns it back on.
    ok->setEnabled(false);
    timer->start();
    // Emitting timeout with a direct connection runs the window's slot synchronously, before the
    // checks, without waiting out the real interval.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace zelvar::testing
