#include "model/Ledger.h"

namespace zelvar {

std::int64_t Ledger::KeptBack(int playerNumber) const
{
    const auto found = keptBack_.find(playerNumber);
    return found != keptBack_.end() ? found->second : 0;
}

void Ledger::Keep(int playerNumber, std::int64_t kept)
{
    // A player whose kept-back money comes back to nothing is no longer listed, so that
    // equal accounts have equal states.
    if ((keptBack_[playerNumber] += kept) == 0) {
        keptBack_.erase(playerNumber);
    }
    keptBackTotal_ += kept;
}

void Ledger::Restore(const LedgerState& state)
{
    std::map<int, std::int64_t> keptBack = state.keptBack;  // the one step that may fail
    keptBack_.swap(keptBack);
    bankPaid_ = state.bankPaid;
    keptBackTotal_ = 0;
    for (const auto& [number, kept] : keptBack_) {
        keptBackTotal_ += kept;
    }
}

}  // namespace zelvar
