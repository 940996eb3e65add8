#include "engine/ComputerPlayer.h"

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
    if (player->Money() >= 0) {
        return {DebtAnswer::Kind::Done, {}};
    }
    if (question.sales.empty() || std::int64_t{player->Money()} + CashRaisable(game_, question.player) < 0) {
        return {DebtAnswer::Kind::Bankrupt, {}};
    }
    return {DebtAnswer::Kind::Sell, question.sales.front()};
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
        if (status == kMortgaged) {
            continue;
        }
        total += std::int64_t{status} * (claProperty::SetPrice(location) / 2) + properties.MortgageValue(location);
    }
    return static_cast<int>(total);
}

}  // namespace zelvar
