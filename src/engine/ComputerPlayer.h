// A computer seat's answers to the questions of a turn, at its difficulty. The game flow
// asks it directly (not through the decision port) whenever the seat concerned is a
// computer's, and applies the answer. Only Easy plays yet: Medium and Hard answer as Easy.
#pragma once

#include "engine/DecisionPort.h"
#include "engine/FullGame.h"

namespace zelvar {

class Game;
class claPlayer;

// How computer seats answer the jail question: Easy throws for doubles; the simulator can
// make them pay, or use a card where they hold one.
enum class JailPolicy { Roll, Pay, Card };

class ComputerPlayer final {
public:
    explicit ComputerPlayer(const Game& game) : game_(game) {}

    // The jail question: with `holdsCard`, using a card may be chosen; without one the Card
    // policy pays.
    JailChoice Jail(bool holdsCard) const
    {
        switch (jail_) {
        case JailPolicy::Pay: return JailChoice::Pay;
        case JailPolicy::Card: return holdsCard ? JailChoice::UseCard : JailChoice::Pay;
        case JailPolicy::Roll: break;
        }
        return JailChoice::Roll;
    }
    // Holding both jail cards, the Community Chest one goes first.
    static JailCardChoice WhichJailCard() { return JailCardChoice::CommunityChest; }
    void SetJailPolicy(JailPolicy jail) { jail_ = jail; }

    // Easy buys every unowned property it stops on, whatever its cash.
    bool ShouldBuy(const claPlayer& /*player*/, int /*location*/) const { return true; }
    // Pays the cheaper income tax: the 10 % when it is below the flat amount.
    static bool ChoosesTenPercent(int tenPercent);
    // Under the winner rules, a debt: the cheapest sale first, or bankruptcy at once when
    // everything sold would still not cover it.
    DebtAnswer RaiseCash(const DebtQuestion& question) const;
    // Easy refuses every trade offered.
    bool AcceptTrade(const claPlayer& /*partner*/, const TradeOffer& /*offer*/) const { return false; }
    // Before its turn: proposing trades and building. Easy does neither.
    void TradeProperty(claPlayer& /*player*/) {}
    void ImproveProperty(claPlayer& /*player*/) {}

private:
    const Game& game_;
    JailPolicy jail_ = JailPolicy::Roll;
};

// What `player` would raise by selling every building and mortgaging every street.
int CashRaisable(const Game& game, int player);

}  // namespace zelvar
