/*
 * Computes a run's win figures: the 95 % Wilson interval of a share, and the median and
 * nearest-rank percentile, each taken from a sorted copy of the values.
 */
#include "WinStatistics.h"

#include <algorithm>
#include <cmath>

namespace zelvar::sim {

ShareInterval WilsonInterval(std::int64_t wins, std::int64_t trials)
{
    constexpr double z = 1.959963984540054;  // the 97.5 % point of the normal distribution
    const auto n = static_cast<double>(trials);
    const double p = static_cast<double>(wins) / n;
    // Example: 0 wins of 10 gives a centre and a half-width both about 0.139, so the interval runs
    // from 0 to about 0.278.
    const double shrink = 1.0 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / shrink;
    const double half = z / shrink * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // The 1e-9 keeps a whole product that lands a hair above, say 9, from rounding up a rank.
    // Example: 0.9 of 10 values gives rank 9, the 9th smallest. Rank 0 clamps to the smallest.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()) - 1e-9));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace zelvar::sim
