// The program's start: checks that there is a screen, reads the command line and the seed,
// and shows the main window. The program ends when its last window has closed.
#include <QApplication>
#include <QStringList>

#include <cstdio>

#include "assets/AppIcon.h"
#include "flow/frmMain.h"
#include "flow/frmMainStartup.h"
#include "support/mMsgbox.h"

namespace {

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fprintf(
            stderr,
            "zelvar: no display found (DISPLAY and WAYLAND_DISPLAY are not set); to play without one, "
            "start it as: xvfb-run -a build/src/flow/zelvar\n");
        return 1;
    }

    // Read before Qt takes its own options out of the command line.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvar"));
    QApplication::setWindowIcon(zelvar::assets::AppIcon());

    const zelvar::SeedChoice seed = zelvar::SeedFromEnvironment();
    if (!seed.error.isEmpty()) {
        std::fprintf(stderr, "zelvar: %s\n", qUtf8Printable(seed.error));
    }

    zelvar::frmMain window(seed.seed);
    window.show();
    window.SetDebugMode(zelvar::IsDebugArgument(arguments));
    if (!seed.error.isEmpty()) {
        zelvar::MsgBox(seed.error, zelvar::MsgButtons::OK | zelvar::MsgIcon::Warning,
                       QStringLiteral("Zelvar"));
    }
    return QApplication::exec();
}
