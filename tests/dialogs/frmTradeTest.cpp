/*
 * Exercises the trade dialog in a three-player game: what each side may offer, how bad cash input
 * is refused, and how an offer is answered, either by a human partner in the same dialog or by the
 * player at the desk. The fixture gives Ann two built-on streets and a railroad and gives Bob one
 * street and a Chance jail card, while Cy has nothing. Tests reach widgets by object name and find
 * property rows by the board location stored under Qt::UserRole. They capture proposals by
 * replacing OnPropose, whose returned TradeResult tells ShowForTrade whether the trade happened.
 */
#include "dialogs/frmTrade.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <optional>
#include <string>

#include "QtTestHelpers.h"
#include "support/NotificationLog.h"
#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

// Board locations; each property row carries one of these under Qt::UserRole, which Item matches.
constexpr int kBaltic = 3;
constexpr int kMediterranean = 1;
constexpr int kReading = 5;
constexpr int kOriental = 6;

// Ann owns the purples with a house on each and Reading RR; Bob owns Oriental Avenue and
// holds the Chance jail card.
struct TradeDialog : FlowFixture {
    TradeDialog()
    {
        Add("Ann");
        Add("Bob");
        Add("Cy");
        game.Properties.BuyProperty(1, kMediterranean);
        game.Properties.BuyProperty(1, kBaltic);
        game.Properties.BuyProperty(1, kReading);
        // Status 1 places a house on each purple street, so their group has buildings and neither
        // can be traded.
        game.Properties.UpdatePropertyStatus(kMediterranean, 1);
        game.Properties.UpdatePropertyStatus(kBaltic, 1);
        game.Properties.BuyProperty(2, kOriental);
        // Player 2's Chance card is what makes chkTakesChance show while Bob is the partner.
        game.TurnManager.GetPlayer(2)->SetOOJailChance(true);
    }

    QListWidget* List(const char* name) { return dialog.findChild<QListWidget*>(QString::fromLatin1(name)); }
    QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Scans the list for the row whose UserRole data equals the location and returns nullptr when
    // that property is not on that side.
    QListWidgetItem* Item(const char* list, int location)
    {
        QListWidget* widget = List(list);
        for (int row = 0; row < widget->count(); ++row) {
            if (widget->item(row)->data(Qt::UserRole).toInt() == location) {
                return widget->item(row);
            }
        }
        return nullptr;
    }
    void ChoosePartner(const QString& name)
    {
        auto* partner = dialog.findChild<QComboBox*>(QStringLiteral("cboPartner"));
        // findText gives -1 for a name the box lacks, which leaves no partner selected.
        partner->setCurrentIndex(partner->findText(name));
    }

    // Initialised before the constructor body runs, so the dialog exists before any player or
    // property is added.
    frmTrade dialog{game};
    // Filled by the OnPropose handlers the tests install; staying empty means no offer got past
    // validation.
    std::optional<TradeOffer> proposed;
};

TEST(TradeDialogTest, OffersWhatEachSideHoldsAndShowsWhyAStreetWithBuildingsCannotGo)
{
    TradeDialog t;
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForTrade(1, kReading); },
        [&] {
            auto* partner = t.dialog.findChild<QComboBox*>(QStringLiteral("cboPartner"));
            ASSERT_EQ(partner->count(), 2);  // the others, not Ann herself
            EXPECT_EQ(partner->itemText(0), QStringLiteral("Bob"));
            EXPECT_EQ(AccessibleName(t.dialog.findChild<QLabel*>(QStringLiteral("lblWith"))),
                      QStringLiteral("Trade with: Bob"));
            // ShowForTrade's second argument preselects that location on Ann's side.
            EXPECT_EQ(t.Item("lstGives", kReading)->checkState(), Qt::Checked);
            QListWidgetItem* baltic = t.Item("lstGives", kBaltic);
            // A street in a built-on group stays in the list, but with its reason as text and no
            // checkbox.
            EXPECT_EQ(baltic->text(), QStringLiteral("Baltic Avenue's group has buildings, which must be sold first."));
            EXPECT_FALSE(baltic->flags().testFlag(Qt::ItemIsUserCheckable));
            // The limit shown is Ann's cash, which is also the bound the over-limit case below
            // checks.
            EXPECT_EQ(AccessibleName(t.Edit("txtGivesCash")), QStringLiteral("Cash Ann gives, up to $1500"));
            EXPECT_EQ(AccessibleName(t.List("lstTakes")), QStringLiteral("Properties Bob gives"));
            EXPECT_NE(t.Item("lstTakes", kOriental), nullptr);
            EXPECT_TRUE(t.dialog.findChild<QCheckBox*>(QStringLiteral("chkTakesChance"))->isVisibleTo(&t.dialog));
            EXPECT_FALSE(t.dialog.findChild<QCheckBox*>(QStringLiteral("chkGivesChance"))->isVisibleTo(&t.dialog));
            // Cy owns nothing and holds no card, so the takes side empties and its card box hides.
            t.ChoosePartner(QStringLiteral("Cy"));
            EXPECT_EQ(t.List("lstTakes")->count(), 0);
            EXPECT_FALSE(t.dialog.findChild<QCheckBox*>(QStringLiteral("chkTakesChance"))->isVisibleTo(&t.dialog));
        });
}

// One invalid entry: the text typed in both cash fields, whether Reading is preselected, and the
// message the box must show.
struct BadInput {
    const char* givesCash;
    const char* takesCash;
    bool withRailroad;
    const char* message;
};

TEST(TradeDialogTest, BadInputGetsItsMessageAndProposesNothing)
{
    // The last case has no property and zero cash on Ann's side and an empty takes field, which
    // counts as an empty offer rather than a bad number; 99999999 is over Bob's $1500.
    const BadInput cases[] = {
        {"ten", "0", true, "The cash Ann gives must be a whole number of dollars."},
        {"12.5", "0", true, "The cash Ann gives must be a whole number of dollars."},
        {"-5", "0", true, "The cash Ann gives cannot be less than $0."},
        {"1501", "0", true, "Ann has only $1500 to give."},
        {"0", "99999999", true, "Bob has only $1500 to give."},
        {"0", "", false, "Nothing is on the offer: put something on one side or both."},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh fixture per case keeps one case's typed text and proposal from reaching the
        // next.
        TradeDialog t;
        t.dialog.OnPropose = [&](const TradeOffer& offer) {
            t.proposed = offer;
            return TradeResult{};
        };
        // Records each message box as title|text for the comparison below.
        ShownBoxes boxes(true);
        // Location -1 preselects nothing, so without the railroad Ann's side holds no property.
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowForTrade(1, c.withRailroad ? kReading : -1); },
            [&] {
                t.Edit("txtGivesCash")->setText(QString::fromLatin1(c.givesCash));
                t.Edit("txtTakesCash")->setText(QString::fromLatin1(c.takesCash));
                Click(Button(&t.dialog, "cmdPropose"));
                EXPECT_TRUE(t.dialog.isVisible());
            });
        EXPECT_EQ(boxes.seen, QStringList{QStringLiteral("Trade|") + QString::fromLatin1(c.message)});
        // The message stops the proposal before OnPropose, so nothing is recorded.
        EXPECT_FALSE(t.proposed.has_value());
    }
}

TEST(TradeDialogTest, AHumanPartnerAnswersInTheSameDialogWithBothSidesShown)
{
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "accepts" : "refuses");
        TradeDialog t;
        // Starts opposite to the expected reply, so the check at the end proves AskAccept set it.
        bool answer = !accepts;
        t.dialog.OnPropose = [&](const TradeOffer& offer) {
            t.proposed = offer;
            // A zero-delay timer fires only once AskAccept's event loop is running, so these
            // checks see the dialog in its question state.
            QTimer::singleShot(0, &t.dialog, [&] {
                auto* question = t.dialog.findChild<QLabel*>(QStringLiteral("lblQuestion"));
                EXPECT_EQ(AccessibleName(question), QStringLiteral("Bob, do you accept this trade?"));
                // The whole offer is heard with the question.
                EXPECT_EQ(QAccessible::queryAccessibleInterface(question)->text(QAccessible::Description),
                          QStringLiteral("Ann gives Reading RR and $100. Bob gives Oriental Avenue and a "
                                         "Chance Get Out of Jail Free card."));
                EXPECT_TRUE(question->hasFocus());
                EXPECT_FALSE(Button(&t.dialog, "cmdPropose")->isVisible());
                // What changes hands, and only that, stays in view on both sides.
                EXPECT_EQ(t.List("lstGives")->count(), 1);
                EXPECT_EQ(t.List("lstTakes")->count(), 1);
                EXPECT_TRUE(t.Edit("txtGivesCash")->isReadOnly());
                // Alt+A accepts and Alt+R refuses.
                QTest::keyClick(QApplication::focusWidget(), accepts ? Qt::Key_A : Qt::Key_R, Qt::AltModifier);
            });
            answer = t.dialog.AskAccept(offer, QStringLiteral("Bob, do you accept this trade?"));
            // The second member carries the partner's answer back, and ShowForTrade returns it as
            // whether the trade happened.
            return TradeResult{{}, answer};
        };
        ShownBoxes boxes(true);
        bool traded = false;
        WhileOpen(
            t.dialog, [&] { traded = t.dialog.ShowForTrade(1, kReading); },
            [&] {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&t.dialog));
                t.Edit("txtGivesCash")->setText(QStringLiteral("100"));
                // Bob's street and his Chance card go on the takes side, matching the expected
                // offer below.
                t.Item("lstTakes", kOriental)->setCheckState(Qt::Checked);
                t.dialog.findChild<QCheckBox*>(QStringLiteral("chkTakesChance"))->setChecked(true);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
                // Each button shows itself pressed a moment before it acts.
                ASSERT_TRUE(WaitUntil([&] { return accepts ? !t.dialog.isVisible() : !boxes.seen.isEmpty(); }));
                EXPECT_EQ(t.dialog.isVisible(), !accepts);
                // After a refusal the offer is there to change again.
                EXPECT_EQ(Button(&t.dialog, "cmdPropose")->isVisible(), !accepts);
            });
        EXPECT_EQ(answer, accepts);
        EXPECT_EQ(traded, accepts);
        ASSERT_TRUE(t.proposed.has_value());
        // From player 1 to player 2: Ann gives Reading and $100, and Bob gives Oriental and the
        // Chance card.
        const TradeOffer expected{1, 2, {{kReading}, 100, {}}, {{kOriental}, 0, {CardDeck::Chance}}};
        EXPECT_EQ(*t.proposed, expected);
        EXPECT_EQ(boxes.seen, accepts ? QStringList{}
                                      : QStringList{QStringLiteral(
                                            "Trade|Bob refuses the trade. Nothing has changed hands.")});
    }
}

TEST(TradeDialogTest, AnOfferMadeToThePlayerAtTheDeskOpensTheDialogForItsAnswer)
{
    TradeDialog t;
    // Bob, player 2, offers to Ann at the desk: Bob gives Oriental, and Ann gives Reading and $50.
    const TradeOffer offer{2, 1, {{kOriental}, 0, {}}, {{kReading}, 50, {}}};
    // Starts true, so only AskAccept's result can make the refusal check pass.
    bool answer = true;
    WhileOpen(
        t.dialog,
        [&] { answer = t.dialog.AskAccept(offer, QStringLiteral("Bob offers you this trade. Do you accept?")); },
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&t.dialog));
            // The dialog is laid out from the offerer's side, so Ann is the partner, Bob's
            // Oriental sits checked on the gives side and Ann's $50 is in the takes field.
            EXPECT_EQ(t.dialog.findChild<QComboBox*>(QStringLiteral("cboPartner"))->currentText(),
                      QStringLiteral("Ann"));
            EXPECT_EQ(t.Item("lstGives", kOriental)->checkState(), Qt::Checked);
            EXPECT_EQ(t.Edit("txtTakesCash")->text(), QStringLiteral("50"));
            auto* question = t.dialog.findChild<QLabel*>(QStringLiteral("lblQuestion"));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(question)->text(QAccessible::Description),
                      QStringLiteral("Bob gives Oriental Avenue. Ann gives Reading RR and $50."));
            // Announced whole, wherever the keyboard is.
            EXPECT_EQ(t.dialog.findChild<NotificationLog*>()->LastSaid(),
                      QStringLiteral("Bob offers you this trade. Do you accept? Bob gives Oriental Avenue. Ann "
                                     "gives Reading RR and $50."));
            QTest::keyClick(&t.dialog, Qt::Key_Escape);  // Escape refuses
        });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(t.dialog.isVisible());
}

}  // namespace
}  // namespace zelvar::testing
