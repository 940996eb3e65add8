// The figures of a run of games to a winner: the interval of a share of wins, and the
// middle and the long tail of the games' lengths.
#pragma once

#include <cstdint>
#include <vector>

namespace zelvar::sim {

struct ShareInterval {
    double low = 0;
    double high = 0;
};

// The 95 % Wilson score interval of `wins` out of `trials` (trials above 0). Unlike the
// normal approximation it stays within 0 to 1 and is not empty at 0 or all wins.
ShareInterval WilsonInterval(std::int64_t wins, std::int64_t trials);

// The median: the middle value, or the mean of the two middle ones. The values need not be
// sorted; there must be at least one.
double Median(std::vector<double> values);

// The nearest-rank percentile: the smallest value with at least `fraction` of them at or
// below it (0.9 for the 90th). There must be at least one value.
double Percentile(std::vector<double> values, double fraction);

}  // namespace zelvar::sim
