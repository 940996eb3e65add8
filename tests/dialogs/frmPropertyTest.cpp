/*
 * Tests frmProperty, the options dialog for one ownable square, through the PropertyDialog
 * fixture. ShowForm opens it for the current seat, and ShowComputers shows an offer the engine has
 * already settled. The tests check which buttons are enabled for each owner and standing place,
 * the one deed shown, mortgage stamping, the refusal message boxes, and the hand-off to the
 * housing dialog through OnOpenHousing. One test calls ShowForm while an earlier opening is still
 * inside exec(): the second opening must wait rather than nest. A second block checks that
 * MortgageStamp's rendering keeps the deed under it readable, using a luminance contrast measure.
 */
#include "dialogs/frmProperty.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <vector>

#include "QtTestHelpers.h"
#include "RecordingPort.h"
#include "dialogs/MortgageStamp.h"
#include "model/BoardData.h"

namespace zelvar::testing {
namespace {

struct PropertyDialog : TwoPlayerGame {
    using TwoPlayerGame::TwoPlayerGame;

    // Looks up a label by object name; findChild gives null when no such label exists.
    QLabel* Label(const char* name) { return dialog.findChild<QLabel*>(QString::fromLatin1(name)); }
    QString Owner() { return Label("OwnerStatus")->text(); }

    frmProperty dialog{flow};
};

// buy, mortgage, houses and trade are the expected enabled states; mortgageCaption is compared
// with the button text exactly, any & included.
struct ButtonCase {
    const char* what;
    int location;
    int owner;        // 0: nobody
    int status;       // set after the purchase
    int annStandsOn;  // Ann's location
    bool buy, mortgage, houses, trade;
    const char* mortgageCaption;
    bool mortgagedLabel;
    const char* ownerLine;
};

// Buy is offered only on an unowned square the first player stands on. Any property of that
// player, a railroad too, enables Mortgage, Houses and Trade, which are refused later if the
// square cannot take them; nothing is enabled on another player's square.
const ButtonCase kButtonCases[] = {
    {"unowned street, player on it", 39, 0, 0, 39, true, false, false, false, "&Mortgage", false,
     "Available for purchase."},
    {"unowned street elsewhere", 39, 0, 0, 38, false, false, false, false, "&Mortgage", false,
     "Available for purchase."},
    {"own street", 6, 1, 0, 0, false, true, true, true, "Mortgage", false, "Owned by Ann."},
    {"another player's street", 6, 2, 0, 6, false, false, false, false, "Mortgage", false, "Owned by Bob."},
    {"own mortgaged street", 6, 1, kMortgaged, 0, false, true, true, true, "Unmortgage", true,
     "Owned by Ann."},
    {"own railroad", 5, 1, 0, 5, false, true, true, true, "Mortgage", false, "Owned by Ann."},
    {"another player's mortgaged street", 8, 2, kMortgaged, 8, false, false, false, false, "Unmortgage", true,
     "Owned by Bob."},
};

TEST(PropertyDialogTest, OffersTheButtonsForEachKindOfPropertyAndOwner)
{
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.what);
        PropertyDialog t;
        if (c.owner != 0) {
            t.game.Properties.BuyProperty(c.owner, c.location);
            if (c.status != 0) {
                t.game.Properties.UpdatePropertyStatus(c.location, c.status);
            }
        }
        // Where the player stands decides whether Buy is enabled.
        t.Ann().SetCurrLocation(c.annStandsOn);
        const int cash = t.Ann().Money();
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowForm(c.location); },
            [&] {
                EXPECT_EQ(Button(&t.dialog, "cmdBuy")->isEnabled(), c.buy);
                EXPECT_EQ(Button(&t.dialog, "cmdMortgage")->isEnabled(), c.mortgage);
                EXPECT_EQ(Button(&t.dialog, "cmdHouses")->isEnabled(), c.houses);
                EXPECT_EQ(Button(&t.dialog, "cmdTrade")->isEnabled(), c.trade);
                EXPECT_TRUE(Button(&t.dialog, "cmdDone")->isEnabled());
                EXPECT_EQ(Button(&t.dialog, "cmdMortgage")->text(), QString::fromLatin1(c.mortgageCaption));
                EXPECT_EQ(t.Label("lblMortgage")->isVisible(), c.mortgagedLabel);
                EXPECT_EQ(t.Owner(), QString::fromLatin1(c.ownerLine));
                // Only this property's deed is showing.
                for (const int location : kPropertySquares) {
                    auto* deed = t.dialog.findChild<QWidget*>(QStringLiteral("P_%1").arg(location));
                    ASSERT_NE(deed, nullptr) << location;
                    EXPECT_EQ(deed->isVisible(), location == c.location) << location;
                }
                Click(Button(&t.dialog, "cmdDone"));
            });
        EXPECT_FALSE(t.dialog.isVisible());
        EXPECT_EQ(t.game.Properties.GetOwner(c.location), c.owner);
        EXPECT_EQ(t.Ann().Money(), cash);
        // Closing resets the current property to 0.
        EXPECT_EQ(t.dialog.Options().iCurrentProperty, 0);
        // Neither opening nor Done raises a message box.
        EXPECT_TRUE(t.port.boxes.empty());
    }
}

TEST(PropertyDialogTest, HasADeedForExactlyThePropertyLocations)
{
    PropertyDialog t;
    for (int location = 0; location < kSquareCount; ++location) {
        // A deed widget P_<n> exists exactly for the squares claProperty::isProperty accepts.
        EXPECT_EQ(t.dialog.findChild<QWidget*>(QStringLiteral("P_%1").arg(location)) != nullptr,
                  claProperty::isProperty(location))
            << location;
    }
    EXPECT_EQ(t.dialog.windowTitle(), QStringLiteral("Property Options"));
    EXPECT_TRUE(Button(&t.dialog, "cmdDone")->isDefault());
    // Before any opening the owner line reads "Property is available."; once shown for an unowned
    // square it reads "Available for purchase."
    EXPECT_EQ(t.Label("OwnerStatus")->text(), QStringLiteral("Property is available."));
}

TEST(PropertyDialogTest, IgnoresLocationsThatCannotBeOwned)
{
    PropertyDialog t;
    for (const int location : {-1, 0, 2, 4, 7, 10, 30, 38, 40, 1000}) {
        t.dialog.ShowForm(location);  // would hang in exec() if it opened
        EXPECT_FALSE(t.dialog.isVisible()) << location;
    }
}

TEST(PropertyDialogTest, OpensWithNobodyInTheGame)
{
    // A game with no players; the flow is built directly, with the recording port serving as both
    // of its ports.
    Game game;
    RecordingPort port;
    GameFlowOn<DisplayPort> flow(game, port, port);
    frmProperty dialog(flow);
    WhileOpen(
        dialog, [&] { dialog.ShowForm(1); },
        [&] {
            for (const char* name : {"cmdBuy", "cmdMortgage", "cmdHouses", "cmdTrade"}) {
                EXPECT_FALSE(dialog.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled()) << name;
            }
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("OwnerStatus"))->text(),
                      QStringLiteral("Available for purchase."));
        });
    // -1 is the delay reported for an opening that does not close by itself, as for the human seat
    // in a later test.
    EXPECT_EQ(dialog.AutoCloseDelayMs(), -1);
}

TEST(PropertyDialogTest, EscapeAndTheCloseBoxCloseLikeDone)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Esc" : "close box");
        PropertyDialog t;
        t.Ann().SetCurrLocation(1);
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowForm(1); },
            [&] {
                if (byEscape) {
                    KeyClick(&t.dialog, Qt::Key_Escape);
                } else {
                    t.dialog.close();
                }
                EXPECT_FALSE(t.dialog.isVisible());
            });
        // Escape and the close box buy nothing, even though the player stands on square 1.
        EXPECT_EQ(t.game.Properties.GetOwner(1), 0);
        EXPECT_FALSE(t.dialog.findChild<QWidget*>(QStringLiteral("P_1"))->isVisible());
    }
}

// Escape, then a quick click on another square: the window has hidden but its exec() has
// not returned. The click must neither open it inside itself (a recursive exec() that
// returns at once) nor be lost: it opens the dialog once the first opening has finished.
TEST(PropertyDialogTest, AClickWhileItClosesOpensItOnceTheFirstHasFinished)
{
    PropertyDialog t;
    QStringList recursion;
    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture; the
    // static pointer lets it reach recursion.
    static QStringList* warnings = nullptr;
    warnings = &recursion;
    // Collects any log message containing "Recursive", so a nested exec() would show up in
    // recursion.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.contains(QStringLiteral("Recursive"))) {
                *warnings << text;
            }
        });
    std::vector<int> opened;
    // ShowSpy records the current property each time the dialog is shown, giving the order of
    // openings.
    ShowSpy spy(t.dialog, [&] { opened.push_back(t.dialog.Options().iCurrentProperty); });
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForm(1); },
        [&] {
            KeyClick(&t.dialog, Qt::Key_Escape);
            t.dialog.ShowForm(3);  // the click, before exec() has returned
        });
    // Only the first opening has shown so far; the kept click did not open inside it.
    EXPECT_EQ(opened, std::vector<int>{1});  // not inside the first
    int second = 0;
    // WhenModal acts on the next modal frmProperty: it records which property that dialog shows
    // and rejects it to end it.
    WhenModal<frmProperty>([&](frmProperty* dialog) {
        second = dialog->Options().iCurrentProperty;
        dialog->done(QDialog::Rejected);
    });
    EXPECT_TRUE(WaitUntil([&] { return second != 0; })) << "the click was lost";
    EXPECT_EQ(second, 3);
    // The previous handler is restored before the checks, so later output is logged normally.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(recursion.isEmpty()) << recursion.join(u'\n').toStdString();
    EXPECT_EQ(opened, (std::vector<int>{1, 3}));

    // Closed for good (the main window is going): a kept click opens nothing.
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForm(1); },
        [&] {
            KeyClick(&t.dialog, Qt::Key_Escape);
            t.dialog.ShowForm(3);
            // Closing for good while a click is kept must drop that click.
            t.dialog.CloseForGood();
        });
    // Gives the event loop time to open anything still pending.
    QTest::qWait(20);
    EXPECT_FALSE(t.dialog.isVisible());
    t.dialog.ShowForm(1);  // returns at once
    EXPECT_FALSE(t.dialog.isVisible());
}

TEST(PropertyDialogTest, HumanBuysWithTooLittleCashAndTheDialogShowsTheOwnerAtOnce)
{
    PropertyDialog t;
    // Cash is 100 against Boardwalk's 400; the purchase still goes through and leaves 100 - 400 =
    // -300.
    t.Ann().ChangeMoney(100 - t.Ann().Money());
    t.Ann().SetCurrLocation(39);
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForm(39); },
        [&] {
            Click(Button(&t.dialog, "cmdBuy"));
            EXPECT_EQ(t.Owner(), QStringLiteral("Owned by Ann."));
            EXPECT_EQ(AccessibleName(t.Label("OwnerStatus")), QStringLiteral("Owned by Ann."));
            EXPECT_FALSE(Button(&t.dialog, "cmdBuy")->isEnabled());
            EXPECT_TRUE(Button(&t.dialog, "cmdMortgage")->isEnabled());
            EXPECT_TRUE(Button(&t.dialog, "cmdHouses")->isEnabled());
            EXPECT_TRUE(Button(&t.dialog, "cmdTrade")->isEnabled());
            // The dialog stays open after buying and switches to the owner's buttons at once.
            EXPECT_TRUE(t.dialog.isVisible());
        });
    EXPECT_EQ(t.game.Properties.GetOwner(39), 1);
    EXPECT_EQ(t.Ann().Money(), -300);
    EXPECT_EQ(t.port.notices, std::vector<std::string>{"- $400"});
    EXPECT_EQ(t.port.sounds, 1);
}

// The engine buys for a computer seat; the dialog then shows that offer as it stands and
// closes by itself. It does not work the offer out again: for a utility that would throw
// the rent's dice a second time.
TEST(PropertyDialogTest, AComputersOfferIsShownAsTheEngineLeftItAndClosesByItself)
{
    // A computer seat at kFast pacing, for which AutoCloseDelayMs reads 1500 below.
    PropertyDialog t(kComputer, kFast);
    t.Ann().SetCurrLocation(12);
    // Fixed dice of 3 and 4 for the utility's rent; PropertyOptions opens and buys the offer as
    // the engine would.
    t.Dice(3, 4);
    PropertyOptions offer(t.flow);
    offer.Open(12);
    offer.Buy();  // what the engine does for the seat
    // Exactly one dice roll message so far; the later check shows that showing the dialog adds
    // none.
    ASSERT_EQ(t.port.Count("TimedMsgBox Rolling Dice"), 1);
    bool buyEnabledOnShow = true;
    QString ownerOnShow;
    UntilClosedByItself(
        t.dialog, [&] { t.dialog.ShowComputers(offer); },
        [&] {
            buyEnabledOnShow = Button(&t.dialog, "cmdBuy")->isEnabled();
            ownerOnShow = t.Owner();
        });
    EXPECT_FALSE(buyEnabledOnShow);
    EXPECT_EQ(ownerOnShow, QStringLiteral("Owned by Ann."));
    EXPECT_EQ(t.dialog.AutoCloseDelayMs(), 1500);
    EXPECT_EQ(t.port.Count("TimedMsgBox Rolling Dice"), 1);
    EXPECT_EQ(t.game.Properties.GetOwner(12), 1);
    // Square 12 costs 150.
    EXPECT_EQ(t.Ann().Money(), 1500 - 150);
    EXPECT_FALSE(t.dialog.findChild<QWidget*>(QStringLiteral("P_12"))->isVisible());
}

TEST(PropertyDialogTest, ComputerDialogFromABoardClickBuysNothingAndClosesByItself)
{
    // kSlow pacing gives a 6000 ms auto-close delay.
    PropertyDialog t(kComputer, kSlow);
    t.Ann().SetCurrLocation(38);
    UntilClosedByItself(
        t.dialog, [&] { t.dialog.ShowForm(39); }, [] {});
    EXPECT_EQ(t.dialog.AutoCloseDelayMs(), 6000);
    // A board click on a computer's dialog buys nothing; owner and cash are unchanged.
    EXPECT_EQ(t.game.Properties.GetOwner(39), 0);
    EXPECT_EQ(t.Ann().Money(), 1500);

    // Its own street: the dialog shows what it could do, but the player at the desk can press
    // none of it; the keyboard starts on the deed.
    t.game.Properties.BuyProperty(1, 39);
    QWidget* focus = nullptr;
    UntilClosedByItself(
        t.dialog, [&] { t.dialog.ShowForm(39); },
        [&] {
            for (const char* name : {"cmdBuy", "cmdMortgage", "cmdHouses", "cmdTrade"}) {
                EXPECT_FALSE(Button(&t.dialog, name)->isEnabled()) << name;
            }
            focus = t.dialog.focusWidget();
        });
    EXPECT_EQ(focus, t.dialog.findChild<QWidget*>(QStringLiteral("P_39")));
    // No mortgage or building was made while the dialog showed.
    EXPECT_EQ(t.game.Properties.PropertyStatus(39), 0);

    // The next opening, for a human player, waits for the player again.
    t.Ann().SetPlayerType(kHuman);
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForm(39); }, [&] { EXPECT_TRUE(t.dialog.isVisible()); });
    // Switching the seat to human turns the automatic close off again: -1.
    EXPECT_EQ(t.dialog.AutoCloseDelayMs(), -1);
}

TEST(PropertyDialogTest, MortgageAndLiftTheMortgage)
{
    PropertyDialog t;
    t.game.Properties.BuyProperty(1, 1);
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForm(1); },
        [&] {
            QPushButton* mortgage = Button(&t.dialog, "cmdMortgage");
            // Square 1 mortgages for 30 and unmortgaging costs 33, so cash goes from 1500 to 1530
            // and then to 1497.
            Click(mortgage);
            EXPECT_EQ(t.Ann().Money(), 1500 + 30);
            EXPECT_EQ(mortgage->text(), QStringLiteral("Unmortgage"));
            EXPECT_EQ(AccessibleName(mortgage), QStringLiteral("Unmortgage"));
            EXPECT_TRUE(t.Label("lblMortgage")->isVisible());
            // Stamped aslant across the whole deed, as the housing dialog stamps it, so that
            // the rent lines stay readable; no band of large letters over them.
            auto* stamp = qobject_cast<MortgageStamp*>(t.Label("lblMortgage"));
            ASSERT_NE(stamp, nullptr);
            EXPECT_EQ(stamp->geometry(), t.dialog.findChild<QWidget*>(QStringLiteral("P_1"))->geometry());

            Click(mortgage);
            EXPECT_EQ(t.Ann().Money(), 1500 + 30 - 33);
            EXPECT_EQ(mortgage->text(), QStringLiteral("Mortgage"));
            EXPECT_FALSE(t.Label("lblMortgage")->isVisible());
            EXPECT_TRUE(t.dialog.isVisible());
        });
    // One OK box per mortgage and per unmortgage, in click order.
    ASSERT_EQ(t.port.boxes.size(), 2U);
    EXPECT_EQ(t.port.boxes[0].prompt, "Property has been mortgaged");
    EXPECT_EQ(t.port.boxes[0].title, "Mortgaged");
    EXPECT_EQ(t.port.boxes[0].style, MsgButtons::OK);
    EXPECT_EQ(t.port.boxes[1].prompt, "Property has been Unmortgaged");
    EXPECT_EQ(t.port.boxes[1].title, "Unmortgaged");
    // Mortgages move money without a notice or the sound.
    EXPECT_TRUE(t.port.notices.empty());
    EXPECT_EQ(t.port.sounds, 0);
}

// What the refusals lead to: the boxes in order, and whether the housing dialog follows.
struct RefusalCase {
    const char* what;
    std::vector<int> owned;  // by Ann
    int location;
    int status;
    const char* button;
    // Queued on the recording port as the reply to the message box; cases that raise no box pass
    // OK.
    int answer;  // to "Cannot Mortgage"
    // Port events after the click; kCannot and kFullset name the two refusal boxes.
    std::vector<std::string> events;
    bool housing;
};

// Event strings for the two refusal boxes, compared with the port's events.
const char kCannot[] = "box:Cannot Mortgage";
const char kFullset[] = "box:Error: Fullset unowned";

// Traced: a lone railroad cannot be mortgaged; answering Yes goes on to a beep and the fullset
// error, while No stops there. A utility or a partial group gets the beep and the error without a
// box. A whole group opens housing with no event. Mortgaging a street with houses asks first, and
// Yes opens housing for that street.
const RefusalCase kRefusalCases[] = {
    {"mortgage own railroad, Yes",
     {5},
     5,
     0,
     "cmdMortgage",
     MsgResult::Yes,
     {kCannot, "beep", kFullset},
     false},
    {"mortgage own railroad, No", {5}, 5, 0, "cmdMortgage", MsgResult::No, {kCannot}, false},
    {"houses on a utility", {12, 28}, 12, 0, "cmdHouses", MsgResult::OK, {"beep", kFullset}, false},
    {"houses without the whole group", {6, 8}, 6, 0, "cmdHouses", MsgResult::OK, {"beep", kFullset}, false},
    {"houses with the whole group", {1, 3}, 3, 0, "cmdHouses", MsgResult::OK, {}, true},
    {"mortgage a street with houses, Yes", {1, 3}, 1, 2, "cmdMortgage", MsgResult::Yes, {kCannot}, true},
    {"mortgage a street with houses, No", {1, 3}, 1, 2, "cmdMortgage", MsgResult::No, {kCannot}, false},
};

TEST(PropertyDialogTest, RefusalsAndTheWayToTheHousingDialog)
{
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.what);
        PropertyDialog t;
        for (const int location : c.owned) {
            t.game.Properties.BuyProperty(1, location);
        }
        if (c.status != 0) {
            t.game.Properties.UpdatePropertyStatus(c.location, c.status);
        }
        t.port.msgBoxAnswers.push_back(c.answer);
        const int statusBefore = t.game.Properties.PropertyStatus(c.location);
        std::vector<int> housingFor;
        bool dialogOpenDuringHousing = false;
        // Records each hand-off and whether the property dialog was still visible when it was
        // made.
        t.dialog.OnOpenHousing = [&](int location) {
            housingFor.push_back(location);
            dialogOpenDuringHousing = t.dialog.isVisible();
        };
        bool openAfterClick = false;
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowForm(c.location); },
            [&] {
                t.port.events.clear();  // only what the click brings
                Click(Button(&t.dialog, c.button));
                openAfterClick = t.dialog.isVisible();
            });
        EXPECT_EQ(t.port.events, c.events);
        EXPECT_EQ(openAfterClick, !c.housing);
        EXPECT_EQ(housingFor, c.housing ? std::vector<int>{c.location} : std::vector<int>{});
        // The property dialog must have hidden before the housing dialog is asked for.
        EXPECT_FALSE(dialogOpenDuringHousing);
        // No refusal changes the property's status or the player's cash.
        EXPECT_EQ(t.game.Properties.PropertyStatus(c.location), statusBefore);
        EXPECT_EQ(t.Ann().Money(), 1500);
    }
}

// With OnOpenHousing left unset, Houses on a whole group closes the dialog and does nothing else.
TEST(PropertyDialogTest, FullSetWithoutAHousingDialogJustCloses)
{
    PropertyDialog t;
    t.game.Properties.BuyProperty(1, 37);
    t.game.Properties.BuyProperty(1, 39);
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForm(37); },
        [&] {
            Click(Button(&t.dialog, "cmdHouses"));
            EXPECT_FALSE(t.dialog.isVisible());
        });
}

TEST(PropertyDialogTest, ControlsCarryAccessibleNames)
{
    PropertyDialog t;
    t.Ann().SetCurrLocation(39);
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowForm(39); },
        [&] {
            EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmdBuy")), QStringLiteral("Buy"));
            EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmdDone")), QStringLiteral("Done"));
            // The deed's accessible name is the street name alone.
            EXPECT_EQ(AccessibleName(t.dialog.findChild<QWidget*>(QStringLiteral("P_39"))),
                      QStringLiteral("Boardwalk"));
            EXPECT_EQ(AccessibleName(t.Label("OwnerStatus")), QStringLiteral("Available for purchase."));
        });
}

}  // namespace
}  // namespace zelvar::testing

namespace zelvar::testing {
namespace {

// Converts each 8-bit channel to linear light, with 0.03928 as the cut between the straight
// segment and the 2.4-power segment, then weighs red, green and blue by 0.2126, 0.7152 and 0.0722.
// White gives 1 and black 0.
double Luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// A mortgaged deed stays readable: its ink, faded under the stamp, keeps 4.5 to 1 against
// its card, and the stamp's frame is open, so the rent lines it crosses show through.
TEST(MortgageStampTest, TheDeedUnderItKeepsItsContrastAndShowsThroughTheFrame)
{
    // Fills an image with one colour and paints the stamp over it; DrawChildren without
    // DrawWindowBackground leaves the stamp's background unpainted, so the fill shows wherever the
    // stamp draws nothing.
    const auto under = [](QColor colour) {
        QImage image(180, 210, QImage::Format_ARGB32);
        image.fill(colour);
        MortgageStamp stamp(nullptr);
        stamp.resize(image.size());
        stamp.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage ink = under(QColor(0x1c, 0x1c, 0x1c));
    const QImage card = under(QColor(0xfd, 0xf9, 0xec));
    const QPoint corner(20, 20);
    const QPoint middle(90, 105);  // inside the stamp's frame, between its letters or not
    // Ratio of the lighter to the darker luminance, each offset by 0.05; both are read at the same
    // point, so it measures card against ink as both look under the stamp.
    const double contrast = (Luminance(card.pixel(corner)) + 0.05) / (Luminance(ink.pixel(corner)) + 0.05);
    EXPECT_GE(contrast, 4.5);
    int inkShowing = 0;
    // Counts how many of the 100 pixels from x 40 to 139 along the middle row stay darker than
    // gray 120 over the ink fill; more than 20 must.
    for (int x = 40; x < 140; ++x) {
        inkShowing += qGray(ink.pixel(x, middle.y())) < 120 ? 1 : 0;
    }
    EXPECT_GT(inkShowing, 20) << "the stamp hides what lies under it";
}

}  // namespace
}  // namespace zelvar::testing
