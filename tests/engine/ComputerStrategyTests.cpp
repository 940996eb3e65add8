// The Medium and Hard computer players' decisions, as tables of positions: each row a
// board, the move expected and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "RecordingPort.h"
#include "engine/ComputerStrategy.h"
#include "engine/Game.h"
#include "engine/HousingOptions.h"

namespace zelvar::testing {
namespace {

constexpr int kHardNo = 1;  // the player whose decision is tested
constexpr auto kMedium = Difficulty::Medium;
constexpr auto kHard = Difficulty::Hard;

// A property in a position: who holds it and its status (buildings, or 6 mortgaged).
struct Held {
    int square;
    int owner;
    int status = -1;  // -1: the board's own (0 for a street, 7 for a railroad or utility)
};

// A game of computer players 1 to n, each given a difficulty code, all on Go with $1500.
struct Table {
    explicit Table(std::initializer_list<int> difficulties)
    {
        game.StartNewGame();
        int n = 0;
        for (int code : difficulties) {
            ++n;
            game.TurnManager.AddPlayer(n, "P" + std::to_string(n), kComputer, code, kNormal, n - 1);
        }
    }
    claPlayer& player(int n) { return *game.TurnManager.GetPlayer(n); }
    Table& Own(std::initializer_list<Held> held)
    {
        for (const Held& h : held) {
            game.Properties.BuyProperty(h.owner, h.square);
            if (h.status >= 0) {
                BoardState board = game.Properties.State();
                board.status[static_cast<std::size_t>(h.square)] = h.status;
                game.Properties.Restore(board);
            }
        }
        return *this;
    }
    Table& Cash(int n, int amount)
    {
        player(n).ChangeMoney(amount - player(n).Money());
        return *this;
    }
    Table& At(int n, int location)
    {
        player(n).SetCurrLocation(location);
        return *this;
    }

    Game game;
};

// Every property but those listed goes to player `owner`: a board with little left to buy.
void OwnAllBut(Table& t, int owner, std::initializer_list<int> except)
{
    for (int s : kPropertySquares) {
        if (std::find(except.begin(), except.end(), s) == except.end() && t.game.Properties.GetOwner(s) == 0) {
            t.Own({{s, owner}});
        }
    }
}

TEST(ComputerStrategy, LandingSharesComeFromTheRules)
{
    const auto& shares = LandingShares();
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0, 1e-9);
    // Nobody ends a turn on Go To Jail; jail, fed by it and by a card, is the most visited.
    EXPECT_EQ(shares[30], 0.0);
    EXPECT_EQ(std::max_element(shares.begin(), shares.end()) - shares.begin(), kJailSquare);
    // The cards send tokens to Illinois Avenue more than to its neighbour.
    EXPECT_GT(shares[24], shares[23]);
}

// A utility is valued at the dice's average, and no decision draws from the game's
// generator or rolls the utility dice, which the game's flow would do through the port.
TEST(ComputerStrategy, UtilitiesAreValuedWithoutRollingTheDice)
{
    Table t({2, 2, 1});
    RecordingPort port;
    GameFlowOn<DisplayPort> flow(t.game, port, port);
    t.Own({{12, 2}, {28, 2}, {5, 1}, {16, 1}, {18, 1}, {19, 3}});
    t.player(1).SetInJail(true);
    const RandomState before = t.game.random.State();

    EXPECT_EQ(ExpectedRent(t.game, 12), 70);  // 7 x 10 for both utilities
    t.Own({{28, 3}});
    EXPECT_EQ(ExpectedRent(t.game, 12), 28);  // 7 x 4 for one
    EXPECT_GT(PropertyValue(t.game, 1, 12, kHard), 0);
    EXPECT_GT(CashReserve(t.game, 1, kHard), 0);
    ShouldBuy(t.game, 1, 12, kHard);
    PlanImprovements(t.game, 1, kHard);
    TradeToPropose(t.game, 1, RefusedTrades{}, kHard);
    JailDecision(t.game, 1, kHard);
    const TradeOffer offer{1, 2, {{5}, 0, {}}, {{12}, 0, {}}};
    TradeGain(t.game, 2, offer, kHard);
    AcceptsTrade(t.game, offer, kHard);

    EXPECT_EQ(t.game.random.State(), before);
    EXPECT_TRUE(port.calls.empty()) << port.calls.front();
}

TEST(ComputerStrategy, ValuationCountsGroupsForHardOnly)
{
    Table t({2, 1});
    t.Own({{16, 1}, {18, 1}, {19, 2}, {1, 2}});
    // Medium sees New York Avenue's price; Hard sees the complete Orange group it makes.
    EXPECT_EQ(PropertyValue(t.game, 1, 19, kMedium), 200);
    EXPECT_GT(PropertyValue(t.game, 1, 19, kHard), 600);
    // Any street of Hard's complete group is worth its price and the same share of the group.
    t.Own({{19, 1}});
    EXPECT_DOUBLE_EQ(PropertyValue(t.game, 1, 19, kHard) - 200, PropertyValue(t.game, 1, 16, kHard) - 180);
    EXPECT_GT(PropertyValue(t.game, 1, 16, kHard) - 180, 300);
    // A mortgaged street is worth its price less the cost of lifting it.
    t.Own({{1, 2, 6}});
    EXPECT_EQ(PropertyValue(t.game, 2, 1, kMedium), 60 - 33);
}

struct BuyCase {
    const char* why;
    Difficulty difficulty;
    int cash;
    int location;  // where the player stands and what it may buy
    std::vector<Held> board;
    bool buys;
    int opponent = 2;  // player 2's difficulty code
};

TEST(ComputerStrategy, BuyingKeepsTheReserve)
{
    const BuyCase cases[] = {
        {"Medium keeps $200 after buying", kMedium, 380, 18, {}, true},
        {"Medium would keep less than $200", kMedium, 379, 18, {}, false},
        {"Hard, nothing dangerous ahead", kHard, 600, 18, {}, true},
        {"Hard, a hotel on Boardwalk within two throws", kHard, 600, 35, {{39, 2, 5}}, false},
        {"Hard, the same hotel out of reach behind it", kHard, 600, 18, {{11, 2, 5}}, true},
        {"Hard goes below its reserve for the street that completes a group",
         kHard, 600, 29, {{39, 2, 5}, {26, 1}, {27, 1}}, true},
        {"but not below zero", kHard, 250, 29, {{39, 2, 5}, {26, 1}, {27, 1}}, false},
        // Against Easy alone, who never trades, an open group's street is bought on credit.
        {"Medium, Easy opponent, St. James's group open, $80 short, $100 to mortgage",
         kMedium, 100, 16, {{6, 1}, {8, 1}}, true, 0},
        {"Hard, the same", kHard, 100, 16, {{6, 1}, {8, 1}}, true, 0},
        {"$130 short of what its streets would raise", kMedium, 50, 16, {{6, 1}, {8, 1}}, false, 0},
        {"a street mortgaged already raises nothing", kMedium, 100, 16, {{6, 1, 6}, {8, 1}}, false, 0},
        {"an opponent holds a street of the group", kHard, 100, 16, {{6, 1}, {8, 1}, {19, 2}}, false, 0},
        {"a railroad completes no group", kHard, 100, 15, {{6, 1}, {8, 1}}, false, 0},
        {"an opponent who may trade", kMedium, 100, 16, {{6, 1}, {8, 1}}, false, 1},
    };
    for (const BuyCase& c : cases) {
        Table t({2, c.opponent});
        for (const Held& h : c.board) {
            t.Own({h});
        }
        t.Cash(1, c.cash).At(1, c.location);
        EXPECT_EQ(ShouldBuy(t.game, 1, c.location, c.difficulty), c.buys) << c.why;
    }
}

TEST(ComputerStrategy, HardReserveFollowsTheHighestRentAhead)
{
    Table t({2, 2});
    t.Own({{39, 2, 5}, {24, 2, 3}}).At(1, 0);
    EXPECT_EQ(CashReserve(t.game, 1, kHard), 750);  // Illinois with three houses, 24 ahead
    t.At(1, 30);
    EXPECT_EQ(CashReserve(t.game, 1, kHard), 2000);  // the hotel on Boardwalk, 9 ahead
    t.player(1).SetInJail(true);                      // the walk starts from jail
    EXPECT_EQ(CashReserve(t.game, 1, kHard), 750);
}

// Replays a plan on the game through the status table, checking each step is allowed
// when it comes, and answers the buildings that stand on `squares` afterwards.
std::vector<int> Carry(Table& t, int player, const std::vector<Improvement>& plan, std::vector<int> squares)
{
    for (const Improvement& step : plan) {
        BoardState board = t.game.Properties.State();
        auto& status = board.status[static_cast<std::size_t>(step.location)];
        if (step.kind == Improvement::Kind::Build) {
            EXPECT_TRUE(MayBuildBuilding(board, player, step.location)) << "building on " << step.location;
            t.player(player).ChangeMoney(-claProperty::SetPrice(step.location));
            ++status;
        } else if (step.kind == Improvement::Kind::Mortgage) {
            EXPECT_EQ(status, kUnimproved) << "mortgaging " << step.location;
            EXPECT_FALSE(t.game.Properties.PlayerOwnsFullset(player, step.location)) << "mortgaging " << step.location;
            t.player(player).ChangeMoney(t.game.Properties.MortgageValue(step.location));
            status = kMortgaged;
        } else {
            EXPECT_EQ(status, kMortgaged) << "lifting " << step.location;
            t.player(player).ChangeMoney(-t.game.Properties.UnmortgageCost(step.location));
            status = kUnimproved;
        }
        t.game.Properties.Restore(board);
    }
    for (int& s : squares) {
        s = t.game.Properties.PropertyStatus(s);
    }
    return squares;
}

struct BuildCase {
    const char* why;
    Difficulty difficulty;
    int cash;
    std::vector<Held> board;
    std::vector<int> watched;
    std::vector<int> statusAfter;
    int cashAfter;
};

TEST(ComputerStrategy, BuildingIsEvenAndStopsAtTheReserve)
{
    const BuildCase cases[] = {
        {"Medium: $200 is its reserve, nothing to spend", kMedium, 299, {{16, 1}, {18, 1}, {19, 1}},
         {16, 18, 19}, {0, 0, 0}, 299},
        {"Medium: one house on each street, then the reserve stops it", kMedium, 550, {{16, 1}, {18, 1}, {19, 1}},
         {16, 18, 19}, {1, 1, 1}, 250},
        {"Medium: the fourth house would break the reserve", kMedium, 599, {{16, 1}, {18, 1}, {19, 1}},
         {16, 18, 19}, {1, 1, 1}, 299},
        {"Medium: evenly up to hotels, no further", kMedium, 5000, {{1, 1}, {3, 1}}, {1, 3}, {5, 5}, 4500},
        {"no complete group, no building", kHard, 5000, {{16, 1}, {18, 1}, {19, 2}}, {16, 18}, {0, 0}, 5000},
        {"a mortgaged street stops Medium's group, and lifting it would leave too little to spare",
         kMedium, 389, {{16, 1, 6}, {18, 1}, {19, 1}}, {16, 18, 19}, {6, 0, 0}, 389},
        {"Medium lifts with cash to spare (and builds on a later turn)", kMedium, 500, {{16, 1, 6}, {18, 1}, {19, 1}},
         {16, 18, 19}, {0, 0, 0}, 401},
        // Hard's reserve is $150 here: the worst card ahead.
        {"Hard lifts the mortgage that blocks its group, then builds", kHard, 600, {{16, 1, 6}, {18, 1}, {19, 1}},
         {16, 18, 19}, {1, 1, 1}, 201},
        {"Hard: Boardwalk's hotel 9 squares ahead makes $2000 its reserve", kHard, 2099,
         {{16, 1}, {18, 1}, {19, 1}, {39, 2, 5}}, {16, 18, 19}, {0, 0, 0}, 2099},
        {"Hard mortgages its lone streets, the least rent first, for houses on its group", kHard, 250,
         {{16, 1}, {18, 1}, {19, 1}, {1, 1}, {39, 1}}, {16, 18, 19, 1, 39}, {1, 1, 1, 6, 6}, 180},
        {"Hard: $2100 leaves room for one house", kHard, 2100,
         {{16, 1}, {18, 1}, {19, 1}, {39, 2, 5}}, {16, 18, 19}, {0, 0, 1}, 2000},
    };
    for (const BuildCase& c : cases) {
        Table t({2, 2});
        for (const Held& h : c.board) {
            t.Own({h});
        }
        t.Cash(1, c.cash).At(1, 30);
        const auto plan = PlanImprovements(t.game, 1, c.difficulty);
        EXPECT_EQ(Carry(t, 1, plan, c.watched), c.statusAfter) << c.why;
        EXPECT_EQ(t.player(1).Money(), c.cashAfter) << c.why;
    }
}

TEST(ComputerStrategy, HardBuildsFirstWhereAHouseReturnsMost)
{
    // Money for one building beyond the reserve: Orange's first house brings more rent
    // for its price than Purple's first; Purple's third more than Orange's first.
    struct Case {
        const char* why;
        int purpleHouses;
        int firstBuild;
    } cases[] = {
        {"Orange's first house beats Purple's first (New York Avenue's most)", 0, 19},
        {"Purple's third house beats Orange's first", 2, 3},
    };
    for (const Case& c : cases) {
        Table t({2, 2});
        t.Own({{1, 1, c.purpleHouses}, {3, 1, c.purpleHouses}, {16, 1}, {18, 1}, {19, 1}});
        // From Reading RR no tax lies ahead, so the reserve does not follow the cash.
        t.At(1, 5).Cash(1, CashReserve(t.game, 1, kHard) + 100);
        const auto plan = PlanImprovements(t.game, 1, kHard);
        ASSERT_FALSE(plan.empty()) << c.why;
        EXPECT_EQ(plan.front(), (Improvement{Improvement::Kind::Build, c.firstBuild})) << c.why;
    }
}

struct DebtCase {
    const char* why;
    Difficulty difficulty;
    std::vector<Held> board;
    DebtQuestion question;
    DebtAnswer::Kind expected;
    Sale sale;
};

TEST(ComputerStrategy, RaisingCashSellsTheLeastValuedAndKeepsGroupsWhole)
{
    using K = Sale::Kind;
    const Sale mortgageMed{K::Mortgage, 1, 30};
    const Sale mortgageBoard{K::Mortgage, 39, 200};
    const Sale mortgageReading{K::Mortgage, 5, 100};
    const std::vector<Sale> orangeMortgages{{K::Mortgage, 16, 90}, {K::Mortgage, 18, 90}, {K::Mortgage, 19, 100}};
    const std::vector<Held> orange{{16, 1}, {18, 1}, {19, 1}};
    auto with = [](std::vector<Sale> sales, std::initializer_list<Sale> more) {
        sales.insert(sales.end(), more);
        return sales;
    };
    auto plus = [](std::vector<Held> held, std::initializer_list<Held> more) {
        held.insert(held.end(), more);
        return held;
    };
    const DebtCase cases[] = {
        {"the cheapest street first, the complete group kept", kMedium, plus(orange, {{1, 1}, {39, 1}}),
         {1, 150, with(orangeMortgages, {mortgageBoard, mortgageMed})}, DebtAnswer::Kind::Sell, mortgageMed},
        {"Hard too", kHard, plus(orange, {{1, 1}, {39, 1}}),
         {1, 150, with(orangeMortgages, {mortgageBoard, mortgageMed})}, DebtAnswer::Kind::Sell, mortgageMed},
        {"a railroad, if the rules let it be mortgaged, before the group", kMedium, plus(orange, {{5, 1}}),
         {1, 50, with(orangeMortgages, {mortgageReading})}, DebtAnswer::Kind::Sell, mortgageReading},
        // St. Charles Place keeps the opponent from the Pink group: Hard values it over
        // Atlantic Avenue, Medium by price alone.
        {"Medium mortgages the cheaper street", kMedium, {{11, 1}, {13, 2}, {14, 2}, {26, 1}, {27, 2}},
         {1, 20, {{K::Mortgage, 11, 70}, {K::Mortgage, 26, 130}}}, DebtAnswer::Kind::Sell, {K::Mortgage, 11, 70}},
        {"Hard keeps the street that blocks a group", kHard, {{11, 1}, {13, 2}, {14, 2}, {26, 1}, {27, 2}},
         {1, 20, {{K::Mortgage, 11, 70}, {K::Mortgage, 26, 130}}}, DebtAnswer::Kind::Sell, {K::Mortgage, 26, 130}},
        {"a building before mortgaging a street of a complete group", kMedium,
         {{16, 1, 1}, {18, 1, 1}, {19, 1, 1}},
         {1, 40, {{K::SellBuilding, 16, 50}, {K::SellBuilding, 18, 50}, {K::SellBuilding, 19, 50}}},
         DebtAnswer::Kind::Sell, {K::SellBuilding, 16, 50}},
        {"only the group is left: Medium mortgages its cheapest street", kMedium, orange, {1, 10, orangeMortgages},
         DebtAnswer::Kind::Sell, orangeMortgages[0]},
        {"everything together falls short: bankrupt", kMedium, plus(orange, {{1, 1}}),
         {1, 311, with(orangeMortgages, {mortgageMed})}, DebtAnswer::Kind::Bankrupt, {}},
        {"everything together just covers it", kMedium, plus(orange, {{1, 1}}),
         {1, 310, with(orangeMortgages, {mortgageMed})}, DebtAnswer::Kind::Sell, mortgageMed},
        {"buildings count at half their price in what can be raised", kMedium,
         {{16, 1, 2}, {18, 1, 2}, {19, 1, 1}},
         {1, 530, {{K::SellBuilding, 16, 50}, {K::SellBuilding, 18, 50}}}, DebtAnswer::Kind::Sell,
         {K::SellBuilding, 16, 50}},
        {"one dollar more than buildings and mortgages bring", kMedium,
         {{16, 1, 2}, {18, 1, 2}, {19, 1, 1}},
         {1, 531, {{K::SellBuilding, 16, 50}, {K::SellBuilding, 18, 50}}}, DebtAnswer::Kind::Bankrupt, {}},
        {"nothing to sell", kHard, {}, {1, 1, {}}, DebtAnswer::Kind::Bankrupt, {}},
        {"nothing owed", kHard, orange, {1, 0, orangeMortgages}, DebtAnswer::Kind::Done, {}},
    };
    for (const DebtCase& c : cases) {
        Table t({2, 2});
        for (const Held& h : c.board) {
            t.Own({h});
        }
        t.Cash(1, -c.question.owed);
        const DebtAnswer answer = RaiseCashAnswer(t.game, c.question, c.difficulty);
        EXPECT_EQ(answer.kind, c.expected) << c.why;
        if (c.expected == DebtAnswer::Kind::Sell) {
            EXPECT_EQ(answer.sale, c.sale) << c.why;
        }
    }
}

struct AcceptCase {
    const char* why;
    Difficulty partner;
    int partnerCash;
    TradeOffer offer;  // from player 1 to player 2
    bool accepts;
    bool mortgaged = false;  // St. James Place
};

TEST(ComputerStrategy, APartnerAcceptsWhenItGains)
{
    // Player 1 holds St. James Place, Tennessee Avenue and Park Place; player 2 New York
    // Avenue, which completes player 1's Orange, and Boardwalk.
    const AcceptCase cases[] = {
        {"Medium sells New York Avenue for more than its price", kMedium, 1500,
         {1, 2, {{}, 210, {}}, {{19}, 0, {}}}, true},
        {"but not for its price", kMedium, 1500, {1, 2, {{}, 200, {}}, {{19}, 0, {}}}, false},
        {"Hard does not hand over a complete group for a little more than its price", kHard, 1500,
         {1, 2, {{}, 210, {}}, {{19}, 0, {}}}, false},
        {"Hard does, for enough cash", kHard, 1500, {1, 2, {{}, 1200, {}}, {{19}, 0, {}}}, true},
        {"Hard hands it over for Park Place, which completes its own Blue", kHard, 1500,
         {1, 2, {{37}, 0, {}}, {{19}, 0, {}}}, true},
        {"Hard gives nothing for a jail card worth less than its cash", kHard, 1500,
         {1, 2, {{}, 0, {CardDeck::Chance}}, {{}, 30, {}}}, false},
        {"Medium would gain, but cannot pay the cash asked", kMedium, 100, {1, 2, {{16}, 0, {}}, {{}, 150, {}}},
         false},
        {"and can when it has it", kMedium, 150, {1, 2, {{16}, 0, {}}, {{}, 150, {}}}, true},
        // Mortgaged, St. James Place is worth $180 less the $99 of lifting, less the $9 the
        // bank takes when it changes hands.
        {"a mortgaged street, for what it is worth", kMedium, 1500, {1, 2, {{16}, 0, {}}, {{}, 72, {}}}, false, true},
        {"and for a dollar less", kMedium, 1500, {1, 2, {{16}, 0, {}}, {{}, 71, {}}}, true, true},
    };
    for (const AcceptCase& c : cases) {
        Table t({2, 2});
        t.Own({{16, 1, c.mortgaged ? kMortgaged : 0}, {18, 1}, {37, 1}, {19, 2}, {39, 2}}).Cash(2, c.partnerCash);
        EXPECT_EQ(AcceptsTrade(t.game, c.offer, c.partner), c.accepts) << c.why;
    }
}

struct ProposeCase {
    const char* why;
    std::vector<int> difficulties;  // codes of players 1, 2, 3
    std::vector<Held> board;
    int cash;  // player 1's
    std::optional<std::vector<int>> takes;
    int partner;
};

TEST(ComputerStrategy, HardProposesTheTradeThatCompletesAGroup)
{
    const std::vector<Held> twoOfOrange{{16, 1}, {18, 1}, {19, 2}};
    auto plus = [](std::vector<Held> held, std::initializer_list<Held> more) {
        held.insert(held.end(), more);
        return held;
    };
    const ProposeCase cases[] = {
        {"New York Avenue from the Medium who holds it", {2, 1, 1}, twoOfOrange, 1500, std::vector<int>{19}, 2},
        {"a Hard holder asks more than its price: the group it lets go", {2, 2, 1}, twoOfOrange, 2000, std::vector<int>{19}, 2},
        {"two streets of one group from one holder", {2, 1, 1}, {{16, 1}, {18, 2}, {19, 2}}, 1500,
         std::vector<int>{18, 19}, 2},
        {"an Easy player refuses every trade: not asked", {2, 0, 1}, twoOfOrange, 1500, std::nullopt, 0},
        {"the bank still holds the missing street", {2, 1, 1}, {{16, 1}, {18, 1}}, 1500, std::nullopt, 0},
        {"the missing streets split between two players", {2, 1, 1}, {{16, 1}, {18, 2}, {19, 3}}, 1500,
         std::nullopt, 0},
        {"Medium proposes nothing", {1, 1, 1}, twoOfOrange, 1500, std::nullopt, 0},
        {"too little cash left to build after paying, and nothing to add", {2, 1, 1}, twoOfOrange, 1000,
         std::nullopt, 0},
        {"too little cash left, so Boardwalk goes with it", {2, 1, 1}, plus(twoOfOrange, {{39, 1}}), 1000,
         std::vector<int>{19}, 2},
    };
    for (const ProposeCase& c : cases) {
        Table t(std::initializer_list<int>{c.difficulties[0], c.difficulties[1], c.difficulties[2]});
        for (const Held& h : c.board) {
            t.Own({h});
        }
        t.Cash(1, c.cash);
        const Difficulty self = DifficultyOf(c.difficulties[0]);
        const auto offer = TradeToPropose(t.game, 1, RefusedTrades{}, self);
        ASSERT_EQ(offer.has_value(), c.takes.has_value()) << c.why;
        if (!offer) {
            continue;
        }
        EXPECT_EQ(offer->giver, 1) << c.why;
        EXPECT_EQ(offer->partner, c.partner) << c.why;
        EXPECT_EQ(offer->takes.properties, *c.takes) << c.why;
        EXPECT_TRUE(AcceptsTrade(t.game, *offer, DifficultyOf(c.difficulties[static_cast<std::size_t>(c.partner - 1)])))
            << c.why;
        EXPECT_GT(TradeGain(t.game, 1, *offer, self), 0) << c.why;
        EXPECT_LE(offer->gives.cash, c.cash) << c.why;
    }
}

TEST(ComputerStrategy, ARefusedTradeIsNotProposedAgainUntilThePositionChanges)
{
    Table t({2, 1, 1});
    t.Own({{16, 1}, {18, 1}, {19, 2}, {39, 3}});
    RefusedTrades refused;
    const TradeOffer first = *TradeToPropose(t.game, 1, refused, kHard);
    refused.Remember(t.game, first);
    EXPECT_TRUE(refused.Repeats(t.game, first));

    // Refused, the offer comes again only with more cash, and after a few refusals not at all.
    int lastCash = first.gives.cash;
    for (int round = 1; round < RefusedTrades::kMostRefusals; ++round) {
        const auto raised = TradeToPropose(t.game, 1, refused, kHard);
        ASSERT_TRUE(raised.has_value()) << round;
        EXPECT_EQ(raised->takes, first.takes) << round;
        EXPECT_GT(raised->gives.cash, lastCash) << round;
        lastCash = raised->gives.cash;
        refused.Remember(t.game, *raised);
    }
    EXPECT_FALSE(TradeToPropose(t.game, 1, refused, kHard).has_value());

    // What does not touch the trade changes nothing: another street bought, small change.
    t.Own({{26, 3}});
    t.Cash(2, t.player(2).Money() + RefusedTrades::kMaterialCash - 1);
    EXPECT_FALSE(TradeToPropose(t.game, 1, refused, kHard).has_value());
    EXPECT_TRUE(refused.Repeats(t.game, first));

    // A material change: the partner's cash moved by enough, or the group itself changed.
    t.Cash(2, t.player(2).Money() + 1);
    EXPECT_FALSE(refused.Repeats(t.game, first));
    EXPECT_TRUE(TradeToPropose(t.game, 1, refused, kHard).has_value());
    t.Cash(2, 1500);
    EXPECT_FALSE(TradeToPropose(t.game, 1, refused, kHard).has_value());
    t.Own({{19, 2, 6}});
    EXPECT_TRUE(TradeToPropose(t.game, 1, refused, kHard).has_value());
}

struct JailCase {
    const char* why;
    Difficulty difficulty;
    bool late;       // every property but two owned, the opponent's with hotels
    bool holdsCard;
    int cash;
    JailChoice expected;
};

TEST(ComputerStrategy, LeavesJailEarlyAndStaysLate)
{
    const JailCase cases[] = {
        {"early, Medium pays to get on with buying", kMedium, false, false, 1500, JailChoice::Pay},
        {"early, Hard pays too", kHard, false, false, 1500, JailChoice::Pay},
        {"early, a card is used before cash", kHard, false, true, 1500, JailChoice::UseCard},
        {"early, but paying would break the reserve", kMedium, false, false, 249, JailChoice::Roll},
        {"late, Medium stays", kMedium, true, true, 1500, JailChoice::Roll},
        {"late, Hard stays", kHard, true, false, 5000, JailChoice::Roll},
    };
    for (const JailCase& c : cases) {
        Table t({2, 1});
        t.At(1, kJailSquare).Cash(1, c.cash);
        t.player(1).SetInJail(true);
        t.player(1).SetOOJailChance(c.holdsCard);
        if (c.late) {
            t.Own({{11, 2, 5}, {13, 2, 5}, {14, 2, 5}, {16, 2, 5}, {18, 2, 5}, {19, 2, 5}});
            OwnAllBut(t, 1, {1, 3});
        }
        EXPECT_EQ(JailDecision(t.game, 1, c.difficulty), c.expected) << c.why;
    }
}

TEST(ComputerStrategy, HardLeavesAQuietBoardLateInTheGame)
{
    // Everything owned, but nothing built and the opponent's rents low: no reason to sit.
    Table t({2, 2});
    OwnAllBut(t, 1, {1, 3, 6, 8, 9});
    t.Own({{1, 2}, {3, 2}, {6, 2}, {8, 2}, {9, 2}});
    t.At(1, kJailSquare).player(1).SetInJail(true);
    EXPECT_EQ(JailDecision(t.game, 1, kHard), JailChoice::Pay);
    // The same board with hotels on the opponent's streets keeps Hard in.
    t.Own({{1, 2, 5}, {3, 2, 5}, {6, 2, 5}, {8, 2, 5}, {9, 2, 5}});
    EXPECT_EQ(JailDecision(t.game, 1, kHard), JailChoice::Roll);
}

}  // namespace
}  // namespace zelvar::testing
