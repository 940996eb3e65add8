// Small rules that a window shows and the headless player needs as well.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "model/BoardData.h"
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

// A caption that shows an amount of dollars, made from the amount when the program is
// compiled, for the texts the engine passes as string views: AmountCaption<50>("Pay $").
consteval std::size_t DigitCount(int amount)
{
    std::size_t digits = 1;
    for (; amount >= 10; amount /= 10) {
        ++digits;
    }
    return digits;
}

template <int Amount, std::size_t N>
consteval std::array<char, N - 1 + DigitCount(Amount)> AmountCaption(const char (&prefix)[N])
{
    static_assert(Amount >= 0);
    std::array<char, N - 1 + DigitCount(Amount)> text{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        text[i] = prefix[i];
    }
    int rest = Amount;
    for (std::size_t i = text.size(); i-- > N - 1; rest /= 10) {
        text[i] = static_cast<char>('0' + rest % 10);
    }
    return text;
}

inline constexpr auto kPayJailFineText = AmountCaption<kJailFine>("Pay $");
inline constexpr std::string_view kPayJailFine{kPayJailFineText.data(), kPayJailFineText.size()};

}  // namespace zelvar
