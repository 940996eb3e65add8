#include "ExactShares.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SimGame.h"
#include "SimOptions.h"
#include "engine/GameFlow.h"
#include "model/CardData.h"

// How the chain is made. Nothing here restates a rule: every transition is found by
// playing one turn through the engine itself, from a token state set by hand, with
// the dice and the cards forced in turn to every value they can take. The chain's
// state is what the engine carries from one turn of a player to the next:
//
// - the square (the 40 that a card advance to Go leaves behind walks like 0);
// - DoublesCount, which a Chance "go to jail" keeps, so that the jail turn comes at
//   once and its throw adds to the count, and a release by doubles carries on counting;
// - InJail, and under roll JailCount, which only the release after the third failed
//   turn resets (Go To Jail sets 0, Chance 1, three doubles keep it). Under pay and
//   card every jail turn ends in release at once, so the count never matters there;
// - under card, which jail cards the token holds.
//
// A turn is what the simulator calls a turn: one PlayComputerTurn, which after doubles
// is followed by another of the same player. Landings are counted by the engine's own
// statistics, so a card move counts the card square and its target (and Chance 36,
// back three onto Community Chest 33, and a card from there, counts three).
//
// Cards: each draw sees the deck in a fresh random order, so every card the deck may
// deal comes with equal chance; the engine's own loop passes over Chance 15 and over a
// jail card that somebody holds. Under roll and pay a dealt jail card stays with its
// holder for good, so in the long run both decks hold theirs back. Under card the
// other players are copies of this token, each holding a deck's card with the same
// chance h; when this token, not holding it, draws from the deck, another player holds
// it with chance (players - 1) h / (1 - h). That chance and the chain are solved
// together until they agree.

namespace zelvar::sim {

namespace {

constexpr int kSquares = 40;

struct TokenState {
    int square = 0;
    int doubles = 0;
    bool inJail = false;
    int jailCount = 0;
    bool chanceCard = false;
    bool chestCard = false;

    int Key() const
    {
        return ((((square * 3 + doubles) * 2 + (inJail ? 1 : 0)) * 3 + jailCount) * 2 +
                (chanceCard ? 1 : 0)) *
                   2 +
               (chestCard ? 1 : 0);
    }
};
constexpr int kKeys = kSquares * 3 * 2 * 3 * 2 * 2;

struct Transition {
    int to;  // key of the next state
    double chance;
};

// Every way one turn from a state can go.
struct TurnOutcomes {
    std::vector<Transition> next;  // merged by state
    std::array<double, kSquares> landings{};
    double diceRolls = 0;
    double jailTurns = 0;  // the chance that the turn is spent in jail
};

// The choices the engine asks for in a turn, in an order where each depends only on
// those before it: up to six dice (a jail throw, the turn's own throw, and the throw a
// utility's rent makes, which buying one makes too, as its dialog asks for the rent
// afresh), then up to three cards dealt from Chance (one draw that passes over 15 and a
// held jail card), then the same from Community Chest (which a Chance card can lead
// to, never the other way round).
enum Slot {
    kDie1,
    kDie2,
    kDie3,
    kDie4,
    kDie5,
    kDie6,
    kChance1,
    kChance2,
    kChance3,
    kChest1,
    kChest2,
    kChest3,
    kSlots
};
constexpr std::array<int, kSlots> kChoices{6, 6, 6, 6, 6, 6, 15, 14, 13, 15, 14, 13};
constexpr int kDiceSlots = 6;
constexpr int kDealsPerDraw = 3;

// Queued after the forced dice: a value no forced die has, so what is left of the queue
// after a turn tells how many dice it threw.
constexpr double kQueueEnd = 0.999;

class TurnExplorer {
public:
    explicit TurnExplorer(JailPolicy policy) : policy_(policy), table_(0, policy)
    {
        game_.TurnManager.AddPlayer(1, "Token", kComputer, kEasy, kSuperFast, 0);
        game_.TurnManager.AddPlayer(2, "Other", kComputer, kEasy, kSuperFast, 1);
        start_ = game_.State();  // nothing owned, both players at Go with their starting cash
    }

    // All turns from `from`, when another player holds the Chance (Community Chest)
    // jail card or not.
    TurnOutcomes Explore(const TokenState& from, bool othersHoldChance, bool othersHoldChest)
    {
        TurnOutcomes outcomes;
        std::map<int, double> next;
        std::array<int, kSlots> choice{};
        for (;;) {
            const Played turn = Play(from, choice, othersHoldChance, othersHoldChest);
            double chance = 1;
            for (int s = 0; s < kSlots; ++s) {
                if (turn.used[static_cast<std::size_t>(s)]) {
                    chance /= kChoices[static_cast<std::size_t>(s)];
                }
            }
            next[turn.end.Key()] += chance;
            for (int sq = 0; sq < kSquares; ++sq) {
                outcomes.landings[static_cast<std::size_t>(sq)] +=
                    chance * turn.landings[static_cast<std::size_t>(sq)];
            }
            outcomes.diceRolls += chance * static_cast<double>(turn.diceRolls);
            // A turn spent in jail lands nowhere and adds one to the jail count; a token that
            // leaves and is sent back lands somewhere or, jailed by doubles, keeps its count.
            const bool landed = std::any_of(turn.landings.begin(), turn.landings.end(),
                                            [](std::int64_t l) { return l != 0; });
            if (from.inJail && turn.end.inJail && !landed && turn.end.jailCount == from.jailCount + 1) {
                outcomes.jailTurns += chance;
            }
            // The next combination: the last choice the turn used moves on, later ones start again.
            int s = kSlots - 1;
            while (s >= 0 &&
                   !(turn.used[static_cast<std::size_t>(s)] &&
                     choice[static_cast<std::size_t>(s)] + 1 < kChoices[static_cast<std::size_t>(s)])) {
                --s;
            }
            if (s < 0) {
                break;
            }
            ++choice[static_cast<std::size_t>(s)];
            std::fill(choice.begin() + s + 1, choice.end(), 0);
        }
        outcomes.next.reserve(next.size());
        for (const auto& [key, chance] : next) {
            outcomes.next.push_back({key, chance});
        }
        return outcomes;
    }

private:
    struct Played {
        TokenState end;
        std::array<bool, kSlots> used{};
        std::array<std::int64_t, kSquares> landings{};
        std::int64_t diceRolls = 0;
    };

    [[noreturn]] static void Unmodelled(const std::string& what)
    {
        throw std::logic_error("the exact chain cannot follow this turn: " + what);
    }

    // A deck whose next cards are the choices' picks among the cards not yet placed, the
    // rest following in order. Made once for each pick of three and kept: a turn is played
    // for every combination of dice and cards.
    DeckState ForcedDeck(const std::array<int, kSlots>& choice, int firstSlot, bool jailCardHeld)
    {
        const auto c = [&](int d) { return choice[static_cast<std::size_t>(firstSlot + d)]; };
        std::optional<DeckState>& deck =
            forcedDecks_[static_cast<std::size_t>((c(0) * 14 + c(1)) * 13 + c(2))];
        if (!deck) {
            std::vector<int> left(kCardsPerDeck);
            for (int card = 0; card < kCardsPerDeck; ++card) {
                left[static_cast<std::size_t>(card)] = card + 1;
            }
            deck.emplace();
            for (int d = 0; d < kDealsPerDraw; ++d) {
                const auto pick = left.begin() + c(d);
                deck->order[static_cast<std::size_t>(d)] = *pick;
                left.erase(pick);
            }
            std::copy(left.begin(), left.end(), deck->order.begin() + kDealsPerDraw);
        }
        deck->jailCardHeld = jailCardHeld;
        return *deck;
    }

    Played Play(const TokenState& from, const std::array<int, kSlots>& choice, bool othersHoldChance,
                bool othersHoldChest)
    {
        // The token to move, with the state the chain gives it; the other player as it
        // started; nothing owned, so no utility throws a die of its own.
        TurnOrderState& order = order_;  // reused, so that its strings and list need no new memory
        order = start_.turnOrder;
        PlayerState& token = order.front().player;
        token.location = from.square;
        token.doublesCount = from.doubles;
        token.inJail = from.inJail;
        token.jailCount = from.jailCount;
        token.ooJailChance = from.chanceCard;
        token.ooJailComm = from.chestCard;
        game_.TurnManager.Restore(order);
        token_ = game_.TurnManager.CurrentPlayer();
        game_.Properties.Restore(start_.board);
        game_.JailedByDoubles = false;
        // Only one player can hold a card: if this token holds it, nobody else does.
        game_.ChanceCards.Restore(ForcedDeck(choice, kChance1, from.chanceCard || othersHoldChance));
        game_.CommChestCards.Restore(ForcedDeck(choice, kChest1, from.chestCard || othersHoldChest));
        for (int d = 0; d < kDiceSlots; ++d) {
            game_.random.QueueDie(choice[static_cast<std::size_t>(d)] + 1);
        }
        game_.random.Queue(kQueueEnd);
        const FlowStatistics before = flow_.Statistics();

        flow_.PlayComputerTurn();

        Played turn;
        const FlowStatistics& after = flow_.Statistics();
        for (int sq = 0; sq < kSquares; ++sq) {
            turn.landings[static_cast<std::size_t>(sq)] =
                after.landings[static_cast<std::size_t>(sq)] - before.landings[static_cast<std::size_t>(sq)];
        }
        turn.diceRolls = after.diceRolls - before.diceRolls;

        int diceLeft = 0;
        while (game_.random.Next() != kQueueEnd) {
            if (++diceLeft > kDiceSlots) {
                Unmodelled("it threw more than six dice");
            }
        }
        for (int d = 0; d < kDiceSlots - diceLeft; ++d) {
            turn.used[static_cast<std::size_t>(d)] = true;
        }
        auto deals = [&](const claCards& deck, std::initializer_list<int> squares, int firstSlot) {
            std::int64_t draws = 0;
            for (int sq : squares) {
                draws += turn.landings[static_cast<std::size_t>(sq)];
            }
            const int dealt = deck.NextPosition();
            if (draws > 1 || (draws == 0) != (dealt == 0) || dealt > kDealsPerDraw) {
                Unmodelled("a deck dealt " + std::to_string(dealt) + " cards for " + std::to_string(draws) +
                           " draws");
            }
            for (int d = 0; d < dealt; ++d) {
                turn.used[static_cast<std::size_t>(firstSlot + d)] = true;
            }
        };
        deals(game_.ChanceCards, {7, 22, 36}, kChance1);
        deals(game_.CommChestCards, {2, 17, 33}, kChest1);

        // The player keeps the dice only after doubles; then the flow must hold nothing
        // more about the turn than the token's own state.
        if (token_->DoublesCount() > 0 &&
            (game_.TurnManager.CurrentPlayer() != token_ || flow_.JailedByDoubles())) {
            Unmodelled("the dice stayed with a player the flow holds more about");
        }
        turn.end.square = token_->CurrLocation() % kSquares;
        turn.end.doubles = token_->DoublesCount();
        turn.end.inJail = token_->InJail();
        turn.end.jailCount = policy_ == JailPolicy::Roll ? token_->JailCount() : 0;
        turn.end.chanceCard = token_->OOJailChance();
        turn.end.chestCard = token_->OOJailComm();
        return turn;
    }

    JailPolicy policy_;
    std::array<std::optional<DeckState>, 15 * 14 * 13> forcedDecks_;
    TurnOrderState order_;
    SimGame table_;
    Game& game_ = table_.game;
    GameFlowOn<EmptyDisplay>& flow_ = table_.flow;
    GameState start_;
    claPlayer* token_ = nullptr;
};

// The four cases of "another player holds the Chance / Community Chest jail card".
constexpr int kHoldCases = 4;
constexpr bool OthersHoldChance(int holdCase)
{
    return (holdCase & 1) != 0;
}
constexpr bool OthersHoldChest(int holdCase)
{
    return (holdCase & 2) != 0;
}

struct Chain {
    std::vector<TokenState> states;
    // Per state and hold case: the turn's outcomes with the next states as indexes (left
    // empty for a case that cannot occur, whose weight is then 0).
    std::vector<std::array<TurnOutcomes, kHoldCases>> outcomes;
};

Chain BuildChain(JailPolicy policy)
{
    TurnExplorer explorer(policy);
    // Under roll and pay both jail cards are held for good: only that case occurs.
    const std::vector<int> cases =
        policy == JailPolicy::Card ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{kHoldCases - 1};
    Chain chain;
    std::vector<int> index(kKeys, -1);
    auto add = [&](const TokenState& state) {
        if (index[static_cast<std::size_t>(state.Key())] < 0) {
            index[static_cast<std::size_t>(state.Key())] = static_cast<int>(chain.states.size());
            chain.states.push_back(state);
        }
    };
    add(TokenState{});
    for (std::size_t i = 0; i < chain.states.size(); ++i) {
        chain.outcomes.emplace_back();
        const TokenState from = chain.states[i];
        for (int c : cases) {
            TurnOutcomes out = explorer.Explore(from, OthersHoldChance(c), OthersHoldChest(c));
            for (Transition& t : out.next) {
                const int key = t.to;
                TokenState to;
                int rest = key;
                to.chestCard = rest % 2 != 0;
                rest /= 2;
                to.chanceCard = rest % 2 != 0;
                rest /= 2;
                to.jailCount = rest % 3;
                rest /= 3;
                to.inJail = rest % 2 != 0;
                rest /= 2;
                to.doubles = rest % 3;
                to.square = rest / 3;
                add(to);
                t.to = index[static_cast<std::size_t>(key)];
            }
            chain.outcomes[i][static_cast<std::size_t>(c)] = std::move(out);
        }
    }
    return chain;
}

// The weight of each hold case when another player holds the Chance card with chance
// qChance and the Community Chest card with chance qChest.
std::array<double, kHoldCases> CaseWeights(double qChance, double qChest)
{
    std::array<double, kHoldCases> w{};
    for (int c = 0; c < kHoldCases; ++c) {
        w[static_cast<std::size_t>(c)] =
            (OthersHoldChance(c) ? qChance : 1 - qChance) * (OthersHoldChest(c) ? qChest : 1 - qChest);
    }
    return w;
}

// The transition matrix of one token's turns, dense (a few hundred states).
std::vector<double> TransitionMatrix(const Chain& chain, const std::array<double, kHoldCases>& weights)
{
    const std::size_t n = chain.states.size();
    std::vector<double> p(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (int c = 0; c < kHoldCases; ++c) {
            const double w = weights[static_cast<std::size_t>(c)];
            if (w == 0) {
                continue;
            }
            for (const Transition& t : chain.outcomes[i][static_cast<std::size_t>(c)].next) {
                p[i * n + static_cast<std::size_t>(t.to)] += w * t.chance;
            }
        }
    }
    return p;
}

// The stationary distribution pi = pi P, sum pi = 1, by Gaussian elimination with
// partial pivoting on the transposed system with one equation replaced by the sum.
std::vector<double> Stationary(const std::vector<double>& p, std::size_t n)
{
    std::vector<double> a(n * n);
    std::vector<double> b(n, 0.0);
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < n; ++c) {
            a[r * n + c] = p[c * n + r] - (r == c ? 1.0 : 0.0);
        }
    }
    for (std::size_t c = 0; c < n; ++c) {
        a[(n - 1) * n + c] = 1.0;
    }
    b[n - 1] = 1.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t r = k + 1; r < n; ++r) {
            if (std::abs(a[r * n + k]) > std::abs(a[pivot * n + k])) {
                pivot = r;
            }
        }
        if (a[pivot * n + k] == 0) {
            throw std::runtime_error("the chain of the rules has no single stationary distribution");
        }
        if (pivot != k) {
            std::swap_ranges(a.begin() + static_cast<std::ptrdiff_t>(k * n),
                             a.begin() + static_cast<std::ptrdiff_t>((k + 1) * n),
                             a.begin() + static_cast<std::ptrdiff_t>(pivot * n));
            std::swap(b[k], b[pivot]);
        }
        for (std::size_t r = k + 1; r < n; ++r) {
            const double f = a[r * n + k] / a[k * n + k];
            if (f == 0) {
                continue;
            }
            for (std::size_t c = k; c < n; ++c) {
                a[r * n + c] -= f * a[k * n + c];
            }
            b[r] -= f * b[k];
        }
    }
    std::vector<double> pi(n);
    for (std::size_t k = n; k-- > 0;) {
        double sum = b[k];
        for (std::size_t c = k + 1; c < n; ++c) {
            sum -= a[k * n + c] * pi[c];
        }
        pi[k] = sum / a[k * n + k];
    }
    return pi;
}

double Residual(const std::vector<double>& p, const std::vector<double>& pi)
{
    const std::size_t n = pi.size();
    double worst = 0;
    for (std::size_t c = 0; c < n; ++c) {
        double next = 0;
        for (std::size_t r = 0; r < n; ++r) {
            next += pi[r] * p[r * n + c];
        }
        worst = std::max(worst, std::abs(next - pi[c]));
    }
    return worst;
}

// The chain, its matrix and its stationary distribution; under card with the chances that
// another player holds each jail card solved with them.
struct Solved {
    Chain chain;
    std::vector<double> p;
    std::vector<double> pi;
    double qChance = 1;
    double qChest = 1;
};

Solved Solve(JailPolicy policy, int players)
{
    Solved solved{BuildChain(policy), {}, {}, 1, 1};
    const Chain& chain = solved.chain;
    const std::size_t n = chain.states.size();

    double& qChance = solved.qChance;
    double& qChest = solved.qChest;
    std::vector<double>& p = solved.p;
    std::vector<double>& pi = solved.pi;
    if (policy == JailPolicy::Card) {
        // The others hold a card as often as this token does: find the chances at which
        // the chain gives back what it was given, by the secant method on each deck
        // (the decks hardly touch each other), starting with a half step.
        struct Root {
            double q = 0;
            double lastQ = 0;
            double lastMiss = 0;
            bool started = false;
            // The next guess from the miss f(q) - q at q.
            void Step(double miss)
            {
                double next = q + miss / 2;
                if (started && miss != lastMiss) {
                    next = q - miss * (q - lastQ) / (miss - lastMiss);
                }
                lastQ = q;
                lastMiss = miss;
                started = true;
                q = std::clamp(next, 0.0, 1.0);
            }
        };
        Root chance;
        Root chest;
        constexpr int kRounds = 100;
        constexpr double kAgreed = 1e-13;
        for (int round = 0;; ++round) {
            p = TransitionMatrix(chain, CaseWeights(chance.q, chest.q));
            pi = Stationary(p, n);
            double holdChance = 0;
            double holdChest = 0;
            for (std::size_t i = 0; i < n; ++i) {
                holdChance += chain.states[i].chanceCard ? pi[i] : 0.0;
                holdChest += chain.states[i].chestCard ? pi[i] : 0.0;
            }
            const double others = players - 1;
            const double missChance = others * holdChance / (1 - holdChance) - chance.q;
            const double missChest = others * holdChest / (1 - holdChest) - chest.q;
            if (std::abs(missChance) < kAgreed && std::abs(missChest) < kAgreed) {
                break;
            }
            if (round == kRounds) {
                throw std::runtime_error("the jail-card chances did not settle");
            }
            chance.Step(missChance);
            chest.Step(missChest);
        }
        qChance = chance.q;
        qChest = chest.q;
    } else {
        p = TransitionMatrix(chain, CaseWeights(qChance, qChest));
        pi = Stationary(p, n);
    }

    return solved;
}

// What one turn brings when the token's state is spread as `spread` over the states.
struct TurnExpectation {
    std::array<double, kSquares> landings{};
    double diceRolls = 0;
    double jailTurns = 0;
};

TurnExpectation Expected(const Chain& chain, const std::vector<double>& spread,
                         const std::array<double, kHoldCases>& weights)
{
    TurnExpectation expected;
    for (std::size_t i = 0; i < spread.size(); ++i) {
        for (int c = 0; c < kHoldCases; ++c) {
            const double w = spread[i] * weights[static_cast<std::size_t>(c)];
            if (w == 0) {
                continue;
            }
            const TurnOutcomes& out = chain.outcomes[i][static_cast<std::size_t>(c)];
            for (int sq = 0; sq < kSquares; ++sq) {
                expected.landings[static_cast<std::size_t>(sq)] += w * out.landings[static_cast<std::size_t>(sq)];
            }
            expected.diceRolls += w * out.diceRolls;
            expected.jailTurns += w * out.jailTurns;
        }
    }
    return expected;
}

}  // namespace

ExactShares SolveExactShares(JailPolicy policy, int players)
{
    const Solved solved = Solve(policy, players);
    ExactShares result;
    result.states = static_cast<int>(solved.chain.states.size());
    result.residual = Residual(solved.p, solved.pi);
    result.chanceCardHeldByOthers = solved.qChance;
    result.chestCardHeldByOthers = solved.qChest;
    const TurnExpectation turn = Expected(solved.chain, solved.pi, CaseWeights(solved.qChance, solved.qChest));
    result.diceRollsPerTurn = turn.diceRolls;
    result.jailTurnsPerTurn = turn.jailTurns;
    for (double l : turn.landings) {
        result.landingsPerTurn += l;
    }
    for (int sq = 0; sq < kSquares; ++sq) {
        result.shares[static_cast<std::size_t>(sq)] =
            turn.landings[static_cast<std::size_t>(sq)] / result.landingsPerTurn;
    }
    return result;
}

StartLean LeanFromGo(JailPolicy policy, int players)
{
    const Solved solved = Solve(policy, players);
    const std::size_t n = solved.chain.states.size();
    const std::array<double, kHoldCases> weights = CaseWeights(solved.qChance, solved.qChest);
    const TurnExpectation longRun = Expected(solved.chain, solved.pi, weights);
    double perTurn = 0;
    for (double l : longRun.landings) {
        perTurn += l;
    }
    // Each turn's landings less the long run's, from the start (state 0: on Go, free, no
    // card) until the spread has reached the long run's.
    std::vector<std::array<double, kSquares>> excess;
    std::vector<double> spread(n, 0.0);
    spread[0] = 1;
    constexpr int kMostTurns = 10'000;
    constexpr double kSettled = 1e-15;
    for (int turn = 0; turn < kMostTurns; ++turn) {
        const TurnExpectation now = Expected(solved.chain, spread, weights);
        std::array<double, kSquares> more{};
        for (int sq = 0; sq < kSquares; ++sq) {
            more[static_cast<std::size_t>(sq)] =
                now.landings[static_cast<std::size_t>(sq)] - longRun.landings[static_cast<std::size_t>(sq)];
        }
        excess.push_back(more);
        double apart = 0;
        std::vector<double> next(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            apart += std::abs(spread[i] - solved.pi[i]);
            if (spread[i] != 0) {
                for (std::size_t j = 0; j < n; ++j) {
                    next[j] += spread[i] * solved.p[i * n + j];
                }
            }
        }
        if (apart < kSettled) {
            break;
        }
        spread = std::move(next);
    }
    // The lean of what follows `skipped` turns: the excess landings on each square less its
    // share of all the excess, over the landings of one turn.
    auto leanAfter = [&](std::size_t skipped) {
        std::array<double, kSquares> sum{};
        for (std::size_t t = skipped; t < excess.size(); ++t) {
            for (std::size_t sq = 0; sq < sum.size(); ++sq) {
                sum[sq] += excess[t][sq];
            }
        }
        double all = 0;
        for (double v : sum) {
            all += v;
        }
        std::array<double, kSquares> lean{};
        for (std::size_t sq = 0; sq < lean.size(); ++sq) {
            lean[sq] = (sum[sq] - longRun.landings[sq] / perTurn * all) / perTurn;
        }
        return lean;
    };
    auto largest = [](const std::array<double, kSquares>& lean) {
        double most = 0;
        for (double v : lean) {
            most = std::max(most, std::abs(v));
        }
        return most;
    };
    StartLean result;
    result.lean = leanAfter(0);
    result.largest = largest(result.lean);
    while (result.settledAfter < static_cast<int>(excess.size()) &&
           largest(leanAfter(static_cast<std::size_t>(result.settledAfter))) > result.largest / 100) {
        ++result.settledAfter;
    }
    return result;
}

}  // namespace zelvar::sim
