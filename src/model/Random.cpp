#include "model/Random.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace zelvar {

// The generator shows its state only through its text form: its words in order, then how
// many of them it has used.
RandomState Random::State() const
{
    RandomState state;
    std::stringstream text;
    text.imbue(std::locale::classic());  // no digit grouping, whatever the program's locale
    text << engine_;
    for (std::uint64_t& word : state.words) {
        text >> word;
    }
    text >> state.position;
    state.queued.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queued_));
    return state;
}

void Random::Restore(const RandomState& state)
{
    std::stringstream text;
    text.imbue(std::locale::classic());
    for (const std::uint64_t word : state.words) {
        text << word << ' ';
    }
    text << std::min(state.position, RandomState::kWords);
    std::mt19937_64 engine;
    text >> engine;
    engine_ = engine;  // only once nothing more can fail
    queued_ = std::min(state.queued.size(), queue_.size());
    std::copy_n(state.queued.begin(), queued_, queue_.begin());
}

}  // namespace zelvar
