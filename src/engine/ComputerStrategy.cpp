#include "engine/ComputerStrategy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "engine/ComputerPlayer.h"
#include "engine/Game.h"
#include "engine/HousingOptions.h"
#include "engine/Rules.h"
#include "model/BoardData.h"
#include "model/CardData.h"

namespace zelvar {

namespace {

// --- Tuning, in dollars and turns ---

// Medium keeps this much cash back from buying and building.
constexpr int kMediumReserve = 200;
// Hard never keeps less, whatever lies ahead.
constexpr int kHardLeastReserve = 100;
// Lifting a mortgage needs this much beyond the reserve.
constexpr int kSpareForLifting = 150;
// The turns of each opponent over which a group's rents are counted, and the part of them
// counted: the houses must first be paid for and the rents come later.
constexpr double kHorizonTurns = 20.0;
constexpr double kRentShareCounted = 0.6;
// A group's rents are counted as if three houses stood on each street: the cheapest step
// to the high rents, and what a player can usually afford.
constexpr int kPlannedHouses = 3;
// A group of which the player holds some streets and the bank the rest: the part of the
// complete group's worth that each street held counts.
constexpr double kPartGroupShare = 0.1;
// A street that an opponent needs to complete a group and the bank still holds: the part
// of the group's danger it counts while anyone may buy it.
constexpr double kOpenThreatShare = 0.3;
// Hard buys past its reserve what it values at this many times the price.
constexpr double kStrongBuy = 1.3;
// A jail card, held or traded: about half a fine saved.
constexpr double kJailCardValue = kJailFine / 2.0;
// Early in the game: at least this many of the 28 properties still to be bought.
constexpr int kEarlyUnowned = 7;
// Hard stays in jail late when a turn round the board would cost this much rent, or the walk
// out of jail this much.
constexpr double kHardBoardDanger = 25.0;
constexpr double kHardJailDanger = 60.0;
// A Hard trade must gain it at least this much.
constexpr double kLeastTradeGain = 50.0;
// After paying, Hard keeps this much cash and the price of this many houses on each street
// of the group the trade completes: a group it cannot build on makes its partner richer
// and itself no safer.
constexpr int kCashLeftAfterTrade = kMediumReserve;
constexpr int kHousesAfterTrade = 2;
// Cash in offers goes in steps of this.
constexpr int kCashStep = 10;

constexpr std::size_t At(int square) { return static_cast<std::size_t>(square); }

double DiceShare(int total) { return (6 - std::abs(total - 7)) / 36.0; }

bool IsRailroadSquare(int s) { return KindOf(s) == SquareKind::Railroad; }
bool IsUtilitySquare(int s) { return KindOf(s) == SquareKind::Utility; }
bool IsStreetSquare(int s) { return KindOf(s) == SquareKind::Street; }

bool HasBuildings(int status) { return status >= 1 && status <= kHotel; }

// --- A position as a value, so that a plan or a trade can be tried on a copy ---

struct Position {
    BoardState board;
    int players = 0;

    int Owner(int s) const { return board.owner[At(s)]; }
    int Status(int s) const { return board.status[At(s)]; }
    int Opponents() const { return std::max(1, players - 1); }
};

Position PositionOf(const Game& game)
{
    Position pos;
    pos.board = game.Properties.State();
    // A player who went bankrupt is out of the game, and nobody's opponent.
    for (int n = 1; n <= game.TurnManager.TotalPlayers(); ++n) {
        const claPlayer* p = game.TurnManager.GetPlayer(n);
        pos.players += p != nullptr && !p->IsBankrupt() ? 1 : 0;
    }
    return pos;
}

int CountOwned(const Position& pos, int player, const int* squares, int count)
{
    int owned = 0;
    for (int k = 0; k < count; ++k) {
        owned += pos.Owner(squares[k]) == player ? 1 : 0;
    }
    return owned;
}

int RailroadsOf(const Position& pos, int player)
{
    return CountOwned(pos, player, kRailroads.data(), static_cast<int>(kRailroads.size()));
}

int UtilitiesOf(const Position& pos, int player)
{
    return CountOwned(pos, player, kUtilities.data(), static_cast<int>(kUtilities.size()));
}

// The rent due on a square in a position; a utility at the dice's average of 7.
double RentIn(const Position& pos, int s, int utilityThrow = 7)
{
    const int owner = pos.Owner(s);
    const int status = pos.Status(s);
    if (owner == 0 || status == kMortgaged) {
        return 0;
    }
    switch (KindOf(s)) {
    case SquareKind::Street: return kBoard[At(s)].rents[At(std::clamp(status, 0, int{kHotel}))];
    case SquareKind::Railroad: return kRailroadRentByCount[At(RailroadsOf(pos, owner))];
    case SquareKind::Utility: return utilityThrow * kUtilityDiceTimesByCount[At(UtilitiesOf(pos, owner))];
    default: return 0;
    }
}

// What one opponent would pay over the horizon, on average, to a group of streets with
// the planned houses on each: the danger of an opponent's complete group, and (times the
// opponents) the worth of one's own. Worked out once for each group.
double GroupDanger(const GroupMembers& group)
{
    static const std::array<double, kColourGroups.size()> dangers = [] {
        std::array<double, kColourGroups.size()> d{};
        for (std::size_t g = 0; g < kColourGroups.size(); ++g) {
            for (int k = 0; k < kColourGroups[g].count; ++k) {
                const int s = kColourGroups[g].squares[At(k)];
                d[g] += LandingShares()[At(s)] * kBoard[At(s)].rents[At(kPlannedHouses)];
            }
            d[g] *= kHorizonTurns * kRentShareCounted;
        }
        return d;
    }();
    return dangers[static_cast<std::size_t>(&group - kColourGroups.data())];
}

// The railroads' or utilities' rent beyond what each would charge alone, over the
// horizon, from one opponent.
double SetBonus(const Position& pos, int player, bool railroads)
{
    const int held = railroads ? RailroadsOf(pos, player) : UtilitiesOf(pos, player);
    if (held < 2) {
        return 0;
    }
    const double extraRent = railroads ? kRailroadRentByCount[At(held)] - kRailroadRentByCount[1]
                                       : 7.0 * (kUtilityDiceTimesByCount[At(held)] - kUtilityDiceTimesByCount[1]);
    double share = 0;
    for (int s : kPropertySquares) {
        if ((railroads ? IsRailroadSquare(s) : IsUtilitySquare(s)) && pos.Owner(s) == player &&
            pos.Status(s) != kMortgaged) {
            share += LandingShares()[At(s)];
        }
    }
    return share * extraRent * kHorizonTurns * kRentShareCounted;
}

// A property's own worth: its price, less what lifting its mortgage would cost, plus what
// its buildings sell back for.
double OwnWorth(const Position& pos, int s)
{
    const SquareInfo& sq = kBoard[At(s)];
    const int status = pos.Status(s);
    if (status == kMortgaged) {
        return sq.price - std::round(sq.mortgage * 1.1);
    }
    if (HasBuildings(status)) {
        return sq.price + status * claProperty::SetPrice(s) / 2.0;
    }
    return sq.price;
}

// The worth of everything `player` holds in a position, by their difficulty.
double Holdings(const Position& pos, int player, Difficulty difficulty)
{
    double total = 0;
    for (int s : kPropertySquares) {
        if (pos.Owner(s) == player) {
            total += OwnWorth(pos, s);
        }
    }
    if (difficulty != Difficulty::Hard) {
        return total;
    }
    const int opponents = pos.Opponents();
    for (const GroupMembers& group : kColourGroups) {
        const int n = group.count;
        const int mine = CountOwned(pos, player, group.squares.data(), n);
        const int bank = CountOwned(pos, 0, group.squares.data(), n);
        const double danger = GroupDanger(group);
        if (mine == n) {
            total += danger * opponents;
        } else if (mine > 0 && mine + bank == n) {
            total += danger * opponents * kPartGroupShare * mine;
        } else if (mine == 0 && bank < n) {
            // An opponent's complete group costs us its rents; one a single opponent may
            // still complete from the bank costs part of them.
            int other = 0;
            for (int k = 0; k < n && other == 0; ++k) {
                other = pos.Owner(group.squares[At(k)]);
            }
            const int theirs = CountOwned(pos, other, group.squares.data(), n);
            if (theirs == n) {
                total -= danger;
            } else if (theirs == n - 1 && bank == 1) {
                total -= danger * kOpenThreatShare;
            }
        }
    }
    total += opponents * (SetBonus(pos, player, true) + SetBonus(pos, player, false));
    return total;
}

Difficulty Valuing(Difficulty difficulty) { return difficulty == Difficulty::Hard ? Difficulty::Hard : Difficulty::Medium; }

int CashOf(const Game& game, int player)
{
    const claPlayer* p = game.TurnManager.GetPlayer(player);
    return p != nullptr ? p->Money() : 0;
}

int WorthOf(const Game& game, int player)
{
    const claPlayer* p = game.TurnManager.GetPlayer(player);
    return p != nullptr ? p->TotalValue(game.Properties) : 0;
}

// What a player would pay on stopping on a square: rent to another owner, a tax, or the
// worst a card could ask.
double PaymentAt(const Game& game, const Position& pos, int player, int s)
{
    switch (KindOf(s)) {
    case SquareKind::Street:
    case SquareKind::Railroad:
    case SquareKind::Utility: return pos.Owner(s) == player ? 0 : RentIn(pos, s, 12);
    case SquareKind::IncomeTax: return std::min(kFlatIncomeTax, IncomeTaxTenPercent(WorthOf(game, player)));
    case SquareKind::LuxuryTax: return kLuxuryTax;
    case SquareKind::Chance:
    case SquareKind::CommunityChest: {
        const int houses = game.Properties.PlayerNumberHouses(player);
        const int hotels = game.Properties.PlayerNumberHotels(player);
        double worst = 0;
        for (const auto* deck : {&kChanceCards, &kCommChestCards}) {
            for (const CardInfo& card : *deck) {
                worst = std::max(worst, static_cast<double>(-card.amount));
                worst = std::max(worst, static_cast<double>(card.perHouse * houses + card.perHotel * hotels));
            }
        }
        return worst;
    }
    default: return 0;
    }
}

// The rent a player would expect to pay on one turn's walk from the square: the dice's
// shares of each square reached.
double RentAhead(const Position& pos, int player, int from)
{
    double expected = 0;
    for (int d = 2; d <= 12; ++d) {
        const int s = (from + d) % kSquareCount;
        expected += DiceShare(d) * (pos.Owner(s) == player ? 0 : RentIn(pos, s));
    }
    return expected;
}

// The rent a player would expect to pay on an average turn anywhere on the board.
double RentPerTurn(const Position& pos, int player)
{
    double expected = 0;
    for (int s : kPropertySquares) {
        if (pos.Owner(s) != player) {
            expected += LandingShares()[At(s)] * RentIn(pos, s);
        }
    }
    return expected;
}

bool OwnsWholeGroup(const Position& pos, int player, int s)
{
    const GroupMembers* group = GroupOf(s);
    return group != nullptr && CountOwned(pos, player, group->squares.data(), group->count) == group->count;
}

bool GroupHasBuildings(const Position& pos, const GroupMembers& group)
{
    for (int k = 0; k < group.count; ++k) {
        if (HasBuildings(pos.Status(group.squares[At(k)]))) {
            return true;
        }
    }
    return false;
}

// The extra rent a building on the street would bring per turn of one opponent, per
// dollar it costs.
double BuildingReturn(const Position& pos, int s)
{
    const int status = std::clamp(pos.Status(s), 0, kHotel - 1);
    const auto& rents = kBoard[At(s)].rents;
    return LandingShares()[At(s)] * (rents[At(status + 1)] - rents[At(status)]) / claProperty::SetPrice(s);
}

// The position after a trade.
Position AfterTrade(Position pos, const TradeOffer& offer)
{
    for (int s : offer.gives.properties) {
        pos.board.owner[At(s)] = offer.partner;
    }
    for (int s : offer.takes.properties) {
        pos.board.owner[At(s)] = offer.giver;
    }
    return pos;
}

// `held` is what the player's holdings are worth before the trade, where already known.
double TradeGainIn(const Position& before, int player, const TradeOffer& offer, Difficulty difficulty,
                   std::optional<double> held = std::nullopt)
{
    const bool giver = player == offer.giver;
    const TradeSide& in = giver ? offer.takes : offer.gives;
    const TradeSide& out = giver ? offer.gives : offer.takes;
    const Position after = AfterTrade(before, offer);
    const Difficulty valuing = Valuing(difficulty);
    double gain = Holdings(after, player, valuing) - held.value_or(Holdings(before, player, valuing));
    gain += in.cash - out.cash;
    gain += kJailCardValue * (static_cast<double>(in.jailCards.size()) - static_cast<double>(out.jailCards.size()));
    for (int s : in.properties) {
        if (before.Status(s) == kMortgaged) {
            gain -= std::round(kBoard[At(s)].mortgage / 10.0);
        }
    }
    return gain;
}

// Whether a property may go on an offer: not a street whose group has a building.
bool Tradable(const Position& pos, int s)
{
    const GroupMembers* group = GroupOf(s);
    return group == nullptr || !GroupHasBuildings(pos, *group);
}

// An Easy computer player, who refuses every trade.
bool NeverTrades(const claPlayer& p)
{
    return p.IsComputer() && DifficultyOf(p.Difficulty()) == Difficulty::Easy;
}

// Whether every opponent still in the game never trades: then a group is won only by
// stopping on each of its streets first.
bool NoOpponentTrades(const Game& game, int player)
{
    for (int n = 1; n <= game.TurnManager.TotalPlayers(); ++n) {
        const claPlayer* p = game.TurnManager.GetPlayer(n);
        if (n != player && p != nullptr && !p->IsBankrupt() && !NeverTrades(*p)) {
            return false;
        }
    }
    return true;
}

// Whether no opponent holds a street of the group of the street `s`.
bool GroupOpenTo(const Position& pos, int player, int s)
{
    const GroupMembers& group = *GroupOf(s);
    for (int k = 0; k < group.count; ++k) {
        const int owner = pos.Owner(group.squares[At(k)]);
        if (owner != 0 && owner != player) {
            return false;
        }
    }
    return true;
}

}  // namespace

Difficulty DifficultyOf(int code)
{
    switch (code) {
    case 0: return Difficulty::Easy;
    case 2: return Difficulty::Hard;
    default: return Difficulty::Medium;
    }
}

const std::array<double, kSquareCount>& LandingShares()
{
    static const std::array<double, kSquareCount> shares = [] {
        // Where a turn that reaches square t ends, with its share: Go To Jail sends the
        // token to jail; a Chance or Community Chest card may move it on.
        auto settle = [](int t, double share, std::array<double, kSquareCount>& into) {
            if (t == 30) {
                into[At(kJailSquare)] += share;
                return;
            }
            const SquareKind kind = KindOf(t);
            if (kind == SquareKind::Chance) {
                // Chance 15 is never played, so each of the other fourteen comes as often.
                const double each = share / (kCardsPerDeck - 1);
                for (const CardInfo& card : kChanceCards) {
                    int to = t;
                    switch (card.action) {
                    case CardAction::NeverPlayed: continue;
                    case CardAction::GoToJail: to = kJailSquare; break;
                    case CardAction::AdvanceTo: to = card.target % kSquareCount; break;
                    case CardAction::BackThree: to = t - 3; break;
                    case CardAction::NearestRailroad:
                        to = (((t + 5) / 10) * 10 + 5) % kSquareCount;
                        break;
                    default: break;
                    }
                    into[At(to)] += each;
                }
                return;
            }
            if (kind == SquareKind::CommunityChest) {
                const double each = share / kCardsPerDeck;
                for (const CardInfo& card : kCommChestCards) {
                    const int to = card.action == CardAction::AdvanceTo ? card.target % kSquareCount
                                   : card.action == CardAction::GoToJail ? kJailSquare
                                                                         : t;
                    into[At(to)] += each;
                }
                return;
            }
            into[At(t)] += share;
        };
        std::array<double, kSquareCount> p{};
        p.fill(1.0 / kSquareCount);
        for (int round = 0; round < 200; ++round) {
            std::array<double, kSquareCount> next{};
            for (int s = 0; s < kSquareCount; ++s) {
                for (int d = 2; d <= 12; ++d) {
                    settle((s + d) % kSquareCount, p[At(s)] * DiceShare(d), next);
                }
            }
            p = next;
        }
        return p;
    }();
    return shares;
}

int ExpectedRent(const Game& game, int location)
{
    if (location < 0 || location >= kSquareCount) {
        return 0;
    }
    return static_cast<int>(RentIn(PositionOf(game), location));
}

double PropertyValue(const Game& game, int player, int location, Difficulty difficulty)
{
    if (location < 0 || location >= kSquareCount || !IsOwnableKind(KindOf(location))) {
        return 0;
    }
    const Difficulty valuing = Valuing(difficulty);
    Position with = PositionOf(game);
    Position without = with;
    with.board.owner[At(location)] = player;
    if (without.Owner(location) == player) {
        without.board.owner[At(location)] = 0;
    }
    return Holdings(with, player, valuing) - Holdings(without, player, valuing);
}

double TradeGain(const Game& game, int player, const TradeOffer& offer, Difficulty difficulty)
{
    return TradeGainIn(PositionOf(game), player, offer, difficulty);
}

int CashReserve(const Game& game, int player, Difficulty difficulty)
{
    if (difficulty != Difficulty::Hard) {
        return kMediumReserve;
    }
    const claPlayer* p = game.TurnManager.GetPlayer(player);
    if (p == nullptr) {
        return kHardLeastReserve;
    }
    const Position pos = PositionOf(game);
    const int from = p->InJail() ? kJailSquare : p->CurrLocation() % kSquareCount;
    // Two throws reach 4 to 24 squares ahead, one 2 to 12.
    double highest = kHardLeastReserve;
    for (int d = 2; d <= 24; ++d) {
        highest = std::max(highest, PaymentAt(game, pos, player, (from + d) % kSquareCount));
    }
    return static_cast<int>(std::ceil(highest));
}

bool ShouldBuy(const Game& game, int player, int location, Difficulty difficulty)
{
    if (location < 0 || location >= kSquareCount || !IsOwnableKind(KindOf(location))) {
        return false;
    }
    const int price = kBoard[At(location)].price;
    const int left = CashOf(game, player) - price;
    if (left >= CashReserve(game, player, difficulty)) {
        return true;
    }
    // Against players who never trade, a street missed now is a group lost for good: while
    // no opponent holds a street of its group, it is bought on credit, the debt raised by
    // mortgages before the dice pass.
    if (difficulty != Difficulty::Easy && IsStreetSquare(location) && NoOpponentTrades(game, player)) {
        const Position pos = PositionOf(game);
        if (GroupOpenTo(pos, player, location) && left + CashRaisable(game, player) >= 0) {
            return true;
        }
    }
    // A street that completes or blocks a group is worth going below the reserve for.
    return difficulty == Difficulty::Hard && left >= 0 &&
           PropertyValue(game, player, location, difficulty) >= kStrongBuy * price;
}

std::vector<Improvement> PlanImprovements(const Game& game, int player, Difficulty difficulty)
{
    std::vector<Improvement> plan;
    Position pos = PositionOf(game);
    int cash = CashOf(game, player);
    const int reserve = CashReserve(game, player, difficulty);
    const bool hard = difficulty == Difficulty::Hard;

    auto lift = [&](int s) {
        plan.push_back({Improvement::Kind::LiftMortgage, s});
        cash -= game.Properties.UnmortgageCost(s);
        pos.board.status[At(s)] = IsStreetSquare(s) ? kUnimproved : kRailOrUtility;
    };
    // The mortgaged properties, in the order they would be lifted: Hard first those that
    // keep a complete group from building, the richest group first; then the cheapest.
    std::vector<int> mortgaged;
    for (int s : kPropertySquares) {
        if (pos.Owner(s) == player && pos.Status(s) == kMortgaged) {
            mortgaged.push_back(s);
        }
    }
    auto blocksBuilding = [&](int s) { return hard && OwnsWholeGroup(pos, player, s); };
    std::stable_sort(mortgaged.begin(), mortgaged.end(), [&](int a, int b) {
        const bool ba = blocksBuilding(a);
        const bool bb = blocksBuilding(b);
        if (ba != bb) {
            return ba;
        }
        if (ba) {
            return GroupDanger(*GroupOf(a)) > GroupDanger(*GroupOf(b));
        }
        return game.Properties.UnmortgageCost(a) < game.Properties.UnmortgageCost(b);
    });
    for (int s : mortgaged) {
        if (blocksBuilding(s) && cash - game.Properties.UnmortgageCost(s) >= reserve) {
            lift(s);
        }
    }

    // Hard's lone streets, outside any complete group, that it may mortgage to build: the
    // least rent for the money first.
    std::vector<int> pledges;
    if (hard) {
        for (int s : kPropertySquares) {
            if (IsStreetSquare(s) && pos.Owner(s) == player && pos.Status(s) == kUnimproved &&
                !OwnsWholeGroup(pos, player, s)) {
                pledges.push_back(s);
            }
        }
        std::stable_sort(pledges.begin(), pledges.end(), [](int a, int b) {
            return LandingShares()[At(a)] * kBoard[At(a)].rents[0] / kBoard[At(a)].mortgage <
                   LandingShares()[At(b)] * kBoard[At(b)].rents[0] / kBoard[At(b)].mortgage;
        });
    }
    int pledgeable = 0;
    for (int s : pledges) {
        pledgeable += kBoard[At(s)].mortgage;
    }
    std::size_t pledged = 0;

    // Up to the third house, where the rents leap, Hard mortgages lone streets to build.
    auto affordable = [&](int s) {
        const int price = claProperty::SetPrice(s);
        return cash - price >= reserve || (pos.Status(s) < kPlannedHouses && cash + pledgeable - price >= reserve);
    };
    // One building at a time, where the rule allows it and the reserve is kept.
    for (;;) {
        int best = -1;
        for (const GroupMembers& group : kColourGroups) {
            for (int k = 0; k < group.count; ++k) {
                const int s = group.squares[At(k)];
                if (!MayBuildBuilding(pos.board, player, s) || !affordable(s)) {
                    continue;
                }
                if (best < 0) {
                    best = s;
                } else if (hard) {
                    if (BuildingReturn(pos, s) > BuildingReturn(pos, best)) {
                        best = s;
                    }
                } else if (pos.Status(s) < pos.Status(best)) {
                    // Medium spreads its houses, fewest first, in board order.
                    best = s;
                }
            }
        }
        if (best < 0) {
            break;
        }
        const int price = claProperty::SetPrice(best);
        while (cash - price < reserve && pledged < pledges.size()) {
            const int s = pledges[pledged++];
            plan.push_back({Improvement::Kind::Mortgage, s});
            cash += kBoard[At(s)].mortgage;
            pledgeable -= kBoard[At(s)].mortgage;
            pos.board.status[At(s)] = kMortgaged;
        }
        plan.push_back({Improvement::Kind::Build, best});
        cash -= price;
        ++pos.board.status[At(best)];
    }

    for (int s : mortgaged) {
        if (pos.Status(s) == kMortgaged && cash - game.Properties.UnmortgageCost(s) >= reserve + kSpareForLifting) {
            lift(s);
        }
    }
    return plan;
}

int MostCashRaisable(const Game& game, const DebtQuestion& question)
{
    const Position pos = PositionOf(game);
    const int player = question.player;
    int total = 0;
    for (int s : kPropertySquares) {
        if (pos.Owner(s) != player) {
            continue;
        }
        const int status = pos.Status(s);
        if (HasBuildings(status)) {
            total += status * (claProperty::SetPrice(s) / 2);
        }
        if (IsStreetSquare(s) && status != kMortgaged) {
            total += kBoard[At(s)].mortgage;
        }
    }
    // Whether railroads and utilities can be mortgaged is for the rules to say: those
    // that can are among the sales now, since they hold no buildings.
    for (const Sale& sale : question.sales) {
        if (sale.kind == Sale::Kind::Mortgage && !IsStreetSquare(sale.location)) {
            total += sale.amount;
        }
    }
    return total;
}

DebtAnswer RaiseCashAnswer(const Game& game, const DebtQuestion& question, Difficulty difficulty)
{
    if (question.owed <= 0) {
        return {DebtAnswer::Kind::Done, {}};
    }
    if (question.sales.empty() || MostCashRaisable(game, question) < question.owed) {
        return {DebtAnswer::Kind::Bankrupt, {}};
    }
    const Position pos = PositionOf(game);
    const int player = question.player;
    const bool hard = difficulty == Difficulty::Hard;
    // Lower is sold first: the tier keeps complete groups whole, then the worth lost.
    auto rank = [&](const Sale& sale) {
        const int s = sale.location;
        if (sale.kind == Sale::Kind::SellBuilding) {
            // What the building brings in rent (Hard) or what it cost (Medium).
            const double worth = hard ? BuildingReturn(pos, s) * claProperty::SetPrice(s) : claProperty::SetPrice(s);
            return std::make_tuple(1, worth, s);
        }
        const int tier = OwnsWholeGroup(pos, player, s) ? 2 : 0;
        return std::make_tuple(tier, PropertyValue(game, player, s, difficulty), s);
    };
    const auto best = std::min_element(question.sales.begin(), question.sales.end(),
                                       [&](const Sale& a, const Sale& b) { return rank(a) < rank(b); });
    return {DebtAnswer::Kind::Sell, *best};
}

bool AcceptsTrade(const Game& game, const TradeOffer& offer, Difficulty partnerDifficulty)
{
    const int cashAfter = CashOf(game, offer.partner) + offer.gives.cash - offer.takes.cash;
    return cashAfter >= 0 && TradeGain(game, offer.partner, offer, partnerDifficulty) > 0;
}

// --- Refused trades ---

namespace {

TradeOffer ItemsOf(const TradeOffer& offer)
{
    TradeOffer items{offer.giver, offer.partner, offer.gives, offer.takes};
    items.gives.cash = 0;
    items.takes.cash = 0;
    for (TradeSide* side : {&items.gives, &items.takes}) {
        std::sort(side->properties.begin(), side->properties.end());
        std::sort(side->jailCards.begin(), side->jailCards.end());
    }
    return items;
}

int NetCash(const TradeOffer& offer) { return offer.gives.cash - offer.takes.cash; }

// The squares whose owners and statuses decide whether a trade still means what it meant:
// the whole colour group of each street on it, and all the railroads or utilities.
std::vector<int> TouchedSquares(const TradeOffer& offer)
{
    std::vector<int> squares;
    for (const TradeSide* side : {&offer.gives, &offer.takes}) {
        for (int s : side->properties) {
            if (s < 0 || s >= kSquareCount) {
                continue;
            }
            if (const GroupMembers* group = GroupOf(s)) {
                squares.insert(squares.end(), group->squares.begin(), group->squares.begin() + group->count);
            } else if (IsRailroadSquare(s)) {
                squares.insert(squares.end(), kRailroads.begin(), kRailroads.end());
            } else if (IsUtilitySquare(s)) {
                squares.insert(squares.end(), kUtilities.begin(), kUtilities.end());
            }
        }
    }
    return squares;
}

}  // namespace

bool RefusedTrades::StillStands(const Game& game, const Entry& entry)
{
    const BoardState board = game.Properties.State();
    for (int s : TouchedSquares(entry.items)) {
        if (board.owner[At(s)] != entry.owner[At(s)] || board.status[At(s)] != entry.status[At(s)]) {
            return false;
        }
    }
    return std::abs(CashOf(game, entry.items.partner) - entry.partnerCash) < kMaterialCash;
}

const RefusedTrades::Entry* RefusedTrades::Find(const Game& game, const TradeOffer& items) const
{
    for (const Entry& entry : entries_) {
        if (entry.items == items && StillStands(game, entry)) {
            return &entry;
        }
    }
    return nullptr;
}

void RefusedTrades::Remember(const Game& game, const TradeOffer& offer)
{
    const TradeOffer items = ItemsOf(offer);
    // What no longer stands is forgotten, and so is an older refusal of the same items.
    int refusals = 0;
    int netCash = NetCash(offer);
    std::erase_if(entries_, [&](const Entry& entry) {
        if (!StillStands(game, entry)) {
            return true;
        }
        if (entry.items == items) {
            refusals = entry.refusals;
            netCash = std::max(netCash, entry.netCash);
            return true;
        }
        return false;
    });
    if (entries_.size() >= kMostRemembered) {
        entries_.erase(entries_.begin());
    }
    const BoardState board = game.Properties.State();
    entries_.push_back({items, netCash, refusals + 1, board.owner, board.status, CashOf(game, offer.partner)});
}

bool RefusedTrades::Repeats(const Game& game, const TradeOffer& offer) const
{
    const Entry* entry = Find(game, ItemsOf(offer));
    return entry != nullptr && (entry->refusals >= kMostRefusals || NetCash(offer) <= entry->netCash);
}

// --- Proposing ---

std::optional<TradeOffer> TradeToPropose(const Game& game, int player, const RefusedTrades& refused,
                                         Difficulty difficulty)
{
    if (difficulty != Difficulty::Hard) {
        return std::nullopt;
    }
    const Position pos = PositionOf(game);
    const int cash = CashOf(game, player);
    const double heldBefore = Holdings(pos, player, Difficulty::Hard);
    std::optional<TradeOffer> best;
    double bestGain = kLeastTradeGain;

    for (const GroupMembers& group : kColourGroups) {
        const int n = group.count;
        const int mine = CountOwned(pos, player, group.squares.data(), n);
        if (mine == 0 || mine == n || GroupHasBuildings(pos, group)) {
            continue;
        }
        // The missing streets, all of one partner's, who must be one who may say yes.
        int partner = 0;
        bool onePartner = true;
        TradeOffer offer{player, 0, {}, {}};
        for (int k = 0; k < n; ++k) {
            const int s = group.squares[At(k)];
            const int owner = pos.Owner(s);
            if (owner == player) {
                continue;
            }
            if (owner == 0 || (partner != 0 && owner != partner)) {
                onePartner = false;
                break;
            }
            partner = owner;
            offer.takes.properties.push_back(s);
        }
        const claPlayer* p = game.TurnManager.GetPlayer(partner);
        if (!onePartner || p == nullptr || NeverTrades(*p)) {
            continue;
        }
        offer.partner = partner;
        // The partner's valuation: a computer's own, a human's guessed as Hard's.
        const Difficulty partnerValuing = p->IsComputer() ? DifficultyOf(p->Difficulty()) : Difficulty::Hard;
        const double partnerHeldBefore = Holdings(pos, partner, Valuing(partnerValuing));
        const int cashToKeep = kCashLeftAfterTrade + kHousesAfterTrade * n * claProperty::SetPrice(group.squares[0]);

        // Sets the cash the partner needs in order to gain, raised past refused offers;
        // answers what the offer gains Hard, or nothing when it cannot be made.
        auto settleCash = [&](TradeOffer& candidate) -> std::optional<double> {
            candidate.gives.cash = 0;
            const double partnerGain = TradeGainIn(pos, partner, candidate, partnerValuing, partnerHeldBefore);
            if (partnerGain <= 0) {
                candidate.gives.cash = (static_cast<int>(std::floor(-partnerGain)) / kCashStep + 1) * kCashStep;
            }
            // A refused offer is raised: by a quarter, and at least five steps.
            for (int raise = 0; raise < 8 && refused.Repeats(game, candidate); ++raise) {
                candidate.gives.cash += std::max(5 * kCashStep, candidate.gives.cash / 4 / kCashStep * kCashStep);
            }
            if (cash - candidate.gives.cash < cashToKeep || refused.Repeats(game, candidate)) {
                return std::nullopt;
            }
            return TradeGainIn(pos, player, candidate, Difficulty::Hard, heldBefore);
        };
        auto consider = [&](TradeOffer& candidate) {
            const std::optional<double> gain = settleCash(candidate);
            if (gain && *gain > bestGain) {
                bestGain = *gain;
                best = candidate;
            }
            return gain.has_value();
        };
        if (consider(offer)) {
            continue;
        }
        // Where cash alone cannot do it, one property Hard values little goes with it: none
        // of this group, none of a group with buildings.
        for (int s : kPropertySquares) {
            if (pos.Owner(s) != player || !Tradable(pos, s) || GroupOf(s) == &group) {
                continue;
            }
            TradeOffer withProperty = offer;
            withProperty.gives.properties.push_back(s);
            consider(withProperty);
        }
    }
    return best;
}

JailChoice JailDecision(const Game& game, int player, Difficulty difficulty)
{
    const claPlayer* p = game.TurnManager.GetPlayer(player);
    if (p == nullptr) {
        return JailChoice::Roll;
    }
    const Position pos = PositionOf(game);
    int unowned = 0;
    bool opponentBuilt = false;
    for (int s : kPropertySquares) {
        unowned += pos.Owner(s) == 0 ? 1 : 0;
        opponentBuilt = opponentBuilt || (pos.Owner(s) != player && HasBuildings(pos.Status(s)));
    }
    const bool early = unowned >= kEarlyUnowned;
    bool late = false;
    if (!early) {
        late = difficulty == Difficulty::Hard
                   ? RentPerTurn(pos, player) >= kHardBoardDanger || RentAhead(pos, player, kJailSquare) >= kHardJailDanger
                   : opponentBuilt;
    }
    if (late) {
        return JailChoice::Roll;
    }
    if (p->OOJailChance() || p->OOJailComm()) {
        return JailChoice::UseCard;
    }
    return p->Money() - kJailFine >= CashReserve(game, player, difficulty) ? JailChoice::Pay : JailChoice::Roll;
}

}  // namespace zelvar
