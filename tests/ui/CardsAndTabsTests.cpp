// The windows that stay open while the game goes on (the property cards viewer and the
// card window), the player tabs at any number of players, and what screen readers hear.
#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QTabBar>

#include <set>

#include "UiTestHelpers.h"
#include "support/DialogMetrics.h"
#include "support/WindowPlacement.h"
#include "dialogs/frmCards.h"
#include "dialogs/frmDrawCard.h"
#include "support/GroupBox.h"
#include "ui/frmMainPictures.h"

namespace zelvar::uitest {
namespace {


const std::vector<Entry> kThree{{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}};

class PlayWindowsTest : public ::testing::Test {
protected:
    PlayWindowsTest() : fixture(kStreetSeed) {}

    frmMain& window() { return *fixture.window; }
    PlayerTabBar* tabs() { return Child<PlayerTabBar>(&window(), "tabPlayers"); }
    frmCards* viewer() { return window().findChild<frmCards*>(); }
    frmDrawCard* cardWindow() { return window().findChild<frmDrawCard*>(); }
    void ClickTab(int index)
    {
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center());
    }
    void PressCards() { QTest::mouseClick(Button(&window(), "cmdCards"), Qt::LeftButton); }
    bool DeedShown(int location)
    {
        return !Child<QWidget>(viewer(), QStringLiteral("P_%1").arg(location).toLatin1())->isHidden();
    }
    // What the players watch during a turn, where it is on the screen.
    std::vector<std::pair<QString, QRect>> Watched()
    {
        std::vector<std::pair<QString, QRect>> watched;
        for (const char* name : {"die1", "die2", "transaction", "passedgo", "lblFreeParking"}) {
            watched.emplace_back(QString::fromLatin1(name), GlobalRect(*Child<QWidget>(&window(), name)));
        }
        for (const TokenPicture* token : window().findChildren<TokenPicture*>()) {
            if (token->isVisible()) {
                watched.emplace_back(token->objectName(), GlobalRect(*token));
            }
        }
        return watched;
    }

    WindowFixture fixture;
};

TEST_F(PlayWindowsTest, CardsOpensTheViewerOnThePlayerOfTheSelectedTab)
{
    NewGame(window(), kThree);
    window().game().Properties.BuyProperty(3, 39);
    window().game().Properties.BuyProperty(2, 1);
    ClickTab(2);
    PressCards();

    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_FALSE(viewer()->isModal());
    EXPECT_EQ(viewer()->ListedPlayer(), 3);
    EXPECT_TRUE(DeedShown(39));
    EXPECT_FALSE(DeedShown(1));

    // Pressed again on another tab, the same viewer turns to that player.
    ClickTab(1);
    PressCards();
    EXPECT_EQ(window().findChildren<frmCards*>().size(), 1);
    EXPECT_EQ(viewer()->ListedPlayer(), 2);
    EXPECT_TRUE(DeedShown(1));
}

TEST_F(PlayWindowsTest, TheViewerStaysUsableWhileATurnIsPlayed)
{
    NewGame(window(), kThree);
    window().game().Properties.BuyProperty(2, 12);
    PressCards();
    const AutoAnswer answer;

    // Between two steps of the walk the player turns the viewer to Bob and every deed.
    bool duringTheWalk = false;
    QTimer::singleShot(0, viewer(), [&] {
        duringTheWalk = window().flow().TurnRunning() && QApplication::activeModalWidget() == nullptr;
        auto* list = Child<QComboBox>(viewer(), "cboPlayers");
        list->setCurrentIndex(1);
        emit list->activated(1);
        EXPECT_TRUE(DeedShown(12));
        EXPECT_FALSE(DeedShown(39));
        QTest::mouseClick(Child<QCheckBox>(viewer(), "chkShowAllCards"), Qt::LeftButton);
    });
    Button(&window(), "cmdRolldice")->click();

    EXPECT_TRUE(duringTheWalk);
    EXPECT_FALSE(window().flow().TurnRunning());
    EXPECT_EQ(window().game().TurnManager.GetPlayer(1)->CurrLocation(), 9);  // the turn was played out
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_EQ(viewer()->ListedPlayer(), 2);
    EXPECT_TRUE(DeedShown(39));
    EXPECT_TRUE(Child<QCheckBox>(viewer(), "chkShowAllCards")->isChecked());

    // The next turn is thrown with the viewer still open.
    Button(&window(), "cmdRolldice")->click();
    EXPECT_GT(window().game().TurnManager.GetPlayer(2)->CurrLocation(), 0);
    EXPECT_TRUE(viewer()->isVisible());
}

TEST_F(PlayWindowsTest, ANewGameClosesTheViewerAndTheNextCardsListsTheNewPlayers)
{
    NewGame(window(), kThree);
    ClickTab(2);
    PressCards();
    NewGame(window(), {{QStringLiteral("Dee")}, {QStringLiteral("Eve")}});
    EXPECT_FALSE(viewer()->isVisible());

    PressCards();
    auto* list = Child<QComboBox>(viewer(), "cboPlayers");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Dee"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Eve"));
    EXPECT_EQ(viewer()->ListedPlayer(), 1);
}

TEST_F(PlayWindowsTest, CardsPressedAThousandTimesHoldsWhatItHeldAfterTheFirst)
{
    NewGame(window(), kThree);
    PressCards();
    const auto held = window().findChildren<QObject*>().size();
    for (int k = 0; k < 1000; ++k) {
        Button(&window(), "cmdCards")->click();
    }
    EXPECT_EQ(window().findChildren<QObject*>().size(), held);
}

TEST_F(PlayWindowsTest, EveryTabShowsItsPlayersTokenAndTheNameWhereItFits)
{
    const QStringList names{"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kit"};
    struct Case {
        int players;
        int widthTwips;
        bool names;
    };
    for (const Case& c : {Case{3, 2105, true}, Case{11, 501, false}}) {
        SCOPED_TRACE(c.players);
        std::vector<Entry> entries;
        for (int i = 0; i < c.players; ++i) {
            entries.push_back({names[i]});
        }
        NewGame(window(), entries);
        ASSERT_EQ(tabs()->count(), c.players);
        EXPECT_EQ(window().PlayerTabWidthTwips(), c.widthTwips);
        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(tabs());
        ASSERT_NE(strip, nullptr);
        std::set<int> tokens;
        for (int i = 0; i < c.players; ++i) {
            const claPlayer* player = window().game().TurnManager.GetPlayer(i + 1);
            EXPECT_EQ(tabs()->tabRect(i).width(), Px(c.widthTwips));
            EXPECT_EQ(tabs()->TabToken(i), player->Token());
            tokens.insert(tabs()->TabToken(i));
            EXPECT_EQ(tabs()->ShowsName(i), c.names);
            EXPECT_EQ(tabs()->tabToolTip(i), names[i]);
            ASSERT_NE(strip->child(i), nullptr);
            EXPECT_EQ(strip->child(i)->text(QAccessible::Name), names[i]);
        }
        EXPECT_EQ(tokens.size(), static_cast<std::size_t>(c.players));

        // Tabs that are not selected differ only by what they show: each looks different.
        const QImage stripImage = tabs()->grab().toImage();
        std::vector<QImage> pictures;
        for (int i = 1; i < c.players; ++i) {
            const qreal ratio = stripImage.devicePixelRatio();
            const QRect r = tabs()->tabRect(i);
            pictures.push_back(stripImage.copy(QRect(r.topLeft() * ratio, r.size() * ratio)));
        }
        for (std::size_t a = 0; a < pictures.size(); ++a) {
            for (std::size_t b = a + 1; b < pictures.size(); ++b) {
                EXPECT_TRUE(pictures[a] != pictures[b]) << "tabs " << a + 2 << " and " << b + 2;
            }
        }
    }
}

TEST_F(PlayWindowsTest, TheCardWindowOpensBesideTheMainWindowClearOfWhatThePlayersWatch)
{
    NewGame(window(), kThree);
    const QRect screen = window().screen()->availableGeometry();
    struct Case {
        const char* what;
        QPoint mainAt;
        bool beside;  // the screen has room beside the main window
    };
    const int mainWidth = window().frameGeometry().width();
    window().ShowCardWindow(CardDeck::Chance);  // the card window is made at its first use
    const int cardWidth = cardWindow()->frameGeometry().width();
    const std::vector<Case> cases{
        {"room on the right", screen.topLeft(), screen.width() >= mainWidth + cardWidth + 6},
        {"room on the left", QPoint(screen.right() + 1 - mainWidth, screen.top()),
         screen.width() >= mainWidth + cardWidth + 6},
        {"no room beside it", QPoint(screen.left() + (screen.width() - mainWidth) / 2, screen.top()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cardWindow()->close();
        window().move(c.mainAt);
        window().ShowCardWindow(CardDeck::Chance);
        window().SetCardFace(CardDeck::Chance, 1);
        ASSERT_TRUE(cardWindow()->isVisible());
        const QRect card = cardWindow()->frameGeometry();
        EXPECT_TRUE(screen.contains(card));
        if (c.beside) {
            EXPECT_FALSE(card.intersects(window().frameGeometry()));
        }
        for (const auto& [name, area] : Watched()) {
            EXPECT_FALSE(card.intersects(area)) << name.toStdString();
        }
    }
}

// The offscreen screen, 800x600, is what a 1600x1200 screen is at 200 %: the viewer whole
// does not fit beside the main window, and whole it would hide the dice wherever it went.
TEST_F(PlayWindowsTest, TheViewerGoesBesideTheMainWindowAndScrollsRatherThanHideWhatThePlayersWatch)
{
    NewGame(window(), kThree);
    window().activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window().isActiveWindow(); }));
    const QRect screen = window().screen()->availableGeometry();
    const QSize main = window().frameGeometry().size();
    struct Case {
        const char* what;
        QPoint mainAt;
        bool beside;  // the screen has room beside the main window for the viewer, made smaller
    };
    const std::vector<Case> cases{
        {"room on the right", screen.topLeft(), true},
        {"room on the left", QPoint(screen.right() + 1 - main.width(), screen.top()), true},
        {"little room anywhere", screen.center() - QPoint(main.width(), main.height()) / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (viewer() != nullptr) {
            viewer()->close();  // the keyboard goes back to the main window
            ASSERT_TRUE(WaitUntil([&] { return window().isActiveWindow(); }));
        }
        window().move(c.mainAt);
        PressCards();
        ASSERT_TRUE(viewer()->isVisible());
        const QRect placed = viewer()->frameGeometry();
        EXPECT_TRUE(screen.contains(placed));
        EXPECT_GE(viewer()->width(), viewer()->SmallestSize().width());
        EXPECT_GE(viewer()->height(), viewer()->SmallestSize().height());
        if (c.beside) {
            EXPECT_FALSE(placed.intersects(window().frameGeometry()));
        }
        auto watched = Watched();
        watched.emplace_back(QStringLiteral("tabs"), GlobalRect(*tabs()));
        for (const SquarePicture* square : window().findChildren<SquarePicture*>()) {
            watched.emplace_back(square->objectName(), GlobalRect(*square));
        }
        for (const auto& [name, area] : watched) {
            EXPECT_FALSE(placed.intersects(area)) << name.toStdString();
        }
        for (const char* name : {"lblPlayers", "cboPlayers", "chkShowAllCards"}) {
            EXPECT_TRUE(viewer()->rect().contains(Child<QWidget>(viewer(), name)->geometry())) << name;
        }
        // What does not fit scrolls, and a deed reached by the keyboard scrolls into view.
        auto* deed = Child<QWidget>(viewer(), "P_39");
        ASSERT_NE(deed, nullptr);
        viewer()->findChild<QCheckBox*>(QStringLiteral("chkShowAllCards"))->click();
        ASSERT_TRUE(WaitUntil([&] { return viewer()->isActiveWindow(); }));
        deed->setFocus(Qt::TabFocusReason);
        const QRect inView(deed->mapTo(viewer(), QPoint(0, 0)), deed->size());
        EXPECT_TRUE(viewer()->rect().contains(inView.center())) << "Boardwalk's deed is out of view";
    }
}

TEST_F(PlayWindowsTest, TheCardWindowStaysWhereItIsWhileLaterTurnsAreThrown)
{
    NewGame(window(), kThree);
    window().activateWindow();
    window().ShowCardWindow(CardDeck::CommunityChest);
    window().SetCardFace(CardDeck::CommunityChest, 3);
    const QPoint at = cardWindow()->pos();
    EXPECT_TRUE(cardWindow()->testAttribute(Qt::WA_ShowWithoutActivating));

    const AutoAnswer answer;
    for (int turn = 0; turn < 3; ++turn) {
        Button(&window(), "cmdRolldice")->click();
        EXPECT_TRUE(cardWindow()->isVisible());
        EXPECT_EQ(cardWindow()->pos(), at);
        const QRect card = cardWindow()->frameGeometry();
        for (const auto& [name, area] : Watched()) {
            EXPECT_FALSE(card.intersects(area)) << name.toStdString();
        }
    }
    // A card drawn while it is open leaves it where it is.
    window().ShowCardWindow(CardDeck::Chance);
    EXPECT_EQ(cardWindow()->pos(), at);
}

TEST_F(PlayWindowsTest, ScreenReadersHearEveryCaptionAndEveryValueAsItChanges)
{
    NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    PressCards();

    // Every caption is read without its access-key mark; every label either is a caption
    // or shows a value, and then a screen reader hears the value as the description.
    for (QWidget* root : {static_cast<QWidget*>(&window()), static_cast<QWidget*>(viewer())}) {
        for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty()) {
                EXPECT_EQ(AccessibleName(const_cast<QAbstractButton*>(button)),
                          StripAccessKeyMarks(button->text()))
                    << button->objectName().toStdString();
            }
        }
        for (GroupBox* box : root->findChildren<GroupBox*>()) {
            if (!box->Caption().isEmpty()) {
                EXPECT_EQ(AccessibleName(box), StripAccessKeyMarks(box->Caption()))
                    << box->objectName().toStdString();
            }
        }
    }
    // A label that shows a value has it in its name, "Cash: 1500", and in its description.
    const auto heard = [](QLabel* label) {
        const QString shown = StripAccessKeyMarks(label->text());
        // A caption of a list is heard with the list's value, "Player: Ann".
        return AccessibleName(label) == shown || AccessibleName(label).endsWith(QStringLiteral(": ") + shown) ||
               (label->buddy() != nullptr && AccessibleName(label).startsWith(shown + u' '));
    };
    window().ShowMoneyNotice(0);
    for (QLabel* label : window().findChildren<QLabel*>()) {
        EXPECT_TRUE(heard(label)) << label->objectName().toStdString();
    }

    const auto name = [&](const char* label) { return AccessibleName(Child<QLabel>(&window(), label)); };
    const auto description = [&](const char* label) {
        return AccessibleDescription(Child<QLabel>(&window(), label));
    };
    EXPECT_EQ(name("lblCash"), QStringLiteral("Cash: 1500"));
    EXPECT_EQ(name("lblTotalValue"), QStringLiteral("Total Value: 1500"));
    EXPECT_EQ(name("lblFreeParking"), QStringLiteral("Free Parking: $0.00"));
    EXPECT_EQ(name("transaction"), QStringLiteral("Money notice: + $0"));
    EXPECT_EQ(description("lblCash"), QStringLiteral("1500"));

    // Bob pays Ann 120: the notice, and each player's cash once the tab shows the player.
    window().flow().ApplyTransaction(2, -120, true, 1);
    window().game().Properties.BuyProperty(2, 39);
    EXPECT_EQ(name("transaction"), QStringLiteral("Money notice: - $120"));
    ClickTab(1);
    EXPECT_EQ(name("lblCash"), QStringLiteral("Cash: 1380"));
    EXPECT_EQ(name("lblTotalValue"),
              QStringLiteral("Total Value: %1")
                  .arg(window().game().TurnManager.GetPlayer(2)->TotalValue(window().game().Properties)));
    EXPECT_NE(description("lblTotalValue"), description("lblCash"));
    ClickTab(0);
    EXPECT_EQ(name("lblCash"), QStringLiteral("Cash: 1620"));
    EXPECT_EQ(name("lblTotalValue"), QStringLiteral("Total Value: 1620"));

    // The viewer's list is heard with the player it shows.
    auto* list = Child<QComboBox>(viewer(), "cboPlayers");
    EXPECT_EQ(AccessibleValue(list), QStringLiteral("Ann"));
    // ... and the "Player" label tied to it.
    EXPECT_EQ(Child<QLabel>(viewer(), "lblPlayers")->buddy(), list);
    const auto labels = QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Player: Ann"));
    ClickTab(1);
    PressCards();
    EXPECT_EQ(AccessibleValue(list), QStringLiteral("Bob"));
}

}  // namespace
}  // namespace zelvar::uitest
