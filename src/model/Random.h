// The game's one source of chance: dice and shuffles draw from it in turn, so a game
// started from the same seed value replays the same dice and decks.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace zelvar {

// Everything the generator will draw from: its state words and how many of them it has
// used since it last turned them over, then the draws queued ahead of it.
struct RandomState {
    static constexpr std::size_t kWords = std::mt19937_64::state_size;
    static constexpr std::size_t kMostQueued = 64;

    std::array<std::uint64_t, kWords> words{};
    std::size_t position = kWords;  // 0 to kWords; at kWords the words turn over before the next draw
    std::vector<double> queued;     // each in [0, 1), at most kMostQueued

    bool operator==(const RandomState&) const = default;
};

// A seed given as a whole number, as the simulator takes it.
struct WholeSeed {
    std::uint64_t value = 0;
};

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

    // A whole-number seed. Up to 2^53 a seed value holds the number exactly, and the game
    // is the one of that seed value (so the window can replay it); larger numbers, which
    // would round to the same seed value, seed the generator from all their 64 bits.
    static Random FromWholeSeed(WholeSeed seed)
    {
        if (seed.value <= kExactSeedValues) {
            return FromSeedValue(static_cast<double>(seed.value));
        }
        // Three words, where a seed value gives two.
        std::seed_seq seq{static_cast<std::uint32_t>(seed.value),
                          static_cast<std::uint32_t>(seed.value >> 32), std::uint32_t{1}};
        Random r;
        r.engine_.seed(seq);
        return r;
    }
    // The largest whole number up to which every whole number is a seed value of its own.
    static constexpr std::uint64_t kExactSeedValues = std::uint64_t{1} << 53;

    // Uniform in [0, 1). Queued numbers come first, in order.
    double Next()
    {
        if (queued_ > 0) [[unlikely]] {
            return TakeQueued();
        }
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

    // Lets a test or a replay decide the next draws (at most 64 waiting).
    void Queue(double uniform)
    {
        if (queued_ < queue_.size()) {
            queue_[queued_++] = uniform;
        }
    }
    // Queues the draw that gives this face of a die.
    void QueueDie(int face) { Queue((face - 0.5) / 6.0); }

    // Integer part of (uniform number x n) plus 1: 1 to n.
    int Draw(int n) { return static_cast<int>(Next() * n) + 1; }

    int Die() { return Draw(6); }

    RandomState State() const;
    // Takes up a state that State() gave (any position up to kWords, at most kMostQueued
    // queued draws, each in [0, 1)); the draws then follow as they would have.
    void Restore(const RandomState& state);

private:
    double TakeQueued()
    {
        const double u = queue_[0];
        for (std::size_t k = 1; k < queued_; ++k) {
            queue_[k - 1] = queue_[k];
        }
        --queued_;
        return u;
    }

    std::mt19937_64 engine_;
    std::array<double, RandomState::kMostQueued> queue_{};
    std::size_t queued_ = 0;
};

}  // namespace zelvar
