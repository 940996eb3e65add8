// Writes the application icon files under the folder given (see IconFiles.h). The build runs
// it; it needs no display.
#include <QGuiApplication>

#include <cstdio>

#include "IconFiles.h"
#include "assets/QtNotes.h"

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: zelvar-icons OUTPUT-FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    zelvar::assets::DropRuntimeFolderNote();
    QGuiApplication app(argc, argv);
    const zelvar::icons::IconFiles files = zelvar::icons::WriteIconFiles(QString::fromLocal8Bit(argv[1]));
    if (!files.error.isEmpty()) {
        std::fprintf(stderr, "zelvar-icons: %s\n", qUtf8Printable(files.error));
        return 1;
    }
    return 0;
}
