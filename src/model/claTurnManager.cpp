/*
 * Owns the players and keeps their turn order as a ring over order_, with head_ marking whose turn
 * it is, so passing the dice moves an index rather than entries. current_ mirrors
 * order_[head_].player and is reset by every method that moves the head. A name blocks a new
 * player only while its entry is keyed, and PassTheDice unkeys the head. Lookup by number uses
 * byNumber_ while every number is unique and within 0 to 15; once any is not, it scans the ring
 * until Clear.
 */
#include "model/claTurnManager.h"

#include <algorithm>

namespace zelvar {

bool claTurnManager::IsKey(const std::string& playerName) const
{
    // A player who has passed the dice no longer holds the name, so the name can be taken again.
    return std::any_of(order_.begin(), order_.end(),
                       [&](const Entry& e) { return e.keyed && e.player->Name() == playerName; });
}

bool claTurnManager::AddPlayer(int playerNumber, const std::string& playerName, int playerType,
                               int difficulty, int speed, int token)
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
    // The end of the ring is just before its head.
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(head_), Entry{player.get(), true});
    // The insert shifted the old head one place right, so head_ follows it. Example: [A, B] with
    // head 0 becomes [C, A, B] with head 1, and the order runs A, B, C.
    if (order_.size() > 1) {
        ++head_;
    }
    current_ = order_[head_].player;
    Index(player.get());
    players_.push_back(std::move(player));
    return true;
}

void claTurnManager::Index(claPlayer* player)
{
    const int number = player->Number();
    // A duplicate or out-of-range number turns direct lookup off until Clear.
    if (number >= 0 && number < kDirectNumbers && byNumber_[static_cast<std::size_t>(number)] == nullptr) {
        byNumber_[static_cast<std::size_t>(number)] = player;
    } else {
        numbersDirect_ = false;
    }
}

TurnOrderState claTurnManager::State() const
{
    TurnOrderState state;
    const std::size_t n = order_.size();
    state.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Starting at the head means a restored ring begins with the current player at index 0,
        // which Restore relies on.
        const Entry& entry = order_[(head_ + k) % n];
        state.push_back({entry.player->State(), entry.keyed});
    }
    return state;
}

void claTurnManager::Restore(const TurnOrderState& state)
{
    // Made aside and swapped in, so that a failure leaves the turn order as it was.
    std::vector<std::unique_ptr<claPlayer>> players;
    std::vector<Entry> order;
    players.reserve(state.size());
    order.reserve(state.size());
    for (const TurnEntryState& entry : state) {
        auto player = std::make_unique<claPlayer>(*chance_, *commChest_);
        player->Restore(entry.player);
        order.push_back({player.get(), entry.keyed});
        players.push_back(std::move(player));
    }
    Clear();
    players_.swap(players);
    order_.swap(order);
    for (const Entry& entry : order_) {
        Index(entry.player);
    }
    current_ = order_.empty() ? nullptr : order_.front().player;
}

void claTurnManager::PassTheDice()
{
    if (order_.empty()) {
        return;
    }
    order_[head_].keyed = false;
    // No branch: doubles keep the dice at random, so when the ring wraps is hard to foresee.
    const std::size_t next = head_ + 1;
    // Multiplying by the comparison gives 0 on wrapping: with 3 entries and head 2, next is 3 and
    // the head becomes 0.
    head_ = next * static_cast<std::size_t>(next != order_.size());
    current_ = order_[head_].player;
}

claPlayer* claTurnManager::GetPlayer(int playerNumber) const
{
    if (numbersDirect_) {
        return playerNumber >= 0 && playerNumber < kDirectNumbers
                   ? byNumber_[static_cast<std::size_t>(playerNumber)]
                   : nullptr;
    }
    claPlayer* found = nullptr;
    const std::size_t n = order_.size();
    for (std::size_t k = 0; k < n; ++k) {
        claPlayer* p = order_[(head_ + k) % n].player;
        if (p->Number() == playerNumber) {
            found = p;
        }
    }
    return found;
}

void claTurnManager::Clear()
{
    order_.clear();
    players_.clear();
    head_ = 0;
    current_ = nullptr;
    byNumber_.fill(nullptr);
    numbersDirect_ = true;
}

}  // namespace zelvar
