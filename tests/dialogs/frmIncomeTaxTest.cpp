/*
 * Tests frmIncomeTax, which asks the current player to pay either a flat $200 or ten percent of
 * total worth. For a human seat, ShowModal works the percentage out afresh on each opening, and
 * the button pressed pays through the bank with one notice and one sound. For a computer seat,
 * ShowChoice only displays the choice already made and closes by itself without paying. The
 * TaxDialog fixture sets the first player's cash exactly, and WhileOpen runs checks while the
 * modal dialog shows.
 */
#include "dialogs/frmIncomeTax.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <QPushButton>

#include <string>
#include <vector>

#include "QtTestHelpers.h"
#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

struct TaxDialog : TwoPlayerGame {
    using TwoPlayerGame::TwoPlayerGame;

    // Moves cash by the difference, so SetCash(0) against 1500 means ChangeMoney(-1500).
    void SetCash(int cash) { Ann().ChangeMoney(cash - Ann().Money()); }

    frmIncomeTax dialog{flow};
};

struct PayCase {
    int cash;  // Ann owns nothing, so this is her whole worth
    const char* button;
    const char* tenPercentCaption;
    int cashAfter;
    const char* notice;
};

// Traced: 10% of 1505 is 150.5, shown as $150, and 10% of 1515 is 151.5, shown and paid as $152,
// so 1515 - 152 = 1363; both halves here land on the even dollar. A zero tax still makes a notice,
// + $0. Paying $200 from 150 leaves -50: the payment is taken even when it drives cash below zero.
const PayCase kPayCases[] = {
    {1500, "cmd10", "$150", 1350, "- $150"},
    {1500, "cmd200", "$150", 1300, "- $200"},
    {1505, "cmd10", "$150", 1355, "- $150"},
    {1515, "cmd10", "$152", 1363, "- $152"},
    {0, "cmd10", "$0", 0, "+ $0"},
    {150, "cmd200", "$15", -50, "- $200"},
    {40000, "cmd10", "$4000", 36000, "- $4000"},
};

TEST(IncomeTaxDialogTest, EachChoicePaysItsAmountThroughTheBank)
{
    for (const PayCase& c : kPayCases) {
        SCOPED_TRACE(std::to_string(c.cash) + " " + c.button);
        TaxDialog t;
        t.SetCash(c.cash);
        const int bobCash = t.Bob().Money();
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowModal(); },
            [&] {
                // The $200 caption keeps its & mnemonic; the percentage caption is a bare amount.
                EXPECT_EQ(Button(&t.dialog, "cmd200")->text(), QStringLiteral("$&200"));
                EXPECT_EQ(Button(&t.dialog, "cmd10")->text(), QString::fromLatin1(c.tenPercentCaption));
                Click(Button(&t.dialog, c.button));
                EXPECT_FALSE(t.dialog.isVisible());
            });
        EXPECT_EQ(t.Ann().Money(), c.cashAfter);
        EXPECT_EQ(t.Bob().Money(), bobCash);
        EXPECT_EQ(t.port.notices, std::vector<std::string>{c.notice});
        EXPECT_EQ(t.port.sounds, 1);
    }
}

// The dialog opens by itself: the keyboard starts on the text, where stray keys pay nothing,
// with each button one Tab away.
TEST(IncomeTaxDialogTest, AHumanPlayerCannotLeaveWithoutPayingAndStrayKeysPayNothing)
{
    TaxDialog t;
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowModal(); },
        [&] {
            QWidget* text = t.dialog.findChild<QWidget*>(QStringLiteral("Label1"));
            EXPECT_EQ(t.dialog.focusWidget(), text);
            // Neither close() nor any of these keys on the text ends the dialog or pays.
            t.dialog.close();
            for (const int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                KeyClick(t.dialog.focusWidget(), key);
            }
            EXPECT_TRUE(t.dialog.isVisible());
            EXPECT_EQ(t.Ann().Money(), 1500);
            // The tab order cycles through the text, cmd200 and cmd10: Backtab from the text
            // reaches cmd10, and Tab from cmd10 wraps back to the text.
            KeyClick(text, Qt::Key_Backtab);
            EXPECT_EQ(t.dialog.focusWidget(), Button(&t.dialog, "cmd10"));
            KeyClick(t.dialog.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(t.dialog.focusWidget(), text);
            KeyClick(t.dialog.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(t.dialog.focusWidget(), Button(&t.dialog, "cmd200"));
            KeyClick(t.dialog.focusWidget(), Qt::Key_Return);  // Enter presses the button with the keyboard
            // Return on cmd200 pays 200, taking 1500 to 1300; the dialog hides only after the key
            // handling returns, hence the wait.
            EXPECT_TRUE(WaitUntil([&] { return !t.dialog.isVisible(); }));
        });
    EXPECT_EQ(t.Ann().Money(), 1300);
    EXPECT_EQ(t.port.notices.size(), 1U);
}

// A computer seat has chosen already: the dialog shows its choice as the default button,
// takes no key or click, and closes by itself without paying (the engine pays).
TEST(IncomeTaxDialogTest, AComputerPlayersChoiceIsShownAndNotPaidByTheDialog)
{
    for (const bool tenPercent : {true, false}) {
        SCOPED_TRACE(tenPercent);
        // A computer seat with kSuperFast pacing, so UntilClosedByItself waits for the dialog's
        // own close.
        TaxDialog t(kComputer, kSuperFast);
        UntilClosedByItself(
            t.dialog, [&] { t.dialog.ShowChoice(tenPercent); },
            [&] {
                EXPECT_FALSE(Button(&t.dialog, "cmd200")->isEnabled());
                EXPECT_FALSE(Button(&t.dialog, "cmd10")->isEnabled());
                EXPECT_EQ(Button(&t.dialog, "cmd10")->isDefault(), tenPercent);
                EXPECT_EQ(Button(&t.dialog, "cmd200")->isDefault(), !tenPercent);
                // Even Return on the focused widget must not pay: cash stays 1500 and no notice
                // appears.
                KeyClick(t.dialog.focusWidget(), Qt::Key_Return);
            });
        EXPECT_EQ(t.Ann().Money(), 1500);
        EXPECT_TRUE(t.port.notices.empty());
    }
}

TEST(IncomeTaxDialogTest, WorksOutTheTaxAfreshForEachLanding)
{
    TaxDialog t;
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowModal(); }, [&] { Click(Button(&t.dialog, "cmd10")); });
    // 1500 less 150 is 1350; the next opening takes 10% of that, $135, leaving 1215.
    EXPECT_EQ(t.Ann().Money(), 1350);
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowModal(); },
        [&] {
            EXPECT_EQ(Button(&t.dialog, "cmd10")->text(), QStringLiteral("$135"));
            Click(Button(&t.dialog, "cmd10"));
        });
    EXPECT_EQ(t.Ann().Money(), 1215);
}

TEST(IncomeTaxDialogTest, TextAndAccessibleNames)
{
    TaxDialog t;
    EXPECT_EQ(t.dialog.windowTitle(), QStringLiteral("Income Tax"));
    auto* label = t.dialog.findChild<QWidget*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(AccessibleName(label),
              QStringLiteral(
                  "It's time to pay your income tax!  You may either estimate your tax at $200 and pay the "
                  "Bank, or you may 10% of your total worth to the Bank. Your total worth is all your cash "
                  "on hand, printed prices of mortgaged and unmortgaged properties and cost price of all "
                  "buildings you own."));
    // The captions are bare amounts; the names say which choice each one is.
    QString tenPercent;
    // Queued with a zero delay, the lambda runs once ShowModal's event loop is running; clicking
    // cmd200 ends that loop, so ShowModal returns.
    QTimer::singleShot(0, &t.dialog, [&] {
        tenPercent = AccessibleName(Button(&t.dialog, "cmd10"));
        EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmd200")), QStringLiteral("Pay $200"));
        EXPECT_TRUE(Button(&t.dialog, "cmd200")->isDefault());
        Button(&t.dialog, "cmd200")->click();
    });
    t.dialog.ShowModal();
    // The name was read inside the lambda while the dialog was open and is compared only after
    // ShowModal returns.
    EXPECT_EQ(tenPercent, QStringLiteral("Pay 10 %, $150"));
}

}  // namespace
}  // namespace zelvar::testing
