// The income tax choice: a flat $200 or 10 % of the player's total worth.
#pragma once

#include <algorithm>

#include "engine/GameFlow.h"
#include "engine/Rules.h"

namespace zelvar {

class IncomeTaxOptions {
public:
    explicit IncomeTaxOptions(GameFlow& flow) : flow_(flow) {}

    // Works out the 10 % for the player who has just landed, from the whole worth.
    int Load()
    {
        const claPlayer* player = flow_.CurrentPlayer();
        iTaxAmount = player != nullptr ? IncomeTaxTenPercent(player->TotalValue(flow_.game().Properties)) : 0;
        return iTaxAmount;
    }

    void Pay200() { flow_.PayIncomeTax(kFlatIncomeTax); }
    void Pay10() { flow_.PayIncomeTax(iTaxAmount); }

    int iTaxAmount = 0;

private:
    GameFlow& flow_;
};

}  // namespace zelvar
