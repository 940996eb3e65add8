// The debug window's rules: the numbers its boxes take, the forced roll, commits and the
// two ways of owning property.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "RecordingPort.h"
#include "engine/DebugOptions.h"
#include "engine/MoneyBalance.h"

namespace zelvar::testing {
namespace {

struct Debug : TwoPlayerGame {
    DebugOptions options{game, flow};
};

TEST(DebugNumbers, OnlyWholeNumbersInRangeAreTaken)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"5", 5},      {" 5 ", 5},         {"\t-7", -7},
        {"+5", 5},     {"-32768", -32768}, {"32767", 32767},
        {"32768", {}}, {"-32769", {}},     {"", {}},
        {"  ", {}},    {"+", {}},          {"-", {}},
        {"+-1", {}},   {"--1", {}},        {"5.0", {}},
        {"1e3", {}},   {"0x10", {}},       {"12abc", {}},
        {"abc", {}},   {"5 5", {}},        {"99999999999999999999999", {}},
        {"nan", {}},   {"inf", {}},        {"-0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text, -32768, 32767), c.expected) << '"' << c.text << '"';
    }
    // An Arabic-Indic digit, a wide digit and a no-break space before a digit are no plain digits.
    for (const char* text : {"\xD9\xA3", "\xEF\xBC\x95", "\xC2\xA0\x35"}) {
        EXPECT_EQ(ParseWholeNumber(text, -32768, 32767), std::nullopt) << text;
    }
}

// Each box with a value at each end of its range, one just past it and one that is no
// number: the value is used or refused with a message naming the range, and a refusal
// changes nothing.
TEST(DebugNumbers, EachBoxTakesItsRangeAndRefusesTheRest)
{
    enum class Box { Money, Doubles, Location };
    struct Case {
        Box box;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {Box::Money, "32767", true},         {Box::Money, "-32768", true},
        {Box::Money, "32768", false},        {Box::Money, "-32769", false},
        {Box::Money, "lots", false},         {Box::Money, "", false},
        {Box::Doubles, "2147483647", true},  {Box::Doubles, "-2147483648", true},
        {Box::Doubles, "2147483648", false}, {Box::Doubles, "two", false},
        {Box::Location, "0", true},          {Box::Location, "39", true},
        {Box::Location, "40", false},        {Box::Location, "-1", false},
        {Box::Location, "Boardwalk", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Debug d;
        claPlayer& bob = d.Bob();
        Refusal refusal;
        std::string range;
        switch (c.box) {
        case Box::Money:
            refusal = d.options.Commit(bob, {.inJail = true, .moneyPending = true, .moneyText = c.text});
            range = "from -32768 to 32767";
            EXPECT_EQ(bob.Money() != 1500, c.taken);
            EXPECT_EQ(bob.InJail(), c.taken);  // a refused commit stores nothing at all
            break;
        case Box::Doubles:
            refusal = d.options.StoreDoublesCount(bob, c.text);
            range = "from -2147483648 to 2147483647";
            EXPECT_EQ(bob.DoublesCount() != 0, c.taken);
            break;
        case Box::Location:
            refusal = d.options.OwnSpecificProperty(bob, c.text);
            range = "from 0 to 39";
            int owned = 0;
            for (int n = 0; n < kSquareCount; ++n) {
                owned += d.game.Properties.GetOwner(n) == 2 ? 1 : 0;
            }
            EXPECT_EQ(owned, c.taken ? 1 : 0);
            break;
        }
        EXPECT_EQ(refusal.has_value(), !c.taken);
        if (refusal) {
            EXPECT_NE(refusal->find(range), std::string::npos) << *refusal;
            EXPECT_NE(refusal->find(std::string("\"") + c.text + "\""), std::string::npos) << *refusal;
        }
    }
}

TEST(DebugCommit, StoresTheFlagsTheDecksFollowTheCodesAndAddsTheMoney)
{
    Debug d;
    claPlayer& bob = d.Bob();
    const DebugEdits edits{.inJail = true,
                           .ooJailComm = false,
                           .ooJailChance = true,
                           .playerType = kComputer,
                           .difficulty = 2,
                           .speed = kSuperFast,
                           .moneyPending = true,
                           .moneyText = " -2000 "};
    EXPECT_FALSE(d.options.Commit(bob, edits).has_value());
    EXPECT_TRUE(bob.InJail());
    EXPECT_TRUE(bob.OOJailChance());
    EXPECT_TRUE(d.game.ChanceCards.PlayerHasOOJailCard);
    EXPECT_FALSE(d.game.CommChestCards.PlayerHasOOJailCard);
    EXPECT_EQ(bob.PlayerType(), kComputer);
    EXPECT_EQ(bob.Difficulty(), 2);
    EXPECT_EQ(bob.Speed(), kSuperFast);
    EXPECT_EQ(bob.Money(), -500);
    EXPECT_EQ(d.Ann().Money(), 1500);
    EXPECT_TRUE(CountMoney(d.game).Holds()) << "the bank took what Bob lost";

    // Without a pending change the money box is not read, whatever it holds.
    DebugEdits free = edits;
    free.inJail = false;
    free.ooJailChance = false;
    free.ooJailComm = true;
    free.moneyPending = false;
    free.moneyText = "not a number";
    EXPECT_FALSE(d.options.Commit(bob, free).has_value());
    EXPECT_FALSE(bob.InJail());
    EXPECT_FALSE(d.game.ChanceCards.PlayerHasOOJailCard);
    EXPECT_TRUE(d.game.CommChestCards.PlayerHasOOJailCard);
    EXPECT_EQ(bob.Money(), -500);
}

// Each deck has one jail card. A commit for a player whose ticks did not change leaves the
// deck's card with whoever holds it; a card ticked for one player leaves the other.
TEST(DebugCommit, AJailCardIsNeverInTwoPlaces)
{
    Debug d;
    claPlayer& ann = d.Ann();
    claPlayer& bob = d.Bob();
    DebugEdits chanceCard;
    chanceCard.ooJailChance = true;
    EXPECT_FALSE(d.options.Commit(ann, chanceCard).has_value());
    EXPECT_TRUE(ann.OOJailChance());
    EXPECT_TRUE(d.game.ChanceCards.PlayerHasOOJailCard);

    // Bob, with no card, committed as he is: Ann keeps hers and the deck does not deal it.
    EXPECT_FALSE(d.options.Commit(bob, {}).has_value());
    EXPECT_TRUE(ann.OOJailChance());
    EXPECT_TRUE(d.game.ChanceCards.PlayerHasOOJailCard) << "the deck would deal a card Ann holds";
    EXPECT_FALSE(d.game.CommChestCards.PlayerHasOOJailCard);

    // The card ticked for Bob goes from Ann to Bob; cleared, it is back in the deck.
    EXPECT_FALSE(d.options.Commit(bob, chanceCard).has_value());
    EXPECT_TRUE(bob.OOJailChance());
    EXPECT_FALSE(ann.OOJailChance());
    EXPECT_TRUE(d.game.ChanceCards.PlayerHasOOJailCard);
    EXPECT_FALSE(d.options.Commit(bob, {}).has_value());
    EXPECT_FALSE(bob.OOJailChance());
    EXPECT_FALSE(d.game.ChanceCards.PlayerHasOOJailCard);
}

TEST(DebugCommit, CashStopsAtItsLimitInsteadOfWrapping)
{
    Debug d;
    d.flow.ApplyTransaction(2, std::numeric_limits<int>::max(), false, 0);
    EXPECT_FALSE(d.options.Commit(d.Bob(), {.moneyPending = true, .moneyText = "32767"}).has_value());
    EXPECT_EQ(d.Bob().Money(), std::numeric_limits<int>::max());
    EXPECT_TRUE(CountMoney(d.game).Holds());
}

TEST(DebugOwnership, OwnAllGivesEveryUnownedLocationButGoAndLeavesOwnersAlone)
{
    Debug d;
    d.game.Properties.BuyProperty(1, 39);
    d.game.Properties.BuyProperty(1, 5);
    EXPECT_EQ(d.options.OwnAllProperty(d.Bob()), 37);
    EXPECT_EQ(d.game.Properties.GetOwner(0), 0);
    EXPECT_EQ(d.game.Properties.GetOwner(39), 1);
    EXPECT_EQ(d.game.Properties.GetOwner(5), 1);
    for (const int n : {1, 2, 4, 7, 10, 20, 30, 38}) {
        EXPECT_EQ(d.game.Properties.GetOwner(n), 2) << n;
    }
    EXPECT_EQ(d.Bob().Money(), 1500);  // nothing paid
    EXPECT_EQ(d.options.OwnAllProperty(d.Ann()), 0);

    // Owners on squares that are not properties change nothing in play: the worth counts
    // properties only, and Chance still deals a card instead of charging rent.
    int prices = 0;
    for (const int n : kPropertySquares) {
        prices += n == 5 || n == 39 ? 0 : d.game.Properties.PurchasePrice(n);
    }
    EXPECT_EQ(d.Bob().TotalValue(d.game.Properties), 1500 + prices);
    d.Dice(3, 4);  // Ann to Chance
    d.flow.PlayTurnSteps();
    const auto card = std::find(d.port.calls.begin(), d.port.calls.end(), "CardWindow Chance");
    ASSERT_NE(card, d.port.calls.end());
    EXPECT_EQ(
        std::count_if(d.port.calls.begin(), card,
                      [](const std::string& call) { return call.find("Rent Due") != std::string::npos; }),
        0);
}

TEST(DebugOwnership, OwnSpecificTakesOnlyAnUnownedLocation)
{
    Debug d;
    d.game.Properties.BuyProperty(1, 39);
    EXPECT_FALSE(d.options.OwnSpecificProperty(d.Bob(), "39").has_value());
    EXPECT_EQ(d.game.Properties.GetOwner(39), 1);  // kept, without a message
    EXPECT_FALSE(d.options.OwnSpecificProperty(d.Bob(), " 0").has_value());
    EXPECT_EQ(d.game.Properties.GetOwner(0), 2);
}

TEST(DebugRoll, ForcedTotalOrThrownTotalWithEachBadTextReportedOnce)
{
    Debug d;
    struct Step {
        bool ticked;
        const char* text;
        int total;
        bool reported;
    };
    const Step steps[] = {
        {false, "5", 7, false},    {true, "5", 5, false},   {true, " 40", 40, false},
        {true, "0", 0, false},     {true, "41", 7, true},   {true, "41", 7, false},
        {true, "-1", 7, true},     {true, "five", 7, true}, {true, "five", 7, false},
        {false, "five", 7, false}, {true, "five", 7, true}, {true, "12", 12, false},
        {true, "", 7, true},       {true, "41", 7, true},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(i++) + ": " + s.text);
        const DebugOptions::RollAnswer answer = d.options.RollValue(s.ticked, s.text, 7);
        EXPECT_EQ(answer.total, s.total);
        EXPECT_EQ(answer.message.has_value(), s.reported);
        if (answer.message) {
            EXPECT_NE(answer.message->find("from 0 to 40"), std::string::npos);
            EXPECT_NE(answer.message->find(std::string("\"") + s.text + "\""), std::string::npos);
        }
    }
}

TEST(DebugRoll, TheLongestForcedWalkStaysOnThePath)
{
    // From Go as 40 (after a card advance) by the largest forced roll: path indexes 41 to 80.
    Debug d;
    d.flow.SetDebugMode(true);
    d.port.debugRoll = 40;
    d.Ann().SetCurrLocation(40);
    d.Dice(1, 2);
    d.flow.PlayTurnSteps();
    EXPECT_EQ(d.port.Count("Token "), 40);
    EXPECT_EQ(d.port.calls.back(), "Tab 2");
    EXPECT_EQ(d.Ann().CurrLocation(), 0);
}

TEST(DebugPlayers, PlayersAreListedByNumber)
{
    Debug d;
    EXPECT_EQ(d.options.PlayerAt(0), &d.Ann());
    EXPECT_EQ(d.options.PlayerAt(1), &d.Bob());
    EXPECT_EQ(d.options.PlayerAt(2), nullptr);
    EXPECT_EQ(d.options.PlayerAt(-1), nullptr);
    d.game.StartNewGame();
    EXPECT_EQ(d.options.PlayerAt(0), nullptr);
}

}  // namespace
}  // namespace zelvar::testing
