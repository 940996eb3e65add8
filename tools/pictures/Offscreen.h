// What the picture tools need of Qt: its painters and fonts, on no screen.
#pragma once

#include <QtGlobal>

#include "assets/QtNotes.h"

namespace zelvar::pictures {

// Chooses the offscreen platform unless one is named, before the application is made; a
// tool that draws into a file has no use for Qt's runtime folder, so its note goes too.
inline void PrepareOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    assets::DropRuntimeFolderNote();
}

}  // namespace zelvar::pictures
