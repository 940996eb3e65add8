// What the program takes from outside when it starts: the command line, the seed of the
// dice and decks, the clock and the place of the log file.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvar {

// Debug mode is on only when the whole argument string is exactly "/Debug".
bool IsDebugArgument(const QStringList& arguments);

// Whether the program was asked for its help text (then it prints HelpText and ends).
bool IsHelpArgument(const QStringList& arguments);
QString HelpText();

// What is wrong with the arguments Qt left after taking its own options: nothing for none
// or exactly "/Debug", else a message for the player. The program then starts without
// debug mode.
QString ArgumentProblem(const QStringList& arguments);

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

// The log file next to the program, or in the user's application data folder when the
// program's folder cannot be written.
QString ProgramLogPath();
QString FallbackLogPath();

}  // namespace zelvar
