// Qt's own notes on stderr that say nothing to the player or the analyst.
#pragma once

namespace zelvar::assets {

// Qt Gui looks for a sandbox's marker in the runtime folder as it starts, and without
// XDG_RUNTIME_DIR (a login by su or ssh, a cron job) that look prints "QStandardPaths:
// XDG_RUNTIME_DIR not set, defaulting to ...". The game and the tools never use that folder,
// so the note is dropped; every other message goes through as before. Called before the
// application is made.
void DropRuntimeFolderNote();

}  // namespace zelvar::assets
