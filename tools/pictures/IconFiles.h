// The application icon as files for the desktop: PNG pictures in the usual sizes and an SVG,
// drawn by the same painter as the window icon. The build writes them and installs them
// under share/icons/hicolor.
#pragma once

#include <QString>
#include <QStringList>

namespace zelvar::icons {

inline constexpr char kIconName[] = "zelvar";

struct IconFiles {
    QStringList written;  // paths relative to the root, e.g. "hicolor/48x48/apps/zelvar.png"
    QString error;        // empty when every file was written
};

// Writes hicolor/NxN/apps/zelvar.png for each of assets::kAppIconSizes and hicolor/scalable/apps/zelvar.svg
// under `root`, making the folders. Needs a QGuiApplication (the offscreen platform will do).
IconFiles WriteIconFiles(const QString& root);

}  // namespace zelvar::icons
