// A saved game: the whole state of a game as a UTF-8 JSON file, written and read back in
// the engine, so that the window and the simulator read the same files. The file is
// described field by field in docs/saved-game.schema.json.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameState.h"

namespace zelvar {

inline constexpr std::string_view kSavedGameFormat = "zelvar-game";
inline constexpr int kSavedGameVersion = 1;
// A saved game of eleven players takes about 20 KB; a file larger than this is no saved
// game, and is refused before it is read.
inline constexpr std::size_t kLargestSavedGame = std::size_t{1} << 20;
// The file nests three levels deep; text nested deeper is refused before it is parsed.
inline constexpr int kDeepestSavedGame = 8;

// The first way in which a state is not one the game can be in, in words ("Ann and Bob
// both play with the Car"); empty when it is one. Every state read is checked with this,
// and a game is checked before it is saved, so that no file is written that Open would
// refuse (a game of one player, which the setup wizard allows, cannot be saved).
std::string UnreachableState(const GameState& state);

// The bytes of the saved game of a state that UnreachableState accepts: one JSON object,
// two spaces of indent, ending with a newline. Equal states give equal bytes, so a game
// opened and saved again gives the bytes it was opened from.
std::string SavedGameBytes(const GameState& state);

// A saved game read back: the whole state, checked, or why it was refused.
struct OpenedGame {
    std::optional<GameState> state;
    std::string fault;  // the first fault found, in words; empty when a state was read
};

// Reads and checks every byte of a saved game before anything is taken up; touches no
// game. Game::Restore then takes the state up whole.
OpenedGame ReadSavedGame(std::string_view bytes);

// The same for a file: one larger than kLargestSavedGame, or anything but a plain file (a
// folder, a pipe, a device), is refused without being read.
OpenedGame ReadSavedGameFile(const std::string& path);

// What the window's Save and Open call. The bytes of the game as it stands, or, when it is
// no game that can be saved, why not (and no bytes).
struct SavedBytes {
    std::string bytes;
    std::string fault;
};
SavedBytes SaveGame(const Game& game);

// Takes up the saved game whole and answers nothing; or, when it is refused, answers the
// first fault found and leaves the game exactly as it was.
std::string OpenSavedGame(Game& game, std::string_view bytes);
std::string OpenSavedGameFile(Game& game, const std::string& path);

}  // namespace zelvar
