// A whole game played as a blind player plays it: every action a key press on whatever has
// the keyboard, everything known about the game read from the accessibility tree, and after
// every step what a listener hears checked against the amounts the game holds.
#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <deque>
#include <functional>

#include "UiTestHelpers.h"
#include "assets/QtText.h"
#include "dialogs/frmCards.h"
#include "dialogs/frmDebug.h"
#include "dialogs/frmDrawCard.h"
#include "dialogs/frmHousing.h"
#include "dialogs/frmIncomeTax.h"
#include "dialogs/frmProperty.h"
#include "dialogs/frmRaiseCash.h"
#include "dialogs/frmTrade.h"
#include "engine/ComputerStrategy.h"
#include "engine/MoneyBalance.h"
#include "engine/Rules.h"
#include "model/BoardData.h"
#include "ui/Announcer.h"
#include "support/WindowPlacement.h"
#include "ui/frmMainPictures.h"

namespace zelvar::uitest {
namespace {

QAccessibleInterface* Spoken(QObject* object)
{
    return object != nullptr ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// What a screen reader says about the control with the keyboard.
QString HeardAtFocus()
{
    QAccessibleInterface* iface = Spoken(QApplication::focusWidget());
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// Every name in a window's accessibility tree that a listener can reach (shown objects).
void CollectNames(QAccessibleInterface* iface, QStringList& names, int depth = 0)
{
    if (iface == nullptr || depth > 12 || iface->state().invisible) {
        return;
    }
    names << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i) {
        CollectNames(iface->child(i), names, depth + 1);
    }
}

QStringList NamesIn(QWidget* window)
{
    QStringList names;
    CollectNames(Spoken(window), names);
    return names;
}

// A key pressed on whatever has the keyboard; nothing else is touched.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();  // a window with nothing to focus yet
    }
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Tab until the control with the keyboard is heard as `name`; fails if it never is.
void TabTo(const QString& name)
{
    for (int k = 0; k < 60 && HeardAtFocus() != name; ++k) {
        Key(Qt::Key_Tab);
    }
    ASSERT_EQ(HeardAtFocus(), name);
}

// The player at the desk: a window that opens is answered by the next step meant for it,
// with keys only, else by Enter (its default button).
class Listener : public QObject {
public:
    explicit Listener(Announcer& announcer)
    {
        connect(&announcer, &Announcer::Said, this, [this](const QString& text) { heard << text; });
        timer_.setInterval(2);
        connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
        timer_.start();
    }

    std::deque<std::function<void(QWidget*)>> steps;
    QStringList heard;   // every announcement, in order
    QStringList titles;  // every modal window answered

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || answering_.contains(modal)) {
            return;
        }
        // The player answers once the window has the keyboard. One that never gets it, or
        // that keys leave open, fails the test and is closed: a failure, not a hang.
        if (!modal->isActiveWindow() && ++waited_ < 1000) {
            return;
        }
        waited_ = 0;
        if (!modal->isActiveWindow() || answers_.value(modal) > 3) {
            ADD_FAILURE() << modal->windowTitle().toStdString()
                          << (modal->isActiveWindow() ? " stayed open" : " never had the keyboard");
            modal->close();
            return;
        }
        answering_.push_back(modal);
        QTimer::singleShot(0, modal, [this, modal] {
            const QPointer<QWidget> alive(modal);
            titles << modal->windowTitle();
            // The window opened with the keyboard in it.
            EXPECT_TRUE(QApplication::focusWidget() != nullptr && modal->isAncestorOf(QApplication::focusWidget()))
                << modal->windowTitle().toStdString() << " opened without the keyboard";
            if (!steps.empty()) {
                auto step = std::move(steps.front());
                steps.pop_front();
                step(modal);
            } else if (qobject_cast<frmIncomeTax*>(modal) != nullptr) {
                TabTo(QStringLiteral("Pay $200"));
                Key(Qt::Key_Space);
            } else {
                Key(Qt::Key_Return);
            }
            if (alive) {
                answers_[modal] = modal->isVisible() ? answers_.value(modal) + 1 : 0;
                answering_.removeAll(modal);
            }
        });
    }

    QList<QPointer<QWidget>> answering_;
    QHash<QWidget*, int> answers_;  // answers in a row that left the window open
    int waited_ = 0;
    QTimer timer_;
};

// What a window manager does when a window closes: it activates the main window the
// closed one belongs to, a moment after the window has gone.
class WindowManagerStandIn : public QObject {
public:
    WindowManagerStandIn() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && window != nullptr && window->isWindow() &&
            window->parentWidget() != nullptr) {
            QWidget* main = window;
            while (main->parentWidget() != nullptr) {
                main = main->parentWidget()->window();
            }
            QTimer::singleShot(20, main, [main] { main->activateWindow(); });
        }
        return false;
    }
};

class KeyboardGame : public ::testing::Test {
protected:
    KeyboardGame() : window(*fixture.window), game(window.game()) {}

    // The player's cash, total value and the pot as the panel says them; the dice; every
    // square's owner, mortgage and buildings as the board says them.
    void CheckHeard(const char* step)
    {
        SCOPED_TRACE(step);
        const QStringList names = NamesIn(&window);
        const claPlayer* shown = game.TurnManager.GetPlayer(Tabs()->currentIndex() + 1);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(names.contains(QStringLiteral("Cash: %1").arg(shown->Money()))) << names.join(u'|').toStdString();
        EXPECT_TRUE(names.contains(QStringLiteral("Total Value: %1").arg(shown->TotalValue(game.Properties))));
        EXPECT_TRUE(names.contains(QStringLiteral("Free Parking: $0.00")));
        for (int n = 0; n < kSquareCount; ++n) {
            const QString squareName = ToQString(kBoard.at(static_cast<std::size_t>(n)).name);
            const auto heard = std::find_if(names.begin(), names.end(), [&](const QString& name) {
                return name == squareName || name.startsWith(squareName + QStringLiteral(","));
            });
            ASSERT_NE(heard, names.end()) << squareName.toStdString();
            const int owner = game.Properties.GetOwner(n);
            if (!claProperty::isProperty(n) || owner == 0) {
                EXPECT_FALSE(heard->contains(QStringLiteral(" by "))) << heard->toStdString();
                continue;
            }
            const QString by = ToQString(game.TurnManager.GetPlayer(owner)->Name());
            const int status = game.Properties.PropertyStatus(n);
            EXPECT_TRUE(heard->contains((status == kMortgaged ? QStringLiteral("mortgaged by ")
                                                               : QStringLiteral("owned by ")) + by))
                << heard->toStdString();
            if (status >= 2 && status <= 4) {
                EXPECT_TRUE(heard->endsWith(QStringLiteral(", %1 houses").arg(status))) << heard->toStdString();
            }
        }
        EXPECT_TRUE(CountMoney(game).Holds());
    }

    // File > New by its shortcut; the wizard: Ann, human; Cpu, a computer player; Next, Finish.
    void NewGameByKeys()
    {
        window.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
        listener = std::make_unique<Listener>(*window.findChild<Announcer*>());
        listener->steps.push_back([](QWidget* wizard) {
            EXPECT_EQ(HeardAtFocus(), QStringLiteral("Name"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
            Key(Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Cpu"));
            Key(Qt::Key_Tab);  // the type list, heard by its entry
            EXPECT_EQ(HeardAtFocus(), QStringLiteral("Human"));
            Key(Qt::Key_Down);
            EXPECT_EQ(HeardAtFocus(), QStringLiteral("Computer"));
            Key(Qt::Key_Return);
            TabTo(QStringLiteral("Next >>"));
            Key(Qt::Key_Space);
            TabTo(QStringLiteral("Finish"));
            Key(Qt::Key_Space);  // the "Ready" box closes itself
            EXPECT_FALSE(wizard->isVisible());
        });
        Key(Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(game.TurnManager.TotalPlayers(), 2);
        ASSERT_EQ(game.TurnManager.GetPlayer(2)->PlayerType(), kComputer);
        ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); })) << "the keyboard did not come back";
    }

    QTabBar* Tabs() { return Child<QTabBar>(&window, "tabPlayers"); }

    // A throw of the dice the test chooses, by Enter on the main window.
    void Roll(int die1, int die2)
    {
        game.random.QueueDie(die1);
        game.random.QueueDie(die2);
        ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); })) << "the main window does not have the keyboard";
        if (qobject_cast<SquarePicture*>(QApplication::focusWidget()) != nullptr) {
            TabTo(QStringLiteral("Roll Dice"));  // on the board Enter opens the square
        }
        Key(Qt::Key_Return);
        ASSERT_TRUE(WaitForRest(window)) << "the computer turns after the throw did not end";
    }

    // Ann's throw to `target`, without a double; the computer player's turn follows at once,
    // with the dice the seed gives it.
    void AnnTo(int target)
    {
        claPlayer& ann = *game.TurnManager.GetPlayer(1);
        ASSERT_EQ(game.TurnManager.CurrentPlayer(), &ann);
        const int distance = (target - ann.CurrLocation() + kSquareCount) % kSquareCount;
        ASSERT_TRUE(distance >= 3 && distance <= 11) << "from " << ann.CurrLocation() << " to " << target;
        const int first = distance <= 7 ? 1 : distance - 6;
        const int heardBefore = listener->heard.size();
        Roll(first, distance - first);
        EXPECT_TRUE(listener->heard.mid(heardBefore).contains(
            QStringLiteral("Ann threw %1 and %2").arg(first).arg(distance - first)))
            << listener->heard.mid(heardBefore).join(u'|').toStdString();
        // The computer player has had its turn: the keyboard is Ann's again.
        CloseCardWindow();
        EXPECT_EQ(game.TurnManager.CurrentPlayer(), &ann);
    }

    // A card drawn is announced and read in its window, which leaves the keyboard where it
    // was and closes by itself.
    void CloseCardWindow()
    {
        auto* card = window.findChild<frmDrawCard*>();
        if (card != nullptr && card->isVisible()) {
            cardsRead << NamesIn(card).join(u' ');
        }
    }

    // The board takes the keyboard and the ring walks to a square; Enter opens it.
    void OpenSquare(int square)
    {
        ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); })) << "the main window does not have the keyboard";
        TabTo(CurrentSquareHeard());
        for (int k = 0; k < kSquareCount && !HeardAtFocus().startsWith(SquareName(square)); ++k) {
            Key(Qt::Key_Right);
        }
        ASSERT_TRUE(HeardAtFocus().startsWith(SquareName(square))) << HeardAtFocus().toStdString();
        Key(Qt::Key_Return);
    }

    static QString SquareName(int square) { return ToQString(kBoard.at(static_cast<std::size_t>(square)).name); }
    QString SquareHeard(int square)
    {
        return AccessibleName(window.findChild<QWidget*>(QStringLiteral("Images_%1").arg(square)));
    }
    // The square that is the board's stop in the tab order.
    QString CurrentSquareHeard()
    {
        for (int n = 0; n < kSquareCount; ++n) {
            auto* square = window.findChild<QWidget*>(QStringLiteral("Images_%1").arg(n));
            if (square->focusPolicy() & Qt::TabFocus) {
                return AccessibleName(square);
            }
        }
        return {};
    }

    WindowFixture fixture;
    frmMain& window;
    Game& game;
    std::unique_ptr<Listener> listener;
    QStringList cardsRead;
};

TEST_F(KeyboardGame, FromNewToBuildingWithKeysAndAListener)
{
    ASSERT_NO_FATAL_FAILURE(NewGameByKeys());
    claPlayer& ann = *game.TurnManager.GetPlayer(1);
    CheckHeard("new game");

    // Income Tax opens by itself: the keyboard starts on its text, where Enter pays nothing;
    // 10 %, found by Tab, is heard with its amount.
    const int worth = ann.TotalValue(game.Properties);
    listener->steps.push_back([&ann, tenth = IncomeTaxTenPercent(worth)](QWidget* dialog) {
        EXPECT_TRUE(HeardAtFocus().startsWith(QStringLiteral("It's time to pay your income tax!")))
            << HeardAtFocus().toStdString();
        const int cash = ann.Money();
        Key(Qt::Key_Return);
        Key(Qt::Key_Space);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ann.Money(), cash) << "a stray key paid";
        TabTo(QStringLiteral("Pay 10 %, $%1").arg(tenth));
        Key(Qt::Key_Space);
    });
    const int beforeTax = ann.Money();
    AnnTo(4);
    EXPECT_EQ(ann.Money(), beforeTax - IncomeTaxTenPercent(worth));
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("- $%1").arg(IncomeTaxTenPercent(worth))));
    CheckHeard("income tax");

    // Chance: the card is announced and its window shows it.
    AnnTo(7);
    ASSERT_FALSE(cardsRead.isEmpty()) << "no card was drawn";
    const auto chance = std::find_if(listener->heard.begin(), listener->heard.end(),
                                     [](const QString& text) { return text.startsWith(QStringLiteral("Chance: ")); });
    ASSERT_NE(chance, listener->heard.end());
    EXPECT_TRUE(cardsRead.first().contains(chance->mid(8))) << cardsRead.first().toStdString();
    CheckHeard("chance");
    ASSERT_EQ(ann.CurrLocation(), 7) << "the card moved Ann; the walk below expects her on Chance";

    // A purchase: the dialog, which the walk opened, starts on the deed; Tab to Buy, Space
    // buys, Enter is Done.
    listener->steps.push_back([](QWidget*) {
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("St. Charles Place"));
        TabTo(QStringLiteral("Buy"));
        Key(Qt::Key_Space);
        EXPECT_EQ(AccessibleName(QApplication::activeModalWidget()->findChild<QLabel*>(QStringLiteral("OwnerStatus"))),
                  QStringLiteral("Owned by Ann."));
        Key(Qt::Key_Return);
    });
    AnnTo(11);
    EXPECT_EQ(game.Properties.GetOwner(11), 1);
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("- $140")));
    CheckHeard("purchase");

    // A square's options opened from the board: Illinois Avenue, which nobody owns and Ann
    // does not stand on, offers nothing but Done.
    listener->steps.push_back([](QWidget* dialog) {
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Done"));
        EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("Available for purchase.")));
        Key(Qt::Key_Return);
    });
    OpenSquare(24);
    EXPECT_TRUE(WaitUntil([] { return HeardAtFocus().startsWith(QStringLiteral("Illinois Avenue")); }))
        << "the keyboard came back";
    // Free Parking's pot, by Enter on the square.
    listener->steps.push_back([](QWidget* box) {
        EXPECT_TRUE(NamesIn(box).join(u'|').contains(QStringLiteral("$0.00")));
        Key(Qt::Key_Return);
    });
    OpenSquare(20);
    EXPECT_EQ(listener->titles.last(), QStringLiteral("Free Parking"));
    CheckHeard("board");

    // Go To Jail, then the jail question: Pay $50, found by Tab, pressed by Space.
    AnnTo(21);
    AnnTo(30);
    ASSERT_TRUE(ann.InJail());
    CheckHeard("jail");
    const int beforeJail = ann.Money();
    listener->steps.push_back([](QWidget*) {
        TabTo(QStringLiteral("Pay $50"));
        Key(Qt::Key_Space);
    });
    Roll(1, 2);
    EXPECT_FALSE(ann.InJail());
    EXPECT_EQ(ann.CurrLocation(), 13);
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("- $50")));
    EXPECT_LE(ann.Money(), beforeJail - 50);
    CloseCardWindow();
    CheckHeard("out of jail");

    // Two doubles onto Park Place and Boardwalk, each bought: the dark blue group is Ann's.
    // The third throw takes her past Go to Community Chest.
    AnnTo(24);
    AnnTo(35);
    for (int k = 0; k < 2; ++k) {
        listener->steps.push_back([](QWidget*) {
            TabTo(QStringLiteral("Buy"));
            Key(Qt::Key_Return);  // Enter presses the button with the keyboard
            Key(Qt::Key_Return);
        });
    }
    Roll(1, 1);
    Roll(1, 1);
    Roll(1, 2);
    ASSERT_EQ(game.Properties.GetOwner(37), 1);
    ASSERT_EQ(game.Properties.GetOwner(39), 1);
    EXPECT_EQ(ann.CurrLocation(), 2);
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("$200 for passing GO")));
    EXPECT_TRUE(std::any_of(listener->heard.begin(), listener->heard.end(), [](const QString& text) {
        return text.startsWith(QStringLiteral("Community Chest: "));
    }));
    CloseCardWindow();
    CheckHeard("the dark blue group");

    // Building through the housing dialog: Houses; the first deed has the keyboard; a house
    // on each street, then the one on Boardwalk sold again; Done.
    const int beforeBuilding = ann.Money();
    ASSERT_GE(beforeBuilding, 400) << "Ann cannot pay for two houses";
    listener->steps.push_back([](QWidget*) {
        TabTo(QStringLiteral("Houses"));
        Key(Qt::Key_Space);
    });
    listener->steps.push_back([game_cash_after_building = beforeBuilding - 2 * 200 + 100](QWidget* housing) {
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Park Place, no buildings"));
        EXPECT_TRUE(NamesIn(housing).contains(QStringLiteral("Buy House on Boardwalk, $200")));
        TabTo(QStringLiteral("Buy One House For Each, $400"));
        Key(Qt::Key_Space);
        EXPECT_FALSE(HeardAtFocus().isEmpty()) << "the keyboard went nowhere";
        TabTo(QStringLiteral("Sell House on Boardwalk, $100"));
        Key(Qt::Key_Space);
        const QStringList names = NamesIn(housing);
        EXPECT_TRUE(names.contains(QStringLiteral("Park Place, 1 house")));
        EXPECT_TRUE(names.contains(QStringLiteral("Boardwalk, no buildings")));
        EXPECT_TRUE(names.contains(QStringLiteral("Cash: %1").arg(game_cash_after_building)));
        TabTo(QStringLiteral("Done"));
        Key(Qt::Key_Space);
    });
    OpenSquare(37);
    EXPECT_EQ(game.Properties.PropertyStatus(37), 1);
    EXPECT_EQ(game.Properties.PropertyStatus(39), 0);
    EXPECT_EQ(ann.Money(), beforeBuilding - 2 * 200 + 100);
    EXPECT_EQ(SquareHeard(37), QStringLiteral("Park Place, $350, owned by Ann, 1 house"));
    CheckHeard("building");

    for (const QString& title : {QStringLiteral("Income Tax"), QStringLiteral("In Jail"),
                                 QStringLiteral("Housing"), QStringLiteral("Free Parking")}) {
        EXPECT_TRUE(listener->titles.contains(title)) << title.toStdString() << " in "
                                                      << listener->titles.join(u'|').toStdString();
    }
}

TEST_F(KeyboardGame, MortgagingAndTheCardsViewerWithKeysAndAListener)
{
    ASSERT_NO_FATAL_FAILURE(NewGameByKeys());
    claPlayer& ann = *game.TurnManager.GetPlayer(1);

    // St. Charles Place, bought on the first throw.
    listener->steps.push_back([](QWidget*) {
        TabTo(QStringLiteral("Buy"));
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
    });
    AnnTo(11);
    ASSERT_EQ(game.Properties.GetOwner(11), 1);
    CheckHeard("purchase");

    // Mortgaged from the board: the dialog opens on Mortgage; Space; the "Mortgaged" box is
    // answered by Enter; the keyboard is back in the dialog, on the same button, now heard as
    // Unmortgage; Done.
    const int beforeMortgage = ann.Money();
    listener->steps.push_back([this](QWidget* dialog) {
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Mortgage"));
        Key(Qt::Key_Space);
        ASSERT_EQ(listener->titles.last(), QStringLiteral("Mortgaged"));
        ASSERT_TRUE(WaitUntil([dialog] { return dialog->isActiveWindow(); }))
            << "the dialog did not get the keyboard back after its box";
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Unmortgage"));
        EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("MORTGAGED")));
        TabTo(QStringLiteral("Done"));
        Key(Qt::Key_Space);
        EXPECT_FALSE(dialog->isVisible());
    });
    listener->steps.push_back([this, &ann](QWidget* box) {
        EXPECT_TRUE(NamesIn(box).contains(QStringLiteral("Property has been mortgaged")))
            << NamesIn(box).join(u'|').toStdString();
        // The money is on the tab, in words too, while the box is read.
        const auto* cash = window.findChild<QLabel*>(QStringLiteral("lblCash"));
        EXPECT_EQ(cash->text(), QString::number(ann.Money()));
        EXPECT_EQ(cash->accessibleName(), QStringLiteral("Cash: %1").arg(ann.Money()));
        Key(Qt::Key_Return);
    });
    OpenSquare(11);
    EXPECT_TRUE(listener->steps.empty()) << "the dialog or its box never opened";
    EXPECT_EQ(game.Properties.PropertyStatus(11), kMortgaged);
    EXPECT_EQ(ann.Money(), beforeMortgage + game.Properties.MortgageValue(11));
    ASSERT_TRUE(WaitUntil([] { return HeardAtFocus().startsWith(QStringLiteral("St. Charles Place")); }))
        << "the keyboard did not come back to the square";
    EXPECT_EQ(HeardAtFocus(), QStringLiteral("St. Charles Place, mortgaged by Ann, Ann here"));
    CheckHeard("mortgage");

    // The cards viewer, by the access key of "&Cards" beside the tabs: the keyboard starts
    // on the player list, heard by its entry and labelled "Player".
    TabTo(QStringLiteral("Roll Dice"));
    QWidget* before = QApplication::focusWidget();
    Key(Qt::Key_C, Qt::AltModifier);  // the button shows itself pressed a moment, then opens it
    frmCards* viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        viewer = window.findChild<frmCards*>();
        return viewer != nullptr && viewer->isActiveWindow();
    })) << "the viewer did not open with the keyboard";
    QStringList labels;
    for (const auto& [label, relation] : Spoken(QApplication::focusWidget())->relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
    }
    EXPECT_EQ(labels, QStringList{QStringLiteral("Player: Ann")});
    const auto listed = [] { return Spoken(QApplication::focusWidget())->text(QAccessible::Value); };
    EXPECT_EQ(HeardAtFocus(), listed());
    // Each player's deeds, and only theirs, are heard in the viewer.
    const auto checkDeeds = [&](int player) {
        const QStringList names = NamesIn(viewer);
        for (const int square : kPropertySquares) {
            EXPECT_EQ(names.contains(SquareName(square)), game.Properties.GetOwner(square) == player)
                << SquareName(square).toStdString() << " for player " << player;
        }
    };
    EXPECT_EQ(listed(), QStringLiteral("Ann"));
    checkDeeds(1);
    Key(Qt::Key_Down);
    EXPECT_EQ(listed(), QStringLiteral("Cpu"));
    checkDeeds(2);
    Key(Qt::Key_Up);
    EXPECT_EQ(listed(), QStringLiteral("Ann"));
    checkDeeds(1);

    // Ann's deed opened by Space: its dialog, beside the viewer, says the deed is mortgaged;
    // Escape closes it and the keyboard is back on the deed.
    TabTo(SquareName(11));
    listener->steps.push_back([viewer](QWidget* dialog) {
        const QPoint beside = PlaceBeside(dialog->frameGeometry().size(), viewer->frameGeometry(),
                                          viewer->screen()->availableGeometry(), {});
        EXPECT_EQ(dialog->frameGeometry().topLeft(), beside) << "the dialog is not beside the viewer";
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Unmortgage"));
        EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("MORTGAGED")));
        Key(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    Key(Qt::Key_Space);
    EXPECT_TRUE(listener->steps.empty()) << "the deed opened no dialog";
    EXPECT_EQ(game.Properties.PropertyStatus(11), kMortgaged);
    EXPECT_TRUE(WaitUntil([viewer] { return viewer->isActiveWindow() && HeardAtFocus() == SquareName(11); }))
        << "the keyboard did not come back to the deed: " << HeardAtFocus().toStdString();

    // Escape closes the viewer; the keyboard is back where it was.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(WaitUntil([&] { return window.isActiveWindow() && QApplication::focusWidget() == before; }))
        << "the keyboard did not come back to Roll Dice: " << HeardAtFocus().toStdString();
    CheckHeard("cards viewer");
    EXPECT_EQ(ann.Money(), beforeMortgage + game.Properties.MortgageValue(11));
}

// Each key acts in the window it is pressed in: Enter on the card's OK closes the card, Enter
// in a debug field rolls nothing, Alt+C in the debug window is its own Change; Enter on a
// viewer's deed opens it. After a box or a dialog the keyboard goes back to the window and
// control it came from, also when the window manager activates the main window meanwhile.
TEST_F(KeyboardGame, KeysActInTheirOwnWindowAndTheKeyboardComesBack)
{
    window.SetDebugMode(true);
    ASSERT_NO_FATAL_FAILURE(NewGameByKeys());
    const WindowManagerStandIn windowManager;
    const auto throws = [&] {
        return static_cast<int>(std::count_if(listener->heard.begin(), listener->heard.end(),
                                              [](const QString& text) { return text.contains(QStringLiteral(" threw ")); }));
    };
    const auto activate = [](QWidget* other) {
        other->activateWindow();
        return WaitUntil([other] { return other->isActiveWindow(); });
    };

    AnnTo(7);
    auto* card = window.findChild<frmDrawCard*>();
    ASSERT_TRUE(card != nullptr && card->isVisible()) << "no card was drawn";
    ASSERT_TRUE(activate(card));
    EXPECT_EQ(HeardAtFocus(), QStringLiteral("OK"));
    const int thrown = throws();
    Key(Qt::Key_Return);
    EXPECT_FALSE(card->isVisible()) << "Enter on OK closes the card";
    EXPECT_EQ(throws(), thrown) << "Enter in the card window rolled the dice";
    EXPECT_TRUE(WaitUntil([&] {
        QTest::qWait(30);
        return window.isActiveWindow();
    })) << "the keyboard did not go back to the main window, where the card was read from";

    auto* debug = window.findChild<frmDebug*>();
    ASSERT_NE(debug, nullptr);
    ASSERT_TRUE(activate(debug));
    debug->findChild<QWidget*>(QStringLiteral("txtRoll"))->setEnabled(true);
    debug->findChild<QWidget*>(QStringLiteral("txtMoney"))->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(throws(), thrown) << "Enter in a debug field rolled the dice";
    Key(Qt::Key_C, Qt::AltModifier);  // the button shows itself pressed a moment
    EXPECT_TRUE(WaitUntil([&] { return debug->Editing(); })) << "Alt+C in the debug window is its Change";
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return !debug->Editing(); }));
    EXPECT_FALSE(window.findChild<frmCards*>() != nullptr && window.findChild<frmCards*>()->isVisible())
        << "Alt+C in the debug window opened the main window's Cards";

    // The viewer, by Alt+C on the main window; Enter on a deed opens its dialog; Done;
    // the keyboard is back on the deed.
    ASSERT_TRUE(activate(&window));
    TabTo(QStringLiteral("Roll Dice"));
    Key(Qt::Key_C, Qt::AltModifier);
    frmCards* viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        viewer = window.findChild<frmCards*>();
        return viewer != nullptr && viewer->isActiveWindow();
    })) << "the viewer did not open with the keyboard";
    Key(Qt::Key_A, Qt::AltModifier);  // Show All Cards
    ASSERT_TRUE(WaitUntil([&] { return viewer->findChild<QCheckBox*>()->isChecked(); }));
    TabTo(SquareName(1));
    listener->steps.push_back([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Property Options"));
        TabTo(QStringLiteral("Done"));
        Key(Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return listener->steps.empty(); })) << "Enter on the deed opened nothing";
    EXPECT_TRUE(WaitUntil([&] {
        QTest::qWait(50);
        return viewer->isActiveWindow() && HeardAtFocus() == SquareName(1);
    })) << "the keyboard went to " << HeardAtFocus().toStdString();
    // "Own Specific Property": Enter takes the offered 1, Mediterranean Avenue; the keyboard is back on the button.
    ASSERT_TRUE(activate(debug));
    auto* ownOne = debug->findChild<QPushButton*>(QStringLiteral("cmdBuyOneProp"));
    ownOne->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(game.Properties.GetOwner(1), 1);
    EXPECT_TRUE(WaitUntil([&] {
        QTest::qWait(50);
        return debug->isActiveWindow() && QApplication::focusWidget() == ownOne;
    })) << "the keyboard went to " << HeardAtFocus().toStdString();

    EXPECT_EQ(throws(), thrown) << "a key in another window rolled the dice";
}

// Ctrl+S and Ctrl+O, a file name typed in Qt's own file dialogs and Enter: the game saved
// after Ann's throw is taken up again after the next, and the keyboard comes back.
TEST_F(KeyboardGame, SavesAndOpensByKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(NewGameByKeys());
    ASSERT_NO_FATAL_FAILURE(AnnTo(kJailSquare));  // just visiting
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keys.zelvar"));
    const auto typeAndEnter = [&path](const char* expected) {
        WhenModal<QFileDialog>([&path, expected](QFileDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(expected));
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            // The file name box has the keyboard; what the dialog offers is typed over.
            ASSERT_TRUE(WaitUntil([dialog] { return dialog->isActiveWindow(); }));
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("fileNameEdit"));
            Key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), path);
            Key(Qt::Key_Return);
        });
    };

    typeAndEnter("dlgSave");
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo(path).isFile());
    const GameState saved = game.State();
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("Game saved")));
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); })) << "the keyboard did not come back";

    ASSERT_NO_FATAL_FAILURE(AnnTo(kFreeParkingSquare));
    ASSERT_NE(game.State(), saved);
    typeAndEnter("dlgOpen");
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(game.State(), saved);
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("Game opened from ") + QDir::toNativeSeparators(path)));
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); })) << "the keyboard did not come back";
    EXPECT_EQ(game.TurnManager.CurrentPlayer()->Name(), "Ann");
    ASSERT_NO_FATAL_FAILURE(AnnTo(kFreeParkingSquare));
}

// Two players at the desk, under the rules that play to a winner: a trade proposed by Ann and
// accepted by Bob in the same dialog, a debt met in "Raise Cash", a bankruptcy and "Game Over",
// each by keys alone and each heard.
TEST_F(KeyboardGame, TradeDebtBankruptcyAndGameOverByKeysAlone)
{
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    listener = std::make_unique<Listener>(*window.findChild<Announcer*>());
    listener->steps.push_back([](QWidget* wizard) {
        for (const char* name : {"Ann", "Bob"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(name));
            Key(Qt::Key_Return);
        }
        TabTo(QStringLiteral("Next >>"));
        Key(Qt::Key_Space);
        auto* untilOneLeft = wizard->findChild<QCheckBox*>(QStringLiteral("chkWinner"));
        EXPECT_FALSE(untilOneLeft->isChecked());
        TabTo(QStringLiteral("Play until one player is left"));
        Key(Qt::Key_Space);
        EXPECT_TRUE(untilOneLeft->isChecked());
        TabTo(QStringLiteral("Finish"));
        Key(Qt::Key_Space);
    });
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(game.TurnManager.TotalPlayers(), 2);
    ASSERT_EQ(game.rules, Rules::Winner);
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    claPlayer& ann = *game.TurnManager.GetPlayer(1);
    claPlayer& bob = *game.TurnManager.GetPlayer(2);
    game.Properties.BuyProperty(1, 5);   // Reading RR
    game.Properties.BuyProperty(1, 6);   // Oriental Avenue
    game.Properties.BuyProperty(2, 11);  // St. Charles Place

    // Alt+T: Ann offers Reading RR for $100. Bob answers in the same dialog, which asks him by
    // name with both sides still shown; Alt+A accepts.
    QString refusal;
    listener->steps.push_back([&refusal](QWidget* dialog) {
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Bob"));  // the partner list, heard by its entry
        TabTo(QStringLiteral("Properties Ann gives"));
        Key(Qt::Key_Space);  // the first of Ann's properties: Reading RR
        TabTo(QStringLiteral("Cash Bob gives, up to $1500"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        Key(Qt::Key_P, Qt::AltModifier);  // not a number: a box says so, and nothing is proposed
        ASSERT_TRUE(WaitUntil([&] { return !refusal.isEmpty() && dialog->isActiveWindow(); }));
        Key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        QTimer bobAnswers;
        QObject::connect(&bobAnswers, &QTimer::timeout, dialog, [dialog, &bobAnswers] {
            auto* question = dialog->findChild<QLabel*>(QStringLiteral("lblQuestion"));
            if (question->isVisible() && question->hasFocus()) {
                bobAnswers.stop();
                EXPECT_EQ(HeardAtFocus(), QStringLiteral("Bob, do you accept this trade?"));
                EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("Reading RR")));
                Key(Qt::Key_A, Qt::AltModifier);
            }
        });
        bobAnswers.start(5);
        Key(Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }));
    });
    listener->steps.push_back([&refusal](QWidget* box) {
        refusal = qobject_cast<QMessageBox*>(box)->text();
        Key(Qt::Key_Return);
    });
    Key(Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return game.Properties.GetOwner(5) == 2; })) << "the trade was not made";
    EXPECT_EQ(refusal, frmTrade::CashNotNumberMessage(QStringLiteral("Bob")));
    EXPECT_EQ(ann.Money(), 1600);
    EXPECT_EQ(bob.Money(), 1400);
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("Ann and Bob have traded")));
    CheckHeard("trade");

    // Income Tax at $200 leaves Ann $20 short: "Raise Cash" lists the mortgage of Oriental
    // Avenue, Enter takes it, and Enter is then Done.
    game.Accounts.Transfer(&ann, Ledger::kBank, ann.Money() - 180);
    listener->steps.push_back([](QWidget*) {
        TabTo(QStringLiteral("Pay $200"));
        Key(Qt::Key_Space);
    });
    listener->steps.push_back([&ann](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), frmRaiseCash::Title());
        EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("Ann owes $20.")));
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Sales allowed"));
        EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("Mortgage Oriental Avenue, $50")));
        Key(Qt::Key_Return);  // the sale is made once the dialog's answer is back with the game
    });
    listener->steps.push_back([&ann](QWidget* dialog) {
        EXPECT_EQ(ann.Money(), 30);
        EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("Ann owes $0.")));
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Done"));
        Key(Qt::Key_Return);
    });
    Roll(1, 3);
    ASSERT_EQ(ann.CurrLocation(), 4);
    EXPECT_EQ(ann.Money(), 30);
    EXPECT_EQ(game.Properties.PropertyStatus(6), kMortgaged);
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("+ $50")));
    CheckHeard("debt");

    // Bob's throw to Baltic Avenue, which he leaves; then Ann's rent on St. Charles Place,
    // which nothing she holds can pay: Bankrupt, asked once more, Yes.
    Roll(1, 2);
    ASSERT_EQ(game.TurnManager.CurrentPlayer(), &ann);
    game.Accounts.Transfer(&ann, Ledger::kBank, ann.Money() - 5);
    listener->steps.push_back([](QWidget* dialog) {
        EXPECT_TRUE(NamesIn(dialog).contains(QStringLiteral("Ann owes $5.")));
        EXPECT_EQ(HeardAtFocus(), QStringLiteral("Bankrupt"));
        Key(Qt::Key_Space);
    });
    listener->steps.push_back([](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Bankrupt"));
        Key(Qt::Key_Return);  // No is the default: nothing happens
    });
    listener->steps.push_back([](QWidget* dialog) {
        ASSERT_TRUE(WaitUntil([dialog] { return dialog->isActiveWindow(); }));
        TabTo(QStringLiteral("Bankrupt"));
        Key(Qt::Key_Space);
    });
    listener->steps.push_back([](QWidget*) {
        TabTo(QStringLiteral("Yes"));
        Key(Qt::Key_Space);
    });
    QString gameOver;
    listener->steps.push_back([&gameOver](QWidget* box) {
        gameOver = box->windowTitle() + u'|' + qobject_cast<QMessageBox*>(box)->text();
        Key(Qt::Key_Return);
    });
    Roll(3, 4);
    EXPECT_TRUE(ann.IsBankrupt());
    EXPECT_EQ(gameOver, QStringLiteral("Game Over|Bob wins!\n\nOut of the game, first to last:\nAnn, in turn %1")
                            .arg(game.WentOutOrder.at(0).turn));
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("Ann is bankrupt")));
    EXPECT_TRUE(listener->heard.contains(QStringLiteral("Game Over. Bob wins!")));
    EXPECT_TRUE(NamesIn(&window).contains(QStringLiteral("Ann, Bankrupt")));
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("cmdRolldice"))->isEnabled());
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("cmdTrade"))->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(window.LastGameFile()));
    EXPECT_TRUE(CountMoney(game).Holds());
}

// Ann at the desk against a Hard computer player and an Easy one, under the rules that
// play to a winner. Before its turn the Hard player offers cash for the two light blue
// streets it lacks: the trade dialog opens on Ann's side with its question, both sides
// shown and heard. Ann refuses by keys; on its next turn it offers more, and she accepts.
TEST_F(KeyboardGame, AHardPlayersOfferRefusedThenAcceptedByKeysAlone)
{
    if (qEnvironmentVariableIsSet("ZELVAR_TEST_ACCESSIBILITY_BUS")) {
        // The bridge connects to the bus while the event loop runs.
        ASSERT_TRUE(WaitUntil([] { return QAccessible::isActive(); })) << "no bridge to the accessibility bus";
    }
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    listener = std::make_unique<Listener>(*window.findChild<Announcer*>());
    listener->steps.push_back([](QWidget* wizard) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
        Key(Qt::Key_Return);
        for (const char* name : {"Cpu", "Cara"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(name));
            Key(Qt::Key_Tab);
            Key(Qt::Key_Down);
            EXPECT_EQ(HeardAtFocus(), QStringLiteral("Computer"));
            Key(Qt::Key_Return);
        }
        TabTo(QStringLiteral("Next >>"));
        Key(Qt::Key_Space);
        TabTo(QStringLiteral("Play until one player is left"));
        Key(Qt::Key_Space);
        EXPECT_TRUE(wizard->findChild<QCheckBox*>(QStringLiteral("chkWinner"))->isChecked());
        TabTo(QStringLiteral("Finish"));
        Key(Qt::Key_Space);
    });
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(game.TurnManager.TotalPlayers(), 3);
    ASSERT_EQ(game.rules, Rules::Winner);
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    claPlayer& ann = *game.TurnManager.GetPlayer(1);
    claPlayer& cpu = *game.TurnManager.GetPlayer(2);
    cpu.SetDifficulty(static_cast<int>(Difficulty::Hard));
    game.Properties.BuyProperty(2, 6);  // Oriental Avenue
    game.Properties.BuyProperty(1, 8);  // Vermont Avenue
    game.Properties.BuyProperty(1, 9);  // Connecticut Avenue

    // Ann's answers, kept for the trade dialog: another window that comes first (a card
    // the computer players draw) is closed by Enter, and the answer waits.
    int offered = 0;
    std::function<std::function<void(QWidget*)>(int)> answer;
    answer = [&](int key) -> std::function<void(QWidget*)> {
        return [&, key](QWidget* dialog) {
            if (qobject_cast<frmTrade*>(dialog) == nullptr) {
                Key(Qt::Key_Return);
                listener->steps.push_front(answer(key));
                return;
            }
            EXPECT_EQ(HeardAtFocus(), QStringLiteral("Cpu offers you this trade. Do you accept?"));
            const QString offerHeard = Spoken(QApplication::focusWidget())->text(QAccessible::Description);
            EXPECT_TRUE(offerHeard.startsWith(QStringLiteral("Cpu gives $")) &&
                        offerHeard.endsWith(QStringLiteral(". Ann gives Vermont Avenue and Connecticut Avenue.")))
                << offerHeard.toStdString();
            // Both sides are shown and heard: the streets Ann would give are on her side. Qt
            // tells its accessibility cache of a list's refill only while a screen reader's
            // bridge is on, so the second opening is checked by name in the run on the
            // accessibility bus (tests/ui/WithAccessibilityBus.sh), the first in every run.
            if (offered == 0 || QAccessible::isActive()) {
                const QStringList names = NamesIn(dialog);
                EXPECT_TRUE(names.contains(QStringLiteral("Vermont Avenue")))
                    << "opening " << offered + 1 << ": " << names.join(u'|').toStdString();
                EXPECT_TRUE(names.contains(QStringLiteral("Connecticut Avenue")));
            }
            ++offered;
            // An access key clicks its button a moment later, as a click shows: the answer
            // is given once it has.
            bool clicked = false;
            auto* button = dialog->findChild<QAbstractButton*>(key == Qt::Key_A ? "cmdAccept" : "cmdRefuse");
            const QMetaObject::Connection watch =
                QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
            Key(key, Qt::AltModifier);
            EXPECT_TRUE(WaitUntil([&clicked] { return clicked; }));
            QObject::disconnect(watch);
        };
    };
    // Both answers wait for their offers: the second may come on the same round, when the
    // Hard player throws doubles and plays again.
    listener->steps.push_back(answer(Qt::Key_R));
    listener->steps.push_back(answer(Qt::Key_A));
    const int annBefore = ann.Money();
    Roll(4, 6);  // Ann to Just Visiting; the computer players' turns follow
    ASSERT_GE(offered, 1) << "the Hard player made no offer";
    if (offered < 2) {
        EXPECT_EQ(game.Properties.GetOwner(8), 1) << "refused: nothing changed hands";
        EXPECT_EQ(game.Properties.GetOwner(9), 1);
        ASSERT_EQ(game.TurnManager.CurrentPlayer(), &ann);
        // A card a computer player drew may hold the keyboard once the dialog has gone:
        // Escape closes it.
        if (auto* card = window.findChild<frmDrawCard*>(); card != nullptr && card->isActiveWindow()) {
            Key(Qt::Key_Escape);
        }
        Roll(4, 6);  // to Free Parking
    }
    ASSERT_EQ(offered, 2) << "the Hard player did not offer again";
    EXPECT_EQ(game.Properties.GetOwner(8), 2);
    EXPECT_EQ(game.Properties.GetOwner(9), 2);
    EXPECT_GT(ann.Money(), annBefore) << "Ann was paid";
    CheckHeard("trade");
}

}  // namespace
}  // namespace zelvar::uitest
