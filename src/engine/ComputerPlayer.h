// A computer seat's answers to the questions of a turn, at its difficulty. The game flow
// asks it directly (not through the decision port) whenever the seat concerned is a
// computer's, and applies the answer. Easy is the computer player of the endless game;
// Medium and Hard play by ComputerStrategy, and only under the winner rules: a game that
// does not ask for them plays every computer seat as Easy, die for die.
#pragma once

#include <vector>

#include "engine/ComputerStrategy.h"
#include "engine/DecisionPort.h"
#include "engine/FullGame.h"
#include "engine/Game.h"

namespace zelvar {

class GameFlow;

// How Easy computer seats answer the jail question: they throw for doubles; the simulator
// can make them pay, or use a card where they hold one.
enum class JailPolicy { Roll, Pay, Card };

class ComputerPlayer final {
public:
    explicit ComputerPlayer(const Game& game) : game_(game) {}

    // The level `player` plays at: its wizard's difficulty under the winner rules, else Easy.
    Difficulty LevelOf(const claPlayer& player) const
    {
        return game_.rules != Rules::Winner || player.Difficulty() == static_cast<int>(Difficulty::Easy)
                   ? Difficulty::Easy
                   : DifficultyOf(player.Difficulty());
    }

    // The jail question of the player whose turn it is: with `holdsCard`, using a card may
    // be chosen; without one the Card policy pays.
    JailChoice Jail(bool holdsCard) const
    {
        if (game_.rules == Rules::Winner) [[unlikely]] {
            if (const claPlayer* player = game_.TurnManager.CurrentPlayer();
                player != nullptr && LevelOf(*player) != Difficulty::Easy) {
                return JailDecision(game_, player->Number(), LevelOf(*player));
            }
        }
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
    bool ShouldBuy(const claPlayer& player, int location) const
    {
        const Difficulty level = LevelOf(player);
        return level == Difficulty::Easy || zelvar::ShouldBuy(game_, player.Number(), location, level);
    }
    // Pays the cheaper income tax: the 10 % when it is below the flat amount.
    static bool ChoosesTenPercent(int tenPercent);
    // Under the winner rules, a debt. Easy sells the cheapest first, or goes bankrupt at
    // once when everything sold would still not cover it; Medium and Hard sell what they
    // value least and keep a complete group whole while they can.
    DebtAnswer RaiseCash(const DebtQuestion& question) const;
    // Easy refuses every trade offered; Medium and Hard accept one they gain by.
    bool AcceptTrade(const claPlayer& partner, const TradeOffer& offer) const;
    // Before its turn: Hard proposes a trade that completes a group, and Medium and Hard
    // build, lift and take mortgages, all carried out through `flow` as a human's would be.
    // Easy does neither, at the cost of one test.
    void TradeProperty(GameFlow& flow, claPlayer& player)
    {
        if (LevelOf(player) == Difficulty::Hard) [[unlikely]] {
            ProposeTrade(flow, player);
        }
    }
    void ImproveProperty(GameFlow& flow, claPlayer& player)
    {
        if (const Difficulty level = LevelOf(player); level != Difficulty::Easy) [[unlikely]] {
            Improve(flow, player, level);
        }
    }

    // The trades `player` proposed and saw refused.
    const RefusedTrades& RefusedBy(int player) const;

private:
    [[gnu::cold, gnu::noinline]] void ProposeTrade(GameFlow& flow, claPlayer& player);
    [[gnu::cold, gnu::noinline]] static void Improve(GameFlow& flow, claPlayer& player, Difficulty level);

    const Game& game_;
    JailPolicy jail_ = JailPolicy::Roll;
    std::vector<RefusedTrades> refused_;  // by player number
};

// What `player` would raise by selling every building and mortgaging every street.
int CashRaisable(const Game& game, int player);

}  // namespace zelvar
