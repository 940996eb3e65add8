// Medium and Hard computer seats played through the real flow: what they buy, build,
// mortgage and trade before their turn, carried out by the rules a human meets, and what
// their level changes (nothing, for Easy or in the endless game).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FullRules.h"
#include "engine/ComputerStrategy.h"
#include "engine/Durations.h"
#include "engine/MoneyBalance.h"

namespace zelvar::testing {
namespace {

constexpr int kEasy = static_cast<int>(Difficulty::Easy);
constexpr int kMedium = static_cast<int>(Difficulty::Medium);
constexpr int kHard = static_cast<int>(Difficulty::Hard);

// A computer seat (1) against Bob (2), a human unless told, and Cara (3), a human, under
// the winner rules. With two opponents, completing a group is worth more to its holder
// than the streets are to the one who gives them up, so a trade can gain both.
struct Seats : FullRulesGame {
    explicit Seats(int difficulty, Rules rules = Rules::Winner, int bobType = kHuman)
    {
        game.rules = rules;
        Add("Cpu", kComputer).SetDifficulty(difficulty);
        Add("Bob", bobType);
        Add("Cara");
    }
    std::vector<int> Houses(std::initializer_list<int> squares)
    {
        std::vector<int> houses;
        for (const int s : squares) {
            houses.push_back(game.Properties.PropertyStatus(s));
        }
        return houses;
    }
    std::vector<int> Owners(std::initializer_list<int> squares)
    {
        std::vector<int> owners;
        for (const int s : squares) {
            owners.push_back(game.Properties.GetOwner(s));
        }
        return owners;
    }
};

// Each decision at each level. The endless game plays every computer seat as Easy, so
// that a game without the winner rules is played die for die as it always was.
TEST(ComputerOpponents, EachDecisionFollowsTheSeatsLevelUnderTheWinnerRulesOnly)
{
    const struct {
        Rules rules;
        int difficulty;
        bool buysWhenPoor;    // $50 left, a lone railroad offered: Easy buys whatever its cash
        bool acceptsAGift;    // Bob gives Park Place for nothing
        JailChoice jail;      // early, with cash: Easy throws, the others pay and go
        bool sellsCheapest;   // in debt: Easy sells the first sale listed, whatever it breaks
    } cases[] = {
        {Rules::Endless, kEasy, true, false, JailChoice::Roll, true},
        {Rules::Endless, kMedium, true, false, JailChoice::Roll, true},
        {Rules::Endless, kHard, true, false, JailChoice::Roll, true},
        {Rules::Winner, kEasy, true, false, JailChoice::Roll, true},
        {Rules::Winner, kMedium, false, true, JailChoice::Pay, false},
        {Rules::Winner, kHard, false, true, JailChoice::Pay, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rules == Rules::Winner ? "winner " : "endless ") +
                     std::string(kDifficultyNames[static_cast<std::size_t>(c.difficulty)]));
        Seats s(c.difficulty, c.rules);
        claPlayer& cpu = s.player(1);
        const ComputerPlayer& computer = s.flow.Computer();
        s.SetCash(1, 250);
        EXPECT_EQ(computer.ShouldBuy(cpu, 15), c.buysWhenPoor);

        s.Own(2, 37);
        EXPECT_EQ(computer.AcceptTrade(cpu, TradeOffer{2, 1, {{37}, 0, {}}, {}}), c.acceptsAGift);

        cpu.SetInJail(true);
        EXPECT_EQ(computer.Jail(false), c.jail);
        cpu.SetInJail(false);

        // The light blue group whole, and a lone railroad: the railroad's mortgage keeps
        // the group whole; Easy takes the cheapest sale listed first.
        s.Own(1, 6);
        s.Own(1, 8);
        s.Own(1, 9);
        s.Own(1, 5);
        const DebtQuestion debt{1, 40,
                                {{Sale::Kind::Mortgage, 6, 50}, {Sale::Kind::Mortgage, 5, 100}}};
        s.SetCash(1, -40);
        EXPECT_EQ(computer.RaiseCash(debt).sale.location == 6, c.sellsCheapest);
    }
}

// Under the endless rules a game of Medium and Hard seats is the game of Easy seats, die
// for die and dollar for dollar, after thousands of turns.
TEST(ComputerOpponents, TheEndlessGameIsPlayedAsEverByEveryLevel)
{
    auto play = [](int a, int b) {
        Game game(WholeSeed{26});
        EmptyDisplay display;
        GameFlowOn<EmptyDisplay> flow(game, display);
        for (int p = 1; p <= 4; ++p) {
            game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), kComputer, p % 2 == 1 ? a : b, kSuperFast, p - 1);
        }
        for (int t = 0; t < 4000; ++t) {
            flow.PlayComputerTurn();
        }
        GameState state = game.State();
        for (TurnEntryState& entry : state.turnOrder) {
            entry.player.difficulty = kEasy;  // the only field allowed to differ
        }
        return state;
    };
    EXPECT_EQ(play(kHard, kMedium), play(kEasy, kEasy));
}

// Building and mortgages before the turn, each one through the housing dialog's rules or
// the ledger, with the money notice and sound a human's move makes, and a pause at the
// seat's speed after each.
TEST(ComputerOpponents, BuildsAndMortgagesBeforeItsTurnThroughTheRules)
{
    const struct {
        const char* why;
        int difficulty;
        int cash;
        std::vector<int> lone;        // streets held outside the group, unmortgaged
        std::vector<int> houses;      // on Oriental, Vermont and Connecticut after the moves
        std::vector<int> mortgaged;   // of the lone streets
    } cases[] = {
        {"Medium builds evenly down to its $200 reserve", kMedium, 500, {}, {2, 2, 2}, {}},
        {"Medium with no cash beyond its reserve builds nothing", kMedium, 240, {}, {0, 0, 0}, {}},
        {"Hard mortgages its lone streets to build, down to its reserve", kHard, 150, {1, 11}, {0, 1, 1}, {1, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Seats s(c.difficulty);
        s.Own(1, 6);
        s.Own(1, 8);
        s.Own(1, 9);
        for (const int street : c.lone) {
            s.Own(1, street);
        }
        s.SetCash(1, c.cash);
        const int before = s.player(1).Money();
        s.flow.Computer().ImproveProperty(s.flow, s.player(1));

        std::vector<int> houses;
        for (const int street : {6, 8, 9}) {
            houses.push_back(s.game.Properties.PropertyStatus(street));
        }
        EXPECT_EQ(houses, c.houses);
        std::vector<int> mortgaged;
        for (const int street : c.lone) {
            if (s.game.Properties.PropertyStatus(street) == kMortgaged) {
                mortgaged.push_back(street);
            }
        }
        EXPECT_EQ(mortgaged, c.mortgaged);

        // Every move paid through the ledger, with its notice, sound and pause.
        int built = 0;
        for (const int h : houses) {
            built += h;
        }
        int lent = 0;
        for (const int street : mortgaged) {
            lent += s.game.Properties.MortgageValue(street);
        }
        EXPECT_EQ(s.player(1).Money(), before - built * 50 + lent);
        EXPECT_TRUE(CountMoney(s.game).Holds());
        const int moves = built + static_cast<int>(mortgaged.size());
        EXPECT_EQ(s.port.Count("Notice"), moves);
        EXPECT_EQ(s.port.sounds, moves);
        EXPECT_EQ(s.port.Count("Sleep " + std::to_string(durations::ComputerMoveMs(kNormal))), moves);
        EXPECT_EQ(s.port.Count("DisplayHouses"), moves);
        EXPECT_EQ(s.port.boxes.size(), 0U) << "a computer's move puts up no box";
    }
}

// A game opened (or begun) at a computer's turn waits for a press, and the turn that press
// starts is the computer's whole turn: its building comes before its throw, as when its
// turn follows another's.
TEST(ComputerOpponents, BuildsBeforeATurnStartedByAPress)
{
    for (const bool oneTurn : {true, false}) {
        SCOPED_TRACE(oneTurn ? "one turn, as the window plays it" : "the player's turn and the chain after it");
        Seats s(kMedium);
        s.Own(1, 6);
        s.Own(1, 8);
        s.Own(1, 9);
        s.SetCash(1, 500);
        s.Dice(1, 2);  // to Baltic Avenue, unowned: nothing is paid, nothing bought past the reserve
        if (oneTurn) {
            s.flow.PlayOneTurn();
        } else {
            s.flow.PlayersTurn();
        }
        EXPECT_EQ(s.player(1).CurrLocation(), 3);
        EXPECT_EQ(s.Houses({6, 8, 9}), (std::vector<int>{2, 2, 2})) << "built evenly before the throw";
    }
}

// Hard offers Bob, a human, cash for the two light blue streets it lacks. The question is
// put through the decision port in the computer's name. A refused offer changes nothing
// and is not put again as it stood: the next offer gives more cash, and once Hard would
// no longer gain, or after the most refusals it takes, it offers nothing more. Accepted,
// everything changes hands at once, and Hard builds on the group before its turn.
TEST(ComputerOpponents, AHardOfferToAHumanIsAskedRefusedAndNotRepeatedThenAccepted)
{
    Seats s(kHard);
    s.Own(1, 6);
    s.Own(2, 8);
    s.Own(2, 9);
    s.SetCash(1, 1500);
    const GameState before = s.game.State();
    for (int turn = 0; turn < 8; ++turn) {
        s.flow.Computer().TradeProperty(s.flow, s.player(1));
    }
    const std::vector<std::string> asked = s.port.With("AcceptTrade");
    ASSERT_GE(asked.size(), 2U);
    EXPECT_LE(asked.size(), static_cast<std::size_t>(RefusedTrades::kMostRefusals));
    EXPECT_EQ(asked.front(), "AcceptTrade Cpu offers you this trade. Do you accept?");
    for (std::size_t k = 0; k < s.port.tradeOffers.size(); ++k) {
        const TradeOffer& offer = s.port.tradeOffers[k];
        EXPECT_EQ(offer.takes.properties, (std::vector<int>{8, 9}));
        EXPECT_TRUE(offer.gives.properties.empty());
        if (k > 0) {
            EXPECT_GT(offer.gives.cash, s.port.tradeOffers[k - 1].gives.cash) << "a refused offer is not put again";
        }
    }
    EXPECT_EQ(s.game.State(), before);
    EXPECT_FALSE(s.flow.Computer().RefusedBy(1).Empty());
    EXPECT_EQ(s.port.Count("Trade "), 0);

    Seats accepting(kHard);
    accepting.Own(1, 6);
    accepting.Own(2, 8);
    accepting.Own(2, 9);
    accepting.SetCash(1, 1500);
    accepting.port.tradeAnswers = {true};
    accepting.flow.Computer().TradeProperty(accepting.flow, accepting.player(1));
    EXPECT_EQ(accepting.port.Count("AcceptTrade"), 1);
    EXPECT_EQ(accepting.Owners({6, 8, 9}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(accepting.port.With("Trade "), std::vector<std::string>{"Trade 1 2"});
    EXPECT_GT(accepting.player(2).Money(), 1500) << "Bob was paid";
    EXPECT_TRUE(CountMoney(accepting.game).Holds());
    const std::vector<std::string> lines = accepting.log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Cpu and Bob traded."), lines.end());
    accepting.flow.Computer().ImproveProperty(accepting.flow, accepting.player(1));
    EXPECT_GT(accepting.game.Properties.PropertyStatus(6), 0) << "the group it completed is built on";
}

// Between computer seats the partner's own valuation answers at once: no question is put
// through the port. An Easy partner is never asked.
TEST(ComputerOpponents, OffersBetweenComputersAreCarriedOutAtOnce)
{
    const struct {
        int partner;
        bool traded;
    } cases[] = {{kMedium, true}, {kHard, true}, {kEasy, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        Seats s(kHard, Rules::Winner, kComputer);
        s.player(2).SetDifficulty(c.partner);
        s.Own(1, 6);
        s.Own(2, 8);
        s.Own(2, 9);
        s.SetCash(1, 1500);
        s.flow.Computer().TradeProperty(s.flow, s.player(1));
        EXPECT_EQ(s.port.Count("AcceptTrade"), 0);
        EXPECT_EQ(s.Owners({8, 9}), (std::vector<int>(2, c.traded ? 1 : 2)));
        EXPECT_TRUE(CountMoney(s.game).Holds());
    }
}

// A whole game of Medium and Hard seats through the real flow: they build, mortgage and
// trade, the money adds up after every turn, and one of them wins.
TEST(ComputerOpponents, AGameOfMediumAndHardSeatsPlaysToAWinnerWithTheMoneyAddingUp)
{
    Game game(WholeSeed{5});
    game.rules = Rules::Winner;
    EmptyDisplay display;
    GameFlowOn<EmptyDisplay> flow(game, display);
    for (int p = 1; p <= 4; ++p) {
        game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), kComputer, p % 2 == 1 ? kHard : kMedium, kSuperFast,
                                   p - 1);
    }
    int mostBuildings = 0;
    bool mortgaged = false;
    bool traded = false;
    BoardState board = game.Properties.State();
    int turns = 0;
    for (; turns < 20000 && !flow.GameOver(); ++turns) {
        flow.PlayComputerTurn();
        ASSERT_TRUE(CountMoney(game).Holds()) << "turn " << turns;
        const BoardState now = game.Properties.State();
        for (int s = 0; s < kSquareCount; ++s) {
            const auto k = static_cast<std::size_t>(s);
            mostBuildings = std::max(mostBuildings, now.status[k] == kMortgaged ? 0 : now.status[k]);
            mortgaged = mortgaged || now.status[k] == kMortgaged;
            traded = traded || (board.owner[k] != 0 && now.owner[k] != 0 && board.owner[k] != now.owner[k]);
        }
        board = now;
    }
    EXPECT_TRUE(flow.GameOver()) << "after " << turns << " turns";
    EXPECT_TRUE(game.Outcome().has_value());
    EXPECT_GE(mostBuildings, 3);
    EXPECT_TRUE(mortgaged);
    EXPECT_TRUE(traded);
}

// A small pinned tournament: Hard against Easy, two seats swapped between games, to the
// winner or a cap on rounds. Hard wins clearly more.
TEST(ComputerOpponents, HardBeatsEasyInAPinnedTournament)
{
    constexpr int kGames = 40;
    constexpr int kRoundCap = 300;
    int hardWins = 0;
    int easyWins = 0;
    for (int g = 0; g < kGames; ++g) {
        Game game(WholeSeed{static_cast<std::uint64_t>(100 + g)});
        game.rules = Rules::Winner;
        EmptyDisplay display;
        GameFlowOn<EmptyDisplay> flow(game, display);
        const int hardSeat = 1 + g % 2;
        for (int p = 1; p <= 2; ++p) {
            game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), kComputer, p == hardSeat ? kHard : kEasy,
                                       kSuperFast, p - 1);
        }
        for (int turn = 0; turn < 2 * kRoundCap && !flow.GameOver(); ++turn) {
            flow.PlayComputerTurn();
        }
        if (const std::optional<GameOutcome> outcome = game.Outcome()) {
            (outcome->winner == hardSeat ? hardWins : easyWins) += 1;
        }
    }
    EXPECT_GE(hardWins, kGames / 4);
    EXPECT_GE(hardWins, 5 * easyWins);
}

// Under the winner rules a player who went bankrupt is out of the game: a card that
// collects from every player takes nothing from them.
TEST(ComputerOpponents, ABankruptPlayerPaysNoCardsCollection)
{
    Seats s(kEasy);
    s.player(3).SetBankrupt(true);
    s.SetCash(3, 0);
    const int before = s.player(1).Money();
    for (int number = 1; number <= 15; ++number) {
        if (const CardInfo& card = CardOf(CardDeck::CommunityChest, number); card.action == CardAction::CollectFromEach) {
            s.flow.ApplyCard(CardDeck::CommunityChest, number);
            EXPECT_EQ(s.player(3).Money(), 0);
            EXPECT_EQ(s.player(1).Money(), before + card.amount) << "from Bob alone";
            EXPECT_TRUE(CountMoney(s.game).Holds());
            return;
        }
    }
    FAIL() << "no card collects from every player";
}

}  // namespace
}  // namespace zelvar::testing
