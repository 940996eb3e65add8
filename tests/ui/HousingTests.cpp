// From a square of the board through the property dialog to the housing dialog, and the
// board's building markers after it.
#include <QMessageBox>

#include "UiTestHelpers.h"
#include "dialogs/frmHousing.h"
#include "dialogs/frmProperty.h"
#include "ui/frmMainPictures.h"

namespace zelvar::uitest {
namespace {

using assets::Marker;

// Each press of cmdBuyAll adds 1 to the status of both streets and takes 100 from player 1, whose
// cash the test expects to start at 1500 after the purchases made through BuyProperty.
struct WayCase {
    const char* what;
    int status;            // of Mediterranean and Baltic Avenue before
    const char* button;    // pressed in the property dialog of Mediterranean Avenue
    int buyAll;            // presses of "Buy One House For Each"
    bool done;             // Done, else the close box
    Marker before, after;  // the board's marker on both streets
};

// Status 0 plus two presses gives 2 and TwoHouses; status 1 plus four gives 5, a hotel; after one
// press and the close box the status still becomes 1, yet the board keeps None, since only Done
// refreshes it.
const WayCase kWayCases[] = {
    {"Houses, then Done", 0, "cmdHouses", 2, true, Marker::None, Marker::TwoHouses},
    {"Cannot Mortgage, Yes, then Done", 1, "cmdMortgage", 4, true, Marker::OneHouse, Marker::Hotel},
    {"Houses, then the close box", 0, "cmdHouses", 1, false, Marker::None, Marker::None},
};

SquarePicture* Square(frmMain& window, int n)
{
    return Child<SquarePicture>(&window, QStringLiteral("Images_%1").arg(n).toLatin1());
}

TEST(HousingFromTheBoard, PropertyDialogLeadsToTheGroupAndDoneShowsTheBuildings)
{
    for (const WayCase& c : kWayCases) {
        SCOPED_TRACE(c.what);
        WindowFixture fixture;
        frmMain& window = *fixture.window;
        NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
        claProperty& properties = window.game().Properties;
        // Mediterranean (1) and Baltic Avenue (3) are bought and set to the case's status before
        // the markers are drawn.
        for (const int street : {1, 3}) {
            properties.BuyProperty(1, street);
            properties.UpdatePropertyStatus(street, c.status);
        }
        window.DisplayHouses();

        int housingFor = -1;
        bool propertyDialogGone = false;
        Marker duringBuilding = Marker::None;
        // Both handlers are registered before the click, because the click only returns once the
        // dialogs it opens have closed; the property dialog opens first and leads to the housing
        // dialog.
        WhenModal<frmHousing>([&](frmHousing* housing) {
            housingFor = housing->Options().iLocation;
            // The property dialog must already be hidden while the housing dialog is open.
            propertyDialogGone = !window.findChild<frmProperty*>()->isVisible();
            for (int i = 0; i < c.buyAll; ++i) {
                Click(Button(housing, "cmdBuyAll"));
            }
            duringBuilding = Square(window, 1)->CurrentMarker();
            if (c.done) {
                Click(Button(housing, "cmdDone"));
            } else {
                housing->close();
            }
        });
        WhenModal<frmProperty>([&](frmProperty* dialog) {
            // The mortgage button first asks a question, so a Yes answer is set up before it is
            // pressed.
            if (QByteArray(c.button) == "cmdMortgage") {
                WhenBoxOpens([](QMessageBox* box) { Press(box, QStringLiteral("&Yes")); });
            }
            Click(Button(dialog, c.button));
        });
        QTest::mouseClick(Square(window, 1), Qt::LeftButton);

        EXPECT_EQ(housingFor, 1);
        EXPECT_TRUE(propertyDialogGone);
        EXPECT_EQ(duringBuilding, c.before);  // the board waits for Done
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (const int street : {1, 3}) {
            EXPECT_EQ(properties.PropertyStatus(street), c.status + c.buyAll) << street;
            EXPECT_EQ(Square(window, street)->CurrentMarker(), c.after) << street;
        }
        // Two presses cost 200, leaving 1400 of the 1500.
        EXPECT_EQ(window.game().TurnManager.GetPlayer(1)->Money(), 1500 - c.buyAll * 100);
    }
}

// After DisplayHouses a street shows its houses or its hotel on its colour band, beside the
// square's box so that the name and price under the box stay clear; nothing else shows one.
TEST(HousingFromTheBoard, TheBoardShowsEachStatusOnTheStreetsBand)
{
    WindowFixture fixture;
    frmMain& window = *fixture.window;
    claProperty& properties = window.game().Properties;
    const struct {
        int square;
        int status;
        Marker marker;
        const char* description;
    } cases[] = {
        {39, 0, Marker::None, ""},
        {39, 1, Marker::OneHouse, "1 house"},
        {39, 2, Marker::TwoHouses, "2 houses"},
        {39, 3, Marker::ThreeHouses, "3 houses"},
        {39, 4, Marker::FourHouses, "4 houses"},
        {39, 5, Marker::Hotel, "Hotel"},
        {39, kMortgaged, Marker::None, ""},
        {5, kRailOrUtility, Marker::None, ""},
        {12, kRailOrUtility, Marker::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.square) + " status " + std::to_string(c.status));
        // Railroad and utility squares are not given a status; the assert checks they already hold
        // kRailOrUtility.
        if (c.status != kRailOrUtility) {
            properties.UpdatePropertyStatus(c.square, 0);
            properties.UpdatePropertyStatus(c.square, c.status);
        }
        ASSERT_EQ(properties.PropertyStatus(c.square), c.status);
        window.DisplayHouses();
        SquarePicture* square = Square(window, c.square);
        EXPECT_EQ(square->CurrentMarker(), c.marker);
        EXPECT_EQ(AccessibleDescription(square), QString::fromLatin1(c.description));
        // Only streets get a Buildings_n widget; the other kinds must have none.
        auto* buildings = window.findChild<QWidget*>(QStringLiteral("Buildings_%1").arg(c.square));
        if (KindOf(c.square) != SquareKind::Street) {
            EXPECT_EQ(buildings, nullptr);
            continue;
        }
        ASSERT_NE(buildings, nullptr);
        // The markers sit beside the square's box, never over it.
        EXPECT_FALSE(buildings->geometry().intersects(square->geometry()));
        // The widget is rendered into a transparent image, so any pixel with nonzero alpha means
        // something was drawn; the scan stops at the first one.
        QImage picture(buildings->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        buildings->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y) {
            for (int x = 0; x < picture.width() && !drawn; ++x) {
                drawn = qAlpha(picture.pixel(x, y)) > 0;
            }
        }
        // A street with no buildings, including a mortgaged one, must draw nothing at all.
        EXPECT_EQ(drawn, c.marker != Marker::None);
    }
}

// The main window keeps one housing dialog however often it opens.
TEST(HousingFromTheBoard, TheMainWindowHoldsOneHousingDialog)
{
    WindowFixture fixture;
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    for (const int street : {37, 39}) {
        window.game().Properties.BuyProperty(1, street);
    }
    // Each opening goes from the square through the property dialog's Houses to the housing
    // dialog, which is closed with Done.
    const auto openOnce = [&] {
        WhenModal<frmHousing>([](frmHousing* housing) { Click(Button(housing, "cmdDone")); });
        WhenModal<frmProperty>([](frmProperty* dialog) { Click(Button(dialog, "cmdHouses")); });
        QTest::mouseClick(Square(window, 39), Qt::LeftButton);
    };
    openOnce();
    // The count is taken after the first opening, which may create the dialog; twenty more
    // openings must add no child objects at all.
    const auto held = window.findChildren<QObject*>().size();
    for (int i = 0; i < 20; ++i) {
        openOnce();
    }
    EXPECT_EQ(window.findChildren<frmHousing*>().size(), 1);
    EXPECT_EQ(window.findChildren<QObject*>().size(), held);
}

}  // namespace
}  // namespace zelvar::uitest
