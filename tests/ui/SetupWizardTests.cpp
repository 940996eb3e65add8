// The setup wizard on its own, shown without waiting so the test can press its buttons.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <set>

#include "UiTestHelpers.h"
#include "support/NotificationLog.h"
#include "support/GroupBox.h"

namespace zelvar::uitest {
namespace {

class SetupWizardTest : public ::testing::Test {
protected:
    SetupWizardTest() : wizard(fixture.window->game(), fixture.window->flow(), fixture.window.get())
    {
        wizard.show();
    }

    QPushButton* button(const char* name) const { return Button(&wizard, name); }
    QComboBox* tokens() const { return Child<QComboBox>(&wizard, "cboToken"); }
    QLineEdit* nameBox() const { return Child<QLineEdit>(&wizard, "txtName"); }
    QTreeWidget* list() const { return Child<QTreeWidget>(&wizard, "lstPlayers"); }
    claTurnManager& turns() const { return fixture.window->game().TurnManager; }

    // Presses "Add Player" for a name that the wizard is expected to refuse; answers the box.
    QString RefusedAdd(const QString& name)
    {
        QString seen;
        WhenModal<QMessageBox>([&seen](QMessageBox* box) {
            seen = box->windowTitle() + QStringLiteral("|") + box->text();
            box->defaultButton()->click();
        });
        nameBox()->setText(name);
        button("cmdAddPlayer")->click();
        return seen;
    }

    WindowFixture fixture;
    frmSetup wizard;
};

TEST_F(SetupWizardTest, LoadsWithTheListsAndTheGreeting)
{
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("New Game Setup Wizard"));
    EXPECT_EQ(
        Child<QLabel>(&wizard, "Label1")->text(),
        QStringLiteral("Hello! Welcome to the Zelvar new game setup wizard.\r\nYou will need to enter your "
                       "name, and choose some settings for the game."));
    EXPECT_EQ(Child<QComboBox>(&wizard, "cboType")->currentText(), QStringLiteral("Human"));
    EXPECT_EQ(Child<QComboBox>(&wizard, "cboDifficulty")->currentText(), QStringLiteral("Easy"));
    EXPECT_EQ(Child<QComboBox>(&wizard, "cboSpeed")->currentText(), QStringLiteral("Normal"));
    ASSERT_EQ(tokens()->count(), 11);
    EXPECT_EQ(tokens()->itemText(6), QStringLiteral("Money Bag"));
    EXPECT_EQ(tokens()->itemData(10).toInt(), 10);
    EXPECT_EQ(nameBox()->maxLength(), 8);
    const QStringList headers{QStringLiteral("Player Name"), QStringLiteral("Type"), QStringLiteral("Token")};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(list()->headerItem()->text(c), headers.at(c));
    }
    // Two thirds of the list's width, then a third less 100 twips (about 7 pixels).
    EXPECT_EQ(list()->columnWidth(0), list()->columnWidth(1));
    EXPECT_NEAR(list()->columnWidth(0) - list()->columnWidth(2), 100 / 15.0, 1.0);
    EXPECT_EQ(wizard.size(), QSize(459, 322));
}

// One row per state of the wizard: which frame shows, which buttons work, which is the default.
TEST_F(SetupWizardTest, FollowsTheStateTable)
{
    struct Row {
        const char* state;
        std::function<void()> reach;
        bool step2;
        bool next, previous, finish;
        const char* defaultButton;
    };
    const auto add = [this](const QString& name) {
        nameBox()->setText(name);
        button("cmdAddPlayer")->click();
    };
    const std::vector<Row> rows{
        {"opened", [] {}, false, false, false, false, "cmdAddPlayer"},
        {"one player", [&] { add(QStringLiteral("Ann")); }, false, false, false, false, "cmdAddPlayer"},
        {"two players", [&] { add(QStringLiteral("Bob")); }, false, true, false, false, "cmdAddPlayer"},
        {"step 2", [this] { button("cmdNext")->click(); }, true, false, true, true, "cmdFinish"},
        {"step 1 again", [this] { button("cmdPrevious")->click(); }, false, true, false, false, "cmdNext"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        row.reach();
        EXPECT_EQ(Child<GroupBox>(&wizard, "fraSetup1")->isVisible(), !row.step2);
        EXPECT_EQ(Child<GroupBox>(&wizard, "fraSetup2")->isVisible(), row.step2);
        EXPECT_EQ(button("cmdAddPlayer")->isVisible(), !row.step2);
        EXPECT_EQ(button("cmdNext")->isEnabled(), row.next);
        EXPECT_EQ(button("cmdPrevious")->isEnabled(), row.previous);
        EXPECT_EQ(button("cmdFinish")->isEnabled(), row.finish);
        EXPECT_TRUE(button("cmdCancel")->isEnabled());
        EXPECT_FALSE(button("cmdDeletePlayer")->isEnabled());
        EXPECT_TRUE(button(row.defaultButton)->isDefault());
    }
    // Back in step 1 Enter goes on to step 2 instead of adding a player.
    nameBox()->setFocus();
    QTest::keyClick(nameBox(), Qt::Key_Return);
    EXPECT_TRUE(Child<GroupBox>(&wizard, "fraSetup2")->isVisible());
    EXPECT_EQ(wizard.PlayerCounter(), 2);
}

TEST_F(SetupWizardTest, AddsPlayersNumberedInOrderAndTakesTheirTokens)
{
    Child<QComboBox>(&wizard, "cboType")->setCurrentIndex(1);
    Child<QComboBox>(&wizard, "cboSpeed")->setCurrentIndex(3);
    tokens()->setCurrentIndex(2);  // Dog
    nameBox()->setText(QStringLiteral("Ann"));
    QTest::keyClick(nameBox(), Qt::Key_Return);  // Enter adds while "Add Player" is the default
    nameBox()->setText(QStringLiteral("Bob"));
    button("cmdAddPlayer")->click();

    EXPECT_EQ(wizard.PlayerCounter(), 2);
    ASSERT_EQ(turns().TotalPlayers(), 2);
    const claPlayer* ann = turns().GetPlayer(1);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->Name(), "Ann");
    EXPECT_EQ(ann->PlayerType(), 1);
    EXPECT_EQ(ann->Speed(), 3);
    EXPECT_EQ(ann->Token(), 2);
    EXPECT_EQ(turns().GetPlayer(2)->Token(), 0);  // the first token left after the Dog was taken
    EXPECT_EQ(turns().CurrentPlayer(), ann);

    // The list shows names and texts, never codes; type and speed stay chosen.
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), QStringLiteral("Ann"));
    EXPECT_EQ(list()->topLevelItem(0)->text(1), QStringLiteral("Computer"));
    EXPECT_EQ(list()->topLevelItem(0)->text(2), QStringLiteral("Dog"));
    EXPECT_EQ(list()->topLevelItem(1)->text(2), QStringLiteral("Cannon"));
    EXPECT_TRUE(nameBox()->text().isEmpty());
    EXPECT_EQ(Child<QComboBox>(&wizard, "cboSpeed")->currentIndex(), 3);

    // The remaining tokens keep their codes, and the first of them is selected.
    ASSERT_EQ(tokens()->count(), 9);
    EXPECT_EQ(tokens()->currentIndex(), 0);
    EXPECT_EQ(tokens()->itemText(0), QStringLiteral("Car"));
    EXPECT_EQ(tokens()->itemData(0).toInt(), 1);
    EXPECT_EQ(tokens()->itemText(1), QStringLiteral("Hat"));
    EXPECT_EQ(tokens()->itemData(1).toInt(), 3);

    // A listener hears each list by its caption with its value, each change of it, and each
    // player added.
    EXPECT_EQ(AccessibleName(Child<QLabel>(&wizard, "Label3")), QStringLiteral("Type: Computer"));
    EXPECT_EQ(AccessibleDescription(Child<QComboBox>(&wizard, "cboType")), QStringLiteral("Computer"));
    Child<QComboBox>(&wizard, "cboType")->setCurrentIndex(0);
    EXPECT_EQ(AccessibleDescription(Child<QComboBox>(&wizard, "cboType")), QStringLiteral("Human"));
    EXPECT_EQ(AccessibleName(Child<QLabel>(&wizard, "lblToken")), QStringLiteral("Token: Car"));
    const auto* said = wizard.findChild<NotificationLog*>();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->Kept(), (QStringList{QStringLiteral("Ann added, 1 player"), QStringLiteral("Bob added, 2 players")}));
    EXPECT_EQ(AccessibleName(button("cmdPrevious")), QStringLiteral("Previous"));
}

TEST_F(SetupWizardTest, RefusesAnEmptyOrRepeatedNameAndTakesNothing)
{
    const QString title = frmSetup::Title() + QStringLiteral("|");
    EXPECT_EQ(RefusedAdd(QStringLiteral("   ")), title + frmSetup::EmptyNameMessage());
    EXPECT_EQ(wizard.PlayerCounter(), 0);
    EXPECT_EQ(nameBox()->text(), QStringLiteral("   "));
    EXPECT_EQ(wizard.focusWidget(), nameBox());

    nameBox()->setText(QStringLiteral("Ann"));
    button("cmdAddPlayer")->click();
    EXPECT_EQ(RefusedAdd(QStringLiteral(" Ann ")),
              title + frmSetup::DuplicateNameMessage(QStringLiteral("Ann")));
    EXPECT_EQ(nameBox()->text(), QStringLiteral(" Ann "));

    EXPECT_EQ(wizard.PlayerCounter(), 1);
    EXPECT_EQ(turns().TotalPlayers(), 1);
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(tokens()->count(), 10);
    EXPECT_FALSE(button("cmdNext")->isEnabled());
}

// Names in any script are taken as typed, up to eight characters; a character that takes two
// UTF-16 halves and does not fit whole is left out, not cut in half.
TEST_F(SetupWizardTest, NamesInAnyScriptAndNoHalfCharacters)
{
    const struct {
        const char* typed;  // UTF-8, one key press per character
        const char* name;   // the player's name, UTF-8
    } cases[] = {
        {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"},
        {"\xE5\x90\x8D\xE5\x89\x8D", "\xE5\x90\x8D\xE5\x89\x8D"},
        {"abcdefghij", "abcdefgh"},
        {"a\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2",
         "a\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2"},
        {"<b>&amp;</b>", "<b>&amp;"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        nameBox()->clear();
        for (const char32_t ch : QString::fromUtf8(c.typed).toUcs4()) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
            QApplication::sendEvent(nameBox(), &press);
        }
        button("cmdAddPlayer")->click();
        const claPlayer* player = turns().GetPlayer(++number);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->Name(), c.name);
    }
}

TEST_F(SetupWizardTest, ElevenPlayersTakeEveryTokenOnceAndStopAdding)
{
    for (int i = 1; i <= 11; ++i) {
        nameBox()->setText(QStringLiteral("P%1").arg(i));
        button("cmdAddPlayer")->click();
    }
    EXPECT_EQ(tokens()->count(), 0);
    EXPECT_FALSE(button("cmdAddPlayer")->isEnabled());
    // Enter in the name box cannot add a twelfth player either.
    nameBox()->setText(QStringLiteral("P12"));
    QTest::keyClick(nameBox(), Qt::Key_Return);

    ASSERT_EQ(turns().TotalPlayers(), 11);
    std::set<int> taken;
    for (int i = 1; i <= 11; ++i) {
        taken.insert(turns().GetPlayer(i)->Token());
    }
    EXPECT_EQ(taken.size(), 11u);
    EXPECT_EQ(*taken.begin(), 0);
    EXPECT_EQ(*taken.rbegin(), 10);
}

TEST_F(SetupWizardTest, FinishAnnouncesTheGameAndCloses)
{
    const ShownBoxes boxes;
    for (const char* name : {"Ann", "Bob"}) {
        nameBox()->setText(QString::fromLatin1(name));
        button("cmdAddPlayer")->click();
    }
    button("cmdNext")->click();
    button("cmdFinish")->click();  // the box closes itself
    EXPECT_EQ(boxes.seen, QStringList{QStringLiteral("Ready|The Game is ready to begin.")});
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace zelvar::uitest
