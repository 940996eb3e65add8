// The debug window on its own: what it shows of a player, the change-and-commit cycle,
// the boxes and what they refuse, the two ways of owning property, its timer and docking.
#include "dialogs/frmDebug.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "QtTestHelpers.h"
#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

// Prefix of each recorded message box, title then a bar, against which AnsweredBoxes entries are
// compared.
const QString kBoxTitle = QStringLiteral("Debug Form|");

class DebugWindow : public ::testing::Test, public TwoPlayerGame {
protected:
    // The main window is placed and shown first so docking has a frame to measure, and debug mode
    // is on before the window is built.
    DebugWindow()
    {
        mainWindow.setGeometry(20, 30, 400, 300);
        mainWindow.show();
        flow.SetDebugMode(true);
        window = std::make_unique<frmDebug>(game, flow, &mainWindow);
        // Fills the player list and shows the first player, which every test starts from.
        window->ShowForNewGame();
    }

    template <typename T = QWidget>
    T* control(const char* name)
    {
        return Child<T>(window.get(), name);
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return control<QCheckBox>(name); }
    QComboBox* list(const char* name) { return control<QComboBox>(name); }
    QPushButton* button(const char* name) { return Button(window.get(), name); }
    // activated is emitted by hand, since setCurrentIndex alone does not emit it.
    void Choose(int index)
    {
        list("cboPlayer")->setCurrentIndex(index);
        emit list("cboPlayer")->activated(index);
    }
    // Replaces the box's text as the tester would: select everything and type.
    static void Type(QLineEdit* edit, const QString& text)
    {
        // Real key events mark the box as changed by the tester, unlike setText, which the money
        // tests treat as a refresh.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // Invokes the timeout signal directly, so a tick costs no wait on the timer's
            // interval.
            QMetaObject::invokeMethod(control<QTimer>("Timer"), "timeout");
        }
    }
    // The answer typed into "Own Specific Property", or Cancel for a null text.
    QString OwnSpecific(const char* answer)
    {
        QString asked;
        // The input dialog is modal, so its handler must be armed before the click that opens it.
        WhenModal<QInputDialog>([&asked, answer](QInputDialog* input) {
            // Recorded as title, label and prefilled text joined by bars, for comparison with the
            // expected prompt.
            asked = input->windowTitle() + u'|' + input->labelText() + u'|' + input->textValue();
            if (answer == nullptr) {
                input->reject();
            } else {
                input->setTextValue(QString::fromLatin1(answer));
                input->accept();
            }
        });
        button("cmdBuyOneProp")->click();
        return asked;
    }

    // window is declared after mainWindow, so the debug window is destroyed before the widget it
    // was given.
    QWidget mainWindow;
    std::unique_ptr<frmDebug> window;
};

TEST_F(DebugWindow, LoadsWithItsControlsBesideTheMainWindow)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Debug Form"));
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_TRUE(window->testAttribute(Qt::WA_X11NetWmWindowTypeUtility)) << "kept out of the task bar";
    // A fixed size.
    EXPECT_EQ(window->size(), QSize(313, 312));
    // Docked one pixel past the main window's frame right edge, at its frame top.
    EXPECT_EQ(window->pos(),
              QPoint(mainWindow.frameGeometry().right() + 1, mainWindow.frameGeometry().top()));

    const std::vector<std::pair<const char*, QString>> captions{
        {"chkOption_0", QStringLiteral("In Jail")},
        {"chkOption_1", QStringLiteral("Out Jail Community Chest")},
        {"chkOption_2", QStringLiteral("Out Jail Chance")},
        {"cmdBuyAll", QStringLiteral("Own &All Property")},
        {"cmdBuyOneProp", QStringLiteral("Own &Specific Property")},
        {"chkRoll", QStringLiteral("Roll:")},
        {"chkDoubles", QStringLiteral("Force Doubles")},
        {"cmdCommit", QStringLiteral("&Change")},
    };
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(control<QAbstractButton>(name)->text(), caption) << name;
    }
    const auto entries = [this](const char* name) {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i) {
            out << list(name)->itemText(i);
        }
        return out;
    };
    EXPECT_EQ(entries("cboPlayer"), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(entries("cboPlayerType"), (QStringList{QStringLiteral("Human"), QStringLiteral("Computer")}));
    EXPECT_EQ(entries("cboPlayerDiff"),
              (QStringList{QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")}));
    EXPECT_EQ(entries("cboPlayerSpeed"), (QStringList{QStringLiteral("Slow"), QStringLiteral("Normal"),
                                                      QStringLiteral("Fast"), QStringLiteral("SuperFast")}));
    // The default forced roll, which RollValue returns once Roll is ticked.
    EXPECT_EQ(box("txtRoll")->text(), QStringLiteral("5"));
    EXPECT_EQ(box("txtStatus")->text(), QStringLiteral("Debug Text Logging Text Goes Here"));
    EXPECT_TRUE(box("txtStatus")->isReadOnly());
    EXPECT_TRUE(box("txtMoney")->isEnabled());
    EXPECT_TRUE(control<QTimer>("Timer")->isActive());
    EXPECT_EQ(control<QTimer>("Timer")->interval(), 100);  // docking is no pause: the pace leaves it

    // Each check box enables its own box.
    EXPECT_FALSE(box("txtRoll")->isEnabled());
    EXPECT_FALSE(box("txtDoublesCount")->isEnabled());
    check("chkRoll")->click();
    EXPECT_TRUE(box("txtRoll")->isEnabled());
    EXPECT_FALSE(box("txtDoublesCount")->isEnabled());
    check("chkDoubles")->click();
    EXPECT_TRUE(box("txtDoublesCount")->isEnabled());
    // Unticking Roll disables only its own box; Force Doubles stays ticked with its box enabled.
    check("chkRoll")->click();
    EXPECT_FALSE(box("txtRoll")->isEnabled());
}

TEST_F(DebugWindow, ShowsTheChosenPlayer)
{
    claPlayer& bob = Bob();
    bob.SetToken(6);
    // From the starting 1500, taking 1750 leaves -250, a negative balance the box must show.
    bob.ChangeMoney(-1750);
    // A count of 2 without InJail set leaves In Jail unticked.
    bob.SetJailCount(2);
    bob.SetOOJailComm(true);
    bob.SetDoublesCount(1);
    // Type, difficulty and speed appear as list indices: Computer 1, difficulty 2, SuperFast 3.
    bob.SetPlayerType(kComputer);
    bob.SetDifficulty(2);
    bob.SetSpeed(kSuperFast);
    bob.SetNetworkAddress("10.0.0.7");
    Choose(1);
    EXPECT_EQ(control<QLabel>("lblToken")->text(), QStringLiteral("6"));
    EXPECT_EQ(box("txtMoney")->text(), QStringLiteral("-250"));
    EXPECT_EQ(box("txtJailCount")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("txtDoublesCount")->text(), QStringLiteral("1"));
    EXPECT_FALSE(check("chkOption_0")->isChecked());  // a count left from an earlier stay
    EXPECT_TRUE(check("chkOption_1")->isChecked());
    EXPECT_FALSE(check("chkOption_2")->isChecked());
    EXPECT_EQ(list("cboPlayerType")->currentIndex(), 1);
    EXPECT_EQ(list("cboPlayerDiff")->currentIndex(), 2);
    EXPECT_EQ(list("cboPlayerSpeed")->currentIndex(), 3);
    EXPECT_EQ(control<QLabel>("lblAddress")->text(), QStringLiteral("10.0.0.7"));

    // A player sent to jail by the Go To Jail square has a jail count of 0 and is in jail.
    Ann().SetInJail(true);
    Choose(0);
    // In Jail follows the in-jail flag, not the count.
    EXPECT_EQ(box("txtJailCount")->text(), QStringLiteral("0"));
    EXPECT_TRUE(check("chkOption_0")->isChecked());
}

TEST_F(DebugWindow, ChangeThenCommitStoresTheEditsAndAddsTheTypedMoney)
{
    Choose(1);
    // All of these stay disabled until Change is pressed.
    const std::vector<QWidget*> editControls{check("chkOption_0"),  check("chkOption_1"),
                                             check("chkOption_2"),  list("cboPlayerType"),
                                             list("cboPlayerDiff"), list("cboPlayerSpeed")};
    for (QWidget* edit : editControls) {
        EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
    }
    // Entering editing disables the player list and stops the timer, so neither a switch of player
    // nor a periodic refresh can overwrite the edits.
    button("cmdCommit")->click();
    EXPECT_TRUE(window->Editing());
    EXPECT_EQ(button("cmdCommit")->text(), QStringLiteral("&Commit Changes"));
    EXPECT_EQ(AccessibleName(button("cmdCommit")), QStringLiteral("Commit Changes"));
    EXPECT_FALSE(list("cboPlayer")->isEnabled());
    EXPECT_FALSE(control<QTimer>("Timer")->isActive());
    for (QWidget* edit : editControls) {
        EXPECT_TRUE(edit->isEnabled()) << edit->objectName().toStdString();
    }

    check("chkOption_0")->click();
    check("chkOption_2")->click();
    // The speed list is indexed by the speed enumeration.
    list("cboPlayerSpeed")->setCurrentIndex(kFast);
    // The typed amount is added to the cash, not stored as it: 1500 + 250 = 1750.
    Type(box("txtMoney"), QStringLiteral("250"));
    window->RefreshDebug();  // a turn ending meanwhile leaves the edits alone
    EXPECT_TRUE(check("chkOption_0")->isChecked());
    EXPECT_EQ(box("txtMoney")->text(), QStringLiteral("250"));
    button("cmdCommit")->click();

    EXPECT_FALSE(window->Editing());
    EXPECT_EQ(button("cmdCommit")->text(), QStringLiteral("&Change"));
    EXPECT_TRUE(list("cboPlayer")->isEnabled());
    EXPECT_TRUE(control<QTimer>("Timer")->isActive());
    EXPECT_TRUE(Bob().InJail());
    EXPECT_TRUE(Bob().OOJailChance());
    EXPECT_TRUE(game.ChanceCards.PlayerHasOOJailCard);  // the deck no longer deals it
    // The community chest card was untouched, so that deck can still deal its card.
    EXPECT_FALSE(game.CommChestCards.PlayerHasOOJailCard);
    EXPECT_EQ(Bob().Speed(), kFast);
    EXPECT_EQ(Bob().Money(), 1750);
    // Only the chosen player is changed.
    EXPECT_EQ(Ann().Money(), 1500);
    // The refresh after the commit shows what is now stored.
    EXPECT_TRUE(check("chkOption_2")->isChecked());
    // The box now shows the stored total rather than the typed 250.
    EXPECT_EQ(box("txtMoney")->text(), QStringLiteral("1750"));
    EXPECT_FALSE(window->MoneyPending());

    // Committing again without touching the money box adds nothing.
    button("cmdCommit")->click();
    button("cmdCommit")->click();
    EXPECT_EQ(Bob().Money(), 1750);
}

TEST_F(DebugWindow, MoneyIsPendingOnlyOnceTheTesterChangesTheBox)
{
    QLineEdit* money = box("txtMoney");
    money->setText(QStringLiteral("900"));  // as a refresh fills it
    QTest::keyClick(money, Qt::Key_Left);   // moving in the box changes nothing
    QTest::keyClick(money, Qt::Key_End);
    EXPECT_FALSE(window->MoneyPending());
    // Change then Commit with nothing pending: cash stays 1500 rather than gaining the 900 shown.
    button("cmdCommit")->click();
    button("cmdCommit")->click();
    EXPECT_EQ(Ann().Money(), 1500);

    QTest::keyClick(money, Qt::Key_Backspace);  // "150"
    EXPECT_TRUE(window->MoneyPending());
    // The periodic refresh keeps a typed amount; choosing a player puts the cash back.
    Tick(debuglimits::kRefreshAfterTicks + 1);
    EXPECT_EQ(money->text(), QStringLiteral("150"));
    // Choosing a player discards the pending amount and shows that player's cash.
    Choose(1);
    EXPECT_FALSE(window->MoneyPending());
    EXPECT_EQ(money->text(), QStringLiteral("1500"));

    // Typed outside editing, the amount still counts as pending: 1500 - 15 = 1485.
    Type(money, QStringLiteral("-15"));
    button("cmdCommit")->click();
    button("cmdCommit")->click();
    EXPECT_EQ(Bob().Money(), 1485);
}

TEST_F(DebugWindow, ABadAmountRefusesTheCommitAndStaysEditing)
{
    // Values past both ends of the range from -32768 to 32767, a word and an empty box.
    for (const char* amount : {"40000", "-40000", "ten", ""}) {
        SCOPED_TRACE(amount);
        button("cmdCommit")->click();
        // Ticking a card shows whether the refused commit stored anything.
        check("chkOption_1")->click();
        Type(box("txtMoney"), QString::fromLatin1(amount));
        // Typing an empty text sends no keys and leaves the selection, so Backspace deletes it and
        // empties the box by a real edit.
        if (*amount == '\0') {
            QTest::keyClick(box("txtMoney"), Qt::Key_Backspace);
        }
        const AnsweredBoxes boxes;
        button("cmdCommit")->click();
        ASSERT_EQ(boxes.seen.size(), 1);
        // Only the prefix is checked, since the rest quotes the typed text.
        EXPECT_TRUE(boxes.seen[0].startsWith(kBoxTitle +
                                             QStringLiteral("The money box must hold a whole number from "
                                                            "-32768 to 32767 to add to the cash of Ann; \"")))
            << boxes.seen[0].toStdString();
        // A refused commit stays in editing, with neither the money nor the card stored.
        EXPECT_TRUE(window->Editing());
        EXPECT_EQ(Ann().Money(), 1500);
        EXPECT_FALSE(Ann().OOJailComm());

        // Corrected, the same commit goes through.
        Type(box("txtMoney"), QStringLiteral("0"));
        button("cmdCommit")->click();
        EXPECT_FALSE(window->Editing());
        EXPECT_TRUE(Ann().OOJailComm());
        // Undoes the card and refreshes so the next amount starts from the same state.
        Ann().SetOOJailComm(false);
        window->RefreshDebug();
    }
    // Only 0 was ever committed, so the cash is unchanged.
    EXPECT_EQ(Ann().Money(), 1500);
}

TEST_F(DebugWindow, TheDoublesCountIsStoredWhenTheBoxIsLeftEditingOrNot)
{
    check("chkDoubles")->click();
    QLineEdit* doubles = box("txtDoublesCount");
    // The tester clicks into the box, types (or not) and goes on to the money box.
    const auto enterAndLeave = [&](const QString* text) {
        // Focus moves only within the active window, so the window is activated before the box is
        // entered.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        doubles->setFocus();
        if (text != nullptr) {
            Type(doubles, *text);
        }
        // Leaving the box is what stores the count.
        box("txtMoney")->setFocus();
    };

    const QString two = QStringLiteral("2");
    enterAndLeave(&two);
    // Stored at once, without Change or Commit.
    EXPECT_EQ(Ann().DoublesCount(), 2);
    EXPECT_FALSE(window->Editing());

    // A refusal keeps the count, puts it back in the box and says why.
    for (const char* text : {"two", "2147483648", "1.5"}) {
        SCOPED_TRACE(text);
        const AnsweredBoxes boxes;
        const QString typed = QString::fromLatin1(text);
        enterAndLeave(&typed);
        // The message may arrive after the focus change returns, so the test waits for it.
        EXPECT_TRUE(WaitUntil([&boxes] { return !boxes.seen.isEmpty(); }));
        ASSERT_EQ(boxes.seen.size(), 1);
        EXPECT_EQ(boxes.seen[0],
                  kBoxTitle + QStringLiteral("The doubles count must be a whole number from "
                                             "-2147483648 to 2147483647; \"%1\" is not one. The "
                                             "count of Ann stays 2.")
                                  .arg(typed));
        EXPECT_EQ(Ann().DoublesCount(), 2);
        // The box is set back to the stored count.
        EXPECT_EQ(doubles->text(), QStringLiteral("2"));
    }

    // Leaving the box untouched stores nothing, so a count the dice changed meanwhile stays.
    Ann().SetDoublesCount(1);
    enterAndLeave(nullptr);
    EXPECT_EQ(Ann().DoublesCount(), 1);
}

TEST_F(DebugWindow, OwnAllAndOwnSpecificGivePropertyToTheChosenPlayer)
{
    game.Properties.BuyProperty(1, 39);
    Choose(1);
    int changes = 0;
    // Counts GameChanged across every case below.
    QObject::connect(window.get(), &frmDebug::GameChanged, [&changes] { ++changes; });

    struct Case {
        const char* answer;  // null: Cancel
        int location;        // the location that changes hands, or -1
        const char* refusal;
    };
    // " 0 " shows that spaces around the number are accepted.
    const Case cases[] = {
        {"12", 12, nullptr},
        {" 0 ", 0, nullptr},
        {"39", -1, nullptr},  // owned by Ann: stays hers, without a message
        {"40", -1, "40"},
        {"-1", -1, "-1"},
        {"Boardwalk", -1, "Boardwalk"},
        {"", -1, ""},
        {nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == nullptr ? "Cancel" : c.answer);
        // Owners before the answer, so each case checks that only its own location changed hands.
        std::array<int, kSquareCount> before{};
        for (int n = 0; n < kSquareCount; ++n) {
            before[static_cast<std::size_t>(n)] = game.Properties.GetOwner(n);
        }
        const AnsweredBoxes boxes;
        // The prompt is prefilled with 1 each time.
        EXPECT_EQ(OwnSpecific(c.answer),
                  QStringLiteral("Own Specific Property|Which Property Number would you "
                                 "like to own?|1"));
        for (int n = 0; n < kSquareCount; ++n) {
            // Only the case's location moves to player 2; every other square keeps its owner.
            const int expected = n == c.location ? 2 : before[static_cast<std::size_t>(n)];
            EXPECT_EQ(game.Properties.GetOwner(n), expected) << n;
        }
        if (c.refusal == nullptr) {
            EXPECT_TRUE(boxes.seen.isEmpty());
        } else {
            EXPECT_EQ(boxes.seen,
                      QStringList{kBoxTitle + QStringLiteral("The property number must be a whole "
                                                             "number from 0 to 39; \"%1\" is not "
                                                             "one. Nothing was changed.")
                                                  .arg(QString::fromLatin1(c.refusal))});
        }
    }
    // Three GameChanged signals over the eight answers, though only two moved a deed.
    EXPECT_EQ(changes, 3);

    // Every square goes to player 2 except 39, which player 1 keeps.
    button("cmdBuyAll")->click();
    EXPECT_EQ(game.Properties.GetOwner(39), 1);
    EXPECT_EQ(game.Properties.GetOwner(0), 2);  // given by number above
    for (int n = 1; n < 39; ++n) {
        EXPECT_EQ(game.Properties.GetOwner(n), 2) << n;
    }
    // Owning property this way costs nothing.
    EXPECT_EQ(Bob().Money(), 1500);
    EXPECT_EQ(changes, 4);
    // No input dialog is left behind among the window's children.
    EXPECT_TRUE(window->findChildren<QInputDialog*>().isEmpty());
}

TEST_F(DebugWindow, TheRollBoxesAnswerTheTurnCycle)
{
    // Unticked, the dice value passes through.
    EXPECT_EQ(window->RollValue(7), 7);
    EXPECT_FALSE(window->ForceDoubles());
    check("chkRoll")->click();
    check("chkDoubles")->click();
    // Ticked, the box's 5 replaces the dice.
    EXPECT_EQ(window->RollValue(7), 5);
    EXPECT_TRUE(window->ForceDoubles());

    const AnsweredBoxes boxes;
    // Above the range up to 40, negative, and a word.
    for (const char* text : {"41", "-1", "five"}) {
        box("txtRoll")->setText(QString::fromLatin1(text));
        // Two calls per bad text raise one message, three in all; the dice value is used instead.
        EXPECT_EQ(window->RollValue(7), 7) << text;
        EXPECT_EQ(window->RollValue(9), 9) << text;  // reported once
    }
    ASSERT_EQ(boxes.seen.size(), 3);
    // The message quotes the dice of the first call, 7.
    EXPECT_EQ(boxes.seen[0],
              kBoxTitle + QStringLiteral("The forced roll must be a whole number from 0 to 40; "
                                         "\"41\" is not one, so the throws move by the dice (7 "
                                         "this time) until the box is corrected."));
    box("txtRoll")->setText(QStringLiteral("40"));
    // 40, the top of the range, is accepted.
    EXPECT_EQ(window->RollValue(7), 40);
}

TEST_F(DebugWindow, TheTimerDocksEveryTickAndRefreshesEveryHundredAndFirst)
{
    mainWindow.move(60, 70);
    // A single tick docks the window again.
    Tick();
    EXPECT_EQ(window->pos(),
              QPoint(mainWindow.frameGeometry().right() + 1, mainWindow.frameGeometry().top()));

    // The explicit refresh gives the tick count a known starting point.
    window->RefreshDebug();
    Ann().ChangeMoney(100);
    // Exactly the interval leaves the old cash shown; one tick more shows the added 100.
    Tick(debuglimits::kRefreshAfterTicks);
    EXPECT_EQ(box("txtMoney")->text(), QStringLiteral("1500"));
    Tick();
    EXPECT_EQ(box("txtMoney")->text(), QStringLiteral("1600"));

    // While editing the timer is stopped: the window stays where it is.
    button("cmdCommit")->click();
    const QPoint editedAt = window->pos();
    mainWindow.move(10, 20);
    // Lets pending events run; the window must not move while stopped.
    QTest::qWait(20);
    EXPECT_EQ(window->pos(), editedAt);
    button("cmdCommit")->click();
    // Committing restarts the timer, and the next tick docks again.
    Tick();
    EXPECT_EQ(window->pos(),
              QPoint(mainWindow.frameGeometry().right() + 1, mainWindow.frameGeometry().top()));
}

TEST_F(DebugWindow, ClosingEndsDebugModeForGood)
{
    // Hides the window, ends debug mode and stops the timer.
    window->CloseMe();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(flow.DebugMode());
    EXPECT_FALSE(control<QTimer>("Timer")->isActive());
    flow.SetDebugMode(true);
    // A second call on a closed window leaves debug mode alone.
    window->CloseMe();  // already closed: nothing happens
    EXPECT_TRUE(flow.DebugMode());
}

TEST(DebugWindowWithoutPlayers, ShowsNothingAndChangesNothing)
{
    // A fixture with no players.
    FlowFixture f;
    QWidget mainWindow;
    frmDebug window(f.game, f.flow, &mainWindow);
    window.ShowForNewGame();
    const AnsweredBoxes boxes;
    // With no players the list and boxes stay empty and every action button is disabled.
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("cboPlayer"))->count(), 0);
    EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("txtMoney"))->text().isEmpty());
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("lblToken"))->text().isEmpty());
    for (const char* name : {"cmdBuyAll", "cmdBuyOneProp", "cmdCommit"}) {
        EXPECT_FALSE(Button(&window, name)->isEnabled()) << name;
    }
    // Ticks, a refresh and a roll query must raise no message box without a player to read.
    for (int i = 0; i < 250; ++i) {
        QMetaObject::invokeMethod(window.findChild<QTimer*>(QStringLiteral("Timer")), "timeout");
    }
    window.RefreshDebug();
    EXPECT_EQ(window.RollValue(8), 8);
    EXPECT_TRUE(boxes.seen.isEmpty());
}

TEST_F(DebugWindow, ANewGameRefillsThePlayersAndHoldsNothingMore)
{
    const auto objects = [this] { return window->findChildren<QObject*>().size(); };
    // A refused commit, still editing, and a refused choice are left behind before the baseline,
    // so their objects are counted in it.
    button("cmdCommit")->click();
    const AnsweredBoxes boxes;
    Type(box("txtMoney"), QStringLiteral("x"));
    button("cmdCommit")->click();  // refused
    OwnSpecific("50");             // refused
    const auto held = objects();
    // The loop counter game hides the fixture's game only inside the loop.
    for (int game = 0; game < 1000; ++game) {
        window->ShowForNewGame();
        window->RefreshDebug();
        window->close();
    }
    EXPECT_EQ(objects(), held);

    game.StartNewGame();
    Add("Cy");
    Add("Dee");
    Add("Eve");
    // A new game leaves editing and refills the list from the three new players.
    window->ShowForNewGame();
    EXPECT_FALSE(window->Editing());
    EXPECT_EQ(list("cboPlayer")->count(), 3);
    EXPECT_EQ(list("cboPlayer")->itemText(2), QStringLiteral("Eve"));
    // The first player is chosen and shows the starting 1500.
    EXPECT_EQ(list("cboPlayer")->currentIndex(), 0);
    EXPECT_EQ(box("txtMoney")->text(), QStringLiteral("1500"));
    EXPECT_EQ(objects(), held);
}

TEST_F(DebugWindow, ControlsAreNamedForScreenReaders)
{
    Choose(1);
    const std::vector<std::pair<const char*, QString>> names{
        {"cboPlayer", QStringLiteral("Player")},
        {"lblToken", QStringLiteral("Token: 1")},
        {"txtMoney", QStringLiteral("Money")},
        {"chkOption_0", QStringLiteral("In Jail")},
        {"chkOption_1", QStringLiteral("Out Jail Community Chest")},
        {"chkOption_2", QStringLiteral("Out Jail Chance")},
        {"txtJailCount", QStringLiteral("Jail Count")},
        {"cboPlayerType", QStringLiteral("Player Type")},
        {"cboPlayerDiff", QStringLiteral("Difficulty")},
        {"cboPlayerSpeed", QStringLiteral("Speed")},
        {"lblAddress", QStringLiteral("Network Address: 000.000.000.000")},
        {"cmdBuyAll", QStringLiteral("Own All Property")},
        {"cmdBuyOneProp", QStringLiteral("Own Specific Property")},
        {"chkRoll", QStringLiteral("Roll:")},
        {"txtRoll", QStringLiteral("Forced Roll")},
        {"chkDoubles", QStringLiteral("Force Doubles")},
        {"txtDoublesCount", QStringLiteral("Doubles Count")},
        {"cmdCommit", QStringLiteral("Change")},
        {"txtStatus", QStringLiteral("Status")},
    };
    for (const auto& [name, expected] : names) {
        QWidget* widget = control(name);
        // Lists are checked by their own name and by the label related to them.
        if (qobject_cast<QComboBox*>(widget) != nullptr) {
            // On Linux a list is announced by its entry and by the label that names it.
            EXPECT_EQ(widget->accessibleName(), expected) << name;
            const auto labels = QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1) << name;
            // The label's name starts with the expected name's last word, so "Player Type" needs a
            // label beginning "Type".
            EXPECT_TRUE(labels[0].first->text(QAccessible::Name).startsWith(expected.section(u' ', -1)))
                << name;
        } else {
            EXPECT_EQ(AccessibleName(widget), expected) << name;
        }
    }
    // The description holds only the value shown.
    EXPECT_EQ(AccessibleDescription(control("lblToken")), QStringLiteral("1"));
    EXPECT_EQ(AccessibleDescription(control("lblAddress")), QStringLiteral("000.000.000.000"));
    Bob().SetToken(9);
    // A refresh updates both name and description, here to token 9.
    window->RefreshDebug();
    EXPECT_EQ(AccessibleDescription(control("lblToken")), QStringLiteral("9"));
    EXPECT_EQ(AccessibleName(control("lblToken")), QStringLiteral("Token: 9"));
    // A window of its own to a screen reader.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Window);
}

}  // namespace
}  // namespace zelvar::testing
