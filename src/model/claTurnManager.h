// The players in turn order. The first entry is the player whose turn it is; passing
// the dice moves that entry to the end.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/claPlayer.h"

namespace zelvar {

// One entry of the turn order as a value: the player, and whether the entry is still
// stored under the player's name (it loses its key when it first passes the dice).
struct TurnEntryState {
    PlayerState player;
    bool keyed = true;

    bool operator==(const TurnEntryState&) const = default;
};
// The turn order from the player whose turn it is.
using TurnOrderState = std::vector<TurnEntryState>;

class claTurnManager {
public:
    claTurnManager(claCards& chanceCards, claCards& commChestCards)
        : chance_(&chanceCards), commChest_(&commChestCards)
    {
    }

    // Appends a new player under its name as key. A name that is already a key is
    // refused: the answer is false and nothing changes.
    bool AddPlayer(int playerNumber, const std::string& playerName, int playerType, int difficulty, int speed,
                   int token);

    // Whether a new player under this name would be refused.
    bool IsKey(const std::string& playerName) const;

    int TotalPlayers() const { return static_cast<int>(order_.size()); }

    // The player at the head of the turn order; none while nobody has been added.
    claPlayer* CurrentPlayer() const { return current_; }

    // The head moves to the end (losing its key); everyone else moves up one place.
    void PassTheDice();

    // The last entry in turn order whose number matches; none for an unknown number.
    claPlayer* GetPlayer(int playerNumber) const;

    // Empties the turn order for a new game.
    void Clear();

    TurnOrderState State() const;
    // Replaces every player by those of the state, the first of them current. The players
    // are new objects: pointers to the old ones are no longer valid.
    void Restore(const TurnOrderState& state);

private:
    // Makes the player found by number.
    void Index(claPlayer* player);

    struct Entry {
        claPlayer* player;
        bool keyed;  // still stored under its name
    };
    // Lookup by number needs no search while the numbers are small and unique, as the
    // setup wizard gives them.
    static constexpr int kDirectNumbers = 16;

    claCards* chance_;
    claCards* commChest_;
    std::vector<std::unique_ptr<claPlayer>> players_;  // owns them; addresses stay put
    // The turn order as a ring: position 1 is order_[head_], the rest follow round it,
    // so passing the dice moves no entry.
    std::vector<Entry> order_;
    std::size_t head_ = 0;
    // order_[head_].player, kept at hand: the flow asks for it many times a turn.
    claPlayer* current_ = nullptr;
    std::array<claPlayer*, kDirectNumbers> byNumber_{};
    bool numbersDirect_ = true;
};

}  // namespace zelvar
