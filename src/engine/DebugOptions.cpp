/*
 * Checks and applies what the debug window's boxes and ticks hold. ParseWholeNumber is the one
 * gate for typed numbers: each member that takes text parses it against its debuglimits bounds
 * and, on failure, builds a Refusal from Range and Quoted before it touches the player, so a
 * refused value changes nothing. The other members write straight into the player and the property
 * table of the shared game, while RollValue alone keeps state between calls: the last bad roll
 * text it reported.
 */
#include "engine/DebugOptions.h"

#include <charconv>

namespace zelvar {

namespace {

// The longest part of a refused text that a message repeats; a 30-character paste shows its first
// 24 characters followed by "..." inside the quotes.
constexpr std::size_t kLongestQuote = 24;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The refused text as a message quotes it; a very long paste is cut short.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    if (text.size() > kLongestQuote) {
        out.append(text.substr(0, kLongestQuote));
        out += "...";
    } else {
        out.append(text);
    }
    out += '"';
    return out;
}

std::string Range(std::int64_t min, std::int64_t max)
{
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max)
{
    // Only spaces and tabs are trimmed, so "  12\t" parses as 12, while a newline around the
    // digits makes the parse fail.
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but no plus sign, and no sign without digits.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A plus followed by a minus, as in "+-5", is refused here; a lone "+" leaves the text
        // empty and fails just below.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be digits: "12abc" stops early and fails the ptr check, and a number too
    // large for 64 bits fails with an error before the range test.
    if (error != std::errc{} || ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

claPlayer* DebugOptions::PlayerAt(int index) const
{
    if (index < 0 || index >= game_.TurnManager.TotalPlayers()) {
        return nullptr;
    }
    // Listed indexes count from 0 and player numbers from 1, so index 0 asks for player 1.
    return game_.TurnManager.GetPlayer(index + 1);
}

Refusal DebugOptions::Commit(claPlayer& player, const DebugEdits& edits) const
{
    using namespace debuglimits;
    // The money text is parsed before anything is stored, so a bad amount returns with the player
    // untouched.
    std::optional<std::int64_t> amount;
    if (edits.moneyPending) {
        amount = ParseWholeNumber(edits.moneyText, kMoneyMin, kMoneyMax);
        if (!amount) {
            return "The money box must hold " + Range(kMoneyMin, kMoneyMax) + " to add to the cash of " +
                   player.Name() + "; " + Quoted(edits.moneyText) + " is not one. Nothing was changed.";
        }
    }
    player.SetInJail(edits.inJail);
    // Each deck has one jail card: a tick that did not change leaves the deck alone (another
    // player may hold the card), and a card given to this player is taken from whoever held it.
    const auto giveCard = [&](bool ticked, bool (claPlayer::*holds)() const, void (claPlayer::*set)(bool)) {
        if (ticked == (player.*holds)()) {
            return;
        }
        if (ticked) {
            for (int n = 1; n <= game_.TurnManager.TotalPlayers(); ++n) {
                claPlayer* other = game_.TurnManager.GetPlayer(n);
                if (other != nullptr && other != &player && (other->*holds)()) {
                    (other->*set)(false);
                }
            }
        }
        (player.*set)(ticked);
    };
    giveCard(edits.ooJailComm, &claPlayer::OOJailComm, &claPlayer::SetOOJailComm);
    giveCard(edits.ooJailChance, &claPlayer::OOJailChance, &claPlayer::SetOOJailChance);
    // A list without a choice keeps what the player had.
    if (edits.playerType >= kHuman && edits.playerType <= kComputer) {
        player.SetPlayerType(edits.playerType);
    }
    if (edits.difficulty >= 0 && edits.difficulty <= 2) {
        player.SetDifficulty(edits.difficulty);
    }
    if (edits.speed >= kSlow && edits.speed <= kSuperFast) {
        player.SetSpeed(edits.speed);
    }
    // The amount goes in last, after every flag is stored; the int cast keeps its value because
    // kMoneyMin and kMoneyMax are 16-bit bounds.
    if (amount) {
        flow_.ApplyTransaction(player.Number(), static_cast<int>(*amount), false, 0);
    }
    return std::nullopt;
}

Refusal DebugOptions::StoreDoublesCount(claPlayer& player, std::string_view text) const
{
    using namespace debuglimits;
    const auto count = ParseWholeNumber(text, kDoublesMin, kDoublesMax);
    if (!count) {
        return "The doubles count must be " + Range(kDoublesMin, kDoublesMax) + "; " + Quoted(text) +
               " is not one. The count of " + player.Name() + " stays " +
               std::to_string(player.DoublesCount()) + ".";
    }
    player.SetDoublesCount(static_cast<int>(*count));
    return std::nullopt;
}

int DebugOptions::OwnAllProperty(const claPlayer& player) const
{
    int given = 0;
    for (int location = 1; location < kSquareCount; ++location) {
        // Only unowned locations go to the player, counted from 1, so location 0 is never given
        // here and owned ones stay with their owners.
        if (game_.Properties.GetOwner(location) == 0) {
            game_.Properties.BuyProperty(player.Number(), location);
            ++given;
        }
    }
    return given;
}

Refusal DebugOptions::OwnSpecificProperty(const claPlayer& player, std::string_view answer) const
{
    using namespace debuglimits;
    const auto location = ParseWholeNumber(answer, kLocationMin, kLocationMax);
    if (!location) {
        return "The property number must be " + Range(kLocationMin, kLocationMax) + "; " + Quoted(answer) +
               " is not one. Nothing was changed.";
    }
    const int square = static_cast<int>(*location);
    if (game_.Properties.GetOwner(square) == 0) {
        game_.Properties.BuyProperty(player.Number(), square);
    }
    return std::nullopt;
}

DebugOptions::RollAnswer DebugOptions::RollValue(bool rollTicked, std::string_view rollText, int oldRoll)
{
    using namespace debuglimits;
    // Unticking forgets the reported text, so the same bad text is reported again once the box is
    // ticked anew.
    if (!rollTicked) {
        reportedRollText_.reset();
        return {oldRoll, std::nullopt};
    }
    if (const auto forced = ParseWholeNumber(rollText, kRollMin, kRollMax)) {
        reportedRollText_.reset();
        return {static_cast<int>(*forced), std::nullopt};
    }
    // Repeated throws with the same unusable text answer the thrown total silently: ticked with
    // "abc" and oldRoll 7, the first throw gives 7 with a message and the next gives 7 with none;
    // changing the box to "99", above kRollMax, reports again.
    if (reportedRollText_ == rollText) {
        return {oldRoll, std::nullopt};
    }
    reportedRollText_ = std::string(rollText);
    return {oldRoll, "The forced roll must be " + Range(kRollMin, kRollMax) + "; " + Quoted(rollText) +
                         " is not one, so the throws move by the dice (" + std::to_string(oldRoll) +
                         " this time) until the box is corrected."};
}

}  // namespace zelvar
