/*
 * Drives frmHousing through the HousingDialog fixture, which gives the first player a colour group
 * with chosen building statuses and cash, then opens the dialog on one of its squares. Two tables
 * carry most checks: kShownCases encodes what each slot shows as short letter and digit strings,
 * and kActionCases plays a list of button clicks and then compares markers, cash, notices and
 * sounds. WhileOpen takes the call that opens the dialog and the checks to run while it shows. The
 * remaining tests cover the ways it closes, where it refuses to open, accessible names and focus,
 * and that reopening adds no child objects.
 */
#include "dialogs/frmHousing.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

#include <cctype>
#include <string>
#include <vector>

#include "QtTestHelpers.h"
#include "RecordingPort.h"

namespace zelvar::testing {
namespace {

// Adds the dialog to TwoPlayerGame; the dialog is built on the base fixture's flow, which as part
// of the base exists before this member is initialised.
struct HousingDialog : TwoPlayerGame {
    // Ann owns the streets with the statuses given, in slot order, and has `cash`.
    void Own(const std::vector<std::pair<int, int>>& streets, int cash = 1500)
    {
        for (const auto& [square, status] : streets) {
            // Player 1 is the one Ann() returns; UpdatePropertyStatus then sets the building
            // status as the tables use it: 0 to 4 houses, 5 a hotel, or kMortgaged.
            game.Properties.BuyProperty(1, square);
            game.Properties.UpdatePropertyStatus(square, status);
        }
        // Sets cash to exactly `cash` by changing it by the difference: for cash 200 against 1500
        // held, ChangeMoney(-1300).
        Ann().ChangeMoney(cash - Ann().Money());
    }
    QWidget* Widget(const QString& name) { return dialog.findChild<QWidget*>(name); }
    QString Cash() { return dialog.findChild<QLabel*>(QStringLiteral("lblCash"))->text(); }
    // The lit markers of the shown slots, "11100|11111".
    QString Markers()
    {
        QStringList rows;
        for (int slot = 1; slot <= 3; ++slot) {
            // A slot whose first marker is hidden is not in use, so a two-street group yields two
            // rows, not three.
            if (!Widget(QStringLiteral("house%1_1").arg(slot))->isVisible()) {
                continue;
            }
            QString row;
            for (int m = 1; m <= 5; ++m) {
                const QString description =
                    Widget(QStringLiteral("house%1_%2").arg(slot).arg(m))->accessibleDescription();
                // A marker counts as lit only when its accessible description is exactly Built;
                // four houses read 11110 and a hotel 11111.
                row += description == QStringLiteral("Built") ? u'1' : u'0';
            }
            rows << row;
        }
        return rows.join(u'|');
    }

    frmHousing dialog{flow};
};

// Each button as one letter: h a house caption, t a hotel caption; upper case when it is
// offered, lower case when disabled; "-" hidden.
QString ButtonCode(const QPushButton* button, const QString& house, const QString& hotel)
{
    if (!button->isVisible()) {
        return QStringLiteral("-");
    }
    // A caption matching neither expected text gives '?', so a wrong caption fails the comparison
    // instead of passing as a house or hotel.
    QChar code = button->text() == hotel ? u't' : button->text() == house ? u'h' : u'?';
    return button->isEnabled() ? QString(code.toUpper()) : QString(code);
}

// One row of the display table; each string has one character per slot or button in slot order, so
// a two-street group shows its unused third buttons as -.
struct ShownCase {
    const char* what;
    std::vector<std::pair<int, int>> streets;  // square and status, slot order
    int cash;
    const char* deeds;    // accessible names of the deeds shown
    const char* markers;  // lit markers per shown slot
    const char* buy;      // single Buy buttons, slots 1 to 3
    const char* sell;
    const char* all;  // Buy one for each, sell one from each
    // One digit per shown deed, 1 when that deed's mortgage label is visible.
    const char* mortgaged;
};

// Worked cases: green houses cost 200, so cash 200 and 199 sit on either side of one house, and
// 400 is still short of the 600 that Buy One For Each needs, so that button stays off. On blue,
// the street already a house ahead cannot take another until its partner catches up, while Buy One
// For Each stays offered; Sell One From Each needs a building on every street. Mortgaged streets
// disable their own buttons and the group-wide ones.
const ShownCase kShownCases[] = {
    {"purple, nothing built",
     {{1, 0}, {3, 0}},
     1500,
     "Mediterranean Avenue|Baltic Avenue",
     "00000|00000",
     "HH-",
     "hh-",
     "Hh",
     "00"},
    {"blue, a house on Park Place",
     {{37, 1}, {39, 0}},
     1500,
     "Park Place|Boardwalk",
     "10000|00000",
     "hH-",
     "Hh-",
     "Hh",
     "00"},
    {"green, one house first",
     {{31, 1}, {32, 0}, {34, 0}},
     1500,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "10000|00000|00000",
     "hHH",
     "Hhh",
     "Hh",
     "000"},
    {"green, four houses each",
     {{31, 4}, {32, 4}, {34, 4}},
     1500,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "11110|11110|11110",
     "TTT",
     "HHH",
     "TH",
     "000"},
    {"green, a hotel and four houses",
     {{31, 5}, {32, 4}, {34, 4}},
     1500,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "11111|11110|11110",
     "hTT",
     "Thh",
     "hH",
     "000"},
    {"green, hotels",
     {{31, 5}, {32, 5}, {34, 5}},
     1500,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "11111|11111|11111",
     "hhh",
     "TTT",
     "hT",
     "000"},
    {"green, cash exactly P",
     {{31, 0}, {32, 0}, {34, 0}},
     200,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "00000|00000|00000",
     "HHH",
     "hhh",
     "hh",
     "000"},
    {"green, cash P - 1",
     {{31, 0}, {32, 0}, {34, 0}},
     199,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "00000|00000|00000",
     "hhh",
     "hhh",
     "hh",
     "000"},
    {"green, cash 2 x P",
     {{31, 0}, {32, 0}, {34, 0}},
     400,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "00000|00000|00000",
     "HHH",
     "hhh",
     "hh",
     "000"},
    {"green, Pennsylvania mortgaged",
     {{31, 1}, {32, 1}, {34, kMortgaged}},
     1500,
     "Pacific Avenue|North Carolina Avenue|Pennsylvania Avenue",
     "10000|10000|00000",
     "hhh",
     "HHh",
     "hh",
     "001"},
    {"purple, both mortgaged",
     {{1, kMortgaged}, {3, kMortgaged}},
     1500,
     "Mediterranean Avenue|Baltic Avenue",
     "00000|00000",
     "hh-",
     "hh-",
     "hh",
     "11"},
};

TEST(HousingDialogTest, ShowsTheGroupItsMarkersAndWhatItOffers)
{
    // Each case gets a fresh fixture, so ownership and cash from one case cannot leak into the
    // next.
    for (const ShownCase& c : kShownCases) {
        SCOPED_TRACE(c.what);
        HousingDialog t;
        t.Own(c.streets, c.cash);
        // Opening on the second street shows that the dialog finds the whole group from any of its
        // squares and still lists it in slot order.
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowHousing(c.streets[1].first); },
            [&] {
                EXPECT_EQ(t.dialog.windowTitle(), QStringLiteral("Housing"));
                QStringList deeds;
                QString buy, sell, mortgaged;
                for (int slot = 1; slot <= 3; ++slot) {
                    QWidget* deed = t.Widget(QStringLiteral("imgProperty_%1").arg(slot));
                    if (deed->isVisible()) {
                        // A deed's accessible name is the street, then ', ' and its buildings;
                        // only the part before the first ', ' is compared.
                        deeds << AccessibleName(deed).section(QStringLiteral(", "), 0, 0);
                        // Mortgage digits are gathered only for visible deeds, while the button
                        // codes cover all three slots so that hidden buttons appear as -.
                        mortgaged +=
                            t.Widget(QStringLiteral("lblMortgage_%1").arg(slot))->isVisible() ? u'1' : u'0';
                    }
                    // Deed and marker widgets are numbered from 1 and the per-slot buttons from 0,
                    // hence slot - 1.
                    buy += ButtonCode(Button(&t.dialog, QStringLiteral("cmdBuyHouse_%1").arg(slot - 1)),
                                      QStringLiteral("Buy House"), QStringLiteral("Buy Hotel"));
                    sell += ButtonCode(Button(&t.dialog, QStringLiteral("cmdSellHouse_%1").arg(slot - 1)),
                                       QStringLiteral("Sell House"), QStringLiteral("Sell Hotel"));
                }
                EXPECT_EQ(deeds.join(u'|'), QString::fromUtf8(c.deeds));
                EXPECT_EQ(t.Markers(), QString::fromLatin1(c.markers));
                EXPECT_EQ(buy, QString::fromLatin1(c.buy));
                EXPECT_EQ(sell, QString::fromLatin1(c.sell));
                EXPECT_EQ(ButtonCode(Button(&t.dialog, "cmdBuyAll"), QStringLiteral("Buy One House For Each"),
                                     QStringLiteral("Buy One Hotel For Each")) +
                              ButtonCode(Button(&t.dialog, "cmdSellAll"),
                                         QStringLiteral("Sell One House From Each"),
                                         QStringLiteral("Sell One Hotel For Each")),
                          QString::fromLatin1(c.all));
                EXPECT_EQ(mortgaged, QString::fromLatin1(c.mortgaged));
                // The cash label holds the bare number with no currency sign.
                EXPECT_EQ(t.Cash(), QString::number(c.cash));
            });
    }
}

// cashAfter is checked on the label while the dialog is open and on the player after it closes;
// notices lists one entry per accepted click, in order.
struct ActionCase {
    const char* what;
    std::vector<std::pair<int, int>> streets;
    std::vector<const char*> clicks;
    const char* markers;  // after the clicks
    int cashAfter;        // from 1500
    std::vector<std::string> notices;
};

// Traced: purple houses cost 50, so one on each is a single notice of - $100 and 1500 - 100 =
// 1400; selling brings half, 25 each. In the blue case the second click on slot 0 is refused
// because that street is already a house ahead, so only two notices of - $200 appear and 1500 -
// 400 = 1100. Selling from a hotel with four houses beside it turns the hotel back into four
// houses. In the last case the mortgaged slot 2 neither sells nor buys, and the final click on
// slot 1 finds nothing left: 1500 + 100 + 100 = 1700.
const ActionCase kActionCases[] = {
    {"purple, one on each", {{1, 0}, {3, 0}}, {"cmdBuyAll"}, "10000|10000", 1400, {"- $100"}},
    {"purple, one on each sold", {{1, 2}, {3, 2}}, {"cmdSellAll"}, "10000|10000", 1550, {"+ $50"}},
    {"aqua, one on each sold",
     {{6, 1}, {8, 1}, {9, 1}},
     {"cmdSellAll"},
     "00000|00000|00000",
     1575,
     {"+ $75"}},
    {"blue, a house then a second street",
     {{37, 0}, {39, 0}},
     {"cmdBuyHouse_0", "cmdBuyHouse_0", "cmdBuyHouse_1"},
     "10000|10000",
     1100,
     {"- $200", "- $200"}},
    {"green, hotel and four houses, one from each",
     {{31, 5}, {32, 4}, {34, 4}},
     {"cmdSellAll"},
     "11110|11100|11100",
     1800,
     {"+ $300"}},
    {"green, a hotel sold leaves four houses",
     {{31, 5}, {32, 4}, {34, 4}},
     {"cmdSellHouse_0"},
     "11110|11110|11110",
     1600,
     {"+ $100"}},
    {"red, a hotel bought",
     {{21, 4}, {23, 4}, {24, 4}},
     {"cmdBuyHouse_1"},
     "11110|11111|11110",
     1350,
     {"- $150"}},
    {"green, a mortgaged street sells from the others only",
     {{31, 1}, {32, 1}, {34, kMortgaged}},
     {"cmdSellHouse_2", "cmdBuyHouse_2", "cmdSellHouse_0", "cmdSellHouse_1", "cmdSellHouse_1"},
     "00000|00000|00000",
     1700,
     {"+ $100", "+ $100"}},
};

TEST(HousingDialogTest, EachPurchaseAndSaleShowsAtOnceWithItsNoticeAndSound)
{
    for (const ActionCase& c : kActionCases) {
        SCOPED_TRACE(c.what);
        HousingDialog t;
        t.Own(c.streets);
        // The second player's cash is kept to show that every payment goes to or from the bank,
        // never to another player.
        const int bobCash = t.Bob().Money();
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowHousing(c.streets[0].first); },
            [&] {
                for (const char* button : c.clicks) {
                    Click(Button(&t.dialog, button));
                }
                EXPECT_EQ(t.Markers(), QString::fromLatin1(c.markers));
                EXPECT_EQ(t.Cash(), QString::number(c.cashAfter));
            });
        EXPECT_EQ(t.Ann().Money(), c.cashAfter);
        EXPECT_EQ(t.Bob().Money(), bobCash);
        EXPECT_EQ(t.port.notices, c.notices);
        // Each notice comes with exactly one sound, so a refused click makes neither.
        EXPECT_EQ(t.port.sounds, static_cast<int>(c.notices.size()));
        for (const auto& [square, status] : c.streets) {
            if (status == kMortgaged) {
                // Building sales around a mortgaged street must leave its mortgage in place.
                EXPECT_EQ(t.game.Properties.PropertyStatus(square), kMortgaged);
            }
        }
    }
}

TEST(HousingDialogTest, DoneRedrawsTheBoardTheCloseBoxDoesNot)
{
    // Each case closes the dialog a different way after one purchase; Done and the Return key each
    // lead to one DisplayHouses call, and the close box to none.
    const struct {
        const char* what;
        std::function<void(HousingDialog&)> close;
        int redraws;
    } cases[] = {
        {"Done", [](HousingDialog& t) { Click(Button(&t.dialog, "cmdDone")); }, 1},
        {"Enter", [](HousingDialog& t) { KeyClick(&t.dialog, Qt::Key_Return); }, 1},
        {"close box", [](HousingDialog& t) { t.dialog.close(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HousingDialog t;
        t.Own({{1, 0}, {3, 0}});
        bool closed = false;
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowHousing(3); },
            [&] {
                Click(Button(&t.dialog, "cmdBuyAll"));
                c.close(t);
                // The dialog may hide only after the closing call returns, so the test waits for
                // it.
                closed = WaitUntil([&] { return !t.dialog.isVisible(); });
            });
        EXPECT_TRUE(closed);
        EXPECT_EQ(t.port.Count("DisplayHouses"), c.redraws);
        // Closing undoes nothing.
        EXPECT_EQ(t.game.Properties.PropertyStatus(1), 1);
        EXPECT_EQ(t.Ann().Money(), 1400);
    }
}

TEST(HousingDialogTest, OpensOnlyOnAWholeGroupOfTheCurrentPlayer)
{
    HousingDialog t;
    t.Own({{37, 0}});
    // Player 2 now owns the other blue street, so square 37 is not part of a whole group for the
    // first player.
    t.game.Properties.BuyProperty(2, 39);
    t.game.Properties.BuyProperty(1, 5);
    bool shown = false;
    ShowSpy spy(t.dialog, [&] { shown = true; });
    // Square 37 lacks its partner, 39 belongs to player 2, 5 is owned but not part of a street
    // group, and 0, -1 and 40 fall outside the streets; ShowSpy would record any show.
    for (const int location : {37, 39, 5, 0, -1, 40}) {
        t.dialog.ShowHousing(location);
    }
    EXPECT_FALSE(shown);
}

TEST(HousingDialogTest, ControlsCarryAccessibleNamesAndTheCashValue)
{
    HousingDialog t;
    t.Own({{31, 0}, {32, 0}, {34, 0}});
    WhileOpen(
        t.dialog, [&] { t.dialog.ShowHousing(34); },
        [&] {
            QWidget* cash = t.Widget(QStringLiteral("lblCash"));
            // The cash label's name spells out its value, while its description holds the bare
            // number.
            EXPECT_EQ(AccessibleName(cash), QStringLiteral("Cash: 1500"));
            EXPECT_EQ(AccessibleDescription(cash), QStringLiteral("1500"));
            // Six buttons with two captions: each name says its street and what it costs or brings.
            EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmdBuyHouse_0")), QStringLiteral("Buy House on Pacific Avenue, $200"));
            EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmdSellHouse_2")),
                      QStringLiteral("Sell House on Pennsylvania Avenue, $100"));
            // Buy One For Each names three houses at 200, $600; Sell One From Each names three at
            // half price, $300, even though nothing is built yet.
            EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmdBuyAll")), QStringLiteral("Buy One House For Each, $600"));
            EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmdSellAll")), QStringLiteral("Sell One House From Each, $300"));
            EXPECT_EQ(AccessibleName(Button(&t.dialog, "cmdDone")), QStringLiteral("Done"));
            EXPECT_EQ(AccessibleName(t.Widget(QStringLiteral("lblCashText"))), QStringLiteral("Cash $"));
            EXPECT_EQ(AccessibleName(t.Widget(QStringLiteral("lblImportant"))),
                      QStringLiteral("Houses / Hotels sell for 1/2 Purchase Price"));
            EXPECT_EQ(AccessibleName(t.Widget(QStringLiteral("house2_5"))),
                      QStringLiteral("Hotel on North Carolina Avenue"));
            // The deeds take the keyboard, the first one when the dialog opens, and are
            // heard with their buildings.
            QWidget* deed = t.Widget(QStringLiteral("imgProperty_2"));
            EXPECT_EQ(t.dialog.focusWidget(), t.Widget(QStringLiteral("imgProperty_1")));
            EXPECT_EQ(t.Widget(QStringLiteral("imgProperty_1"))->nextInFocusChain(), deed)
                << "the deeds come first in the tab order";
            EXPECT_EQ(AccessibleName(deed), QStringLiteral("North Carolina Avenue, no buildings"));
            // The deed's words as its picture has them: price, every rent, the building and mortgage values.
            EXPECT_EQ(AccessibleDescription(deed),
                      QStringLiteral("Title deed, North Carolina Avenue. Rent $26. With 1 House $130. With 2 Houses $390. "
                                     "With 3 Houses $900. With 4 Houses $1100. With hotel $1275. Mortgage Value $150. "
                                     "Houses cost $200 each. Hotels, $200 plus 4 houses. Price $300."));

            // Buying on slot 2 costs 200, so cash 1500 becomes 1300, and the deed's name and its
            // first marker update at once.
            Click(Button(&t.dialog, "cmdBuyHouse_1"));
            EXPECT_EQ(AccessibleName(cash), QStringLiteral("Cash: 1300"));
            EXPECT_EQ(AccessibleName(deed), QStringLiteral("North Carolina Avenue, 1 house"));
            EXPECT_EQ(AccessibleDescription(t.Widget(QStringLiteral("house2_1"))), QStringLiteral("Built"));

            // No two controls of the dialog share a name.
            QStringList names;
            // Every visible child, not only the controls named above, must carry a non-empty name
            // unique within the dialog.
            for (QWidget* widget : t.dialog.findChildren<QWidget*>()) {
                if (widget->isVisible()) {
                    const QString name = AccessibleName(widget);
                    EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
                    EXPECT_FALSE(names.contains(name)) << name.toStdString();
                    names << name;
                }
            }
        });
}

TEST(HousingDialogTest, OpenedAThousandTimesHoldsWhatItHeldAfterTheFirst)
{
    HousingDialog t;
    // Gives the player two purple and three aqua streets, so alternating between squares 6 and 3
    // switches the dialog between three slots and two on every opening.
    t.Own({{1, 0}, {3, 0}, {6, 0}, {8, 0}, {9, 0}});
    const auto open = [&](int location) {
        WhileOpen(
            t.dialog, [&] { t.dialog.ShowHousing(location); }, [&] { Click(Button(&t.dialog, "cmdDone")); });
    };
    open(1);
    // The child count after the first opening is the baseline; later openings must reuse those
    // widgets rather than add to them.
    const auto held = t.dialog.findChildren<QObject*>().size();
    for (int i = 0; i < 1000; ++i) {
        open(i % 2 == 0 ? 6 : 3);
    }
    EXPECT_EQ(t.dialog.findChildren<QObject*>().size(), held);
    // One redraw per Done: the first opening plus a thousand more makes 1001.
    EXPECT_EQ(t.port.Count("DisplayHouses"), 1001);
}

}  // namespace
}  // namespace zelvar::testing
