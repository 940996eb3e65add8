/*
 * Turns a GameState into a saved game's JSON text and back, checking every value. Reading runs
 * from ReadSavedGameFile or ReadSavedGame into ReadState, which reads each field through Fields
 * and the ReadPlayer, ReadSquare, ReadDeck and ReadGenerator helpers. The first fault throws
 * Refused, which ReadSavedGame alone catches and turns into the fault text. Both directions pass
 * through UnreachableState, whose five checks refuse a state the game could not reach. SaveGame
 * therefore writes only states those checks accept, and TakeUp restores a game only from a state
 * that passed them.
 */
#include "engine/SavedGame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/BoardData.h"

namespace zelvar {

namespace {

using Json = nlohmann::json;
// Written in the order the fields are given, so that equal states give equal bytes and the
// file reads from the top down.
using OrderedJson = nlohmann::ordered_json;

// These bounds are shared by reading, which refuses a value outside them as it is read, and by the
// checks, which apply them to a state from either direction.
constexpr int kFewestPlayers = 2;
constexpr int kMostPlayers = 11;
constexpr int kLongestName = 8;  // the setup wizard's limit, in UTF-16 code units as Qt counts them
constexpr int kMostFailedJailTurns = 2;
constexpr int kHighestSquare = 40;  // a card's advance to Go leaves 40 until the next move
constexpr std::string_view kEndless = "endless";
constexpr std::string_view kWinner = "winner";

// Sets a name or field apart in a message; the text goes between the quotes exactly as it is.
std::string Quote(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string SquareName(int square)
{
    // A number off the board still gets a name, so a message can show any value that was read.
    return square >= 0 && square < kSquareCount ? std::string(kBoard[static_cast<std::size_t>(square)].name)
                                                : "square " + std::to_string(square);
}

std::string DeckName(bool chance)
{
    return chance ? "Chance" : "Community Chest";
}

// Whether the text is UTF-8 throughout, and its length in UTF-16 code units (a character
// beyond the first 65,536 takes two).
bool IsUtf8(std::string_view text, int* utf16Units = nullptr)
{
    // UTF-16 units are counted as the text is walked: one per sequence, two for a four-byte one.
    int units = 0;
    for (std::size_t k = 0; k < text.size();) {
        const auto c = static_cast<unsigned char>(text[k]);
        std::size_t length = 0;
        char32_t code = 0;
        // Lead bytes 0xC0, 0xC1 and those above 0xF4 are refused here. A two-byte sequence can
        // therefore never be overlong, and only three- and four-byte forms need the later check.
        if (c < 0x80) {
            length = 1;
            code = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails.
        if (k + length > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[k + i]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xE9, which counts as one UTF-16 unit.
            code = (code << 6) | (next & 0x3Fu);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        units += length == 4 ? 2 : 1;
        k += length;
    }
    // The count is written only when the whole text decodes.
    if (utf16Units != nullptr) {
        *utf16Units = units;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// What the game can be in

// The status a square of this kind may have: a street 0 to 6, a railroad or utility 7,
// any other square 0.
bool StatusFits(int square, int status)
{
    switch (KindOf(square)) {
    case SquareKind::Street: return status >= 0 && status <= kMortgaged;
    // A railroad or utility always carries kRailOrUtility, owned or not, which is why the reader
    // sets it for every such square.
    case SquareKind::Railroad:
    case SquareKind::Utility: return status == kRailOrUtility;
    default: return status == 0;
    }
}

std::string CheckPlayers(const GameState& state)
{
    const auto& order = state.turnOrder;
    const int count = static_cast<int>(order.size());
    // Checked first, since the loops below index the order up to count and read front().
    if (count < kFewestPlayers || count > kMostPlayers) {
        return "a game has " + std::to_string(kFewestPlayers) + " to " + std::to_string(kMostPlayers) +
               " players, not " + std::to_string(count);
    }
    // The setup wizard numbers the players 1 to N in the order they join, which is the turn
    // order, and passing the dice takes the name's key from the player who passes: those
    // before the current player have lost theirs, unless every player has passed once.
    const int current = order.front().player.number;
    bool everyKeyLost = true;
    for (int k = 0; k < count; ++k) {
        const TurnEntryState& entry = order[static_cast<std::size_t>(k)];
        // Numbers must run on from the current player. With 4 players and player 3 to move the
        // order reads 3, 4, 1, 2; for k = 2 that is (2 + 2) % 4 + 1 = 1.
        if (current < 1 || current > count || entry.player.number != (current - 1 + k) % count + 1) {
            return "the players must be numbered 1 to " + std::to_string(count) + " in turn order";
        }
        // Stays true only if no entry keeps its key, which is the case once every player has
        // passed the dice.
        everyKeyLost = everyKeyLost && !entry.keyed;
    }
    std::set<std::string> names;
    std::array<std::string, kTokenNames.size()> tokenHolder;
    // Looked at by number, so that a fault names the players as they joined.
    for (int number = 1; number <= count; ++number) {
        // Finds player `number` in the rotated order: player 1, with 3 to move among 4, sits at (1
        // - 3 + 4) % 4 = 2.
        const TurnEntryState& entry = order[static_cast<std::size_t>((number - current + count) % count)];
        const PlayerState& p = entry.player;
        int length = 0;
        // UTF-8 is checked before the length because the length in UTF-16 units comes from the
        // same pass.
        if (!IsUtf8(p.name, &length)) {
            return "player " + std::to_string(p.number) + "'s name is not UTF-8 text";
        }
        if (p.name.empty()) {
            return "player " + std::to_string(p.number) + " has no name";
        }
        if (length > kLongestName) {
            return "the name " + Quote(p.name) + " is longer than " + std::to_string(kLongestName) +
                   " characters";
        }
        // Names are compared byte for byte; a repeat fails.
        if (!names.insert(p.name).second) {
            return "two players are named " + Quote(p.name);
        }
        if (p.token < 0 || p.token >= static_cast<int>(kTokenNames.size())) {
            return p.name + " plays with token " + std::to_string(p.token) + ", which there is not";
        }
        std::string& holder = tokenHolder[static_cast<std::size_t>(p.token)];
        // An empty holder marks a free token. Names are already known to be non-empty here, so a
        // taken token is never mistaken for a free one.
        if (!holder.empty()) {
            return holder + " and " + p.name + " both play with the " +
                   std::string(kTokenNames[static_cast<std::size_t>(p.token)]);
        }
        holder = p.name;
        // Each code must lie within the setup wizard's choices. The same ranges keep the name
        // lists in range when the game is written.
        if (p.playerType < kHuman || p.playerType > kComputer || p.difficulty < 0 ||
            p.difficulty >= static_cast<int>(kDifficultyNames.size()) || p.speed < kSlow ||
            p.speed > kSuperFast) {
            return p.name + "'s type, difficulty or speed is none the setup wizard offers";
        }
        if (p.location < 0 || p.location > kHighestSquare) {
            return p.name + " stands off the board, on square " + std::to_string(p.location);
        }
        if (p.jailCount < 0 || p.jailCount > kMostFailedJailTurns) {
            return p.name + " has " + std::to_string(p.jailCount) +
                   " failed jail turns, where the third lets a player out";
        }
        if (!IsUtf8(p.networkAddress)) {
            return p.name + "'s network address is not UTF-8 text";
        }
        // Until every key is lost, the current player and those numbered after keep their keys,
        // and those numbered before have lost them. With 3 to move among 4, players 3 and 4 are
        // keyed and 1 and 2 are not.
        if (!everyKeyLost && entry.keyed != (p.number >= current)) {
            return "the players' name keys do not follow the turn order: a player loses the key on first "
                   "passing the dice, and the dice go round by number";
        }
    }
    return {};
}

std::string CheckDecksAndCards(const GameState& state)
{
    for (const bool chance : {true, false}) {
        const DeckState& deck = chance ? state.chance : state.communityChest;
        // Indexed by card number, so it holds one more than the count. A card outside 1 to
        // kCardsPerDeck, or one seen twice, fails.
        std::array<bool, kCardsPerDeck + 1> seen{};
        for (const int card : deck.order) {
            if (card < 1 || card > kCardsPerDeck || seen[static_cast<std::size_t>(card)]) {
                return "the " + DeckName(chance) + " deck must hold the cards 1 to " +
                       std::to_string(kCardsPerDeck) + " once each";
            }
            seen[static_cast<std::size_t>(card)] = true;
        }
        // next is a position in the order, not a card number.
        if (deck.next < 0 || deck.next >= kCardsPerDeck) {
            return "the " + DeckName(chance) + " deck's next card must be at a position from 0 to " +
                   std::to_string(kCardsPerDeck - 1);
        }
        // The players holding this deck's jail card, sorted by number so that a message names them
        // in joining order.
        std::vector<std::pair<int, std::string>> holders;
        for (const TurnEntryState& entry : state.turnOrder) {
            if (chance ? entry.player.ooJailChance : entry.player.ooJailComm) {
                holders.emplace_back(entry.player.number, entry.player.name);
            }
        }
        std::sort(holders.begin(), holders.end());
        const std::string card = "the " + DeckName(chance) + " jail card";
        // The card must be in exactly one place: either one holder with the deck's flag set, or no
        // holder with it clear.
        if (holders.size() > 1) {
            return holders[0].second + " and " + holders[1].second + " both hold " + card;
        }
        if (holders.size() == 1 && !deck.jailCardHeld) {
            return holders[0].second + " holds " + card + ", and it is in its deck as well";
        }
        if (holders.empty() && deck.jailCardHeld) {
            return card + " is out of its deck, but nobody holds it";
        }
    }
    return {};
}

std::string CheckBoard(const GameState& state)
{
    std::vector<int> numbers;
    for (const TurnEntryState& entry : state.turnOrder) {
        numbers.push_back(entry.player.number);
    }
    // A player number counts only if it appears in the turn order, so owners are checked against
    // the players actually listed.
    const auto isPlayer = [&](int n) {
        return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
    };
    for (int square = 0; square < kSquareCount; ++square) {
        const int owner = state.board.owner[static_cast<std::size_t>(square)];
        const int status = state.board.status[static_cast<std::size_t>(square)];
        if (owner != 0 && !isPlayer(owner)) {
            return SquareName(square) + " is owned by player " + std::to_string(owner) +
                   ", who is not in the game";
        }
        if (!StatusFits(square, status)) {
            return SquareName(square) + " has status " + std::to_string(status) + ", which it cannot have";
        }
        // Owner 0 is the bank. A street the bank holds may carry neither buildings nor a mortgage,
        // the statuses 1 to kMortgaged.
        if (owner == 0 && status >= 1 && status <= kMortgaged) {
            return SquareName(square) + (status == kMortgaged ? " is mortgaged" : " has buildings") +
                   ", but nobody owns it";
        }
    }
    for (const GroupMembers& group : kColourGroups) {
        // Building wants the whole group, evenly, and no mortgage in it; a street is
        // mortgaged only bare, so a mortgage counts as no building.
        int fewest = kHotel;
        int most = 0;
        bool oneOwner = true;
        const int firstOwner = state.board.owner[static_cast<std::size_t>(group.squares[0])];
        for (int k = 0; k < group.count; ++k) {
            const auto at = static_cast<std::size_t>(group.squares[static_cast<std::size_t>(k)]);
            const int status = state.board.status[at];
            // A mortgaged street counts as 0 buildings, so statuses 2, 2 and a mortgage give
            // fewest 0 and most 2, and are refused as uneven.
            const int buildings = status == kMortgaged ? 0 : status;
            fewest = std::min(fewest, buildings);
            most = std::max(most, buildings);
            oneOwner = oneOwner && state.board.owner[at] == firstOwner;
        }
        const std::string streets = SquareName(group.squares[0]) + "'s group";
        // A group without buildings may have several owners. Any building needs a single owner
        // across the group, compared against the first street's owner.
        if (most > 0 && !oneOwner) {
            return streets + " has buildings, but one player does not own the whole group";
        }
        // Statuses 3, 1, 2 differ by 2 and fail; 2, 1, 2 pass.
        if (most - fewest > 1) {
            return streets + " has uneven buildings: one street is more than one building ahead of another";
        }
    }
    return {};
}

// Who went out: only under the winner rules, each once, in the order of their turns, and
// with nothing left: no property, cash or jail card, and never the player to move.
std::string CheckWentOut(const GameState& state)
{
    if (state.rules != Rules::Winner && !state.wentOut.empty()) {
        return "a player went out of the endless game, where nobody goes bankrupt";
    }
    std::set<int> out;
    // lastTurn starts at 0, so the turns must never go down and must not pass the turns played;
    // two players may go out on the same turn.
    std::int64_t lastTurn = 0;
    for (const WentOut& wentOut : state.wentOut) {
        if (!out.insert(wentOut.player).second) {
            return "player " + std::to_string(wentOut.player) + " went out twice";
        }
        if (wentOut.turn < lastTurn || wentOut.turn > state.turnCount) {
            return "player " + std::to_string(wentOut.player) + " went out on turn " +
                   std::to_string(wentOut.turn) + ", out of the order of the turns played";
        }
        lastTurn = wentOut.turn;
    }
    // At least one player must still be in the game.
    if (!state.turnOrder.empty() && out.size() >= state.turnOrder.size()) {
        return "every player went out";
    }
    for (std::size_t k = 0; k < state.turnOrder.size(); ++k) {
        const PlayerState& p = state.turnOrder[k].player;
        // Each player's bankrupt flag and the list must agree.
        if (p.bankrupt != (out.count(p.number) != 0)) {
            return p.name + " is bankrupt but not among those who went out";
        }
        if (!p.bankrupt) {
            continue;
        }
        // Entry 0 of the turn order is the player to move.
        if (k == 0) {
            return p.name + " went out but has the dice";
        }
        const bool ownsSomething = std::find(state.board.owner.begin(), state.board.owner.end(), p.number) !=
                                   state.board.owner.end();
        // A bankrupt player must be left with nothing at all, including a zero doubles count and
        // no jail state.
        if (ownsSomething || p.money != 0 || p.ooJailChance || p.ooJailComm || p.inJail ||
            p.doublesCount != 0 || p.jailCount != 0) {
            return p.name + " went out but still has cash, a property, a jail card or a place in jail";
        }
    }
    return {};
}

std::string CheckMoneyAndDraws(const GameState& state)
{
    std::set<int> numbers;
    // Sums are kept in 128 bits so that the int cash values and int64 ledger amounts of the listed
    // players do not overflow before the comparison.
    __int128 held = 0;
    for (const TurnEntryState& entry : state.turnOrder) {
        numbers.insert(entry.player.number);
        held += entry.player.money;
    }
    __int128 keptBack = 0;
    // Kept-back amounts are accepted only for players in the game.
    for (const auto& [number, kept] : state.ledger.keptBack) {
        if (numbers.count(number) == 0) {
            return "the cash limit kept money back from player " + std::to_string(number) +
                   ", who is not in the game";
        }
        keptBack += kept;
    }
    // Every dollar a player holds came from the bank, another player or the starting cash.
    const __int128 expected =
        __int128{kStartMoney} * static_cast<__int128>(numbers.size()) + state.ledger.bankPaid;
    // With two players, start money S and 300 paid by the bank, cash of S + 200 and S + 50 with 50
    // kept back gives 2S + 300 on both sides.
    if (held + keptBack != expected) {
        // The totals are clamped to 64 bits only so the message can print them.
        return "the money does not add up: the players' cash and what the cash limits kept back come to " +
               std::to_string(
                   static_cast<long long>(std::clamp<__int128>(held + keptBack, INT64_MIN, INT64_MAX))) +
               " dollars, but their starting cash and what the bank paid them to " +
               std::to_string(static_cast<long long>(std::clamp<__int128>(expected, INT64_MIN, INT64_MAX)));
    }
    if (state.turnCount < 0) {
        return "the count of turns played is below zero";
    }
    const RandomState& random = state.random;
    if (std::all_of(random.words.begin(), random.words.end(), [](std::uint64_t w) { return w == 0; })) {
        return "the generator's state words are all zero, which no seed gives";
    }
    // A position equal to kWords is allowed: it means every word has been used.
    if (random.position > RandomState::kWords) {
        return "the generator has used more state words than it has";
    }
    if (random.queued.size() > RandomState::kMostQueued) {
        return "more than " + std::to_string(RandomState::kMostQueued) + " draws are queued";
    }
    for (const double u : random.queued) {
        // Written as a negated range test so that NaN fails too.
        if (!(u >= 0.0 && u < 1.0)) {
            return "a queued draw lies outside 0 to 1";
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Reading: every value checked for its type and range, with the place it stands in the file

// The first fault found ends the reading at once.
struct Refused {
    // Carried by the exception up to ReadSavedGame, the only place that catches it.
    std::string fault;
};

// Thrown from any depth of the reading, so no reader has to pass a fault back; every reader relies
// on it never returning.
[[noreturn]] void Refuse(std::string fault)
{
    throw Refused{std::move(fault)};
}

// A value as a message shows it: a scalar as written (long ones cut short), a list or an
// object by its kind.
std::string Shown(const Json& value)
{
    if (value.is_array()) {
        return "a list";
    }
    if (value.is_object()) {
        return "an object";
    }
    // Dumped with invalid UTF-8 replaced, so showing a bad string cannot throw; text longer than
    // 40 bytes is cut to 40 and given an ellipsis.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// A whole number of the file within [min, max]; none when it is another kind of value, and
// false in `fits` when it lies outside (a number too large for 64 bits too).
std::optional<std::int64_t> WholeIn(const Json& v, std::int64_t min, std::int64_t max, bool& fits)
{
    // A float such as 3.0 is not an integer to the parser and gives no value.
    if (!v.is_number_integer()) {
        return std::nullopt;
    }
    // The parser keeps non-negative integers as unsigned, so they are compared as unsigned. For
    // example, 2^63 against an int64 maximum does not fit and gives 0 with fits false.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        fits = max >= 0 && u <= static_cast<std::uint64_t>(max) &&
               (min <= 0 || u >= static_cast<std::uint64_t>(min));
        return fits ? static_cast<std::int64_t>(u) : 0;
    }
    const auto value = v.get<std::int64_t>();
    fits = value >= min && value <= max;
    return value;
}

// The fields of one object of the file, read by name. A field it does not know is refused,
// so that a misspelt field is not passed over for its default.
class Fields {
public:
    // Refuses at construction a non-object or any key outside `known`. The Json is held by
    // reference and must outlive the Fields.
    Fields(const Json& value, std::string path, std::initializer_list<std::string_view> known)
        : value_(value), path_(std::move(path))
    {
        if (!value.is_object()) {
            Refuse(Where() + " must be an object, not " + Shown(value));
        }
        for (const auto& item : value.items()) {
            if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
                Refuse(Where() + " has a field " + Quote(item.key()) + " that a saved game does not have");
            }
        }
    }

    const Json& Field(std::string_view name) const
    {
        const auto found = value_.find(name);
        // A missing field is refused by name; no field falls back to a default.
        if (found == value_.end()) {
            Refuse(Where() + " has no " + Quote(name));
        }
        return *found;
    }
    std::string Path(std::string_view name) const
    {
        // Builds the dotted path that a message shows, such as players[2].cash. Fields of the root
        // appear bare.
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    std::int64_t Whole(std::string_view name, std::int64_t min, std::int64_t max) const
    {
        const Json& v = Field(name);
        bool fits = false;
        const std::optional<std::int64_t> value = WholeIn(v, min, max, fits);
        // A value of the wrong kind is refused before its range is looked at.
        if (!value) {
            Refuse(Path(name) + " must be a whole number, not " + Shown(v));
        }
        if (!fits) {
            Refuse(Path(name) + " must be from " + std::to_string(min) + " to " + std::to_string(max) +
                   ", not " + Shown(v));
        }
        return *value;
    }
    // Callers pass int bounds, so the narrowing cast cannot change a value that fitted.
    int Int(std::string_view name, int min, int max) const { return static_cast<int>(Whole(name, min, max)); }

    bool Flag(std::string_view name) const
    {
        const Json& v = Field(name);
        if (!v.is_boolean()) {
            Refuse(Path(name) + " must be true or false, not " + Shown(v));
        }
        return v.get<bool>();
    }

    std::string Text(std::string_view name) const
    {
        const Json& v = Field(name);
        if (!v.is_string()) {
            Refuse(Path(name) + " must be text, not " + Shown(v));
        }
        return v.get<std::string>();
    }

    // One of a list of words; answers its position in the list.
    template <std::size_t N>
    int Word(std::string_view name, const std::array<std::string_view, N>& words) const
    {
        const std::string text = Text(name);
        for (std::size_t k = 0; k < N; ++k) {
            if (words[k] == text) {
                return static_cast<int>(k);
            }
        }
        std::string choices;
        for (std::size_t k = 0; k < N; ++k) {
            // For three words this joins the choices as "a", "b" or "c".
            choices += (k == 0 ? "" : k + 1 == N ? " or " : ", ") + Quote(words[k]);
        }
        // Refuse does not return, so no value is needed after it.
        Refuse(Path(name) + " must be " + choices + ", not " + Shown(Field(name)));
    }

    // A list of exactly `size` values, or of at most `size` when `atMost`.
    const Json& List(std::string_view name, std::size_t size, bool atMost = false) const
    {
        const Json& v = Field(name);
        if (!v.is_array()) {
            Refuse(Path(name) + " must be a list, not " + Shown(v));
        }
        // With atMost the length is only a ceiling, for lists whose real count may be short or is
        // checked later.
        if (atMost ? v.size() > size : v.size() != size) {
            Refuse(Path(name) + " must hold " + (atMost ? "at most " : "") + std::to_string(size) +
                   " values, not " + std::to_string(v.size()));
        }
        return v;
    }

private:
    // The root has an empty path and is called the saved game in messages.
    std::string Where() const { return path_.empty() ? "the saved game" : path_; }

    const Json& value_;
    std::string path_;
};

std::string Indexed(const std::string& path, std::size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

PlayerState ReadPlayer(const Json& value, const std::string& path, bool& keyed, std::int64_t& keptBack)
{
    // Fields are read below in the order listed, so the first faulty one in that order is the one
    // reported.
    const Fields f(value, path,
                   {"number", "name", "type", "difficulty", "speed", "token", "cash",
                    "kept_back_by_cash_limit", "square", "doubles_in_a_row", "in_jail", "failed_jail_turns",
                    "chance_jail_card", "community_chest_jail_card", "network_address", "name_is_key"});
    PlayerState p;
    // The ranges here only bound what each value's type allows. Cross checks such as the
    // numbering, name lengths and tokens come later in CheckPlayers.
    p.number = f.Int("number", 1, kMostPlayers);
    p.name = f.Text("name");
    p.playerType = f.Word("type", kPlayerTypeNames);
    p.difficulty = f.Word("difficulty", kDifficultyNames);
    p.speed = f.Word("speed", kSpeedNames);
    p.token = f.Word("token", kTokenNames);
    // Cash may be any int, even below zero; only the money balance check limits it.
    p.money = f.Int("cash", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The kept-back amount and the key flag are passed out separately because they belong to the
    // ledger and the turn entry, not to PlayerState.
    keptBack = f.Whole("kept_back_by_cash_limit", std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max());
    p.location = f.Int("square", 0, kHighestSquare);
    p.doublesCount =
        f.Int("doubles_in_a_row", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    p.inJail = f.Flag("in_jail");
    p.jailCount = f.Int("failed_jail_turns", 0, kMostFailedJailTurns);
    p.ooJailChance = f.Flag("chance_jail_card");
    p.ooJailComm = f.Flag("community_chest_jail_card");
    p.networkAddress = f.Text("network_address");
    keyed = f.Flag("name_is_key");
    return p;
}

// A square's owner and what stands on it, as the status code the board keeps.
void ReadSquare(const Json& value, const std::string& path, int square, int players, BoardState& board)
{
    const Fields f(value, path, {"square", "name", "owner", "houses", "hotel", "mortgaged"});
    // The square number and name are stored in the file only to be checked against the board
    // position.
    if (f.Int("square", 0, kSquareCount - 1) != square) {
        Refuse(f.Path("square") + " must be " + std::to_string(square) +
               ": the squares are listed in board order");
    }
    if (f.Text("name") != SquareName(square)) {
        Refuse(f.Path("name") + " must be " + Quote(SquareName(square)) + ", the name of square " +
               std::to_string(square));
    }
    // Owners run from 0, the bank, up to the number of players.
    const int owner = f.Int("owner", 0, players);
    const int houses = f.Int("houses", 0, 4);
    const bool hotel = f.Flag("hotel");
    const bool mortgaged = f.Flag("mortgaged");
    const std::string name = SquareName(square);
    int status = houses;
    switch (KindOf(square)) {
    case SquareKind::Street:
        if (hotel && houses > 0) {
            Refuse(name + " has " + std::to_string(houses) +
                   " houses and a hotel: a street has one or the other");
        }
        if (mortgaged && (hotel || houses > 0)) {
            Refuse(name + " is mortgaged and has a building on it, which must be sold before a mortgage");
        }
        // Three houses give status 3, a hotel alone gives kHotel, and a mortgage alone gives
        // kMortgaged.
        status = mortgaged ? kMortgaged : hotel ? kHotel : houses;
        break;
    case SquareKind::Railroad:
    case SquareKind::Utility:
        if (hotel || houses > 0 || mortgaged) {
            Refuse(name + " cannot carry houses, a hotel or a mortgage");
        }
        // A railroad or utility gets kRailOrUtility whether or not it is owned, as StatusFits
        // requires.
        status = kRailOrUtility;
        break;
    default:
        if (hotel || houses > 0 || mortgaged) {
            Refuse(name + " cannot carry houses, a hotel or a mortgage");
        }
        status = 0;
        break;
    }
    board.owner[static_cast<std::size_t>(square)] = owner;
    board.status[static_cast<std::size_t>(square)] = status;
}

DeckState ReadDeck(const Json& value, const std::string& path)
{
    const Fields f(value, path, {"order", "next", "jail_card_held"});
    DeckState deck;
    // Exactly kCardsPerDeck cards are read. A repeated card passes here and is refused later by
    // CheckDecksAndCards through UnreachableState.
    const Json& order = f.List("order", kCardsPerDeck);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Json& card = order[k];
        bool fits = false;
        const std::optional<std::int64_t> number = WholeIn(card, 1, kCardsPerDeck, fits);
        if (!number) {
            Refuse(Indexed(f.Path("order"), k) + " must be a card number, not " + Shown(card));
        }
        if (!fits) {
            Refuse(Indexed(f.Path("order"), k) + " must be from 1 to " + std::to_string(kCardsPerDeck) +
                   ", not " + Shown(card));
        }
        deck.order[k] = static_cast<int>(*number);
    }
    deck.next = f.Int("next", 0, kCardsPerDeck - 1);
    deck.jailCardHeld = f.Flag("jail_card_held");
    return deck;
}

RandomState ReadGenerator(const Json& value, const std::string& path)
{
    const Fields f(value, path, {"state_words", "words_used", "queued_draws"});
    RandomState random;
    const Json& words = f.List("state_words", RandomState::kWords);
    for (std::size_t k = 0; k < words.size(); ++k) {
        const Json& word = words[k];
        const std::string* hex = word.get_ptr<const std::string*>();
        // Exactly 16 hex digits, so stoull can neither overflow nor accept a sign, a 0x prefix or
        // spaces.
        if (hex == nullptr || hex->size() != 16 ||
            hex->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            Refuse(Indexed(f.Path("state_words"), k) + " must be 16 hexadecimal digits, not " + Shown(word));
        }
        random.words[k] = std::stoull(*hex, nullptr, 16);
    }
    // words_used may equal kWords, with every word used.
    random.position = static_cast<std::size_t>(f.Whole("words_used", 0, RandomState::kWords));
    const Json& queued = f.List("queued_draws", RandomState::kMostQueued, true);
    for (std::size_t k = 0; k < queued.size(); ++k) {
        const Json& draw = queued[k];
        // A non-number is given -1, so the range test below refuses it along with any value of 1
        // or more.
        const double u = draw.is_number() ? draw.get<double>() : -1.0;
        if (!draw.is_number() || !(u >= 0.0 && u < 1.0)) {
            Refuse(Indexed(f.Path("queued_draws"), k) + " must be a number from 0 up to 1, not " +
                   Shown(draw));
        }
        random.queued.push_back(u);
    }
    return random;
}

// How deep the text nests its lists and objects, read before it is parsed, so that a file of
// nothing but brackets is refused without building its tree.
bool NestsDeeperThan(std::string_view bytes, int limit)
{
    // A backslash inside a string skips the next character, so an escaped quote does not end the
    // string, and brackets inside strings are not counted. With a limit of 2, the text [[[ is
    // refused at its third bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const char c = bytes[k];
        if (inString) {
            if (c == '\\') {
                ++k;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

GameState ReadState(std::string_view bytes)
{
    // The cheap checks come first: size and nesting are refused before any parse tree is built.
    if (bytes.size() > kLargestSavedGame) {
        Refuse("it is larger than 1 MiB, which no saved game is");
    }
    if (NestsDeeperThan(bytes, kDeepestSavedGame)) {
        Refuse("it is not a Zelvar saved game: its lists and objects nest deeper than " +
               std::to_string(kDeepestSavedGame) + " levels");
    }
    Json root;
    try {
        root = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& error) {
        // The parser's own words, without its code.
        std::string what = error.what();
        // Strips the bracketed code and the space after it, but only when the message starts with
        // the library's exception prefix.
        if (const auto end = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        Refuse("it is not well-formed JSON (" + what + ")");
    }
    // contains is checked before operator[], so the lookup on the non-const root cannot add a
    // member.
    if (!root.is_object() || !root.contains("format") || root["format"] != kSavedGameFormat) {
        Refuse("it is not a Zelvar saved game: it has no \"format\": \"" + std::string(kSavedGameFormat) +
               "\"");
    }
    // A newer file is named as such before its fields are looked at: they may be new too.
    if (const auto version = root.find("version");
        version != root.end() && version->is_number_unsigned() &&
        version->get<std::uint64_t>() > static_cast<std::uint64_t>(kSavedGameVersion)) {
        // Only an unsigned number above the known version is called newer. Anything else is left
        // to the exact version check below.
        Refuse("it was saved by a newer Zelvar: it is a saved game of version " + Shown(*version) +
               ", and this Zelvar reads version " + std::to_string(kSavedGameVersion));
    }
    const Fields f(root, "",
                   {"format", "version", "rules", "turns_played", "current_player", "jailed_by_doubles",
                    "free_parking_pot", "bank_paid_to_players", "players", "squares", "chance",
                    "community_chest", "generator", "went_out"});
    // Any whole number is accepted here, so that a wrong version is reported with its value rather
    // than as out of range.
    if (f.Whole("version", std::numeric_limits<std::int64_t>::min(),
                std::numeric_limits<std::int64_t>::max()) != kSavedGameVersion) {
        Refuse("version must be " + std::to_string(kSavedGameVersion) + ", not " + Shown(f.Field("version")));
    }
    GameState state;
    if (const std::string rules = f.Text("rules"); rules == kEndless) {
        state.rules = Rules::Endless;
    } else if (rules == kWinner) {
        state.rules = Rules::Winner;
    } else {
        Refuse("rules must be " + Quote(kEndless) + " or " + Quote(kWinner) + ", not " + Shown(f.Field("rules")));
    }
    // Read as an int64 from 0 upward, the same range that CheckMoneyAndDraws then demands.
    state.turnCount = f.Whole("turns_played", 0, std::numeric_limits<std::int64_t>::max());
    state.jailedByDoubles = f.Flag("jailed_by_doubles");
    // The game keeps no Free Parking pot: nothing is ever paid into it.
    if (f.Whole("free_parking_pot", std::numeric_limits<std::int64_t>::min(),
                std::numeric_limits<std::int64_t>::max()) != 0) {
        Refuse("free_parking_pot must be 0: nothing is ever paid into the pot in these rules");
    }
    state.ledger.bankPaid = f.Whole("bank_paid_to_players", std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max());

    // The ceiling only bounds List; the real count is checked next, which gives the players
    // message for any other length.
    const Json& players = f.List("players", kLargestSavedGame, true);
    const int count = static_cast<int>(players.size());
    if (count < kFewestPlayers || count > kMostPlayers) {
        Refuse("a game has " + std::to_string(kFewestPlayers) + " to " + std::to_string(kMostPlayers) +
               " players, not " + std::to_string(count));
    }
    // The current player is given by number, so it is checked against the length of the list.
    const int current = f.Int("current_player", 1, count);
    TurnOrderState byNumber;
    for (std::size_t k = 0; k < players.size(); ++k) {
        const std::string path = Indexed("players", k);
        // ReadPlayer either sets both values or throws, so these defaults are never used.
        bool keyed = true;
        std::int64_t keptBack = 0;
        PlayerState player = ReadPlayer(players[k], path, keyed, keptBack);
        if (player.number != static_cast<int>(k) + 1) {
            Refuse(path + ".number must be " + std::to_string(k + 1) +
                   ": the players are listed by number, from 1");
        }
        // Only non-zero amounts enter the ledger; the writer writes 0 for a player who has no
        // entry.
        if (keptBack != 0) {
            state.ledger.keptBack[player.number] = keptBack;
        }
        byNumber.push_back({std::move(player), keyed});
    }
    // Who went out, in order; a game saved before there were bankruptcies has no list.
    if (root.contains("went_out")) {
        // At most one entry per possible player. Duplicates and turn order are checked later by
        // CheckWentOut.
        const Json& out = f.List("went_out", kMostPlayers, true);
        for (std::size_t k = 0; k < out.size(); ++k) {
            const Fields o(out[k], Indexed("went_out", k), {"player", "turn"});
            const WentOut wentOut{o.Int("player", 1, count),
                                  o.Whole("turn", 0, std::numeric_limits<std::int64_t>::max())};
            // The file has no bankrupt flag of its own, so the flag is set from this list. The
            // player was checked to lie in 1 to count, so the index is in range.
            byNumber[static_cast<std::size_t>(wentOut.player - 1)].player.bankrupt = true;
            state.wentOut.push_back(wentOut);
        }
    }
    // The turn order runs by number, from the player whose turn it is.
    std::rotate(byNumber.begin(), byNumber.begin() + (current - 1), byNumber.end());
    // Rotating by current - 1 puts the player to move first: [1, 2, 3, 4] with 3 to move becomes
    // [3, 4, 1, 2], the order CheckPlayers demands.
    state.turnOrder = std::move(byNumber);

    const Json& squares = f.List("squares", kSquareCount);
    for (std::size_t k = 0; k < squares.size(); ++k) {
        // Each square is given its index, which its own fields must match.
        ReadSquare(squares[k], Indexed("squares", k), static_cast<int>(k), count, state.board);
    }
    state.chance = ReadDeck(f.Field("chance"), "chance");
    state.communityChest = ReadDeck(f.Field("community_chest"), "community_chest");
    state.random = ReadGenerator(f.Field("generator"), "generator");

    // So far each value was checked alone; the state as a whole is checked last.
    if (std::string fault = UnreachableState(state); !fault.empty()) {
        Refuse("it holds a game that cannot be: " + fault);
    }
    return state;
}

// ---------------------------------------------------------------------------------------
// Writing

OrderedJson DeckJson(const DeckState& deck)
{
    // Uses the same field names, in the same order, that ReadDeck reads.
    OrderedJson out;
    out["order"] = deck.order;
    out["next"] = deck.next;
    out["jail_card_held"] = deck.jailCardHeld;
    return out;
}

std::string Hex(std::uint64_t word)
{
    // Zero-padded to 16 lowercase digits, as the reader demands: 255 becomes 00000000000000ff.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int k = 15; k >= 0; --k, word >>= 4) {
        text[static_cast<std::size_t>(k)] = kDigits[word & 0xFu];
    }
    return text;
}

}  // namespace

std::string UnreachableState(const GameState& state)
{
    // An enum can hold another value through a cast, so the rules are checked before any other
    // check reads them.
    if (state.rules != Rules::Endless && state.rules != Rules::Winner) {
        return "the rules are none this Zelvar plays";
    }
    // The checks run in this order and the first fault is returned; the later checks are not run.
    for (auto check : {CheckPlayers, CheckDecksAndCards, CheckBoard, CheckMoneyAndDraws, CheckWentOut}) {
        if (std::string fault = check(state); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

std::string SavedGameBytes(const GameState& state)
{
    // Listed by number, from the player numbered 1, as they joined.
    TurnOrderState players = state.turnOrder;
    // If no player is numbered 1, the order is written as it stands.
    const auto first = std::find_if(players.begin(), players.end(),
                                    [](const TurnEntryState& entry) { return entry.player.number == 1; });
    if (first != players.end()) {
        std::rotate(players.begin(), first, players.end());
    }

    OrderedJson out;
    out["format"] = kSavedGameFormat;
    out["version"] = kSavedGameVersion;
    out["rules"] = state.rules == Rules::Winner ? kWinner : kEndless;
    out["turns_played"] = state.turnCount;
    // The value is 0 only for an empty order, which UnreachableState refuses before SaveGame
    // writes.
    out["current_player"] = state.turnOrder.empty() ? 0 : state.turnOrder.front().player.number;
    out["jailed_by_doubles"] = state.jailedByDoubles;
    out["free_parking_pot"] = 0;
    out["bank_paid_to_players"] = state.ledger.bankPaid;
    OrderedJson list = OrderedJson::array();
    // An unknown code is written as ? rather than read out of range.
    const auto word = [](const auto& words, int code) {
        return code >= 0 && code < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(code)]
                                                                  : std::string_view("?");
    };
    for (const TurnEntryState& entry : players) {
        const PlayerState& p = entry.player;
        const auto kept = state.ledger.keptBack.find(p.number);
        OrderedJson player;
        player["number"] = p.number;
        player["name"] = p.name;
        player["type"] = word(kPlayerTypeNames, p.playerType);
        player["difficulty"] = word(kDifficultyNames, p.difficulty);
        player["speed"] = word(kSpeedNames, p.speed);
        player["token"] = word(kTokenNames, p.token);
        player["cash"] = p.money;
        // A player without a ledger entry is written with 0.
        player["kept_back_by_cash_limit"] = kept != state.ledger.keptBack.end() ? kept->second : 0;
        player["square"] = p.location;
        player["doubles_in_a_row"] = p.doublesCount;
        player["in_jail"] = p.inJail;
        player["failed_jail_turns"] = p.jailCount;
        player["chance_jail_card"] = p.ooJailChance;
        player["community_chest_jail_card"] = p.ooJailComm;
        player["network_address"] = p.networkAddress;
        player["name_is_key"] = entry.keyed;
        list.push_back(std::move(player));
    }
    out["players"] = std::move(list);

    list = OrderedJson::array();
    for (int square = 0; square < kSquareCount; ++square) {
        const int status = state.board.status[static_cast<std::size_t>(square)];
        const bool street = KindOf(square) == SquareKind::Street;
        OrderedJson item;
        item["square"] = square;
        item["name"] = SquareName(square);
        item["owner"] = state.board.owner[static_cast<std::size_t>(square)];
        // The status is split back into the three fields ReadSquare reads. A hotel writes houses
        // 0, and a non-street writes zero houses and false for both flags.
        item["houses"] = street && status >= 1 && status <= 4 ? status : 0;
        item["hotel"] = street && status == kHotel;
        item["mortgaged"] = street && status == kMortgaged;
        list.push_back(std::move(item));
    }
    out["squares"] = std::move(list);
    out["chance"] = DeckJson(state.chance);
    out["community_chest"] = DeckJson(state.communityChest);

    OrderedJson generator;
    OrderedJson words = OrderedJson::array();
    for (const std::uint64_t w : state.random.words) {
        words.push_back(Hex(w));
    }
    generator["state_words"] = std::move(words);
    generator["words_used"] = state.random.position;
    generator["queued_draws"] = state.random.queued;
    out["generator"] = std::move(generator);
    // Only a game played to a winner has the list; an endless game's file is as it always was.
    if (state.rules == Rules::Winner) {
        OrderedJson wentOut = OrderedJson::array();
        for (const WentOut& w : state.wentOut) {
            OrderedJson entry;
            entry["player"] = w.player;
            entry["turn"] = w.turn;
            wentOut.push_back(std::move(entry));
        }
        out["went_out"] = std::move(wentOut);
    }
    // Written with two-space indentation and a final newline; invalid UTF-8 is replaced rather
    // than thrown on.
    return out.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

OpenedGame ReadSavedGame(std::string_view bytes)
{
    try {
        // A Refused thrown at any depth of ReadState ends up here as the fault text, with no
        // state.
        return {ReadState(bytes), {}};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.fault};
    }
}

OpenedGame ReadSavedGameFile(const std::string& path)
{
    // Opened without waiting, so that a pipe nobody writes to does not hold the game up; what
    // it is, is asked of the file opened, not of the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // A failed open, such as a missing file or no permission, is reported in the system's words.
    if (fd < 0) {
        return {std::nullopt, std::string("it cannot be opened: ") + std::strerror(errno)};
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return {std::nullopt, std::string("it cannot be read: ") + std::strerror(errno)};
    }
    if (S_ISDIR(info.st_mode)) {
        return {std::nullopt, "it is a folder, not a saved game"};
    }
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, "it is not a plain file, so it is no saved game"};
    }
    // Refused before any reading, by the size the file reports.
    if (static_cast<std::uint64_t>(info.st_size) > kLargestSavedGame) {
        return {std::nullopt, "it is larger than 1 MiB, which no saved game is"};
    }
    // A file that grows while it is read is cut one byte past the limit, and refused.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    // The buffer starts one byte past the reported size: a 1000-byte file reads into 1001 bytes.
    // Filling it means the file grew, so the buffer doubles, up to the limit plus one.
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // Once a full buffer exceeds the limit, reading stops, and ReadState refuses the
            // oversized text.
            if (bytes.size() > kLargestSavedGame) {
                break;
            }
            bytes.resize(std::min(bytes.size() * 2, kLargestSavedGame + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // An interrupted read is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return {std::nullopt, std::string("it cannot be read: ") + std::strerror(errno)};
        }
        // End of file. A file that shrank stops here and is cut to what was read.
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return ReadSavedGame(bytes);
}

SavedBytes SaveGame(const Game& game)
{
    const GameState state = game.State();
    // A game that could not be reached is never written.
    if (std::string fault = UnreachableState(state); !fault.empty()) {
        return {{}, "it is not a game that can be saved: " + fault};
    }
    return {SavedGameBytes(state), {}};
}

namespace {

std::string TakeUp(Game& game, const OpenedGame& opened)
{
    if (!opened.state) {
        return opened.fault;
    }
    // Restore runs only on success, so a refused file leaves the game as it was.
    game.Restore(*opened.state);
    return {};
}

}  // namespace

std::string OpenSavedGame(Game& game, std::string_view bytes)
{
    // An empty answer means the game was opened.
    return TakeUp(game, ReadSavedGame(bytes));
}

std::string OpenSavedGameFile(Game& game, const std::string& path)
{
    return TakeUp(game, ReadSavedGameFile(path));
}

}  // namespace zelvar
