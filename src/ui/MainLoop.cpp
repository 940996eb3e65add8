// The program's start: checks that there is a screen, reads the command line and the seed,
// and shows the main window. The program ends when its last window has closed.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "assets/AppIcon.h"
#include "assets/QtNotes.h"
#include "assets/QtText.h"
#include "assets/TransactionSound.h"
#include "model/Version.h"
#include "support/Pacing.h"
#include "support/mMsgbox.h"
#include "ui/DisplayCheck.h"
#include "ui/StopSignals.h"
#include "ui/frmMain.h"
#include "ui/frmMainStartup.h"

namespace {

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

// The game itself, from the application to its end; the window and the application are gone
// when it returns.
int Play(int argc, char** argv, const QStringList& arguments)
{
    zelvar::assets::DropRuntimeFolderNote();
    const std::jthread fonts = zelvar::LoadFontsInBackground();
    QApplication app(argc, argv);
    // The window's class ("Zelvar") is the menu entry's StartupWMClass; its desktop file name
    // ties it to the entry where the window system asks for that instead (Wayland).
    QApplication::setApplicationName(QStringLiteral("Zelvar"));
    QApplication::setDesktopFileName(zelvar::ToQString(zelvar::kDesktopId));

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
    if (const QString file = zelvar::GameFileArgument(QApplication::arguments().mid(1)); !file.isEmpty()) {
        // Opened from the event loop, once the window shows: a refusal's box has a window
        // to stand over, and a stop signal ends the program as at any other time.
        QTimer::singleShot(0, &window, [&window, file] { window.OpenGameFile(file); });
    }
    if (!problems.isEmpty()) {
        // Shown from the event loop: a stop signal while it is open then ends the program
        // as it does at any other time.
        QTimer::singleShot(0, &window, [text = problems.join(QStringLiteral("\n\n"))] {
            zelvar::MsgBox(text, zelvar::MsgButtons::OK | zelvar::MsgIcon::Warning, QStringLiteral("Zelvar"));
        });
    }
    return QApplication::exec();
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

    const zelvar::DisplayVerdict display =
        zelvar::CheckDisplay(zelvar::PlanPlatforms(arguments, zelvar::ProcessEnvironment),
                             zelvar::ProcessEnvironment, ProgramPath(argv[0]), zelvar::kXServerTimeout,
                             zelvar::HeldStopSignalDescriptor());
    if (display.kind == zelvar::DisplayVerdict::Kind::Stopped) {
        return 0;  // stopped before anything began: nothing to close
    }
    if (display.kind == zelvar::DisplayVerdict::Kind::Unusable) {
        // An argument the game does not take is named first: Qt cannot take it out without a display.
        if (const QString problem = zelvar::ArgumentProblem(zelvar::WithoutDisplayOptions(arguments));
            !problem.isEmpty()) {
            return RefuseArguments(problem);
        }
        std::fprintf(stderr, "zelvar: %s\n", qUtf8Printable(display.message));
        return 1;
    }

    const int status = Play(argc, argv, arguments);
    // The sound's thread still waits for a sound server that has never answered, and Qt
    // Multimedia's own clean-up at exit would wait for it too. The log is closed and every
    // window gone: the program ends here, its output written.
    if (zelvar::assets::SoundThreadStillWaiting()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
