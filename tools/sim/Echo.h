// A value the user gave, as a message shows it: cut short when it is long, so that a bad
// argument of a hundred kilobytes still gives a message of one line.
#pragma once

#include <string>
#include <string_view>

namespace zelvar::sim {

inline constexpr std::size_t kEchoedBytes = 200;

// The text itself, or its start with "..." and its length.
inline std::string Cut(std::string_view text)
{
    if (text.size() <= kEchoedBytes) {
        return std::string(text);
    }
    std::size_t cut = kEchoedBytes;
    // Not in the middle of a character of UTF-8: back to the start of one.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The same in quotes, where the value stands among other words.
inline std::string Echoed(std::string_view text)
{
    if (text.size() <= kEchoedBytes) {
        return "\"" + std::string(text) + "\"";
    }
    const std::string cut = Cut(text);
    const std::size_t dots = cut.rfind("... (");
    return "\"" + cut.substr(0, dots) + "...\"" + cut.substr(dots + 3);
}

}  // namespace zelvar::sim
