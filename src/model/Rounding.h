#pragma once

#include <cstdint>

namespace zelvar {

// numerator / denominator rounded to the nearest whole number, an exact half going to
// the even neighbour (so 1525 / 10 gives 152 and 1535 / 10 gives 154). denominator > 0.
constexpr std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t q = numerator / denominator;
    std::int64_t r = numerator % denominator;
    if (r < 0) {  // floor division, so that the rest is 0 <= r < denominator
        r += denominator;
        --q;
    }
    const std::int64_t twice = 2 * r;
    if (twice > denominator || (twice == denominator && (q % 2 != 0))) {
        ++q;
    }
    return q;
}

}  // namespace zelvar
