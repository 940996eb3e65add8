// The program's start: checks that there is a screen, reads the command line and the seed,
// and shows the main window. The program ends when its last window has closed.
#include <QApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

#include "assets/AppIcon.h"
#include "support/Pacing.h"
#include "support/mMsgbox.h"
#include "ui/frmMain.h"
#include "ui/frmMainStartup.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnStopSignal(int /*signal*/)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

// Ctrl+C in the terminal, or a polite kill, closes the window as its close box would, so
// the log gets its closing lines. A signal handler may only write to a pipe; the event
// loop does the rest.
void CloseOnStopSignals(QWidget& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
        window.close();
    });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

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
    CloseOnStopSignals(window);
    window.SetDebugMode(zelvar::IsDebugArgument(arguments));
    if (!problems.isEmpty()) {
        zelvar::MsgBox(problems.join(QStringLiteral("\n\n")),
                       zelvar::MsgButtons::OK | zelvar::MsgIcon::Warning, QStringLiteral("Zelvar"));
    }
    return QApplication::exec();
}
