/*
 * Carries out the parts of a computer seat's answers that are not inline. Easy settles a debt by a
 * fixed rule and refuses every trade; Medium and Hard pass each question to the strategy functions
 * at their level, and their trades and building plans run through ComputerMoves. CashRaisable
 * backs Easy's test for bankruptcy.
 */
#include "engine/ComputerPlayer.h"

#include "engine/ComputerMoves.h"
#include "engine/Game.h"
#include "model/BoardData.h"

namespace zelvar {

bool ComputerPlayer::ChoosesTenPercent(int tenPercent)
{
    return tenPercent < kFlatIncomeTax;
}

DebtAnswer ComputerPlayer::RaiseCash(const DebtQuestion& question) const
{
    const claPlayer* player = game_.TurnManager.GetPlayer(question.player);
    if (player == nullptr) {
        return {DebtAnswer::Kind::Bankrupt, {}};
    }
    if (const Difficulty level = LevelOf(*player); level != Difficulty::Easy) {
        return RaiseCashAnswer(game_, question, level);
    }
    if (player->Money() >= 0) {
        return {DebtAnswer::Kind::Done, {}};
    }
    // The sum is taken in 64 bits so that a large debt plus a large total cannot overflow. Easy
    // goes bankrupt only when everything it could raise still leaves it below zero; otherwise it
    // sells the first sale offered.
    if (question.sales.empty() || std::int64_t{player->Money()} + CashRaisable(game_, question.player) < 0) {
        return {DebtAnswer::Kind::Bankrupt, {}};
    }
    return {DebtAnswer::Kind::Sell, question.sales.front()};
}

bool ComputerPlayer::AcceptTrade(const claPlayer& partner, const TradeOffer& offer) const
{
    const Difficulty level = LevelOf(partner);
    return level != Difficulty::Easy && AcceptsTrade(game_, offer, level);
}

const RefusedTrades& ComputerPlayer::RefusedBy(int player) const
{
    // A number out of range gets this shared empty list, so a lookup never grows refused_.
    static const RefusedTrades none;
    return player >= 0 && static_cast<std::size_t>(player) < refused_.size()
               ? refused_[static_cast<std::size_t>(player)]
               : none;
}

void ComputerPlayer::ProposeTrade(GameFlow& flow, claPlayer& player)
{
    const auto number = static_cast<std::size_t>(player.Number());
    // The vector grows on demand, so refused_[number] is always valid for the call below.
    if (refused_.size() <= number) {
        refused_.resize(number + 1);
    }
    ProposeComputerTrade(flow, player, refused_[number], LevelOf(player));
}

void ComputerPlayer::Improve(GameFlow& flow, claPlayer& player, Difficulty level)
{
    CarryOutImprovements(flow, player, level);
}

int CashRaisable(const Game& game, int player)
{
    const claProperty& properties = game.Properties;
    std::int64_t total = 0;
    for (int location = 0; location < kSquareCount; ++location) {
        if (properties.GetOwner(location) != player || !claProperty::isBuildableProperty(location)) {
            continue;
        }
        const int status = properties.PropertyStatus(location);
        // A mortgaged street has nothing left to raise.
        if (status == kMortgaged) {
            continue;
        }
        // Each building sells back for half its set price, halved in integers. For example, two
        // houses with a set price of 100 add 2 × 50 plus the mortgage value.
        total += std::int64_t{status} * (claProperty::SetPrice(location) / 2) + properties.MortgageValue(location);
    }
    return static_cast<int>(total);
}

}  // namespace zelvar
