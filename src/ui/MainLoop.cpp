// The program's start: checks that there is a screen, reads the command line and the seed,
// and shows the main window. The program ends when its last window has closed.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>

#include "assets/AppIcon.h"
#include "support/Pacing.h"
#include "support/ShownText.h"
#include "support/mMsgbox.h"
#include "ui/StopSignals.h"
#include "ui/frmMain.h"
#include "ui/frmMainStartup.h"

namespace {

// Qt's own option that names the platform: a program given it needs no display of its own.
bool NamesPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) {
            return true;
        }
    }
    return false;
}

bool DisplayAvailable(int argc, char** argv)
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || NamesPlatform(argc, argv);
}

// Whether the X server that DISPLAY names answers. Qt aborts, with a core dump, when it does
// not; asked first, the program says so in one line. Asked through libxcb, which Qt's own X
// platform loads anyway, opened here so that the program does not need it to start.
bool XServerAnswers()
{
    void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (xcb == nullptr) {
        return true;  // Qt will say what it misses
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(nullptr, nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    ::dlclose(xcb);
    return answers;
}

// Qt chooses its X platform: no other is named and no Wayland display is there.
bool UsesX(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return !qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           (platform.isEmpty() || platform.startsWith("xcb")) && !NamesPlatform(argc, argv);
}

// The path of this program as it runs (an installed one's, not its build's).
QString ProgramPath(const char* argv0)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return QString::fromLocal8Bit(error ? argv0 : self.c_str());
}

// Prints `text` on stdout; false, with the reason on stderr, when it did not all get there
// (a full disk, a closed pipe).
bool PrintOut(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size());
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "zelvar: standard output could not be written: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    return true;
}

// An argument the program does not take: the usage on stderr and status 2, as GNU tools do.
int RefuseArguments(const QString& problem)
{
    std::fprintf(stderr, "zelvar: %s\n%sTry 'zelvar --help' for more information.\n", qUtf8Printable(problem),
                 qUtf8Printable(zelvar::UsageLine()));
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Stop signals are heard from here on: one that comes before the window is there is
    // held, and closes the window as soon as it is up, so the log is whole either way.
    zelvar::HoldStopSignals();

    // Read before Qt takes its own options out of the command line.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (zelvar::IsHelpArgument(arguments)) {
        return PrintOut(zelvar::HelpText()) ? 0 : 1;
    }
    if (zelvar::IsVersionArgument(arguments)) {
        return PrintOut(zelvar::VersionText()) ? 0 : 1;
    }
    if (!DisplayAvailable(argc, argv)) {
        // Qt's own options are no use without a display either.
        if (const QString problem = zelvar::ArgumentProblem(arguments); !problem.isEmpty()) {
            return RefuseArguments(problem);
        }
        std::fprintf(stderr,
                     "zelvar: no display found (DISPLAY and WAYLAND_DISPLAY are not set); to play without one, "
                     "start it as: xvfb-run -a %s\n",
                     qUtf8Printable(ProgramPath(argv[0])));
        return 1;
    }
    if (UsesX(argc, argv) && !XServerAnswers()) {
        std::fprintf(stderr, "zelvar: no X server answers at DISPLAY=%s; start one, or set DISPLAY to one that runs.\n",
                     qUtf8Printable(zelvar::QuotedForMessage(qEnvironmentVariable("DISPLAY"))));
        return 1;
    }

    const std::jthread fonts = zelvar::LoadFontsInBackground();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvar"));

    // An argument the program does not take ends it before a window opens (Qt has taken
    // its own options out by now). A bad environment variable is named, on the terminal
    // and on the screen, and the game starts as if it had not been given.
    if (const QString problem = zelvar::ArgumentProblem(QApplication::arguments().mid(1)); !problem.isEmpty()) {
        return RefuseArguments(problem);
    }
    const zelvar::SeedChoice seed = zelvar::SeedFromEnvironment();
    QStringList problems;
    for (const QString& problem : {seed.error, zelvar::Pacing::FromEnvironment().error}) {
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
