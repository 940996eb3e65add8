/*
 * Tests the money rules and the dialogs built on GameFlow: transactions and rent, the property
 * options and housing dialogs, the held-cards view, income tax, the rule tables and the headless
 * player. Most tests seat Ann and Ben, act through a dialog constructed on flow, and then compare
 * cash, ownership, property status and the calls the port recorded. The last test has six
 * computers play long games under each jail policy and checks that all money is accounted for.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "RecordingPort.h"
#include "engine/Durations.h"
#include "engine/HeadlessPlayer.h"
#include "engine/HeldCards.h"
#include "engine/HousingOptions.h"
#include "engine/IncomeTaxOptions.h"
#include "engine/MoneyBalance.h"
#include "engine/PropertyOptions.h"
#include "engine/Rules.h"

namespace zelvar::testing {
namespace {

class Money : public ::testing::Test, public FlowFixture {
protected:
    void SetUp() override
    {
        Add("Ann");
        Add("Ben");
    }
    // Players are numbered from 1, and Ann is player 1, the one the dialogs act for.
    claPlayer& player(int n) { return *game.TurnManager.GetPlayer(n); }
};

TEST_F(Money, TransactionsNoticesAndSound)
{
    // Player 2 pays 120 to player 1, giving 1380 and 1620.
    flow.ApplyTransaction(2, -120, true, 1);
    EXPECT_EQ(player(2).Money(), 1380);
    EXPECT_EQ(player(1).Money(), 1620);
    // A zero amount still posts a notice, "+ $0". With the sound flag false, the next call posts
    // its notice without a sound.
    flow.ApplyTransaction(1, 0, true, 0);
    flow.ApplyTransaction(1, -2000, false, 0);
    EXPECT_EQ(port.calls,
              (std::vector<std::string>{"Notice - $120", "Sound", "Notice + $0", "Sound", "Notice - $2000"}));
    // 1620 - 2000 = -380, so a bank payment may overdraw. Only that payment shows in BankFlow, not
    // the 120 that moved between players.
    EXPECT_EQ(player(1).Money(), -380);
    EXPECT_EQ(flow.BankFlow(), -2000);
}

TEST_F(Money, APaymentNamingAMissingPlayerMovesNothing)
{
    // Player 9 doesn't exist, so whether it pays or receives, no cash moves and nothing is
    // recorded.
    flow.ApplyTransaction(9, 100, true, 0);
    flow.ApplyTransaction(1, -100, true, 9);
    EXPECT_EQ(player(1).Money(), 1500);
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(Money, RentTransactionPaysBothWaysWithThreeSounds)
{
    // Player 2 pays 100 to player 1, and a single rent records three sounds.
    flow.RentTransaction(1, 2, 100);
    EXPECT_EQ(player(1).Money(), 1600);
    EXPECT_EQ(player(2).Money(), 1400);
    EXPECT_EQ(port.Count("Sound"), 3);
}

TEST_F(Money, CashBeyondThirtyTwoBitsStopsAtTheLimit)
{
    // 70000 deposits of 32,767,000 come to about 2.29 trillion, far past 32 bits; the balance
    // stops at 2147483647 instead of wrapping.
    for (int k = 0; k < 70000; ++k) {
        player(1).ChangeMoney(32767 * 1000);
    }
    EXPECT_EQ(player(1).Money(), 2147483647);
}

// --- Property options dialog ---

struct OptionsCase {
    const char* what;
    // The four bools after mortgaged are the expected button states, and the two strings are the
    // expected texts.
    int owner;  // 0 nobody, 1 the current player, 2 another
    int location;
    int standsOn;
    bool mortgaged;
    bool buy, mortgage, houses, trade;
    const char* ownerLine;
    const char* mortgageCaption;
};

TEST_F(Money, PropertyOptionsOfferTheRightButtons)
{
    // Buying is offered only on an unowned square the player stands on. Mortgage, houses and trade
    // are offered only on the player's own square, whose caption turns to Unmortgage once
    // mortgaged. Another player's railroad offers nothing.
    const OptionsCase cases[] = {
        {"unowned, standing on it", 0, 39, 39, false, true, false, false, false, "Available for purchase.",
         "Mortgage"},
        {"unowned, elsewhere", 0, 39, 3, false, false, false, false, false, "Available for purchase.",
         "Mortgage"},
        {"own street", 1, 39, 3, false, false, true, true, true, "Owned by Ann.", "Mortgage"},
        {"own mortgaged street", 1, 39, 3, true, false, true, true, true, "Owned by Ann.", "Unmortgage"},
        {"another's railroad", 2, 5, 5, false, false, false, false, false, "Owned by Ben.", "Mortgage"},
    };
    for (const OptionsCase& c : cases) {
        // Ownership is cleared for each case so a deed bought earlier doesn't carry over.
        game.Properties.ResetOwnership();
        if (c.owner != 0) {
            game.Properties.BuyProperty(c.owner, c.location);
        }
        if (c.mortgaged) {
            game.Properties.UpdatePropertyStatus(c.location, kMortgaged);
        }
        player(1).SetCurrLocation(c.standsOn);
        PropertyOptions options(flow);
        // A human gets -1 from Open; a computer gets its closing delay instead.
        EXPECT_EQ(options.Open(c.location), -1) << c.what;
        const PropertyOptionsView& v = options.View();
        EXPECT_EQ(v.buyEnabled, c.buy) << c.what;
        EXPECT_EQ(v.mortgageEnabled, c.mortgage) << c.what;
        EXPECT_EQ(v.housesEnabled, c.houses) << c.what;
        EXPECT_EQ(v.tradeEnabled, c.trade) << c.what;
        EXPECT_EQ(v.mortgaged, c.mortgaged) << c.what;
        EXPECT_EQ(options.OwnerStatus(), c.ownerLine) << c.what;
        EXPECT_EQ(options.MortgageCaption(), c.mortgageCaption) << c.what;
    }
}

TEST_F(Money, BuyingNeedsNoCash)
{
    player(1).ChangeMoney(-1450);
    player(1).SetCurrLocation(39);
    PropertyOptions options(flow);
    options.Open(39);
    options.Buy();
    EXPECT_EQ(game.Properties.GetOwner(39), 1);
    // Cash was 50, so ending at -350 means square 39 cost 400: buying goes through even when cash
    // can't cover it.
    EXPECT_EQ(player(1).Money(), -350);
    EXPECT_EQ(options.OwnerStatus(), "Owned by Ann.");
    EXPECT_FALSE(options.View().buyEnabled);
    EXPECT_TRUE(options.View().mortgageEnabled);
    // Close sets the current property and price back to 0.
    options.Close();
    EXPECT_EQ(options.iCurrentProperty, 0);
    EXPECT_EQ(options.iPropertyPrice, 0);
}

TEST_F(Money, ComputerBuysWhereItStandsAndClosesAfterItsDelay)
{
    player(1).SetPlayerType(kComputer);
    struct Case {
        int speed, delay;
    };
    // Each speed gives its own delay from Open: 6000, 3000, 1500 or 1000.
    for (const Case c : {Case{kSlow, 6000}, Case{kNormal, 3000}, Case{kFast, 1500}, Case{kSuperFast, 1000}}) {
        game.Properties.ResetOwnership();
        player(1).SetSpeed(c.speed);
        player(1).SetCurrLocation(16);
        PropertyOptions options(flow);
        // Standing on 16, the computer buys it during Open; opening 18, where it doesn't stand,
        // buys nothing.
        EXPECT_EQ(options.Open(16), c.delay);
        EXPECT_EQ(game.Properties.GetOwner(16), 1);
        PropertyOptions elsewhere(flow);
        elsewhere.Open(18);  // a board click: nothing bought
        EXPECT_EQ(game.Properties.GetOwner(18), 0);
    }
}

TEST_F(Money, MortgageAndLiftItWithTheirBoxes)
{
    game.Properties.BuyProperty(1, 37);
    PropertyOptions options(flow);
    options.Open(37);
    // Mortgaging 37 pays 175 and the dialog stays. The second call lifts the mortgage and charges
    // 192, which is 17 more than was paid out.
    EXPECT_EQ(options.Mortgage(), PropertyOptions::Outcome::Stay);
    EXPECT_EQ(player(1).Money(), 1675);
    EXPECT_EQ(options.MortgageCaption(), "Unmortgage");
    EXPECT_EQ(options.Mortgage(), PropertyOptions::Outcome::Stay);
    EXPECT_EQ(player(1).Money(), 1675 - 192);
    EXPECT_EQ(port.calls, (std::vector<std::string>{"MsgBox Mortgaged|Property has been mortgaged|0",
                                                    "MsgBox Unmortgaged|Property has been Unmortgaged|0"}));
}

TEST_F(Money, RefusedMortgageLeadsToHousesOrTheFullsetError)
{
    const std::string cannot =
        "MsgBox Cannot Mortgage|You cannot mortgage, please sell houses then try again.\r\nDo you want to go "
        "there "
        "now?|4";
    const std::string fullset =
        "MsgBox Error: Fullset unowned|You may only purchase houses or hotels when you own the entire "
        "fullset.|0";
    game.Properties.BuyProperty(1, 5);  // a railroad is never mortgaged
    PropertyOptions rail(flow);
    rail.Open(5);
    // Answering Yes to the Cannot Mortgage box heads toward houses. A railroad has no buildable
    // set, so a beep and the fullset error follow, and no cash moves.
    port.msgBoxAnswers = {MsgResult::Yes};
    EXPECT_EQ(rail.Mortgage(), PropertyOptions::Outcome::Stay);
    EXPECT_EQ(port.calls, (std::vector<std::string>{cannot, "Beep", fullset}));
    EXPECT_EQ(player(1).Money(), 1500);

    game.Properties.BuyProperty(1, 37);
    game.Properties.BuyProperty(1, 39);
    game.Properties.UpdatePropertyStatus(39, 2);
    PropertyOptions street(flow);
    street.Open(39);
    port.calls.clear();
    port.msgBoxAnswers = {MsgResult::Yes};
    // With 2 buildings on 39, the mortgage is refused. Yes then opens housing, No stays, and
    // Houses opens housing directly; the buildings are untouched.
    EXPECT_EQ(street.Mortgage(), PropertyOptions::Outcome::OpenHousing);
    port.msgBoxAnswers = {MsgResult::No};
    EXPECT_EQ(street.Mortgage(), PropertyOptions::Outcome::Stay);
    EXPECT_EQ(street.Houses(), PropertyOptions::Outcome::OpenHousing);
    EXPECT_EQ(game.Properties.PropertyStatus(39), 2);
}

// --- Housing dialog ---

// Each button as one letter: h a house caption, t a hotel caption; upper case when the
// button is offered, lower case when it is disabled.
struct HousingCase {
    std::array<int, 3> status;  // Green: 31, 32, 34 at $200 a building
    int cash;
    const char* buy;   // the three single Buy buttons
    const char* sell;  // the three single Sell buttons
    const char* all;   // Buy one for each, sell one from each
};

// Rows trace even building on the Green streets. With 1,0,0, only the two streets behind may buy
// and only the one ahead may sell. At 4 each, the next buy is a hotel, and at 5 the street sells a
// hotel. Cash 600 is exactly 3 x 200, so Buy One For Each is offered; 599 is short, and 199 can't
// pay for even one building.
const HousingCase kHousingCases[] = {
    {{0, 0, 0}, 1500, "HHH", "hhh", "Hh"},
    {{1, 0, 0}, 1500, "hHH", "Hhh", "Hh"},
    {{1, 1, 0}, 1500, "hhH", "HHh", "Hh"},
    {{4, 4, 4}, 1500, "TTT", "HHH", "TH"},
    {{5, 4, 4}, 1500, "hTT", "Thh", "hH"},
    {{5, 5, 5}, 1500, "hhh", "TTT", "hT"},
    // The cash limits: a single building costs P, one on each street 3 x P.
    {{0, 0, 0}, 600, "HHH", "hhh", "Hh"},
    {{0, 0, 0}, 599, "HHH", "hhh", "hh"},
    {{0, 0, 0}, 400, "HHH", "hhh", "hh"},
    {{0, 0, 0}, 200, "HHH", "hhh", "hh"},
    {{0, 0, 0}, 199, "hhh", "hhh", "hh"},
    {{1, 0, 0}, -50, "hhh", "Hhh", "hh"},
    // A mortgaged street: nothing is built anywhere in the group, nothing leaves the
    // mortgage, the other streets may still sell evenly among themselves.
    {{0, 0, 6}, 1500, "hhh", "hhh", "hh"},
    {{1, 1, 6}, 1500, "hhh", "HHh", "hh"},
    {{1, 6, 0}, 1500, "hhh", "Hhh", "hh"},
    {{6, 6, 6}, 1500, "hhh", "hhh", "hh"},
};

void ExpectButton(char code, bool enabled, std::string_view caption, std::string_view house,
                  std::string_view hotel, const std::string& what)
{
    // An upper-case letter means the button is enabled; t selects the hotel caption and any other
    // letter the house caption.
    EXPECT_EQ(enabled, std::isupper(static_cast<unsigned char>(code)) != 0) << what << " " << caption;
    EXPECT_EQ(caption, std::tolower(static_cast<unsigned char>(code)) == 't' ? hotel : house) << what;
}

TEST_F(Money, HousingOffersEvenBuilding)
{
    constexpr std::array<int, 3> kGreen{31, 32, 34};
    for (int square : kGreen) {
        game.Properties.BuyProperty(1, square);
    }
    for (const HousingCase& c : kHousingCases) {
        for (int k = 0; k < 3; ++k) {
            game.Properties.UpdatePropertyStatus(kGreen[k], 0);
            game.Properties.UpdatePropertyStatus(kGreen[k], c.status[k]);
        }
        // Adding the difference sets cash to exactly the row's value, negatives included.
        player(1).ChangeMoney(c.cash - player(1).Money());
        HousingOptions housing(flow);
        // Opening on the middle street still lists all three streets in kGreen order, so slot k
        // matches status[k].
        ASSERT_TRUE(housing.Open(32));
        const HousingView& v = housing.View();
        const std::string what = std::to_string(c.status[0]) + std::to_string(c.status[1]) +
                                 std::to_string(c.status[2]) + " cash " + std::to_string(c.cash);
        EXPECT_EQ(v.housePrice, 200);
        EXPECT_EQ(v.cash, c.cash);
        EXPECT_TRUE(housing.ThirdSlotShown());
        for (int k = 0; k < 3; ++k) {
            ExpectButton(c.buy[k], v.buyEnabled[k], v.buyCaption[k], "Buy House", "Buy Hotel", what);
            ExpectButton(c.sell[k], v.sellEnabled[k], v.sellCaption[k], "Sell House", "Sell Hotel", what);
            EXPECT_EQ(v.mortgaged[k], c.status[k] == kMortgaged) << what;
            // A mortgaged street lights no markers; on any other street the lit count equals its
            // status.
            EXPECT_EQ(v.markersLit[k], c.status[k] == kMortgaged ? 0 : c.status[k]) << what;
        }
        ExpectButton(c.all[0], v.buyAllEnabled, v.buyAllCaption, "Buy One House For Each",
                     "Buy One Hotel For Each", what);
        ExpectButton(c.all[1], v.sellAllEnabled, v.sellAllCaption, "Sell One House From Each",
                     "Sell One Hotel For Each", what);
    }
}

// Whatever is pressed in whatever order, a mortgaged street stays a mortgage without
// buildings, and the money moved matches the buildings sold.
TEST_F(Money, HousingNeverTurnsAMortgageIntoBuildings)
{
    // 31 and 34 have a house each and 32 is mortgaged, so every buy is refused. The first round
    // sells both houses, and the later rounds find nothing to sell.
    for (int square : {31, 32, 34}) {
        game.Properties.BuyProperty(1, square);
    }
    game.Properties.UpdatePropertyStatus(31, 1);
    game.Properties.UpdatePropertyStatus(34, 1);
    game.Properties.UpdatePropertyStatus(32, kMortgaged);
    const int cash = player(1).Money();
    HousingOptions housing(flow);
    ASSERT_TRUE(housing.Open(31));
    for (int round = 0; round < 3; ++round) {
        for (int slot = 0; slot < 3; ++slot) {
            housing.BuyHouse(slot);
            housing.SellHouse(slot);
        }
        housing.BuyAll();
        housing.SellAll();
        EXPECT_EQ(game.Properties.PropertyStatus(32), kMortgaged);
        EXPECT_EQ(housing.View().markersLit[1], 0);
    }
    // The two houses were sold for $100 each; nothing was bought.
    EXPECT_EQ(game.Properties.PropertyStatus(31), 0);
    EXPECT_EQ(game.Properties.PropertyStatus(34), 0);
    EXPECT_EQ(player(1).Money(), cash + 200);
    EXPECT_EQ(port.notices, (std::vector<std::string>{"+ $100", "+ $100"}));
    EXPECT_EQ(port.sounds, 2);
}

// Only a street whose whole group the current player owns opens a group to build on.
TEST_F(Money, HousingOpensOnlyOnAWholeGroupOfTheCurrentPlayer)
{
    game.Properties.BuyProperty(1, 37);
    game.Properties.BuyProperty(2, 39);
    // None of these squares opens. 37 and 39 have different owners, and the rest are not streets
    // of a wholly owned group, -1 and 40 among them. Presses on a dialog that didn't open must
    // then change nothing.
    for (int square : {5, 12, 0, 37, 39, -1, 40}) {
        HousingOptions housing(flow);
        EXPECT_FALSE(housing.Open(square)) << square;
        EXPECT_EQ(housing.View().streets, 0) << square;
        housing.BuyAll();
        housing.BuyHouse(0);
    }
    EXPECT_EQ(game.Properties.PropertyStatus(37), 0);
    EXPECT_EQ(player(1).Money(), 1500);
}

TEST_F(Money, HousingBuysAndSellsAtTheGroupPrice)
{
    // Squares 1 and 3 form a two-street group, so the third slot is hidden. BuyAll costs 100 for
    // two buildings, so each costs 50, and the second BuyHouse(0) is refused. SellAll returns 25 a
    // street and SellHouse(0) another 25, giving 1425. The four sounds match the four accepted
    // presses.
    game.Properties.BuyProperty(1, 1);
    game.Properties.BuyProperty(1, 3);
    HousingOptions housing(flow);
    housing.Open(3);
    EXPECT_FALSE(housing.ThirdSlotShown());
    EXPECT_EQ(housing.View().squares[0], 1);
    housing.BuyAll();
    EXPECT_EQ(player(1).Money(), 1400);
    housing.BuyHouse(0);
    housing.BuyHouse(0);  // refused: slot 1 is ahead
    EXPECT_EQ(game.Properties.PropertyStatus(1), 2);
    housing.SellAll();
    EXPECT_EQ(player(1).Money(), 1400 - 50 + 50);
    housing.SellHouse(0);
    EXPECT_EQ(game.Properties.PropertyStatus(1), 0);
    EXPECT_EQ(player(1).Money(), 1425);
    EXPECT_EQ(port.Count("Sound"), 4);
}

// --- Income tax ---

TEST_F(Money, CardsViewerShowsWhatAPlayerHoldsAndEveryDeedOnRequest)
{
    // Ann holds 39 and 5 plus the Community Chest jail card, and Ben holds 12.
    game.Properties.BuyProperty(1, 39);
    game.Properties.BuyProperty(1, 5);
    game.Properties.BuyProperty(2, 12);
    player(1).SetOOJailComm(true);

    const HeldCards ann = CardsHeldBy(game, 1);
    EXPECT_EQ(ann.DeedCount(), 2);
    EXPECT_TRUE(ann.deeds[39] && ann.deeds[5]);
    EXPECT_FALSE(ann.deeds[12]);
    EXPECT_TRUE(ann.jailCommunityChest);
    EXPECT_FALSE(ann.jailChance);

    const HeldCards ben = CardsHeldBy(game, 2);
    EXPECT_EQ(ben.DeedCount(), 1);
    EXPECT_TRUE(ben.deeds[12]);

    // Nobody is player 0 (the bank) or player 3: nothing is shown for them.
    for (const int number : {0, 3, -1}) {
        const HeldCards nobody = CardsHeldBy(game, number);
        EXPECT_EQ(nobody.DeedCount(), 0) << number;
        EXPECT_FALSE(nobody.jailChance || nobody.jailCommunityChest) << number;
    }

    // EveryDeed marks all 28 property squares, whoever owns them.
    const HeldCards all = EveryDeed();
    EXPECT_EQ(all.DeedCount(), 28);
    for (const int location : kPropertySquares) {
        EXPECT_TRUE(all.deeds[static_cast<std::size_t>(location)]) << location;
    }
}

TEST(IncomeTaxAmount, TenPercentRoundsHalvesToEven)
{
    // The largest int gives 214748364.7, which rounds up to 214748365.
    const std::pair<int, int> cases[] = {
        {1500, 150}, {0, 0},      {1505, 150}, {1515, 152},     {1525, 152},
        {1535, 154}, {1526, 153}, {-1525, 0},  {400000, 40000}, {2147483647, 214748365}};
    for (const auto& [worth, tax] : cases) {
        EXPECT_EQ(IncomeTaxTenPercent(worth), tax) << worth;
    }
}

TEST_F(Money, IncomeTaxChoicesAndTheComputersPick)
{
    game.Properties.BuyProperty(1, 39);
    IncomeTaxOptions tax(flow);
    // Cash alone would give 150, so the 190 counts the deed on 39. At 190 a computer takes ten
    // percent; after +5000 the tenth is far above 200, and it declines.
    EXPECT_EQ(tax.Load(), 190);
    EXPECT_TRUE(tax.ComputerChoosesTenPercent());
    // Both payments go through on one dialog: 1500 - 190 = 1310, then 200 more.
    tax.Pay10();
    EXPECT_EQ(player(1).Money(), 1310);
    tax.Pay200();
    EXPECT_EQ(player(1).Money(), 1110);
    EXPECT_EQ(port.With("Notice"), (std::vector<std::string>{"Notice - $190", "Notice - $200"}));

    player(1).ChangeMoney(5000);
    IncomeTaxOptions rich(flow);
    rich.Load();
    EXPECT_FALSE(rich.ComputerChoosesTenPercent());
}

TEST(RulesTable, TabWidthsAndSpeeds)
{
    // Each expected width is 6615 divided by the tab count, less 100, rounded: 6615 / 4 = 1653.75,
    // and less 100 that rounds to 1554.
    EXPECT_EQ(TabWidthTwips(6615, 2), 3208);
    EXPECT_EQ(TabWidthTwips(6615, 3), 2105);
    EXPECT_EQ(TabWidthTwips(6615, 4), 1554);
    EXPECT_EQ(TabWidthTwips(6615, 6), 1002);
    EXPECT_EQ(durations::AnnouncementSeconds(kSlow), 5);
    EXPECT_EQ(durations::AnnouncementSeconds(kSuperFast), 2);
    EXPECT_EQ(MarkerForStatus(3), HouseMarker::ThreeHouses);
    EXPECT_EQ(MarkerForStatus(5), HouseMarker::Hotel);
    // Statuses 6 and 7 show no marker, like the unlit markers of the mortgaged rows in the housing
    // table.
    EXPECT_EQ(MarkerForStatus(6), HouseMarker::None);
    EXPECT_EQ(MarkerForStatus(7), HouseMarker::None);
}

// The headless player answers the decision itself: the box's texts may say anything.
TEST(Headless, AnswersTheJailDecisionWhateverTheBoxSays)
{
    const ChoiceBox<JailChoice> withCard{
        "?", 0, "", {}, {JailChoice::UseCard, JailChoice::Pay, JailChoice::Roll}};
    const ChoiceBox<JailChoice> withoutCard{
        "?", 0, "", {}, {JailChoice::Pay, JailChoice::Roll, JailChoice::None}};
    // Under the Card policy with no card offered, the player pays. Under every policy, the card
    // question is answered with Community Chest.
    const struct {
        JailPolicy policy;
        JailChoice withCard;
        JailChoice withoutCard;
    } cases[] = {
        {JailPolicy::Roll, JailChoice::Roll, JailChoice::Roll},
        {JailPolicy::Pay, JailChoice::Pay, JailChoice::Pay},
        {JailPolicy::Card, JailChoice::UseCard, JailChoice::Pay},
    };
    for (const auto& c : cases) {
        HeadlessPlayer port(c.policy);
        EXPECT_EQ(port.JailQuestion(withCard), c.withCard);
        EXPECT_EQ(port.JailQuestion(withoutCard), c.withoutCard);
        EXPECT_EQ(port.WhichJailCard(
                      {"?",
                       0,
                       "",
                       {},
                       {JailCardChoice::CommunityChest, JailCardChoice::Chance, JailCardChoice::None}}),
                  JailCardChoice::CommunityChest);
    }
}

TEST(Headless, ComputersPlayLongGamesWithMoneyAccountedFor)
{
    for (JailPolicy policy : {JailPolicy::Roll, JailPolicy::Pay, JailPolicy::Card}) {
        Game game(7.0);
        HeadlessPlayer port(policy);
        EmptyDisplay display;
        GameFlow flow(game, port, display);
        port.Attach(flow);
        for (int p = 1; p <= 6; ++p) {
            game.TurnManager.AddPlayer(p, "P" + std::to_string(p), kComputer, 1, kSuperFast, p - 1);
        }
        // After 20000 computer turns, held plus kept-back money must equal the expected total
        // under each policy.
        for (int t = 0; t < 20000; ++t) {
            flow.PlayComputerTurn();
        }
        const MoneyBalance balance = CountMoney(game, flow);
        EXPECT_TRUE(balance.Holds()) << balance.held << " + " << balance.keptBack
                                     << " != " << balance.expected;
        int owned = 0;
        for (int square : kPropertySquares) {
            owned += game.Properties.GetOwner(square) != 0 ? 1 : 0;
        }
        EXPECT_EQ(owned, 28);  // computers buy everything they stop on
        // Square 10, where jailed tokens sit in the jail tests, must have been landed on at least
        // once.
        EXPECT_GT(flow.Statistics().landings[10], 0);
    }
}

}  // namespace
}  // namespace zelvar::testing
