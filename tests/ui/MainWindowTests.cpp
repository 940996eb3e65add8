// The main window: loading and closing with the log, the File menu, new games, the player
// tabs, the notices, the square clicks and what assistive technology reads.
#include <QAccessible>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>

#include "UiTestHelpers.h"
#include "assets/TransactionSound.h"
#include "dialogs/frmProperty.h"
#include "support/GroupBox.h"
#include "ui/frmMainPictures.h"
#include "ui/frmMainStartup.h"

namespace zelvar::uitest {
namespace {

// The line the log opens and closes with; the tests compare whole log lines against it.
const QString kSeparator = QStringLiteral("+-+----------------------------------------------");

// Gives each test a new main window through WindowFixture; the helpers below look the widgets up
// by object name on each call instead of keeping pointers to them.
class MainWindowTest : public ::testing::Test {
protected:
    frmMain& window() { return *fixture.window; }
    claTurnManager& turns() { return window().game().TurnManager; }
    GroupBox* gameArea() { return Child<GroupBox>(&window(), "fraGame"); }
    QTabBar* tabs() { return Child<QTabBar>(&window(), "tabPlayers"); }
    QString label(const char* name) { return Child<QLabel>(&window(), name)->text(); }
    // Finds a token picture by the number in its object name, Token_0 through Token_10 as the
    // loops below use them.
    TokenPicture* token(int k)
    {
        return Child<TokenPicture>(&window(), QStringLiteral("Token_%1").arg(k).toLatin1());
    }
    // Collects the texts as the tab bar holds them, so an ampersand in a player's name comes back
    // doubled.
    QStringList tabCaptions()
    {
        QStringList captions;
        for (int i = 0; i < tabs()->count(); ++i) {
            captions << tabs()->tabText(i);
        }
        return captions;
    }

    // Owns the window and its log file; the window is held by a pointer that a test can reset to
    // destroy the window early.
    WindowFixture fixture;
};

TEST_F(MainWindowTest, OpensWithTheLogBannerAndTheGameAreaDisabled)
{
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Zelvar v0.9.7"));
    // The client area below the menu has this fixed size.
    EXPECT_EQ(window().centralWidget()->size(), QSize(480, 455));
    // Neither the minimize nor the maximize button is offered.
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(gameArea()->isEnabled());
    EXPECT_FALSE(Button(&window(), "cmdRolldice")->isEnabled());
    EXPECT_EQ(tabs()->count(), 0);

    // A new window writes three lines: the separator, the start stamp and the seed.
    const QStringList opening = fixture.LogLines();
    ASSERT_EQ(opening.size(), 3);
    EXPECT_EQ(opening[0], kSeparator);
    // Only the prefix and the date after two spaces are fixed, so the line is checked at both ends
    // and not as a whole; the date uses the system locale's short format.
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(opening[1].startsWith(QStringLiteral("Starting Log at: ")));
    EXPECT_TRUE(opening[1].endsWith(QStringLiteral("  ") + date)) << opening[1].toStdString();
    // The seed is written as a plain number with its fraction, here 1234.5.
    EXPECT_EQ(opening[2], QStringLiteral("Randomize seed value is: 1234.5"));

    // Closed without a game: the two closing lines and nothing between.
    window().close();
    const QStringList all = fixture.LogLines();
    ASSERT_EQ(all.size(), 5);
    EXPECT_TRUE(all[3].startsWith(QStringLiteral("Ending Log at: ")));
    EXPECT_EQ(all[4], kSeparator);
    // Destroying a window that was already closed must not write the closing lines a second time,
    // so the count stays at 5.
    fixture.window.reset();
    EXPECT_EQ(fixture.LogLines().size(), 5);  // nothing written twice
}

// With std::nullopt as the seed, the window takes its seed from the clock; the test needs a real
// log file to read that seed back.
TEST(MainWindowSeed, TheLoggedClockSeedIsTheSeedOfTheGame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZELV-LOG.TXT"));
    frmMain window(std::nullopt, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log is read as Latin-1 and split on CRLF line ends.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    const QString prefix = QStringLiteral("Randomize seed value is: ");
    ASSERT_TRUE(lines[2].startsWith(prefix));
    const QString shown = lines[2].mid(prefix.size());
    // The value follows the prefix with no padding space.
    EXPECT_FALSE(shown.startsWith(u' '));
    bool ok = false;
    // The printed text must parse back to exactly the double the window uses, so that the logged
    // seed reproduces the game.
    EXPECT_EQ(shown.toDouble(&ok), window.SeedValue());
    EXPECT_TRUE(ok);
    EXPECT_GE(window.SeedValue(), 0.0);
    // A seed taken from the clock lies in [0, 86400), the number of seconds in one day.
    EXPECT_LT(window.SeedValue(), 86400.0);
}

TEST(MainWindowLog, AnUnwritableLogLeavesTheGamePlayable)
{
    // The folder does not exist, so the log cannot be created.
    frmMain window(5.0, QStringLiteral("/nonexistent-folder/for/zelvar/ZELV-LOG.TXT"));
    window.show();
    // When the log cannot be opened, the window reports an empty log path instead of failing.
    EXPECT_TRUE(window.LogFilePath().isEmpty());
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    EXPECT_TRUE(window.findChild<GroupBox*>(QStringLiteral("fraGame"))->isEnabled());
    window.close();
}

TEST_F(MainWindowTest, FileMenuOffersNewOpenSaveContinueAndExit)
{
    const auto* file = Child<QMenu>(&window(), "MenuFile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    QStringList entries;
    for (const QAction* action : file->actions()) {
        // Each action is reduced to "objectName text shortcut"; a separator has no text and no
        // shortcut, which leaves two trailing spaces, and Continue and Exit have no shortcut.
        entries << action->objectName() + QStringLiteral(" ") + action->text() + QStringLiteral(" ") +
                       action->shortcut().toString();
    }
    EXPECT_EQ(entries, (QStringList{QStringLiteral("MenuNew &New Ctrl+N"), QStringLiteral("sep01  "),
                                    QStringLiteral("MenuOpen &Open ... Ctrl+O"),
                                    QStringLiteral("MenuSave &Save ... Ctrl+S"),
                                    QStringLiteral("MenuContinue &Continue Last Game "), QStringLiteral("sep02  "),
                                    QStringLiteral("MenuExit &Exit ")}));
}

TEST_F(MainWindowTest, NewFillsTheTabsInOrderWithTheirWidthAndShowsTheTokensAtTheStart)
{
    // The ampersand in "B&b" tests how the tab text quotes a mnemonic.
    NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("B&b")}, {QStringLiteral("Cy")}});
    EXPECT_TRUE(gameArea()->isEnabled());
    EXPECT_EQ(tabCaptions(),
              (QStringList{QStringLiteral("Ann"), QStringLiteral("B&&b"), QStringLiteral("Cy")}));
    // Three players share the tab width, 2105 twips each.
    EXPECT_EQ(window().PlayerTabWidthTwips(), 2105);
    for (int i = 0; i < 3; ++i) {
        // 2105 twips at 15 twips a pixel is about 140.3 pixels, and the tab is 140 pixels wide.
        EXPECT_EQ(tabs()->tabRect(i).width(), 140);  // 2105 twips
    }
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // Each player starts with 1500 in cash, and with nothing owned the total value equals the
    // cash.
    EXPECT_EQ(label("lblCash"), QStringLiteral("1500"));
    EXPECT_EQ(label("lblTotalValue"), QStringLiteral("1500"));

    // The tokens of the three players (the first three codes), at their starting point.
    for (int k = 0; k < 11; ++k) {
        // Only the three tokens in play are visible; the other eight stay hidden.
        EXPECT_EQ(token(k)->isVisible(), k < 3) << k;
    }
    // (304, 304) is the place of the starting square.
    EXPECT_EQ(token(1)->pos(), QPoint(304, 304));

    // Clicking the second tab shows player 2's money as plain integers.
    turns().GetPlayer(2)->ChangeMoney(-1750);
    window().game().Properties.BuyProperty(2, 39);
    // The tab is clicked with the mouse, so the labels change through the tab bar's own signal, as
    // they do for a player.
    QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(1).center());
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(label("lblCash"), QStringLiteral("-250"));
    EXPECT_EQ(label("lblTotalValue"),
              QString::number(turns().GetPlayer(2)->TotalValue(window().game().Properties)));
    EXPECT_NE(label("lblTotalValue"), label("lblCash"));
}

TEST_F(MainWindowTest, AWizardClosedWithoutPlayersChangesNothing)
{
    // A wizard cancelled with no players leaves a window without a game disabled and without tabs.
    NewGame(window(), {}, WizardEnd::Cancel);
    EXPECT_FALSE(gameArea()->isEnabled());
    EXPECT_EQ(tabs()->count(), 0);

    NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}});
    window().game().Properties.BuyProperty(2, 39);
    // Moves token 1 to square 38, whose place is (308, 240) as checked below.
    window().MoveTokenPicture(1, 38);
    // Cancelling the wizard during a game must keep the players, the owners and the token places.
    NewGame(window(), {}, WizardEnd::Cancel);

    EXPECT_TRUE(gameArea()->isEnabled());
    EXPECT_EQ(turns().TotalPlayers(), 3);
    EXPECT_EQ(tabCaptions(),
              (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}));
    EXPECT_EQ(window().game().Properties.GetOwner(39), 2);
    EXPECT_TRUE(token(1)->isVisible());
    EXPECT_EQ(token(1)->pos(), QPoint(308, 240));
}

TEST_F(MainWindowTest, CancelKeepsThePlayersAlreadyAdded)
{
    // Cancel after players were added still starts a game with those players.
    NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}}, WizardEnd::Cancel);
    EXPECT_EQ(turns().TotalPlayers(), 2);
    EXPECT_EQ(tabCaptions(), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_TRUE(gameArea()->isEnabled());
}

TEST_F(MainWindowTest, ASecondGameStartsClean)
{
    NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}});
    window().game().Properties.BuyProperty(2, 39);
    // Status 2 on square 39 puts a marker on it once DisplayHouses runs, so the reset below has
    // something to clear.
    window().game().Properties.UpdatePropertyStatus(39, 2);
    window().DisplayHouses();
    window().MoveTokenPicture(0, 38);
    // The deed picture and the money notice are left showing, so the test can check that a new
    // game hides them.
    window().ShowOwnedDeed(39);
    window().ShowMoneyNotice(-75);

    // The old names are free again; the first player added clears the old game.
    NewGame(window(), {{QStringLiteral("Cy")}, {QStringLiteral("Dee")}});

    EXPECT_EQ(turns().TotalPlayers(), 2);
    EXPECT_EQ(turns().GetPlayer(1)->Name(), "Cy");
    // Only two players exist now, so there is no player 3.
    EXPECT_EQ(turns().GetPlayer(3), nullptr);
    EXPECT_EQ(window().game().Properties.GetOwner(39), 0);
    EXPECT_EQ(Child<SquarePicture>(&window(), "Images_39")->CurrentMarker(), assets::Marker::None);
    // The deed picture reports location -1 once the new game has cleared it.
    EXPECT_EQ(Child<DeedPicture>(&window(), "imgOwnedProp")->Location(), -1);
    EXPECT_FALSE(Child<QLabel>(&window(), "transaction")->isVisible());
    EXPECT_EQ(tabCaptions(), (QStringList{QStringLiteral("Cy"), QStringLiteral("Dee")}));
    // Two players get 3208 twips each.
    EXPECT_EQ(window().PlayerTabWidthTwips(), 3208);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(token(k)->isVisible(), k < 2) << k;
    }
    EXPECT_EQ(token(0)->pos(), QPoint(304, 304));
    EXPECT_FALSE(token(2)->isVisible());
}

TEST_F(MainWindowTest, NoticesShowTheirTextAndHideThemselves)
{
    NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    auto* notice = Child<QLabel>(&window(), "transaction");
    auto* passedGo = Child<QLabel>(&window(), "passedgo");
    auto* noticeTimer = Child<QTimer>(&window(), "timertransaction");
    // The passed-GO label keeps a fixed text; only its visibility changes.
    EXPECT_EQ(passedGo->text(), QStringLiteral("$200 for passing GO"));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(passedGo->isVisible());

    // Each case pairs an action that raises the shared notice with the text the notice must show.
    struct Case {
        std::function<void()> cause;
        QString text;
    };
    GameFlow& flow = window().flow();
    const std::vector<Case> cases{
        {[&] { flow.ApplyTransaction(1, 200, true, 0); }, QStringLiteral("+ $200")},
        {[&] { flow.ApplyTransaction(2, -75, true, 0); }, QStringLiteral("- $75")},
        {[&] { flow.ApplyTransaction(1, 0, true, 2); }, QStringLiteral("+ $0")},
        {[&] { window().ShowDoublesNotice(); }, QStringLiteral("Doubles")},
    };
    for (const Case& c : cases) {
        c.cause();
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), c.text);
        EXPECT_TRUE(noticeTimer->isActive());
        // QTRY_VERIFY runs the event loop until the timer hides the notice, up to its default
        // timeout of five seconds.
        QTRY_VERIFY(!notice->isVisible());
        // The timer must not still be running once the notice is hidden, or the next notice could
        // be hidden too early.
        EXPECT_FALSE(noticeTimer->isActive());
    }
    // Player 1 gets 1500 + 200 + 0 = 1700 and player 2 gets 1500 - 75 = 1425.
    EXPECT_EQ(turns().GetPlayer(1)->Money(), 1700);
    EXPECT_EQ(turns().GetPlayer(2)->Money(), 1425);

    flow.ShowPassedGo();
    EXPECT_TRUE(passedGo->isVisible());
    QTRY_VERIFY(!passedGo->isVisible());
    EXPECT_FALSE(Child<QTimer>(&window(), "timerpassgo")->isActive());
}

TEST_F(MainWindowTest, SquareClicksShowThePotOrTheProperty)
{
    NewGame(window(), {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    QString seen;
    // WhenModal runs its handler when a modal of that type opens; clicking the default button
    // makes the box return, so mouseClick does not block.
    WhenModal<QMessageBox>([&seen](QMessageBox* box) {
        seen = box->windowTitle() + QStringLiteral("|") + box->text();
        box->defaultButton()->click();
    });
    QTest::mouseClick(Child<QWidget>(&window(), "Images_20"), Qt::LeftButton);
    // Square 20 shows the pot, which is $0.00 at the start of the game.
    EXPECT_EQ(seen, QStringLiteral("Free Parking|$0.00"));

    int shownFor = -1;
    WhenModal<frmProperty>([&shownFor](frmProperty* dialog) {
        // iCurrentProperty is the square the property dialog was opened for.
        shownFor = dialog->Options().iCurrentProperty;
        Button(dialog, "cmdDone")->click();
    });
    QTest::mouseClick(Child<QWidget>(&window(), "Images_39"), Qt::LeftButton);
    EXPECT_EQ(shownFor, 39);

    // Go, Jail, a card square and a tax square open nothing.
    for (const int square : {0, 10, 7, 38}) {
        QTest::mouseClick(Child<QWidget>(&window(), QStringLiteral("Images_%1").arg(square).toLatin1()),
                          Qt::LeftButton);
        // Each of these squares must leave no modal widget open after its click.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << square;
    }
}

// UpdatePropertyStatus changes only the model, and the squares repaint their markers only when
// DisplayHouses runs; the window needs no game for this.
TEST_F(MainWindowTest, MarkersFollowTheStatusAtTheNextDisplay)
{
    claProperty& properties = window().game().Properties;
    struct Case {
        int square;
        int status;
        assets::Marker marker;
    };
    // Statuses 1, 3 and 5 give one house, three houses and a hotel; statuses 6 and 7 give no
    // marker.
    const std::vector<Case> cases{{39, 3, assets::Marker::ThreeHouses},
                                  {37, 5, assets::Marker::Hotel},
                                  {1, 1, assets::Marker::OneHouse},
                                  {3, 6, assets::Marker::None},
                                  {5, 7, assets::Marker::None}};
    for (const Case& c : cases) {
        properties.UpdatePropertyStatus(c.square, c.status);
    }
    // Before DisplayHouses runs, the picture still shows no marker, although the status is already
    // 3.
    EXPECT_EQ(Child<SquarePicture>(&window(), "Images_39")->CurrentMarker(), assets::Marker::None);
    window().DisplayHouses();
    for (const Case& c : cases) {
        EXPECT_EQ(Child<SquarePicture>(&window(), QStringLiteral("Images_%1").arg(c.square).toLatin1())
                      ->CurrentMarker(),
                  c.marker)
            << c.square;
    }
}

TEST_F(MainWindowTest, EveryControlHasAnAccessibleName)
{
    // With dice faces set, the dice names and descriptions carry their values.
    window().SetDicePictures(4, 2);
    // Names that depend on game data (a price, the pot, a die value) are checked with the values
    // at the start of the game.
    const std::vector<std::pair<const char*, QString>> names{
        {"cmdRolldice", QStringLiteral("Roll Dice")},
        {"lblCash", QStringLiteral("Cash")},
        {"lblTotalValue", QStringLiteral("Total Value")},
        {"Images_39", QStringLiteral("Boardwalk, $400")},
        {"Images_20", QStringLiteral("Free Parking, pot $0.00")},
        {"Images_7", QStringLiteral("Chance")},
        {"die1", QStringLiteral("Die 1: 4")},
        {"die2", QStringLiteral("Die 2: 2")},
        {"lblFreeParking", QStringLiteral("Free Parking: $0.00")},
        {"Token_6", QStringLiteral("Money Bag")},
        {"Board", QStringLiteral("Board")},
        {"imgOwnedProp", QStringLiteral("Owned property deed")},
        {"cmdCards", QStringLiteral("Cards")},
        {"fraGame", QStringLiteral("Game")},
        {"lblTV", QStringLiteral("Total Value:")},
    };
    for (const auto& [name, expected] : names) {
        QWidget* widget = Child<QWidget>(&window(), name);
        ASSERT_NE(widget, nullptr) << name;
        // queryAccessibleInterface returns null when Qt has no interface for the widget, so that
        // case is checked first.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr) << name;
        EXPECT_EQ(accessible->text(QAccessible::Name), expected) << name;
    }
    // The description of a die holds only its value.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Child<QWidget>(&window(), "die1"))
                  ->text(QAccessible::Description),
              QStringLiteral("4"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Child<QWidget>(&window(), "die2"))
                  ->text(QAccessible::Description),
              QStringLiteral("2"));
}

// The window keeps the one transaction sound; a payment plays it without making the
// property dialog.
TEST_F(MainWindowTest, ThePaymentSoundIsTheWindowsOwn)
{
    // findChildren searches the whole tree below the window, so a second sound anywhere would make
    // the count 2.
    const auto sounds = window().findChildren<assets::TransactionSound*>();
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_EQ(sounds.front(), &window().Sound());
    EXPECT_EQ(sounds.front()->objectName(), QStringLiteral("OLE1"));
    window().PlayTransactionSound();
    window().PlayTransactionSound();
    // PlayCount counts each play, so two calls give 2.
    EXPECT_EQ(window().Sound().PlayCount(), 2);
    EXPECT_EQ(window().findChild<frmProperty*>(), nullptr);
}

}  // namespace
}  // namespace zelvar::uitest
