// Every movement of money goes through here, from a payer to a payee, each a player or
// the bank. So what the bank has paid out and what the limits of the players' cash kept
// back are counted in one place, and the money check reads them here.
#pragma once

#include <cstdint>
#include <map>

#include "model/claPlayer.h"

namespace zelvar {

struct LedgerState {
    // What the bank has paid the players, less what it has taken from them.
    std::int64_t bankPaid = 0;
    // By player number: what the limits of that player's cash kept back (gains beyond
    // the upper limit count up, payments beyond the lower one down). Nobody listed has had
    // anything kept back.
    std::map<int, std::int64_t> keptBack;

    bool operator==(const LedgerState&) const = default;
};

class Ledger {
public:
    // The bank, as a party to a payment.
    static constexpr claPlayer* kBank = nullptr;

    // `payer` pays `amount` to `payee` (a negative amount goes the other way); either may
    // be the bank.
    void Transfer(claPlayer* payer, claPlayer* payee, int amount)
    {
        Credit(payee, amount);
        Credit(payer, -std::int64_t{amount});
    }

    std::int64_t BankPaid() const { return bankPaid_; }
    // What the cash limits kept back, of all players or of one.
    std::int64_t KeptBack() const { return keptBackTotal_; }
    std::int64_t KeptBack(int playerNumber) const;

    LedgerState State() const { return {bankPaid_, keptBack_}; }
    void Restore(const LedgerState& state);
    // Nothing paid and nothing kept back, for a new game.
    void Clear() { Restore({}); }

private:
    void Credit(claPlayer* party, std::int64_t amount)
    {
        if (party == kBank) {
            bankPaid_ -= amount;
            return;
        }
        if (const std::int64_t kept = party->ChangeMoney(amount); kept != 0) [[unlikely]] {
            Keep(party->Number(), kept);
        }
    }
    void Keep(int playerNumber, std::int64_t kept);

    std::int64_t bankPaid_ = 0;
    std::map<int, std::int64_t> keptBack_;
    std::int64_t keptBackTotal_ = 0;
};

}  // namespace zelvar
