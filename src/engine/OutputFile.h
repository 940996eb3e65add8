// A file the user names for the program to write (a report, a picture, a saved game): written
// whole or not at all, and only over a regular file. A device, a pipe, a socket or a folder
// of that name, or a link to one, is left alone: renaming a new file over /dev/null, as root,
// would replace the device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvar {

struct OutputFault {
    // Refused: the name is not a file that can be written, and nothing was tried (a bad
    // argument). Otherwise the writing failed: a full disk, a file size limit, no right.
    bool refused = false;
    std::string reason;  // "it is a named pipe, not a regular file", or the system's words
};

// Whether `path` can be written, before any work is done for it: an existing target must be
// a regular file (links followed), and its folder must take a new file.
std::optional<OutputFault> CheckOutputFile(const std::string& path);

// Writes `bytes` to `path` through a temporary file in the same folder, which takes the
// name (of the link's target, for a link) only once every byte is written and synced. An
// existing file keeps its permissions. On failure nothing is left but what was there.
std::optional<OutputFault> WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace zelvar
