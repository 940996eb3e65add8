// The board from the keyboard and for a screen reader: the focus ring walking the squares,
// Enter doing what a click does and rolling where no square has the keyboard, the squares'
// names following the game, the announcements, and the panel after a dialog between turns.
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>

#include "UiTestHelpers.h"
#include "dialogs/frmCards.h"
#include "dialogs/frmProperty.h"
#include "model/BoardData.h"
#include "ui/Announcer.h"
#include "ui/BoardAccessibility.h"
#include "support/WindowPlacement.h"
#include "ui/frmMainPictures.h"

namespace zelvar::uitest {
namespace {

// A dialog that has just opened gets the keyboard when the platform activates it, which on
// a loaded machine can come some events later: the keys wait for it, a little.
void WaitForKeyboard(const QWidget* dialog)
{
    for (int k = 0; k < 300 && !dialog->isActiveWindow(); ++k) {
        QTest::qWait(10);
    }
}

class BoardTest : public ::testing::Test {
protected:
    BoardTest() : window(*fixture.window), game(window.game())
    {
        NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Ben")}});
        window.activateWindow();
        EXPECT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    }
    SquarePicture* Square(int n)
    {
        return Child<SquarePicture>(&window, QStringLiteral("Images_%1").arg(n).toLatin1());
    }
    QWidget* Focus() { return QApplication::focusWidget(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
    }
    // Tab until the keyboard is on the board.
    SquarePicture* TabToBoard()
    {
        for (int k = 0; k < 20 && qobject_cast<SquarePicture*>(Focus()) == nullptr; ++k) {
            Key(Qt::Key_Tab);
        }
        return qobject_cast<SquarePicture*>(Focus());
    }
    Announcer& announcer() { return *window.findChild<Announcer*>(); }

    WindowFixture fixture;
    frmMain& window;
    Game& game;
};

TEST_F(BoardTest, TheArrowsWalkTheRingRoundTheBoardInItsOwnOrderAndTabLeavesIt)
{
    EXPECT_EQ(Focus(), Button(&window, "cmdRolldice")) << "after the wizard the keyboard is on Roll Dice";
    SquarePicture* square = TabToBoard();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->Square(), 0);

    struct Step {
        int key;
        int square;
    };
    const Step steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 2},  {Qt::Key_Left, 1},  {Qt::Key_Up, 0},
                          {Qt::Key_Up, 39},   {Qt::Key_Right, 0}, {Qt::Key_End, 39},  {Qt::Key_Home, 0}};
    for (const Step& step : steps) {
        Key(step.key);
        auto* now = qobject_cast<SquarePicture*>(Focus());
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->Square(), step.square) << "key " << step.key;
    }
    for (int k = 0; k < 24; ++k) {
        Key(Qt::Key_Right);
    }
    ASSERT_EQ(Focus(), Square(24));

    // The ring is drawn: the focused square's edge is the ring's blue, an unfocused one has none.
    const auto edge = [](QWidget* widget) { return widget->grab().toImage().pixelColor(3, 3); };
    EXPECT_EQ(edge(Square(24)), QColor(0, 60, 200));
    EXPECT_NE(edge(Square(23)), QColor(0, 60, 200));

    // One stop in the tab order: Tab leaves the board, Shift+Tab comes back to the same square.
    Key(Qt::Key_Tab);
    EXPECT_EQ(qobject_cast<SquarePicture*>(Focus()), nullptr);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Square(24));
}

TEST_F(BoardTest, EnterOnASquareDoesWhatAClickDoesAndEnterElsewhereRolls)
{
    ASSERT_NE(TabToBoard(), nullptr);
    // Go, Chance and a tax square: nothing opens, nothing rolls.
    for (const int n : {0, 7, 4}) {
        Square(n)->setFocus();
        ShownBoxes boxes(true);
        Key(Qt::Key_Return);
        Key(Qt::Key_Space);
        EXPECT_TRUE(boxes.seen.isEmpty()) << n;
        EXPECT_EQ(game.TurnManager.GetPlayer(1)->CurrLocation(), 0) << "Enter on a square rolled";
    }

    // Free Parking: the pot.
    Square(20)->setFocus();
    {
        ShownBoxes boxes(true);
        Key(Qt::Key_Return);
        EXPECT_EQ(boxes.seen, QStringList{QStringLiteral("Free Parking|$0.00")});
    }
    EXPECT_TRUE(WaitUntil([&] { return Focus() == Square(20); })) << "the box gave the keyboard back to the square";

    // A property: its options, for the square with the ring; Escape closes them.
    int opened = -1;
    WhenModal<frmProperty>([&](frmProperty* dialog) {
        opened = dialog->Options().iCurrentProperty;
        WaitForKeyboard(dialog);
        // On a loaded machine the dialog may not hold the keyboard yet: Escape goes to it then.
        QWidget* keys = QApplication::focusWidget();
        if (keys == nullptr || keys->window() != dialog) {
            keys = dialog;
        }
        QTest::keyClick(keys, Qt::Key_Escape);
    });
    Square(39)->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(opened, 39);
    EXPECT_TRUE(WaitUntil([&] { return Focus() == Square(39); }));

    // Off the board, Enter rolls.
    Button(&window, "cmdRolldice")->setFocus();
    AutoAnswer answer;
    Key(Qt::Key_Return);
    EXPECT_NE(game.TurnManager.GetPlayer(1)->CurrLocation(), 0);
}

TEST_F(BoardTest, SquaresAreNamedByWhatTheyAreAndWhatStandsOnThemAsTheGameGoes)
{
    claProperty& properties = game.Properties;
    properties.BuyProperty(1, 24);
    properties.BuyProperty(1, 21);
    properties.BuyProperty(1, 23);
    ASSERT_TRUE(properties.UpdatePropertyStatus(24, 3));
    properties.BuyProperty(2, 3);
    ASSERT_TRUE(properties.UpdatePropertyStatus(3, kMortgaged));
    properties.BuyProperty(2, 5);
    properties.BuyProperty(2, 39);
    ASSERT_TRUE(properties.UpdatePropertyStatus(39, kHotel));
    // Ann waits in jail, Ben is just visiting.
    claPlayer& ann = *game.TurnManager.GetPlayer(1);
    ann.SetCurrLocation(kJailSquare);
    ann.SetInJail(true);
    game.TurnManager.GetPlayer(2)->SetCurrLocation(kJailSquare);
    window.DisplayHouses();

    const std::pair<int, const char*> names[] = {
        {24, "Illinois Avenue, $240, owned by Ann, 3 houses"},
        {3, "Baltic Avenue, mortgaged by Ben"},
        {5, "Reading RR, $200, owned by Ben"},
        {39, "Boardwalk, $400, owned by Ben, hotel"},
        {1, "Mediterranean Avenue, $60"},
        {7, "Chance"},
        {0, "Go"},
        {20, "Free Parking, pot $0.00"},
        {10, "Jail/Just Visiting, Ann in jail, Ben just visiting"},
    };
    for (const auto& [square, name] : names) {
        EXPECT_EQ(AccessibleName(Square(square)), QString::fromLatin1(name)) << square;
    }
    EXPECT_EQ(AccessibleName(Child<QWidget>(&window, "Token_0")), QStringLiteral("Cannon, Ann, in jail"));
    game.TurnManager.GetPlayer(2)->SetCurrLocation(5);
    ann.SetCurrLocation(5);
    ann.SetInJail(false);
    window.DisplayHouses();
    EXPECT_EQ(AccessibleName(Square(5)), QStringLiteral("Reading RR, $200, owned by Ben, Ann and Ben here"));
    EXPECT_EQ(AccessibleName(Child<QWidget>(&window, "Token_1")), QStringLiteral("Car, Ben, on Reading RR"));
}

TEST_F(BoardTest, ValuesAreInTheNamesAndEveryThrowAndNoticeIsAnnounced)
{
    QStringList heard;
    QObject::connect(&announcer(), &Announcer::Said, [&](const QString& text) { heard << text; });
    EXPECT_EQ(AccessibleName(Child<QLabel>(&window, "lblCash")), QStringLiteral("Cash: 1500"));
    EXPECT_EQ(AccessibleName(Child<QLabel>(&window, "lblTotalValue")), QStringLiteral("Total Value: 1500"));
    EXPECT_EQ(AccessibleName(Child<QLabel>(&window, "lblFreeParking")), QStringLiteral("Free Parking: $0.00"));

    // Ann throws 1 and 2 onto Baltic Avenue and buys it; Ben throws 3 and 4 onto Chance.
    game.random.QueueDie(1);
    game.random.QueueDie(2);
    game.random.QueueDie(3);
    game.random.QueueDie(4);
    WhenModal<frmProperty>([](frmProperty* dialog) {
        WaitForKeyboard(dialog);
        // Opened by the walk, not by the player: the keyboard is on the deed, read with its price.
        EXPECT_EQ(AccessibleName(QApplication::focusWidget()), QStringLiteral("Baltic Avenue"));
        EXPECT_TRUE(AccessibleDescription(QApplication::focusWidget()).endsWith(QStringLiteral("Price $60.")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // a stray key buys nothing
        EXPECT_EQ(dialog->Options().View().owner, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Buy, which has the keyboard
        EXPECT_EQ(dialog->Options().View().owner, 1);
        EXPECT_EQ(AccessibleName(QApplication::focusWidget()), QStringLiteral("Done"))
            << "Buy, disabled once bought, leaves the keyboard to Done";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Done
        EXPECT_FALSE(dialog->isVisible());
        if (dialog->isVisible()) {
            dialog->close();  // a failure, not a hang
        }
    });
    Button(&window, "cmdRolldice")->click();
    ASSERT_EQ(game.Properties.GetOwner(3), 1);
    EXPECT_TRUE(heard.contains(QStringLiteral("Ann threw 1 and 2")));
    EXPECT_TRUE(heard.contains(QStringLiteral("- $60")));
    EXPECT_EQ(AccessibleName(Child<QWidget>(&window, "die1")), QStringLiteral("Die 1: 1"));
    EXPECT_EQ(AccessibleName(Child<QWidget>(&window, "die2")), QStringLiteral("Die 2: 2"));

    {
        AutoAnswer answer;
        Button(&window, "cmdRolldice")->click();
    }
    EXPECT_TRUE(heard.contains(QStringLiteral("Ben threw 3 and 4")));
    // Each announcement is a notification of its own in the tree, the last one last.
    QAccessibleInterface* log = QAccessible::queryAccessibleInterface(&announcer());
    ASSERT_NE(log, nullptr);
    ASSERT_GT(log->childCount(), 1);
    QAccessibleInterface* last = log->child(log->childCount() - 1);
    EXPECT_EQ(last->role(), QAccessible::Notification);
    EXPECT_EQ(last->text(QAccessible::Name), heard.last());
    EXPECT_EQ(announcer().Kept().mid(announcer().Kept().size() - 2), heard.mid(heard.size() - 2));

    // Now Ann's tab: her cash and value as the game holds them.
    const claPlayer& ann = *game.TurnManager.GetPlayer(1);
    EXPECT_EQ(AccessibleName(Child<QLabel>(&window, "lblCash")), QStringLiteral("Cash: %1").arg(ann.Money()));
    EXPECT_EQ(AccessibleName(Child<QLabel>(&window, "lblTotalValue")),
              QStringLiteral("Total Value: %1").arg(ann.TotalValue(game.Properties)));
    EXPECT_EQ(AccessibleName(Square(3)), QStringLiteral("Baltic Avenue, $60, owned by Ann, Ann here"));
}

// Every object of the whole tree (all windows) that says it has the keyboard.
int FocusedObjects(QAccessibleInterface* iface, int depth = 0)
{
    if (iface == nullptr || depth > 14) {
        return 0;
    }
    int focused = iface->state().focused ? 1 : 0;
    for (int i = 0; i < iface->childCount(); ++i) {
        focused += FocusedObjects(iface->child(i), depth + 1);
    }
    return focused;
}

int FocusedObjectsInEveryWindow()
{
    int focused = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            focused += FocusedObjects(QAccessible::queryAccessibleInterface(window));
        }
    }
    return focused;
}

// What the main window shows is in words too: the tab list is "Players" and its tabs the
// players; the doubles notice is no money notice; the rent box says how much and to whom;
// and whatever has the keyboard, exactly one object says so.
TEST_F(BoardTest, ValuesAreWordsAndOneObjectHasTheKeyboard)
{
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(Child<QTabBar>(&window, "tabPlayers"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
    EXPECT_EQ(tabs->text(QAccessible::Name), QStringLiteral("Players"));
    ASSERT_EQ(tabs->childCount(), 2);
    EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), QStringLiteral("Ben"));
    EXPECT_TRUE(tabs->child(0)->state().selected);

    for (const char* name : {"cmdRolldice", "tabPlayers", "Images_0", "cmdCards"}) {
        auto* widget = Child<QWidget>(&window, name);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus()) << name;
        EXPECT_EQ(FocusedObjectsInEveryWindow(), 1) << name;
        EXPECT_EQ(tabs->child(0)->state().focused, widget == Child<QWidget>(&window, "tabPlayers")) << name;
    }

    auto* notice = Child<QLabel>(&window, "transaction");
    window.ShowDoublesNotice();
    EXPECT_EQ(AccessibleName(notice), QStringLiteral("Doubles"));
    window.ShowMoneyNotice(-75);
    EXPECT_EQ(AccessibleName(notice), QStringLiteral("Money notice: - $75"));

    // Ann stops on Ben's Reading RR: the box names Ben and the rent.
    game.Properties.BuyProperty(2, 5);
    game.random.QueueDie(2);
    game.random.QueueDie(3);
    QString rentBox;
    WhenBoxOpens([&](QMessageBox* box) {
        rentBox = box->text() + u'|' + box->informativeText();
        // Counted once the box has settled: on a busy machine it is shown a moment before it
        // is the active window, and its button row says it has the keyboard until the
        // default button takes it.
        EXPECT_TRUE(WaitUntil([] { return FocusedObjectsInEveryWindow() == 1; }))
            << "with the box open: " << FocusedObjectsInEveryWindow();
        box->defaultButton()->click();
    });
    Button(&window, "cmdRolldice")->click();
    EXPECT_TRUE(WaitUntil([&] { return !rentBox.isEmpty(); }));
    EXPECT_EQ(rentBox, QStringLiteral("Paying Rent to: Ben|Rent: $25"));
}

// Mortgaging between turns moves money: the panel shows it as soon as the dialog closes.
TEST_F(BoardTest, ThePanelShowsTheCashOfADialogBetweenTurnsAsItCloses)
{
    game.Properties.BuyProperty(1, 3);
    WhenModal<frmProperty>([](frmProperty* dialog) {
        WhenBoxOpens([](QMessageBox* box) { box->defaultButton()->click(); });
        Click(Button(dialog, "cmdMortgage"));
        Click(Button(dialog, "cmdDone"));
    });
    QTest::mouseClick(Square(3), Qt::LeftButton);
    ASSERT_EQ(game.Properties.PropertyStatus(3), kMortgaged);
    EXPECT_EQ(Child<QLabel>(&window, "lblCash")->text(), QStringLiteral("1530"));
    EXPECT_EQ(AccessibleName(Child<QLabel>(&window, "lblCash")), QStringLiteral("Cash: 1530"));
    EXPECT_EQ(AccessibleName(Square(3)), QStringLiteral("Baltic Avenue, mortgaged by Ann"));
}

// A deed clicked in the viewer opens its dialog beside the viewer, not over the main window.
TEST_F(BoardTest, ADeedClickedInTheViewerOpensItsDialogBesideTheViewer)
{
    game.Properties.BuyProperty(1, 39);
    Click(Button(&window, "cmdCards"));
    auto* viewer = window.findChild<frmCards*>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return viewer->isActiveWindow(); }));
    EXPECT_EQ(QApplication::focusWidget(), viewer->findChild<QWidget*>(QStringLiteral("cboPlayers")))
        << "the viewer opens on its player list";
    viewer->move(10, 10);
    QRect dialogFrame;
    WhenModal<frmProperty>([&](frmProperty* dialog) {
        dialogFrame = dialog->frameGeometry();
        Click(Button(dialog, "cmdDone"));
    });
    Click(viewer->findChild<QAbstractButton*>(QStringLiteral("P_39")));
    ASSERT_TRUE(dialogFrame.isValid());
    const QRect viewerFrame = viewer->frameGeometry();
    const QRect screen = viewer->screen()->availableGeometry();
    // Where there is room beside the viewer it stands there, clear of it; on a screen too
    // small for that it goes where the viewer's placement rule puts it, not over the main window.
    const QPoint expected = PlaceBeside(dialogFrame.size(), viewerFrame, screen, {});
    EXPECT_EQ(dialogFrame.topLeft(), expected);
    if (screen.width() >= viewerFrame.width() + dialogFrame.width() + 20) {
        EXPECT_FALSE(dialogFrame.intersects(viewerFrame));
    }
    EXPECT_NE(dialogFrame.center(), window.frameGeometry().center());
}

// A name is the player's own text: one that looks like a placeholder is said as typed.
TEST_F(BoardTest, AThrowIsSaidWithThePlayersNameAsTyped)
{
    for (const QString& name : {QStringLiteral("%2"), QStringLiteral("%1%3"), QStringLiteral("Ann")}) {
        announcer().Threw(name, 4, 3);
        EXPECT_EQ(announcer().LastSaid(), name + QStringLiteral(" threw 4 and 3"));
    }
}

}  // namespace
}  // namespace zelvar::uitest
