// The game's one source of chance: dice and shuffles draw from it in turn, so a game
// started from the same seed value replays the same dice and decks.
#pragma once

#include <bit>
#include <cstdint>
#include <random>

namespace zelvar {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}

    // A seed given as the number the log shows (seconds since midnight, or a replayed
    // value). Equal values give equal games.
    static Random FromSeedValue(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);  // -0 == 0
        std::seed_seq seq{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
        Random r;
        r.engine_.seed(seq);
        return r;
    }

    // Uniform in [0, 1).
    double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    // Integer part of (uniform number x n) plus 1: 1 to n.
    int Draw(int n) { return static_cast<int>(Next() * n) + 1; }

    int Die() { return Draw(6); }

private:
    std::mt19937_64 engine_;
};

}  // namespace zelvar
