/*
 * Checks the game model piece by piece, with fresh objects in each test: the fixed board table and
 * its lists, ownership and the owned values kept for each player, mortgage and building rules with
 * the money they move, rent, player counters, turn rotation with its keys, the card decks, and
 * restoring the generator and the turn order from saved state. The Model fixture builds one Random
 * that both decks share, then the turn manager over those decks, then the board over the turn
 * manager and a ledger. Money that a board change moves therefore lands on the players the turn
 * manager holds and is entered in the ledger. Rounding is checked on its own at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "model/Ledger.h"
#include "model/Rounding.h"
#include "model/claCards.h"
#include "model/claProperty.h"
#include "model/claTurnManager.h"

namespace zelvar {
namespace {

// A small game model: decks, turn order and board.
struct Model {
    // Members are built in declaration order, and each later member is built from earlier ones, so
    // this order must stay; both decks draw from this one generator.
    Random random{1};
    claCards chance{random};
    claCards comm{random};
    claTurnManager turns{chance, comm};
    Ledger ledger;
    claProperty board{turns, ledger};

    claPlayer& Add(const std::string& name)
    {
        const int n = turns.TotalPlayers() + 1;
        turns.AddPlayer(n, name, kHuman, 1, kNormal, n - 1);
        return *turns.GetPlayer(n);
    }
};

// Replaces the utility throw with a fixed total, so utility rent can be stated exactly (see the 36
// and 90 below).
class FixedDice : public UtilityDice {
public:
    explicit FixedDice(int total) : total_(total) {}
    int RollUtilityDice() override { return total_; }

private:
    int total_;
};

TEST(Board, NamesAndOutOfRange)
{
    Model m;
    EXPECT_EQ(m.board.GetLocName(39), "Boardwalk");
    EXPECT_EQ(m.board.GetLocName(0), "Go");
    // An out-of-range square gives a text carrying the number instead of failing.
    EXPECT_EQ(m.board.GetLocName(40), "LOCATION OUT OF RANGE = 40");
    EXPECT_EQ(m.board.GetLocName(-1), "LOCATION OUT OF RANGE = -1");
    for (int n : {2, 17, 33})
        EXPECT_EQ(m.board.GetLocName(n), "Community Chest");
    for (int n : {7, 22, 36})
        EXPECT_EQ(m.board.GetLocName(n), "Chance");
}

TEST(Board, KindsSidesAndHousePrices)
{
    struct Case {
        int location;
        bool property, buildable;
        int side, housePrice;
    };
    // Sides run 1 to 4 between the corners, which are side 0, and the house price climbs 50, 100,
    // 150, 200 with the side; 38 has a side and a price although it is no property, and the
    // out-of-range 40 and -3 are pinned as they stand.
    const Case cases[] = {{0, false, false, 0, 0},  {1, true, true, 1, 50},    {5, true, false, 1, 50},
                          {10, false, false, 0, 0}, {12, true, false, 2, 100}, {20, false, false, 0, 0},
                          {24, true, true, 3, 150}, {30, false, false, 0, 0},  {38, false, false, 4, 200},
                          {39, true, true, 4, 200}, {40, true, true, 0, 0},    {-3, true, true, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(claProperty::isProperty(c.location), c.property) << c.location;
        EXPECT_EQ(claProperty::isBuildableProperty(c.location), c.buildable) << c.location;
        EXPECT_EQ(claProperty::BoardSide(c.location), c.side) << c.location;
        EXPECT_EQ(claProperty::SetPrice(c.location), c.housePrice) << c.location;
    }
    int properties = 0;
    for (int n = 0; n < 40; ++n)
        properties += claProperty::isProperty(n) ? 1 : 0;
    // 28 ownable squares: 22 streets, 4 railroads and 2 utilities.
    EXPECT_EQ(properties, 28);
}

// The lists the rules use are read off the board table; they must be the printed board's.
TEST(Board, ListsReadOffTheTable)
{
    EXPECT_EQ(kRailroads, (std::array<int, 4>{5, 15, 25, 35}));
    EXPECT_EQ(kUtilities, (std::array<int, 2>{12, 28}));
    EXPECT_EQ(kJailSquare, 10);
    EXPECT_EQ(kFreeParkingSquare, 20);
    EXPECT_EQ(kPropertySquares,
              (std::array<int, 28>{1,  3,  5,  6,  8,  9,  11, 12, 13, 14, 15, 16, 18, 19,
                                   21, 23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35, 37, 39}));
    const std::vector<std::vector<int>> groups{{1, 3},       {6, 8, 9},    {11, 13, 14}, {16, 18, 19},
                                               {21, 23, 24}, {26, 27, 29}, {31, 32, 34}, {37, 39}};
    // Each group keeps a fixed array with a count of used entries, so only the first `count`
    // squares are compared; GroupOf must point at that same table entry, not at a copy.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const GroupMembers& members = kColourGroups[g];
        EXPECT_EQ(std::vector<int>(members.squares.begin(), members.squares.begin() + members.count),
                  groups[g]);
        for (const int square : groups[g]) {
            EXPECT_EQ(GroupOf(square), &members) << square;
        }
    }
    // Railroad 5, utility 12, corner 30 and squares off the board belong to no group.
    for (const int notAStreet : {-1, 0, 5, 12, 30, 40}) {
        EXPECT_EQ(GroupOf(notAStreet), nullptr) << notAStreet;
    }
}

TEST(Ownership, OwnerArrayCountsAndValues)
{
    Model m;
    m.Add("Ann");
    for (int n : {39, 1, 3})
        m.board.BuyProperty(1, n);
    const auto owned = m.board.GetOwnerArray(1);
    // The array starts with how many squares the player owns, then those squares in rising order
    // whatever the buying order, then zeros: {3, 1, 3, 39, 0}.
    EXPECT_EQ((std::vector<int>(owned.begin(), owned.begin() + 5)), (std::vector<int>{3, 1, 3, 39, 0}));

    Model g;
    for (int n : {31, 32, 34})
        g.board.BuyProperty(2, n);
    // Statuses 1 to 4 count houses and 5 is a hotel: 3 + 4 houses on 31 and 32 make 7, and the
    // hotel on 34 is the 1. No player is added, yet buying still works.
    g.board.UpdatePropertyStatus(31, 3);
    g.board.UpdatePropertyStatus(32, 4);
    g.board.UpdatePropertyStatus(34, 5);
    EXPECT_EQ(g.board.PlayerNumberHouses(2), 7);
    EXPECT_EQ(g.board.PlayerNumberHotels(2), 1);

    struct Case {
        int status, value;
    };
    // Value is the price plus 200 per building on this side: status 2 gives 400 + 2 × 200 = 800,
    // status 5 gives 400 + 5 × 200 = 1400, and status 6 is back to 400; no owner is needed.
    for (const Case c : {Case{0, 400}, Case{2, 800}, Case{5, 1400}, Case{6, 400}}) {
        Model v;
        v.board.UpdatePropertyStatus(39, c.status);
        EXPECT_EQ(v.board.CurrentPropertyValue(39), c.value) << c.status;
    }
    // An unowned railroad is worth its price; Go is worth nothing.
    EXPECT_EQ(m.board.CurrentPropertyValue(5), 200);
    EXPECT_EQ(m.board.CurrentPropertyValue(0), 0);
}

// The owned values are kept between changes: after every kind of change each player's
// value must still be the sum over the squares that player owns.
TEST(Ownership, OwnedValueFollowsEveryChange)
{
    Model m;
    m.Add("Ann");
    auto expectSums = [&m](const std::string& step) {
        // Besides player 1, this checks 0 (the owner reported for a square nobody holds), a
        // negative number and numbers well past the players added.
        for (int player : {-1, 0, 1, 2, 15, 16, 40}) {
            std::int64_t sum = 0;
            for (int n = 0; n < kSquareCount; ++n) {
                // The expected value is summed from scratch over every square each time, so it
                // cannot share a mistake with the kept value.
                sum += m.board.GetOwner(n) == player ? m.board.CurrentPropertyValue(n) : 0;
            }
            EXPECT_EQ(m.board.OwnedValue(player), sum) << step << ", player " << player;
        }
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"nothing owned", [] {}},
        {"bought",
         [&] {
             for (int n : {37, 39, 5, 12})
                 m.board.BuyProperty(1, n);
         }},
        {"owners past the quick sums",
         [&] {
             m.board.BuyProperty(16, 1);
             m.board.BuyProperty(40, 3);
         }},
        {"built",
         [&] {
             m.board.UpdatePropertyStatus(39, 5);
             m.board.UpdatePropertyStatus(37, 2);
         }},
        {"sold a house", [&] { m.board.UpdatePropertyStatus(37, 1); }},
        {"refused a building", [&] { m.board.UpdatePropertyStatus(5, 3); }},
        {"mortgaged",
         [&] {
             // The hotel comes off first, because a street with buildings cannot be mortgaged.
             m.board.UpdatePropertyStatus(39, 0);
             m.board.UpdatePropertyStatus(39, kMortgaged);
         }},
        {"changed hands",
         [&] {
             m.board.BuyProperty(2, 37);
             m.board.BuyProperty(15, 5);
         }},
        {"new price",
         [&] {
             // A new rent table for 37 changes its value with no sale or building, and the kept
             // sum must follow.
             m.board.SetRentValues(37, {999, 100, 1, 2, 3, 4, 5, 6, 200, 200});
         }},
        {"unmortgaged", [&] { m.board.UpdatePropertyStatus(39, 0); }},
        {"new game", [&] { m.board.ResetOwnership(); }},
        {"bought again", [&] { m.board.BuyProperty(2, 39); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        expectSums(step);
    }
    // After the reset, 39 carries no hotel, so the new buyer holds just its 400.
    EXPECT_EQ(m.board.OwnedValue(2), 400);
}

TEST(Ownership, FullsetIgnoresStatusAndNeverCountsRailroads)
{
    Model m;
    m.board.BuyProperty(1, 37);
    // One street of a two-street group is no full set; once both are held, a hotel on one does not
    // matter.
    EXPECT_FALSE(m.board.PlayerOwnsFullset(1, 37));
    m.board.BuyProperty(1, 39);
    m.board.UpdatePropertyStatus(39, 5);
    EXPECT_TRUE(m.board.PlayerOwnsFullset(1, 37));
    for (int n : {5, 15, 25, 35})
        m.board.BuyProperty(1, n);
    // All four railroads still make no full set, and an off-board square answers false.
    EXPECT_FALSE(m.board.PlayerOwnsFullset(1, 5));
    EXPECT_FALSE(m.board.PlayerOwnsFullset(1, 45));
    m.board.BuyProperty(2, 39);  // a later buyer replaces the owner
    EXPECT_EQ(m.board.GetOwner(39), 2);
}

TEST(Ownership, MortgageRulesAndMoney)
{
    Model m;
    claPlayer& ann = m.Add("Ann");
    m.board.BuyProperty(1, 37);
    m.board.BuyProperty(1, 39);
    EXPECT_TRUE(m.board.UpdatePropertyStatus(37, kMortgaged));
    // Ann is both owner and player to move here; the loan on 37 is 175, so 1500 + 175 = 1675.
    EXPECT_EQ(ann.Money(), 1675);
    EXPECT_FALSE(m.board.UpdatePropertyStatus(37, kMortgaged));  // already mortgaged
    EXPECT_TRUE(m.board.UpdatePropertyStatus(37, 0));
    // Lifting costs the loan plus a tenth, rounded half to even: 175 × 1.1 = 192.5 becomes 192, as
    // RoundHalfEven(1925, 10) does at the end of this file.
    EXPECT_EQ(ann.Money(), 1675 - 192);

    m.board.UpdatePropertyStatus(39, 2);
    const int before = ann.Money();
    // Mortgaging is refused while buildings stand, on railroad 5, which nobody holds here, and for
    // a status past the defined ones.
    EXPECT_FALSE(m.board.UpdatePropertyStatus(39, kMortgaged));
    EXPECT_FALSE(m.board.UpdatePropertyStatus(5, kMortgaged));
    EXPECT_FALSE(m.board.UpdatePropertyStatus(39, 7));
    // Dropping to status 0 clears the houses and pays nothing back.
    EXPECT_TRUE(m.board.UpdatePropertyStatus(39, 0));  // houses gone, no money
    EXPECT_EQ(ann.Money(), before);
    EXPECT_EQ(m.board.PropertyStatus(5), kRailOrUtility);

    const std::pair<int, int> lifting[] = {{30, 33},   {50, 55},   {60, 66},   {70, 77},   {80, 88},
                                           {90, 99},   {100, 110}, {110, 121}, {120, 132}, {130, 143},
                                           {140, 154}, {150, 165}, {160, 176}, {175, 192}, {200, 220}};
    for (const auto& [value, cost] : lifting) {
        // Finds the first square with that loan; every cost is the value × 1.1, and only 175 lands
        // on a half.
        const auto it = std::find_if(kBoard.begin(), kBoard.end(),
                                     [&](const SquareInfo& s) { return s.mortgage == value; });
        ASSERT_NE(it, kBoard.end()) << value;
        EXPECT_EQ(m.board.UnmortgageCost(static_cast<int>(it - kBoard.begin())), cost) << value;
    }
}

// The bank lends to the owner of the property, not to whoever's turn it is, and takes the
// loan back from the owner; a square the bank holds moves no money.
TEST(Ownership, AMortgagePaysTheOwnerWhoeverIsToMove)
{
    Model m;
    claPlayer& ann = m.Add("Ann");
    claPlayer& ben = m.Add("Ben");
    m.board.BuyProperty(2, 37);
    // Ann is to move, but Ben owns 37, so the loan must reach Ben.
    ASSERT_EQ(m.turns.CurrentPlayer(), &ann);
    EXPECT_TRUE(m.board.UpdatePropertyStatus(37, kMortgaged));
    EXPECT_EQ(ben.Money(), 1500 + 175);
    EXPECT_EQ(ann.Money(), 1500);
    // BankPaid is what the bank has paid out, net: 175 lent, then 192 repaid gives 175 − 192 =
    // −17.
    EXPECT_EQ(m.ledger.BankPaid(), 175);
    EXPECT_TRUE(m.board.UpdatePropertyStatus(37, 0));
    EXPECT_EQ(ben.Money(), 1500 + 175 - 192);
    EXPECT_EQ(ann.Money(), 1500);
    EXPECT_EQ(m.ledger.BankPaid(), 175 - 192);

    // Nobody holds 39, so mortgaging and lifting it move no money; the players' total stays 3000
    // less the 17 from 37.
    EXPECT_TRUE(m.board.UpdatePropertyStatus(39, kMortgaged));
    EXPECT_TRUE(m.board.UpdatePropertyStatus(39, 0));
    EXPECT_EQ(ann.Money() + ben.Money(), 3000 - 17);
    EXPECT_EQ(m.ledger.BankPaid(), -17);
}

// Buildings go only on a street that is not mortgaged: a mortgage one step "down" is no hotel.
TEST(Ownership, NoBuildingsOnAMortgageARailroadOrAnUnownableSquare)
{
    Model m;
    claPlayer& ann = m.Add("Ann");
    m.board.BuyProperty(1, 37);
    ASSERT_TRUE(m.board.UpdatePropertyStatus(37, kMortgaged));
    const int cash = ann.Money();
    // Every building status is refused on the mortgaged street, railroad 5, utility 12 and Go, and
    // none of these calls changes a status or any cash.
    for (int status = 1; status <= 5; ++status) {
        EXPECT_FALSE(m.board.UpdatePropertyStatus(37, status)) << status;
        EXPECT_EQ(m.board.PropertyStatus(37), kMortgaged) << status;
        EXPECT_FALSE(m.board.UpdatePropertyStatus(5, status)) << status;
        EXPECT_FALSE(m.board.UpdatePropertyStatus(12, status)) << status;
        EXPECT_FALSE(m.board.UpdatePropertyStatus(0, status)) << status;
    }
    EXPECT_EQ(ann.Money(), cash);
    EXPECT_EQ(m.board.PropertyStatus(5), kRailOrUtility);
    EXPECT_EQ(m.board.PropertyStatus(0), 0);
    EXPECT_TRUE(m.board.UpdatePropertyStatus(39, 5));
}

TEST(Rent, OwnedByStatusRailroadsAndUtilities)
{
    Model m;
    // An unowned street reports owner 0 with its price as the amount; a Chance square reports 0
    // for both.
    EXPECT_EQ(m.board.Owned(39).amount, 400);
    EXPECT_EQ(m.board.Owned(7).owner, 0);
    EXPECT_EQ(m.board.Owned(7).amount, 0);
    m.board.BuyProperty(2, 39);
    m.board.BuyProperty(2, 37);
    struct Case {
        int status, rent;
    };
    for (const Case c : {Case{0, 50}, Case{1, 200}, Case{4, 1700}, Case{5, 2000}, Case{6, 0}}) {
        // Each status is reached from 0, since a hotel cannot be mortgaged and a mortgaged street
        // cannot be built on directly.
        m.board.UpdatePropertyStatus(39, 0);
        m.board.UpdatePropertyStatus(39, c.status);
        EXPECT_EQ(m.board.Owned(39).owner, 2);
        // 39 earns 50, 200, 1700 and 2000 for statuses 0, 1, 4 and 5, and nothing when mortgaged.
        EXPECT_EQ(m.board.Owned(39).amount, c.rent) << c.status;
    }
    EXPECT_EQ(m.board.CalcRailRoadRent(1), 0);
    m.board.BuyProperty(1, 5);
    m.board.BuyProperty(1, 25);
    EXPECT_EQ(m.board.Owned(5).amount, 50);
    m.board.BuyProperty(1, 15);
    m.board.BuyProperty(1, 35);
    // Railroad rent doubles with each railroad held: one gives 25, two give 50, four give 200.
    EXPECT_EQ(m.board.Owned(5).amount, 200);
    // A railroad that changes hands changes both owners' rents; a new game or a refilled
    // rent table starts from the railroads as they are held.
    m.board.BuyProperty(2, 35);
    // Player 1 now holds three railroads, worth 100, and player 2 one, worth 25.
    EXPECT_EQ(m.board.Owned(5).amount, 100);
    EXPECT_EQ(m.board.Owned(35).amount, 25);
    m.board.ResetOwnership();
    EXPECT_EQ(m.board.Owned(5).owner, 0);
    // With nobody owning 5 after the reset, it reports its 200 price.
    EXPECT_EQ(m.board.Owned(5).amount, 200);
    m.board.BuyProperty(4, 15);
    m.board.InitRentValues();
    EXPECT_EQ(m.board.Owned(15).amount, 25);

    FixedDice nine(9);
    m.board.SetUtilityDice(&nine);
    m.board.BuyProperty(3, 12);
    // Utility rent multiplies the throw: one utility gives 4 × 9 = 36, both give 10 × 9 = 90.
    EXPECT_EQ(m.board.Owned(12).amount, 36);
    m.board.BuyProperty(3, 28);
    EXPECT_EQ(m.board.Owned(12).amount, 90);
}

TEST(Player, StartValuesAndCounters)
{
    Model m;
    claPlayer& p = m.Add("Ann");
    EXPECT_EQ(p.Money(), 1500);
    EXPECT_EQ(p.Difficulty(), 1);
    EXPECT_EQ(p.Speed(), 1);
    EXPECT_EQ(p.PlayerType(), 0);
    EXPECT_EQ(p.NetworkAddress(), "000.000.000.000");
    EXPECT_FALSE(p.InJail() || p.OOJailChance() || p.OOJailComm());
    p.ChangeMoney(-2000);
    // Money may go below zero.
    EXPECT_EQ(p.Money(), -500);

    p.SetInJail(true);
    p.SetJailCount(2);
    EXPECT_EQ(p.JailCount(), 2);
    EXPECT_TRUE(p.InJail());
    // A jail count of 3 clears the count and frees the player; 4 is kept as given.
    p.SetJailCount(3);
    EXPECT_EQ(p.JailCount(), 0);
    EXPECT_FALSE(p.InJail());
    p.SetJailCount(4);
    EXPECT_EQ(p.JailCount(), 4);

    p.SetDoublesCount(std::numeric_limits<int>::max());
    // The doubles count stops at the largest int instead of overflowing.
    p.AddDoublesCount();
    EXPECT_EQ(p.DoublesCount(), std::numeric_limits<int>::max());
}

TEST(Player, TotalValueAndJailCardsFollowTheDecks)
{
    Model m;
    claPlayer& p = m.Add("Ann");
    EXPECT_EQ(p.TotalValue(m.board), 1500);
    m.board.BuyProperty(1, 39);
    m.board.UpdatePropertyStatus(39, 5);
    m.board.BuyProperty(1, 5);
    // Total value is cash plus owned values: 1500, plus 1400 for 39 with a hotel, plus 200 for
    // railroad 5.
    EXPECT_EQ(p.TotalValue(m.board), 1500 + 1400 + 200);

    m.chance.PlayerHasOOJailCard = true;  // held by someone else
    // A player's jail card flag writes through to the deck, even clearing a flag set for another
    // player.
    p.SetOOJailChance(false);
    EXPECT_FALSE(m.chance.PlayerHasOOJailCard);
    p.SetOOJailComm(true);
    EXPECT_TRUE(m.comm.PlayerHasOOJailCard);
}

TEST(TurnManager, RotationLookupAndKeys)
{
    Model m;
    EXPECT_EQ(m.turns.CurrentPlayer(), nullptr);
    m.Add("Ann");
    m.Add("Ben");
    m.Add("Cal");
    EXPECT_EQ(m.turns.CurrentPlayer()->Name(), "Ann");
    m.turns.PassTheDice();
    EXPECT_EQ(m.turns.CurrentPlayer()->Name(), "Ben");
    EXPECT_EQ(m.turns.GetPlayer(2)->Name(), "Ben");
    EXPECT_EQ(m.turns.GetPlayer(9), nullptr);
    EXPECT_EQ(m.turns.TotalPlayers(), 3);
    // Cal still holds his key; Ann lost hers when the dice passed.
    EXPECT_FALSE(m.turns.AddPlayer(4, "Cal", kHuman, 1, 1, 4));
    EXPECT_EQ(m.turns.TotalPlayers(), 3);
    // The refused call added nobody; Ann's name is free again and takes number 4.
    EXPECT_TRUE(m.turns.AddPlayer(4, "Ann", kHuman, 1, 1, 4));
    // The new player joins behind Ann 1, so the order is Ben, Cal, Ann 1, Ann 4, and two passes
    // bring Ann 1 to move.
    m.turns.PassTheDice();
    m.turns.PassTheDice();
    EXPECT_EQ(m.turns.CurrentPlayer()->Number(), 1);
    m.turns.PassTheDice();
    EXPECT_EQ(m.turns.CurrentPlayer()->Name(), "Ann");  // the second Ann
    EXPECT_EQ(m.turns.CurrentPlayer()->Number(), 4);

    Model dup;  // a number given twice: the last entry in turn order answers
    dup.turns.AddPlayer(1, "A", kHuman, 1, 1, 0);
    dup.turns.AddPlayer(1, "B", kHuman, 1, 1, 1);
    // GetPlayer answers with the last match in turn order: B while A leads, A once the pass puts A
    // behind B.
    EXPECT_EQ(dup.turns.GetPlayer(1)->Name(), "B");
    dup.turns.PassTheDice();
    EXPECT_EQ(dup.turns.GetPlayer(1)->Name(), "A");

    Model one;
    one.Add("Solo");
    one.turns.PassTheDice();
    // A lone player passes the dice to herself; Clear leaves no current player.
    EXPECT_EQ(one.turns.CurrentPlayer()->Name(), "Solo");
    one.turns.Clear();
    EXPECT_EQ(one.turns.CurrentPlayer(), nullptr);
}

TEST(Cards, ADeckDealsEachCardOnceThenRepeats)
{
    Random random(42);
    claCards deck(random);
    std::set<int> seen;
    const int first = deck.GetCardNumber();
    seen.insert(first);
    // The first 15 draws give cards 1 to 15 once each, and the 16th draw is the first card again.
    for (int k = 1; k < 15; ++k)
        seen.insert(deck.GetCardNumber());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(deck.GetCardNumber(), first);

    Random a = Random::FromSeedValue(3600.5), b = Random::FromSeedValue(3600.5);
    // Two generators from the same seed value give decks in the same order.
    EXPECT_EQ(claCards(a).Order(), claCards(b).Order());
}

// A generator taken up from its state draws what the first would have drawn next: fresh
// from its seed (its words unused), part way into its words, at their end and with draws
// queued ahead of it.
TEST(Restore, TheGeneratorDrawsOnAsBefore)
{
    const struct {
        const char* name;
        int drawsBefore;
        std::vector<double> queued;
    } cases[] = {{"fresh", 0, {}},
                 {"part way", 101, {}},
                 {"at the end of its words", 312, {}},
                 {"turned over", 700, {}},
                 {"queued", 5, {0.25, 0.999}}};
    for (const auto& c : cases) {
        Random original = Random::FromSeedValue(45296.12);
        for (int k = 0; k < c.drawsBefore; ++k) {
            original.Next();
        }
        for (double u : c.queued) {
            original.Queue(u);
        }
        const RandomState state = original.State();
        // The saved position may reach kWords but never pass it.
        EXPECT_LE(state.position, RandomState::kWords) << c.name;
        // Started from a different seed so that only Restore can make it match; queued values must
        // be carried over too.
        Random copy(99);
        copy.Restore(state);
        EXPECT_EQ(copy.State(), state) << c.name;
        for (int k = 0; k < 1000; ++k) {
            ASSERT_EQ(copy.Next(), original.Next()) << c.name << ", draw " << k;
        }
    }
}

// The turn order taken up from its state: the same player to move, the same keys kept
// (those who have not yet passed the dice), the same players behind.
TEST(Restore, TheTurnOrderKeepsItsHeadAndKeys)
{
    Model m;
    m.Add("Ann");
    m.Add("Ben");
    m.Add("Cal");
    m.turns.PassTheDice();
    m.turns.GetPlayer(2)->ChangeMoney(-1234);
    // After one pass Ben leads; Ben and Cal are keyed and Ann, who passed, is not; Ben's money
    // carries the −1234.
    const TurnOrderState state = m.turns.State();
    ASSERT_EQ(state.size(), 3U);
    EXPECT_EQ(state[0].player.name, "Ben");
    EXPECT_EQ(state[0].player.money, 1500 - 1234);
    EXPECT_EQ((std::vector<bool>{state[0].keyed, state[1].keyed, state[2].keyed}),
              (std::vector<bool>{true, true, false}));

    Model other;
    other.Add("Zed");
    // Restore replaces Zed's turn order entirely, keys and all.
    other.turns.Restore(state);
    EXPECT_EQ(other.turns.State(), state);
    EXPECT_EQ(other.turns.CurrentPlayer()->Name(), "Ben");
    EXPECT_EQ(other.turns.GetPlayer(1)->Name(), "Ann");
    EXPECT_TRUE(other.turns.IsKey("Cal"));
    EXPECT_FALSE(other.turns.IsKey("Ann"));
    EXPECT_FALSE(other.turns.IsKey("Zed"));
    for (const char* next : {"Cal", "Ann", "Ben"}) {
        other.turns.PassTheDice();
        EXPECT_EQ(other.turns.CurrentPlayer()->Name(), next);
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        long long n, d, r;
    };
    // 13/2 = 6.5 goes to 6 and 15/2 = 7.5 goes to 8; negatives mirror them; 7/3 and 8/3 go to the
    // nearest whole number, 2 and 3.
    for (const Case c : {Case{13, 2, 6}, Case{15, 2, 8}, Case{1925, 10, 192}, Case{1505, 10, 150},
                         Case{-15, 2, -8}, Case{-13, 2, -6}, Case{7, 3, 2}, Case{8, 3, 3}}) {
        EXPECT_EQ(RoundHalfEven(c.n, c.d), c.r) << c.n << "/" << c.d;
    }
}

}  // namespace
}  // namespace zelvar
