// Where saved games go and how they are written: the file the game keeps of itself for
// Continue, the name the save dialog offers, and writing a game whole or not at all.
#pragma once

#include <QString>

#include <string_view>

namespace zelvar {

// The game the program keeps of itself, in the user's data folder
// ($XDG_DATA_HOME/Zelvar/last-game.zelvar).
QString LastGamePath();

// The name the save dialog offers for a game whose first player is called `name`: the name
// with anything a file name cannot hold (a slash, a leading dot, control characters)
// replaced, and ".zelvar" after it.
QString SavedGameFileName(const QString& name);

// Writes `bytes` to `path` through QSaveFile: the file takes the new bytes only once all of
// them are on the disk, so a full disk leaves the earlier file whole. Anything but a regular
// file of that name (a device, a pipe, a folder, a link to one) is refused untouched.
// Answers why it failed, or nothing.
QString WriteSavedGame(const QString& path, std::string_view bytes);

}  // namespace zelvar
