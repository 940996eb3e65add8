// The rules behind the debug window: which numbers its boxes accept, what a throw becomes
// while a roll is forced, and the changes it makes to a player and to who owns what. The
// window only shows them, so every rule here is tested without a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameFlow.h"

namespace zelvar {

// The message to show when a typed value is refused (and nothing changed); no message
// when the value was taken.
using Refusal = std::optional<std::string>;

// A whole number from `min` to `max`: digits with an optional sign, spaces around them
// allowed. Nothing for any other text.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max);

namespace debuglimits {
// An amount added to the cash is one change of money, which is a 16-bit amount.
inline constexpr std::int64_t kMoneyMin = -32768;
inline constexpr std::int64_t kMoneyMax = 32767;
inline constexpr std::int64_t kDoublesMin = -2147483648LL;
inline constexpr std::int64_t kDoublesMax = 2147483647LL;
// A walk from any square (0 to 40) by at most 40 steps stays on the path, 0 to 80.
inline constexpr std::int64_t kRollMin = 0;
inline constexpr std::int64_t kRollMax = 40;
inline constexpr std::int64_t kLocationMin = 0;
inline constexpr std::int64_t kLocationMax = 39;
// The boxes are refreshed on the tick after this many uneventful ones.
inline constexpr int kRefreshAfterTicks = 100;
}  // namespace debuglimits

// What the window commits for the player it shows.
struct DebugEdits {
    bool inJail = false;
    bool ooJailComm = false;
    bool ooJailChance = false;
    int playerType = kHuman;
    int difficulty = 1;
    int speed = kNormal;
    // Set once the tester has changed the money box; its text is then added to the cash.
    bool moneyPending = false;
    std::string moneyText;
};

class DebugOptions {
public:
    DebugOptions(Game& game, GameFlow& flow) : game_(game), flow_(flow) {}

    // The player listed at `index` (counted from 0), whose number is index + 1; none when
    // there is no such player.
    claPlayer* PlayerAt(int index) const;

    // Stores the jail flag, the two jail cards (which the decks follow), the type,
    // difficulty and speed, and adds a pending money change to the cash (paid by the bank or
    // to it, so the game's money still adds up). A money text
    // that is not a whole 16-bit amount refuses the whole commit: nothing is stored.
    Refusal Commit(claPlayer& player, const DebugEdits& edits) const;

    // The text of the doubles box becomes the player's count of doubles in a row.
    Refusal StoreDoublesCount(claPlayer& player, std::string_view text) const;

    // Every location from 1 to 39 that nobody owns goes to the player, also the squares
    // that are not properties; nothing is paid. Answers how many changed hands.
    int OwnAllProperty(const claPlayer& player) const;

    // The location typed into the input box goes to the player unless somebody owns it.
    Refusal OwnSpecificProperty(const claPlayer& player, std::string_view answer) const;

    struct RollAnswer {
        int total;
        // Set the first time a throw meets a roll text that cannot be used; the same text
        // is not reported again, so computer turns are not held up at every throw.
        Refusal message;
    };
    // The total a throw moves by: the forced roll while "Roll:" is ticked and its box
    // holds a usable number, otherwise the thrown total.
    RollAnswer RollValue(bool rollTicked, std::string_view rollText, int oldRoll);

private:
    Game& game_;
    GameFlow& flow_;
    std::optional<std::string> reportedRollText_;
};

}  // namespace zelvar
