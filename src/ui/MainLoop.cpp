// The program's start: checks that there is a screen, reads the command line and the seed,
// and shows the main window. The program ends when its last window has closed.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>

#include "assets/AppIcon.h"
#include "support/Pacing.h"
#include "support/mMsgbox.h"
#include "ui/StopSignals.h"
#include "ui/frmMain.h"
#include "ui/frmMainStartup.h"

namespace {

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv)
{
    // Read before Qt takes its own options out of the command line.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (zelvar::IsHelpArgument(arguments)) {
        std::fputs(qUtf8Printable(zelvar::HelpText()), stdout);
        return 0;
    }

    if (!DisplayAvailable()) {
        std::fprintf(
            stderr,
            "zelvar: no display found (DISPLAY and WAYLAND_DISPLAY are not set); to play without one, "
            "start it as: xvfb-run -a build/src/ui/zelvar\n");
        return 1;
    }

    const std::jthread fonts = zelvar::LoadFontsInBackground();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvar"));

    // Bad input from outside is named, on the terminal and on the screen, and the game
    // starts as if it had not been given.
    const zelvar::SeedChoice seed = zelvar::SeedFromEnvironment();
    QStringList problems;
    for (const QString& problem : {seed.error, zelvar::Pacing::FromEnvironment().error,
                                   zelvar::ArgumentProblem(QApplication::arguments().mid(1))}) {
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "zelvar: %s\n", qUtf8Printable(problem));
            problems << problem;
        }
    }

    zelvar::frmMain window(seed.seed);
    window.show();
    // Drawn once the first frame is out: the window manager shows the icon a moment later.
    zelvar::AfterFirstFrame(window, [] { QApplication::setWindowIcon(zelvar::assets::AppIcon()); });
    zelvar::CloseOnStopSignals(window);
    window.SetDebugMode(zelvar::IsDebugArgument(arguments));
    if (!problems.isEmpty()) {
        // Shown from the event loop: a stop signal while it is open then ends the program
        // as it does at any other time.
        QTimer::singleShot(0, &window, [text = problems.join(QStringLiteral("\n\n"))] {
            zelvar::MsgBox(text, zelvar::MsgButtons::OK | zelvar::MsgIcon::Warning, QStringLiteral("Zelvar"));
        });
    }
    return QApplication::exec();
}
