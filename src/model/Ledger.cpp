#include "model/Ledger.h"

namespace zelvar {

std::int64_t Ledger::KeptBack(int playerNumber) const
{
    const auto found = keptBack_.find(playerNumber);
    return found != keptBack_.end() ? found->second : 0;
}

void Ledger::Keep(int playerNumber, std::int64_t kept)
{
    keptBack_[playerNumber] += kept;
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
