// Whether the display that Qt is about to open is there, asked before the QApplication is
// made: when no platform Qt tries can open its display, Qt aborts with a core dump, and when an
// X server takes the connection but never answers, it waits for ever. Asked first, the program
// says what is wrong in one line and ends with status 1.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace zelvar {

// The value of an environment variable, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<QString>(const char* name)>;
// The process's own environment.
std::optional<QString> ProcessEnvironment(const char* name);

// The platforms Qt tries, in order, and the X display its X platform opens, as Qt works them
// out from its own command-line options and the environment.
struct PlatformPlan {
    QStringList platforms;  // in lower case, without their ":options": "wayland", "xcb", ...
    QString xDisplay;       // what -display names, else DISPLAY; empty for none
    bool xDisplayFromArgument = false;
    QString pluginFolder;   // -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH, if given
};
PlatformPlan PlanPlatforms(const QStringList& arguments, const EnvironmentLookup& environment);

// `arguments` without the options PlanPlatforms reads (-platform, -platformpluginpath,
// -display, each with its value): what is left must be the game's own.
QStringList WithoutDisplayOptions(const QStringList& arguments);

// What an X server answers when asked for `display` (empty: the default display).
struct XAnswer {
    enum class Kind {
        Answers,   // it took the connection and has the screen
        NoServer,  // nothing listens there
        NoScreen,  // it answers but has no such screen
        BadName,   // the name is not a display name
        Silent,    // it took the connection and did not answer within the time allowed
        Stopped,   // a stop signal came while waiting
        Failed,    // another error, in `error`
    };
    Kind kind = Kind::Answers;
    int screen = 0;
    int error = 0;
};
// `interrupt`: a descriptor that becomes readable when the wait should end (a stop signal),
// or -1. The connection is made on a thread of its own; one that does not answer is left
// there when the time is up.
XAnswer AskXServer(const QString& display, std::chrono::milliseconds timeout, int interrupt);

// How long an X server may take to answer the check at start-up.
inline constexpr std::chrono::seconds kXServerTimeout{10};

struct DisplayVerdict {
    enum class Kind { Usable, Unusable, Stopped };
    Kind kind = Kind::Usable;
    QString message;  // for Unusable: one line for stderr, without "zelvar: "
};
// Goes through the plan's platforms as Qt will: the first that can open its display is taken.
// `programPath` is named in the advice to use xvfb-run.
DisplayVerdict CheckDisplay(const PlatformPlan& plan, const EnvironmentLookup& environment,
                            const QString& programPath, std::chrono::milliseconds timeout, int interrupt);

}  // namespace zelvar
