/*
 * Drives the raise-cash dialog by keyboard against a two-player game where Ann owes money. A
 * WhileOpen helper runs Ask in one callable while a second callable checks the label, list rows,
 * focus and buttons and then presses keys. The first test puts three questions in a row to one
 * dialog, so state left by one answer must not affect the next. The second test shows that
 * bankruptcy needs a second confirmation.
 */
#include "dialogs/frmRaiseCash.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>

#include "QtTestHelpers.h"
#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

// Ann is $120 in debt; she may sell a house on Baltic Avenue or mortgage Reading RR.
struct RaiseCashDialog : TwoPlayerGame {
    RaiseCashDialog()
    {
        Ann().ChangeMoney(-1620);
        game.Properties.BuyProperty(1, 1);
        game.Properties.BuyProperty(1, 3);
        // Status 1 puts one house on location 3, the house the question offers to sell for $25.
        game.Properties.UpdatePropertyStatus(3, 1);
        game.Properties.BuyProperty(1, 5);
    }
    // Default member initialisers run before the constructor body, so the question and dialog
    // exist before Ann's money and buildings are changed.
    const DebtQuestion question{1, 120, {{Sale::Kind::SellBuilding, 3, 25}, {Sale::Kind::Mortgage, 5, 100}}};
    frmRaiseCash dialog{game};
    QListWidget* Sales() { return dialog.findChild<QListWidget*>(QStringLiteral("lstSales")); }
};

TEST(RaiseCashDialogTest, EachPressIsOneSaleAndTheDialogStaysOpenForTheNextQuestion)
{
    RaiseCashDialog t;
    DebtAnswer answer;
    WhileOpen(
        t.dialog, [&] { answer = t.dialog.Ask(t.question); },
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&t.dialog));
            EXPECT_EQ(AccessibleName(t.dialog.findChild<QLabel*>(QStringLiteral("lblOwes"))),
                      QStringLiteral("Ann owes $120."));
            ASSERT_EQ(t.Sales()->count(), 2);
            EXPECT_EQ(t.Sales()->item(0)->text(), QStringLiteral("Sell a house on Baltic Avenue, $25"));
            EXPECT_EQ(t.Sales()->item(1)->text(), QStringLiteral("Mortgage Reading RR, $100"));
            EXPECT_TRUE(t.Sales()->hasFocus());
            EXPECT_FALSE(Button(&t.dialog, "cmdDone")->isEnabled());
            EXPECT_TRUE(Button(&t.dialog, "cmdBankrupt")->isEnabled());
            QTest::keyClick(&t.dialog, Qt::Key_Escape);  // the debt must be answered
            EXPECT_TRUE(t.dialog.isVisible());
            // Down moves from the first row to the second, so Return answers with the mortgage,
            // sales[1].
            QTest::keyClick(t.Sales(), Qt::Key_Down);
            QTest::keyClick(t.Sales(), Qt::Key_Return);
        });
    EXPECT_EQ(answer.kind, DebtAnswer::Kind::Sell);
    EXPECT_EQ(answer.sale, t.question.sales[1]);

    // The engine has carried the mortgage out; the debt is met and Enter is Done.
    t.Ann().ChangeMoney(100 + 20 - t.Ann().Money());
    WhileOpen(
        t.dialog, [&] { answer = t.dialog.Ask({1, 0, {t.question.sales[0]}}); },
        [&] {
            EXPECT_EQ(AccessibleName(t.dialog.findChild<QLabel*>(QStringLiteral("lblOwes"))),
                      QStringLiteral("Ann owes $0."));
            EXPECT_TRUE(Button(&t.dialog, "cmdDone")->isEnabled());
            QTest::keyClick(t.Sales(), Qt::Key_Return, Qt::NoModifier);
        });
    EXPECT_EQ(answer.kind, DebtAnswer::Kind::Sell);  // Enter on the list sells what it shows
    // With nothing left to sell, Sell is disabled and focus starts on Done, so Return ends the
    // dialog and hides it.
    WhileOpen(
        t.dialog, [&] { answer = t.dialog.Ask({1, 0, {}}); },
        [&] {
            EXPECT_FALSE(Button(&t.dialog, "cmdSell")->isEnabled());
            EXPECT_TRUE(Button(&t.dialog, "cmdDone")->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    EXPECT_EQ(answer.kind, DebtAnswer::Kind::Done);
    EXPECT_FALSE(t.dialog.isVisible());
}

TEST(RaiseCashDialogTest, BankruptAsksOnceMoreBeforeItActs)
{
    RaiseCashDialog t;
    // Starts as Done, so only a real Bankrupt reply can pass the check below.
    DebtAnswer answer{DebtAnswer::Kind::Done, {}};
    QStringList asked;
    WhileOpen(
        t.dialog, [&] { answer = t.dialog.Ask(t.question); },
        [&] {
            // The first confirmation is refused and leaves the dialog open; the second is accepted
            // and makes Ask return Bankrupt.
            for (const char* reply : {"&No", "&Yes"}) {
                WhenBoxOpens([&, reply](QMessageBox* box) {
                    asked << box->windowTitle() + u'|' + box->text();
                    Press(box, QString::fromLatin1(reply));
                });
                // Taken before the press, so the wait ends only once this press's own box has been
                // answered.
                const qsizetype before = asked.size();
                // The button shows itself pressed a moment before it acts.
                ASSERT_TRUE(QTest::qWaitForWindowActive(&t.dialog));
                QTest::keyClick(t.dialog.focusWidget(), Qt::Key_B, Qt::AltModifier);
                ASSERT_TRUE(WaitUntil([&] { return asked.size() > before; }));
            }
        });
    EXPECT_EQ(answer.kind, DebtAnswer::Kind::Bankrupt);
    ASSERT_EQ(asked.size(), 2);
    // Each box is recorded as title|text; the first must carry the Bankrupt title and the text
    // frmRaiseCash builds for Ann.
    EXPECT_EQ(asked[0], QStringLiteral("Bankrupt|") + frmRaiseCash::ConfirmBankruptText(QStringLiteral("Ann")));
    EXPECT_FALSE(t.dialog.isVisible());
}

}  // namespace
}  // namespace zelvar::testing
