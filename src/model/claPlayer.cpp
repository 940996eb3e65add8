/*
 * Tracks one player's cash, jail state and jail cards. Cash changes are summed in 64 bits, clamped
 * to the int range, and any excess is returned for the ledger to record. Setting a jail-card flag
 * also sets the matching deck's flag. State and Restore copy the player's fields to and from a
 * PlayerState value.
 */
#include "model/claPlayer.h"

#include <algorithm>
#include <limits>

#include "model/claCards.h"
#include "model/claProperty.h"

namespace zelvar {

void claPlayer::SetJailCount(int playerJailCount)
{
    // A count of 3 ends the stay: the count goes back to 0 and the player leaves jail. Any other
    // value is stored as given, and the in-jail flag is left unchanged.
    if (playerJailCount == 3) {
        jailCount_ = 0;
        inJail_ = false;
    } else {
        jailCount_ = playerJailCount;
    }
}

void claPlayer::SetOOJailComm(bool value)
{
    ooJailComm_ = value;
    // The deck reads this flag to skip dealing its jail card, so the player and the deck must
    // change together.
    commChest_->PlayerHasOOJailCard = value;
}

void claPlayer::SetOOJailChance(bool value)
{
    ooJailChance_ = value;
    chance_->PlayerHasOOJailCard = value;
}

std::int64_t claPlayer::ChangeMoney(std::int64_t lChangeValue)
{
    const std::int64_t sum = money_ + lChangeValue;
    // The sum fits in an int exactly when casting it to int leaves it unchanged.
    if (sum == static_cast<int>(sum)) [[likely]] {  // within the limits: nothing kept back
        money_ = static_cast<int>(sum);
        return 0;
    }
    const std::int64_t held =
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    money_ = static_cast<int>(held);
    // The part beyond the limit is returned. For example, 2147483640 plus 20 holds 2147483647 and
    // returns 13, which the ledger counts as kept back.
    return sum - held;
}

PlayerState claPlayer::State() const
{
    return {name_,      number_,     money_,        location_, token_, doubles_,    inJail_,
            jailCount_, ooJailComm_, ooJailChance_, address_,  type_,  difficulty_, speed_, bankrupt_};
}

void claPlayer::Restore(const PlayerState& state)
{
    name_ = state.name;
    number_ = state.number;
    money_ = state.money;
    location_ = state.location;
    token_ = state.token;
    doubles_ = state.doublesCount;
    inJail_ = state.inJail;
    jailCount_ = state.jailCount;
    ooJailComm_ = state.ooJailComm;
    ooJailChance_ = state.ooJailChance;
    address_ = state.networkAddress;
    type_ = state.playerType;
    difficulty_ = state.difficulty;
    speed_ = state.speed;
    bankrupt_ = state.bankrupt;
}

int claPlayer::TotalValue(const claProperty& properties) const
{
    // The sum is taken in 64 bits so that cash plus property value cannot overflow before it is
    // clamped.
    const std::int64_t total = money_ + properties.OwnedValue(number_);
    return static_cast<int>(
        std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace zelvar
