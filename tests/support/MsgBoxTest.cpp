/*
 * Tests the message box helpers: decoding a style number into its button set, clamping a box to
 * the screen, and timed boxes that answer with their default button. They also cover custom button
 * captions with an optional check box, screen placement, and title and text handling. Each test
 * first tells WhenBoxOpens what to do once a box is open: read it, press a button by its caption,
 * or do nothing so a time-out closes it. It then calls the helper and checks the answer.
 */
#include "QtTestHelpers.h"
#include "support/mMsgbox.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

namespace zelvar {
namespace {

using testing::ButtonsInOrder;
using testing::Captions;
using testing::Press;
using testing::WhenBoxOpens;

// The captions default to three empty strings, which, as the custom-button cases show, keep the
// standard captions.
MsgBoxRequest Request(const QString& prompt, int style, const QString& title, int timeoutMs,
                      std::array<QString, 3> captions = {})
{
    MsgBoxRequest request;
    request.prompt = prompt;
    request.style = style;
    request.title = title;
    request.timeoutMs = timeoutMs;
    request.captions = std::move(captions);
    return request;
}

// The icon and default bits leave the set unchanged, and MsgDefault::Second alone gives OK. Styles
// 6 and 7 name no set of their own and resolve to YesNo and RetryCancel.
TEST(MsgBoxStyle, ButtonSetIsTheFirstWhoseBitsAreAllSet)
{
    const struct {
        int style;
        int set;
    } cases[] = {
        {0, MsgButtons::OK},
        {1, MsgButtons::OKCancel},
        {2, MsgButtons::AbortRetryIgnore},
        {3, MsgButtons::YesNoCancel},
        {4, MsgButtons::YesNo},
        {5, MsgButtons::RetryCancel},
        {6, MsgButtons::YesNo},
        {7, MsgButtons::RetryCancel},
        {MsgButtons::YesNo | MsgIcon::Exclamation, MsgButtons::YesNo},
        {MsgButtons::OK | MsgIcon::Information, MsgButtons::OK},
        {MsgDefault::Second, MsgButtons::OK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonSetOf(c.style), c.set) << "style " << c.style;
    }
}

// On a 1024 by 768 screen, a 300 by 120 box sent far off lands at 1024-300-1 = 723 and 768-120-1 =
// 647. Negative coordinates become 1, and a target that already fits is kept.
TEST(MsgBoxStyle, ClampToScreenKeepsTheBoxOnePixelInside)
{
    const QSize screen(1024, 768);
    const QSize box(300, 120);
    const struct {
        QPoint target;
        QPoint placed;
    } cases[] = {
        {{10000, 10000}, {723, 647}}, {{-50, -50}, {1, 1}},     {{100, -5}, {100, 1}},
        {{-5, 100}, {1, 100}},        {{200, 300}, {200, 300}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampToScreen(c.target, box, screen), c.placed) << c.target.x() << "," << c.target.y();
    }
}

// No handler is registered here, so only the time-out can close this box.
TEST(TimedMsgBox, AnOkBoxAnswersOkWhenItTimesOut)
{
    // The tests run at pace 0, so five seconds become a moment.
    EXPECT_EQ(TimedMsgBox("The Game is ready to begin.", MsgIcon::Information, "Ready", 5), MsgResult::OK);
}

// The handler only records the title, so each box ends by its 150 ms time-out. The answer is the
// first button unless a MsgDefault bit picks the second or third; the icon bits leave it alone.
TEST(TimedMsgBox, TimeOutPressesTheDefaultButton)
{
    const struct {
        int style;
        int answer;
    } cases[] = {
        {MsgButtons::OK | MsgIcon::Critical, MsgResult::OK},
        {MsgButtons::YesNo | MsgIcon::Exclamation, MsgResult::Yes},
        {MsgButtons::YesNo | MsgDefault::Second, MsgResult::No},
        {MsgButtons::AbortRetryIgnore | MsgDefault::Third, MsgResult::Ignore},
        {MsgButtons::RetryCancel, MsgResult::Retry},
    };
    for (const auto& c : cases) {
        QString seenTitle;
        WhenBoxOpens([&seenTitle](QMessageBox* box) { seenTitle = box->windowTitle(); });
        const MsgBoxAnswer answer = ShowMsgBox(Request("Paying Rent to: Ann", c.style, "Rent Due", 150));
        EXPECT_EQ(answer.result, c.answer) << "style " << c.style;
        EXPECT_EQ(seenTitle, "Rent Due");
    }
}

TEST(TimedMsgBox, AnEarlyAnswerLeavesLaterBoxesAlone)
{
    WhenBoxOpens([](QMessageBox* box) { Press(box, "OK"); });
    EXPECT_EQ(ShowMsgBox(Request("A", MsgButtons::OK, "Rent Due", 60)).result, MsgResult::OK);

    // B has the same title and a long time-out; it must still be open well after A's
    // time-out would have fired, and answer what the player pressed.
    bool openAfterEarlierTimeOut = false;
    WhenBoxOpens([&openAfterEarlierTimeOut](QMessageBox* box) {
        // The timer is parented to the box, so it cannot outlive it. At 400 ms it checks a box
        // whose time-out is 60 seconds, long after A's 60 ms have passed.
        QTimer::singleShot(400, box, [box, &openAfterEarlierTimeOut] {
            openAfterEarlierTimeOut = box->isVisible();
            Press(box, "Cancel");
        });
    });
    const MsgBoxAnswer b = ShowMsgBox(Request("B", MsgButtons::OKCancel, "Rent Due", 60'000));
    EXPECT_TRUE(openAfterEarlierTimeOut);
    EXPECT_EQ(b.result, MsgResult::Cancel);
}

// New captions keep their buttons' results: Yes 6, No 7, Abort 3, Retry 4, Ignore 5, Cancel 2 and
// OK 1. The standard Yes keeps its "&Yes" caption, while OK and Cancel show none.
TEST(CustomButtonMsgBox, NewCaptionsKeepTheirButtonsResults)
{
    const struct {
        int style;
        QString captions[3];
        QStringList shown;
        QString pressed;
        int answer;
    } cases[] = {
        {MsgButtons::YesNo | MsgIcon::Exclamation,
         {"Pay $50", "Roll", ""},
         {"Pay $50", "Roll"},
         "Pay $50",
         6},
        {MsgButtons::YesNo | MsgIcon::Exclamation, {"Pay $50", "Roll", ""}, {"Pay $50", "Roll"}, "Roll", 7},
        {MsgButtons::AbortRetryIgnore,
         {"Use Card", "Pay $50", "Roll"},
         {"Use Card", "Pay $50", "Roll"},
         "Use Card",
         3},
        {MsgButtons::AbortRetryIgnore,
         {"Use Card", "Pay $50", "Roll"},
         {"Use Card", "Pay $50", "Roll"},
         "Pay $50",
         4},
        {MsgButtons::AbortRetryIgnore,
         {"Use Card", "Pay $50", "Roll"},
         {"Use Card", "Pay $50", "Roll"},
         "Roll",
         5},
        // An empty caption keeps the standard one; a caption for a button the set lacks is unused.
        {MsgButtons::YesNoCancel, {"", "Later", ""}, {"&Yes", "Later", "Cancel"}, "Cancel", 2},
        {MsgButtons::OKCancel, {"", "", "Extra"}, {"OK", "Cancel"}, "OK", 1},
    };
    for (const auto& c : cases) {
        QStringList shown;
        WhenBoxOpens([&](QMessageBox* box) {
            shown = Captions(box);
            EXPECT_EQ(box->checkBox(), nullptr);
            Press(box, c.pressed);
        });
        // ticked starts true; with no check box text no box is shown, and ticked comes back false.
        bool ticked = true;
        const int answer = CustomButtonMsgBox("You are in Jail.", c.style, "Jail", c.captions[0],
                                              c.captions[1], c.captions[2], QString(), ticked);
        EXPECT_EQ(answer, c.answer) << c.pressed.toStdString();
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(ticked);
    }
}

TEST(CustomButtonMsgBox, TickedReportsTheCheckBoxAtClose)
{
    for (const bool tick : {true, false}) {
        WhenBoxOpens([tick](QMessageBox* box) {
            ASSERT_NE(box->checkBox(), nullptr);
            EXPECT_EQ(box->checkBox()->text(), "Don't ask again");
            if (tick) {
                box->checkBox()->click();
            }
            Press(box, "OK");
        });
        // Starting at the opposite value means a helper that never wrote ticked would fail both
        // rounds.
        bool ticked = !tick;
        EXPECT_EQ(CustomButtonMsgBox("Buy it?", MsgButtons::OK, "Buy", "", "", "", "Don't ask again", ticked),
                  MsgResult::OK);
        EXPECT_EQ(ticked, tick);
    }
}

// The Yes button's accessible name drops its ampersand, and the icon label is named by its kind,
// "Warning" for Exclamation.
TEST(CustomButtonMsgBox, ButtonsAreNamedByTheirCaptionsForAssistiveTools)
{
    QString yesName;
    QString rollName;
    QString iconName;
    WhenBoxOpens([&](QMessageBox* box) {
        const auto buttons = ButtonsInOrder(box);
        ASSERT_EQ(buttons.size(), 2u);
        yesName = QAccessible::queryAccessibleInterface(buttons[0])->text(QAccessible::Name);
        rollName = QAccessible::queryAccessibleInterface(buttons[1])->text(QAccessible::Name);
        // The icon is no nameless picture: it says what kind of box this is.
        iconName = QAccessible::queryAccessibleInterface(box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                       ->text(QAccessible::Name);
        Press(box, "Roll");
    });
    bool ticked = false;
    CustomButtonMsgBox("You are in Jail.", MsgButtons::YesNo | MsgIcon::Exclamation, "Jail", "", "Roll", "", "", ticked);
    EXPECT_EQ(yesName, "Yes");
    EXPECT_EQ(rollName, "Roll");
    EXPECT_EQ(iconName, "Warning");
}

// The inner box opens while the outer one is open: it shows "Again" in place of Retry and times
// out after 20 ms with its second button, Cancel. After it closes, the outer box still shows its
// own captions. It then times out after 300 ms on its second button, No.
TEST(CustomButtonMsgBox, ABoxOpenedFromAnotherBoxKeepsItsOwnCaptionsAndTimeOut)
{
    QStringList innerShown;
    QStringList outerShownAfterInner;
    int innerAnswer = 0;
    WhenBoxOpens([&](QMessageBox* outer) {
        // Opened from a timer of the outer box, as a notice might be.
        WhenBoxOpens([&](QMessageBox* inner) { innerShown = Captions(inner); }, outer);
        innerAnswer = ShowMsgBox(Request("Inner", MsgButtons::RetryCancel | MsgDefault::Second, "Jail", 20,
                                         {"Again", "", ""}))
                          .result;
        outerShownAfterInner = Captions(outer);
    });
    const MsgBoxAnswer outer = ShowMsgBox(
        Request("Outer", MsgButtons::YesNo | MsgDefault::Second, "Jail", 300, {"Pay $50", "Roll", ""}));

    EXPECT_EQ(innerShown, (QStringList{"Again", "Cancel"}));
    EXPECT_EQ(innerAnswer, MsgResult::Cancel);
    EXPECT_EQ(outerShownAfterInner, (QStringList{"Pay $50", "Roll"}));
    EXPECT_EQ(outer.result, MsgResult::No);
}

TEST(PositionedMsgBox, StaysOnItsScreenAndOnTop)
{
    QPoint placed;
    QPoint expected;
    bool onTop = false;
    WhenBoxOpens([&](QMessageBox* box) {
        const QRect area = box->screen()->geometry();
        // The expected spot is found in screen-local coordinates and moved back by the screen's
        // top left, so a screen that does not start at 0,0 gives the same rule.
        expected = area.topLeft() + ClampToScreen(QPoint(10000, 10000) - area.topLeft(),
                                                  box->frameGeometry().size(), area.size());
        placed = box->frameGeometry().topLeft();
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        Press(box, "OK");
    });
    EXPECT_EQ(PositionedMsgBox("Here", MsgButtons::OK, "Where", 10000, 10000), MsgResult::OK);
    EXPECT_EQ(placed, expected);
    EXPECT_TRUE(onTop);
}

TEST(MsgBox, EmptyTitleShowsTheProgramsTitle)
{
    QString title;
    QString text;
    WhenBoxOpens([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        Press(box, "&No");
    });
    // An empty title shows DefaultMsgBoxTitle(). The text is shown as plain text, so the markup
    // appears as written, and "\r\n" becomes "\n".
    EXPECT_EQ(MsgBox("<b>Al</b> owes\r\nmoney", MsgButtons::YesNo, ""), MsgResult::No);
    EXPECT_EQ(title, DefaultMsgBoxTitle());
    EXPECT_EQ(text, "<b>Al</b> owes\nmoney");
}

}  // namespace
}  // namespace zelvar
