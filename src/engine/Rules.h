// Small rules that a window shows and the headless player needs as well.
#pragma once

#include "model/HouseMarker.h"
#include "model/Rounding.h"

namespace zelvar {

// Width of each player tab: the strip's width shared out, less 100 twips.
constexpr int TabWidthTwips(int stripWidthTwips, int players)
{
    return players <= 0 ? stripWidthTwips
                        : static_cast<int>(RoundHalfEven(
                              static_cast<long long>(stripWidthTwips) - 100LL * players, players));
}

// The 10 % income tax of a total worth, to the nearest dollar (a half to the even one).
// A worth below zero owes nothing: the tax never pays the player.
constexpr int IncomeTaxTenPercent(int totalValue)
{
    return totalValue <= 0 ? 0 : static_cast<int>(RoundHalfEven(totalValue, 10));
}

inline constexpr int kFlatIncomeTax = 200;

}  // namespace zelvar
