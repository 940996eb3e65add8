// What the program takes from outside when it starts: the command line, the seed of the
// dice and decks, the clock and the place of the log file.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <thread>

class QDateTime;
class QLocale;
class QWidget;

namespace zelvar {

class claBasicLogFile;

// Debug mode is on only when the whole argument string is exactly "/Debug".
bool IsDebugArgument(const QStringList& arguments);

// Whether the program was asked for its help text (then it prints HelpText and ends).
bool IsHelpArgument(const QStringList& arguments);
QString HelpText();
// The usage lines alone, for an argument that is not understood (then on stderr, exit 2).
QString UsageLine();
// Whether the program was asked for its version (then it prints VersionText and ends).
bool IsVersionArgument(const QStringList& arguments);
QString VersionText();

// What is wrong with the arguments Qt left after taking its own options: nothing for none,
// exactly "/Debug", or the name of one file that is there, else a message for the player.
// The program then ends with the usage on stderr and status 2, before it opens a window.
QString ArgumentProblem(const QStringList& arguments);
// The saved game named on the command line, made absolute; empty when none is. The file is
// checked whole as Open checks it, once the window shows.
QString GameFileArgument(const QStringList& arguments);

// A seed is what the log shows: seconds since midnight, 0 to 86400.
inline constexpr double kLargestSeed = 86400.0;

// A seed as ZELVAR_SEED gives it: a number from 0 to kLargestSeed (spaces around it
// allowed), or nothing.
std::optional<double> ParseSeedText(const QString& text);

// The seed as the log shows it: up to seven significant digits, no leading space.
QString SeedText(double value);

// The value a game is seeded with: exactly the number SeedText shows, so that giving the
// logged text back through ZELVAR_SEED replays the same game.
double LoggedSeedValue(double value);

// Seconds since midnight, with their fraction, in single precision.
float SecondsSinceMidnight();

// The seed chosen from the environment: the value of ZELVAR_SEED, or nothing with the
// reason in `error` when it is set but is not a seed (nothing and no error when unset).
struct SeedChoice {
    std::optional<double> seed;
    QString error;
};
SeedChoice SeedFromEnvironment();

// The current time in the system's time format, two spaces, the current date in the
// system's short date format.
QString LogTimeStamp();
// The same for a given locale and moment, in characters the log can hold: ASCII digits
// whatever the locale's own.
QString LogTimeStamp(const QLocale& locale, const QDateTime& when);

// A program run from its build folder finds this file beside it (the build puts it there,
// installing does not copy it). Such a program keeps its log beside it; an installed one
// never writes into the system's program folder, even when run as root.
inline constexpr char kBuildTreeMarker[] = "zelvar-build-tree.txt";

// Where the log of a program in `programFolder` goes first: beside a program run from its
// build folder; otherwise, and always for an installed program, in `dataFolder` (made when
// missing, see MakePrivateFolder). Empty when neither can be had. OpenGameLog falls back to
// the data folder when the place beside the program cannot take the log.
QString ChooseLogPath(const QString& programFolder, const QString& dataFolder);

// The log of this program (ChooseLogPath for its own folder and the user's application data
// folder, ~/.local/share/Zelvar), and the one in the data folder alone, tried when the first
// cannot be opened.
QString ProgramLogPath();
QString FallbackLogPath();

// Opens the game's log, without appending and with CRLF line ends: at `logPath` when one is
// given, else at ProgramLogPath and failing that FallbackLogPath. Answers where it was
// opened; empty, with a line on stderr, when nowhere could be written: the game goes on
// without a log. Later write errors are reported on stderr as well.
QString OpenLog(claBasicLogFile& log, const QString& logPath);

// Loads fontconfig's configuration and font caches on a thread of its own, to be started
// before the QApplication: they are ready when the first window asks for its fonts instead
// of being read after Qt has connected to the display. Joined when the result goes.
std::jthread LoadFontsInBackground();

// Runs `work` once, right after the shown window's first frame is on the screen: for what
// nobody needs to see in that frame.
void AfterFirstFrame(QWidget& window, std::function<void()> work);

}  // namespace zelvar
