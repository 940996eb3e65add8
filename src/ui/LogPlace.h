// Where the game's log is written, and its opening: beside a program run from its build
// folder, else in the user's data folder; a place that cannot take it gives way to the next.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zelvar {

class claBasicLogFile;

// Makes `folder` with every missing folder above it. The folders it makes are the owner's
// alone (0700, as the XDG base-directory convention asks), whatever the umask; folders that
// are already there are left as they are.
bool MakePrivateFolder(const QString& folder);

// The log file's path in `folder`, made when missing; empty when it cannot be made.
QString LogPathIn(const QString& folder);

struct OpenedLog {
    QString path;       // empty: no log is written
    QStringList notes;  // what the player is told on the terminal, one line each
};

// Opens `log` (its options set by the caller) at ChooseLogPath's place for these folders;
// when that place cannot take it (no right, no room, its name taken by a link, a pipe or a
// folder), in the data folder instead. A name taken by something that is not a regular
// file is named in a note, and so is the end when no place takes the log.
OpenedLog OpenGameLog(claBasicLogFile& log, const QString& programFolder, const QString& dataFolder);

// Runs `closing` if the process exits before it is replaced or cleared (an empty function):
// Qt ends the program with exit() when the X server goes away, past the window's unloading,
// and the log is to get its closing lines all the same. `closing` must not touch a window.
void CloseLogAtExit(std::function<void()> closing);

}  // namespace zelvar
