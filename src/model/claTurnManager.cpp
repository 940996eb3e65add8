#include "model/claTurnManager.h"

#include <algorithm>

namespace zelvar {

bool claTurnManager::IsKey(const std::string& playerName) const
{
    return std::any_of(order_.begin(), order_.end(),
                       [&](const Entry& e) { return e.keyed && e.player->Name() == playerName; });
}

bool claTurnManager::AddPlayer(int playerNumber, const std::string& playerName, int playerType, int difficulty,
                               int speed, int token)
{
    if (IsKey(playerName)) {
        return false;
    }
    auto player = std::make_unique<claPlayer>(*chance_, *commChest_);
    player->SetNumber(playerNumber);
    player->SetName(playerName);
    player->SetPlayerType(playerType);
    player->SetDifficulty(difficulty);
    player->SetSpeed(speed);
    player->SetToken(token);
    order_.push_back({player.get(), true});
    players_.push_back(std::move(player));
    return true;
}

void claTurnManager::PassTheDice()
{
    if (order_.empty()) {
        return;
    }
    order_.front().keyed = false;
    std::rotate(order_.begin(), order_.begin() + 1, order_.end());
}

claPlayer* claTurnManager::GetPlayer(int playerNumber) const
{
    claPlayer* found = nullptr;
    for (const Entry& e : order_) {
        if (e.player->Number() == playerNumber) {
            found = e.player;
        }
    }
    return found;
}

void claTurnManager::Clear()
{
    order_.clear();
    players_.clear();
}

}  // namespace zelvar
