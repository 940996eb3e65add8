// A whole game on the screen, from New to the twentieth throw, played with the mouse as
// two people at one desk would: buying, jail, cards, income tax, building, selling,
// mortgaging and lifting the mortgage, with money accounted for after every throw.
#include <QMessageBox>
#include <QPointer>

#include <deque>
#include <functional>

#include "UiTestHelpers.h"
#include "dialogs/frmCards.h"
#include "dialogs/frmDrawCard.h"
#include "dialogs/frmHousing.h"
#include "dialogs/frmIncomeTax.h"
#include "dialogs/frmProperty.h"
#include "engine/MoneyBalance.h"
#include "engine/Rules.h"
#include "ui/frmMainPictures.h"

namespace zelvar::uitest {
namespace {

// Plays the part of the people at the desk: each window that opens is answered by the
// next step meant for it, or else the plainest way (Done, $200, the default button).
class Players : public QObject {
public:
    Players()
    {
        qApp->installEventFilter(this);
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    ~Players() override { qApp->removeEventFilter(this); }

    std::deque<std::function<void(frmProperty*)>> property;
    std::deque<std::function<void(QMessageBox*)>> boxes;
    std::deque<std::function<void(frmIncomeTax*)>> tax;
    std::deque<std::function<void(frmHousing*)>> housing;
    QStringList seen;  // "Property Options 3", "In Jail", "Chance" ...

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            if (auto* card = qobject_cast<frmDrawCard*>(watched)) {
                seen << card->windowTitle();
            }
        }
        return false;
    }

private:
    template <typename T>
    static bool Take(std::deque<std::function<void(T*)>>& steps, T* window)
    {
        if (steps.empty()) {
            return false;
        }
        auto step = std::move(steps.front());
        steps.pop_front();
        step(window);
        return true;
    }

    // Answers the window on top. The answer runs from a timer of its own, so that a window
    // it opens in turn (a box from a button) is answered by this repeating timer.
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || answering_.contains(modal)) {
            return;
        }
        answering_.push_back(modal);
        QTimer::singleShot(0, modal, [this, modal] {
            AnswerNow(modal);
            answering_.removeAll(modal);
        });
    }

    void AnswerNow(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<frmProperty*>(modal)) {
            seen << QStringLiteral("Property Options %1").arg(dialog->Options().iCurrentProperty);
            if (!Take(property, dialog)) {
                Click(Button(dialog, "cmdDone"));
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->windowTitle();
            if (!Take(boxes, box)) {
                box->defaultButton()->click();
            }
        } else if (auto* dialog = qobject_cast<frmIncomeTax*>(modal)) {
            seen << dialog->windowTitle();
            if (!Take(tax, dialog)) {
                Click(Button(dialog, "cmd200"));
            }
        } else if (auto* dialog = qobject_cast<frmHousing*>(modal)) {
            seen << dialog->windowTitle();
            if (!Take(housing, dialog)) {
                Click(Button(dialog, "cmdDone"));
            }
        }
    }

    QList<QPointer<QWidget>> answering_;
    QTimer timer_;
};

SquarePicture* Square(frmMain& window, int n)
{
    return Child<SquarePicture>(&window, QStringLiteral("Images_%1").arg(n).toLatin1());
}

TEST(WholeGame, NewToTheTwentiethThrowWithEveryKindOfMove)
{
    WindowFixture fixture;
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    Game& game = window.game();
    claProperty& properties = game.Properties;
    claPlayer& ann = *game.TurnManager.GetPlayer(1);
    Players players;

    int throws = 0;
    const auto roll = [&](int d1, int d2) {
        game.random.QueueDie(d1);
        game.random.QueueDie(d2);
        QTest::mouseClick(Button(&window, "cmdRolldice"), Qt::LeftButton);
        ++throws;
        const MoneyBalance balance = CountMoney(game);
        EXPECT_TRUE(balance.Holds()) << "after throw " << throws;
        EXPECT_FALSE(window.flow().TurnRunning());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "after throw " << throws;
    };
    const auto press = [](const char* name) { return [name](auto* dialog) { Click(Button(dialog, name)); }; };
    const auto clickSquare = [&](int n) { QTest::mouseClick(Square(window, n), Qt::LeftButton); };

    // 1 Ann buys Baltic Avenue. 2 Bob draws a Chance card.
    players.property.push_back(press("cmdBuy"));
    roll(1, 2);
    EXPECT_EQ(properties.GetOwner(3), 1);
    roll(3, 4);
    EXPECT_TRUE(players.seen.contains(QStringLiteral("Chance")));

    // 3-6 Ann passes Virginia Avenue by and buys the B & O Railroad; Bob walks on.
    roll(5, 6);
    roll(1, 3);
    players.property.push_back(press("cmdBuy"));
    roll(5, 6);
    EXPECT_EQ(properties.GetOwner(25), 1);
    roll(2, 4);

    // 7 Ann lands on Go To Jail; 8 Bob; 9 Ann pays her way out and walks on.
    roll(1, 4);
    EXPECT_TRUE(ann.InJail());
    EXPECT_EQ(ann.CurrLocation(), kJailSquare);
    roll(1, 5);
    players.boxes.push_back([](QMessageBox* box) { Press(box, QStringLiteral("Pay $50")); });
    roll(2, 3);
    EXPECT_FALSE(ann.InJail());
    EXPECT_EQ(ann.CurrLocation(), 15);

    // 10-13 Bob and Ann walk round; 14 Bob.
    roll(2, 5);
    roll(5, 6);
    roll(1, 2);
    roll(5, 6);
    roll(3, 5);
    ASSERT_EQ(ann.CurrLocation(), 37);

    // 15 Ann throws a double past Go onto Mediterranean Avenue and buys it: the purple
    // group is hers. 16 She throws again and pays 10 % income tax.
    const int beforeGo = ann.Money();
    players.property.push_back(press("cmdBuy"));
    roll(2, 2);
    EXPECT_EQ(properties.GetOwner(1), 1);
    EXPECT_EQ(ann.Money(), beforeGo + 200 - 60);
    ASSERT_TRUE(properties.PlayerOwnsFullset(1, 1));
    const int worth = ann.TotalValue(properties);
    const int beforeTax = ann.Money();
    players.tax.push_back([](frmIncomeTax* dialog) { Click(Button(dialog, "cmd10")); });
    roll(1, 2);
    EXPECT_EQ(ann.Money(), beforeTax - IncomeTaxTenPercent(worth));

    // 17 Bob throws; now Ann is to move, and builds between the throws.
    roll(1, 3);
    ASSERT_EQ(game.TurnManager.CurrentPlayer(), &ann);
    const int beforeBuilding = ann.Money();
    players.property.push_back(press("cmdHouses"));
    players.housing.push_back([](frmHousing* housing) {
        Click(Button(housing, "cmdBuyAll"));
        Click(Button(housing, "cmdBuyAll"));
        Click(Button(housing, "cmdSellHouse_1"));  // Baltic Avenue, the even way down
        Click(Button(housing, "cmdDone"));
    });
    clickSquare(3);
    EXPECT_EQ(properties.PropertyStatus(1), 2);
    EXPECT_EQ(properties.PropertyStatus(3), 1);
    EXPECT_EQ(ann.Money(), beforeBuilding - 4 * 50 + 25);
    EXPECT_EQ(Square(window, 1)->CurrentMarker(), assets::Marker::TwoHouses);
    EXPECT_EQ(Square(window, 3)->CurrentMarker(), assets::Marker::OneHouse);

    // She sells everything again and mortgages Mediterranean Avenue; the group then offers
    // no building at all; she lifts the mortgage.
    players.property.push_back(press("cmdHouses"));
    players.housing.push_back([](frmHousing* housing) {
        Click(Button(housing, "cmdSellHouse_0"));
        Click(Button(housing, "cmdSellAll"));
        Click(Button(housing, "cmdDone"));
    });
    clickSquare(1);
    ASSERT_EQ(properties.PropertyStatus(1), 0);
    ASSERT_EQ(properties.PropertyStatus(3), 0);
    players.property.push_back([](frmProperty* dialog) {
        Click(Button(dialog, "cmdMortgage"));  // its box is answered by the default button
        Click(Button(dialog, "cmdDone"));
    });
    const int beforeMortgage = ann.Money();
    clickSquare(1);
    EXPECT_EQ(properties.PropertyStatus(1), kMortgaged);
    EXPECT_EQ(ann.Money(), beforeMortgage + 30);
    bool anythingOffered = true;
    players.property.push_back(press("cmdHouses"));
    players.housing.push_back([&anythingOffered](frmHousing* housing) {
        anythingOffered = false;
        for (const char* name : {"cmdBuyHouse_0", "cmdBuyHouse_1", "cmdSellHouse_0", "cmdSellHouse_1",
                                 "cmdBuyAll", "cmdSellAll"}) {
            anythingOffered = anythingOffered || Button(housing, name)->isEnabled();
        }
        Click(Button(housing, "cmdDone"));
    });
    clickSquare(3);
    EXPECT_FALSE(anythingOffered);
    players.property.push_back([](frmProperty* dialog) {
        Click(Button(dialog, "cmdMortgage"));  // "Unmortgage"
        Click(Button(dialog, "cmdDone"));
    });
    clickSquare(1);
    EXPECT_EQ(properties.PropertyStatus(1), 0);
    EXPECT_EQ(ann.Money(), beforeMortgage + 30 - 33);

    // The cards viewer shows her deeds while the game goes on: 18 to 20.
    Click(Button(&window, "cmdCards"));
    auto* viewer = window.findChild<frmCards*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    for (const int square : {1, 3, 25}) {
        EXPECT_TRUE(viewer->findChild<QWidget*>(QStringLiteral("P_%1").arg(square))->isVisible()) << square;
    }
    roll(2, 4);
    roll(1, 2);
    roll(3, 6);
    EXPECT_EQ(throws, 20);
    EXPECT_TRUE(viewer->isVisible());

    for (const QString& window_ :
         {QStringLiteral("Property Options 3"), QStringLiteral("In Jail"), QStringLiteral("Income Tax"),
          QStringLiteral("Housing"), QStringLiteral("Mortgaged"), QStringLiteral("Unmortgaged")}) {
        EXPECT_TRUE(players.seen.contains(window_)) << window_.toStdString();
    }
}

}  // namespace
}  // namespace zelvar::uitest
