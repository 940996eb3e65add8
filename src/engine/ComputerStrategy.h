// What a Medium or a Hard computer player decides: what it buys, builds, lifts, sells,
// trades, and whether it leaves jail. Each decision is a pure function of the game as it
// stands and the player's number: nothing here changes the game or draws from its random
// generator, so the same position always gets the same answer, in the window as in the
// simulator. The caller carries a decision out through the same rules a human meets.
//
// Easy is today's computer player and decides elsewhere; given Easy, these functions
// answer as Medium.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/DecisionPort.h"
#include "engine/FullGame.h"
#include "model/claProperty.h"

namespace zelvar {

class Game;

// The computer players' levels, coded as claPlayer::Difficulty() holds them.
enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };
// A difficulty code as stored; codes off the list count as Medium.
Difficulty DifficultyOf(int code);

// --- What things are worth ---

// The share of turns that end on each square, worked out from the dice, Go To Jail and
// the cards that move a token. Sums to 1.
const std::array<double, kSquareCount>& LandingShares();

// The rent a player stopping on `location` would owe its owner now (0 when nobody owns it
// or it is mortgaged). A utility counts the dice's average throw of 7: nothing is rolled.
int ExpectedRent(const Game& game, int location);

// What holding `location` adds to `player`'s position, in dollars: for a property they
// own, what losing it to the bank would cost; for any other, what gaining it would add.
// Medium counts the property alone (price, buildings, mortgage); Hard adds what
// completing, holding or breaking a colour group is worth, and what a group an opponent
// completes costs.
double PropertyValue(const Game& game, int player, int location, Difficulty difficulty);

// What carrying out `offer` would be worth to `player` (its giver or its partner), by
// their difficulty's valuation: positive when they gain more than they give. A mortgaged
// property received costs its new owner the tenth of its mortgage value the bank takes.
double TradeGain(const Game& game, int player, const TradeOffer& offer, Difficulty difficulty);

// --- Cash ---

// The cash a player keeps back from buying, building and lifting mortgages. Medium keeps a
// fixed sum; Hard keeps the highest payment it could meet on the squares it may reach
// in its next two turns.
int CashReserve(const Game& game, int player, Difficulty difficulty);

// Whether `player` buys the unowned `location` it stopped on.
bool ShouldBuy(const Game& game, int player, int location, Difficulty difficulty);

// --- Building and mortgages ---

// One step of a plan: a building bought as the housing dialog buys one, or a mortgage
// taken or lifted through the ledger (claProperty::UpdatePropertyStatus).
struct Improvement {
    enum class Kind { LiftMortgage, Build, Mortgage };
    Kind kind = Kind::Build;
    int location = 0;

    bool operator==(const Improvement&) const = default;
};

// What `player` builds and which mortgages it lifts now, in the order to carry them out:
// each Build is one house (or the hotel) on that street, and each step is allowed once
// the ones before it are done. Building is even, on complete groups, and keeps the cash
// reserve; a mortgage is lifted only with cash to spare beyond it. Hard first lifts the
// mortgages that keep a complete group from building, builds first where a house returns
// the most rent for its price, and mortgages its lone streets (outside complete groups) to
// pay for houses up to the third.
std::vector<Improvement> PlanImprovements(const Game& game, int player, Difficulty difficulty);

// --- Raising cash ---

// The most the debtor could raise by selling every building and mortgaging every property
// that can be: the sales of `question` show which railroads and utilities may be.
int MostCashRaisable(const Game& game, const DebtQuestion& question);

// The answer to a debt: Done once cash is zero or more; Bankrupt when every sale together
// cannot cover the debt; otherwise the sale of `question.sales` the player values least.
// Properties outside complete groups are mortgaged first, then buildings are sold, and the
// streets of a complete group are mortgaged last, so the group stays whole while it can.
DebtAnswer RaiseCashAnswer(const Game& game, const DebtQuestion& question, Difficulty difficulty);

// --- Trade ---

// Whether the partner of `offer` accepts it: when they gain by their own valuation, and
// are left with cash of zero or more.
bool AcceptsTrade(const Game& game, const TradeOffer& offer, Difficulty partnerDifficulty);

// The trades a player has proposed and seen refused, so that it does not put the same
// offer again on every turn. A refused trade counts as the same while the offer hands over
// the same properties and jail cards both ways, gives the partner no more cash than the
// refused one did, and the position has not changed materially since the refusal. The
// position has changed materially when a property of a colour group (or the railroads or
// utilities) that the offer touches has changed owner, been mortgaged or lifted, or been
// built on, or when the partner's cash has moved by kMaterialCash or more. After
// kMostRefusals refusals of the same properties, better cash offers stop too until the
// position changes.
class RefusedTrades {
public:
    static constexpr int kMaterialCash = 300;
    static constexpr int kMostRefusals = 3;
    static constexpr std::size_t kMostRemembered = 64;

    void Remember(const Game& game, const TradeOffer& offer);
    bool Repeats(const Game& game, const TradeOffer& offer) const;
    bool Empty() const { return entries_.empty(); }

    bool operator==(const RefusedTrades&) const = default;

private:
    struct Entry {
        TradeOffer items;  // properties and cards in order, no cash
        int netCash = 0;   // what the partner was to gain in cash
        int refusals = 0;
        std::array<int, kSquareCount> owner{};
        std::array<int, kSquareCount> status{};
        int partnerCash = 0;

        bool operator==(const Entry&) const = default;
    };
    // The entry for the same properties and cards, still standing in this position.
    const Entry* Find(const Game& game, const TradeOffer& items) const;
    static bool StillStands(const Game& game, const Entry& entry);

    std::vector<Entry> entries_;
};

// The trade a Hard player proposes now, if any: it takes the streets that complete one of
// its colour groups from the one player who holds them, and gives cash (with a property it
// values little where its cash falls short) just enough for the partner to gain by the
// partner's valuation (Hard's own, for a human partner), and only where Hard gains more
// and keeps its reserve and the price of two houses on each street of the group.
// Easy partners, who refuse every trade, are not asked, nor is a repeat of a refused
// trade: once refused, the offer is raised, and then dropped. Medium proposes nothing.
std::optional<TradeOffer> TradeToPropose(const Game& game, int player, const RefusedTrades& refused,
                                         Difficulty difficulty);

// --- Jail ---

// What a jailed player answers to the jail question. Late in the game it rolls, which
// keeps it in jail unless the dice give doubles: late is when fewer than a quarter of the
// properties are left to buy and the board is dangerous, for Medium when an opponent has a
// building, for Hard when the rent expected on an average turn round the board, or on the
// walk out of jail, is high. Otherwise, and always early while there is property to buy,
// it leaves: by a card if it holds one, else by paying when the fine leaves its cash
// reserve, else it rolls.
JailChoice JailDecision(const Game& game, int player, Difficulty difficulty);

}  // namespace zelvar
