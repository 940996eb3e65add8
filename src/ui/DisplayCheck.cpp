#include "ui/DisplayCheck.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "support/ShownText.h"

namespace zelvar {

namespace {

// Qt's options that take a value, as Qt reads them: with one dash or two, the value next.
bool IsOption(const QString& argument, QLatin1String name)
{
    return argument == u'-' + name || argument == QStringLiteral("--") + name;
}

const QLatin1String kDisplayOptions[] = {QLatin1String("platform"), QLatin1String("platformpluginpath"),
                                         QLatin1String("display")};

// The keys of the platform plugins Qt would find: its own plugin folder, QT_PLUGIN_PATH's, and
// the folder named on the command line or in QT_QPA_PLATFORM_PLUGIN_PATH. Read from each
// plugin's metadata, without loading it.
QStringList PlatformKeys(const PlatformPlan& plan, const EnvironmentLookup& environment)
{
    QStringList folders;
    if (!plan.pluginFolder.isEmpty()) {
        folders << plan.pluginFolder;
    }
    for (const QString& root : environment("QT_PLUGIN_PATH").value_or(QString()).split(u':', Qt::SkipEmptyParts)) {
        folders << root + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    QStringList keys;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
            const QJsonObject data = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const auto key : data.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray()) {
                keys << key.toString().toLower();
            }
        }
    }
    return keys;
}

// Whether a Wayland compositor answers at `name` (WAYLAND_DISPLAY; wayland-0 when it is not set).
// Asked through libwayland-client, which Qt's Wayland platform loads anyway.
bool WaylandAnswers(const std::optional<QString>& name)
{
    void* client = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (client == nullptr) {
        return false;  // Qt's Wayland platform cannot load without it either
    }
    using Connect = void* (*)(const char*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(client, "wl_display_connect"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(client, "wl_display_disconnect"));
    bool answers = false;
    if (connect != nullptr && disconnect != nullptr) {
        const QByteArray named = name.value_or(QString()).toLocal8Bit();
        if (void* display = connect(name ? named.constData() : nullptr)) {
            answers = true;
            disconnect(display);
        }
    }
    ::dlclose(client);
    return answers;
}

QString DisplaySetting(const PlatformPlan& plan)
{
    return plan.xDisplayFromArgument ? QStringLiteral("-display ") + QuotedForMessage(plan.xDisplay)
                                     : QStringLiteral("DISPLAY=") + QuotedForMessage(plan.xDisplay);
}

// The one line for an X server that was named but cannot be used.
QString XProblem(const PlatformPlan& plan, const XAnswer& answer, std::chrono::milliseconds timeout)
{
    const QString where = DisplaySetting(plan);
    switch (answer.kind) {
    case XAnswer::Kind::NoServer:
        return QStringLiteral("no X server answers at %1; start one, or set DISPLAY to one that runs.").arg(where);
    case XAnswer::Kind::NoScreen: {
        const QString& name = plan.xDisplay;
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString first = dot > name.lastIndexOf(u':') ? name.left(dot) + QStringLiteral(".0") : name;
        return QStringLiteral("the X server at %1 has no screen %2; name one it has, such as %3.")
            .arg(where, QString::number(answer.screen), QuotedForMessage(first));
    }
    case XAnswer::Kind::BadName:
        return QStringLiteral("%1 is not an X display name (such as :0 or :0.0).").arg(where);
    case XAnswer::Kind::Silent:
        return QStringLiteral("the X server at %1 took the connection but did not answer within %2 seconds "
                              "(is it stopped?); start it again, or set DISPLAY to one that runs.")
            .arg(where, QString::number(std::chrono::duration<double>(timeout).count()));
    case XAnswer::Kind::Failed:
        return QStringLiteral("the X server at %1 cannot be used (libxcb error %2).").arg(where, QString::number(answer.error));
    case XAnswer::Kind::Answers:
    case XAnswer::Kind::Stopped:
        break;
    }
    return {};
}

}  // namespace

std::optional<QString> ProcessEnvironment(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qEnvironmentVariable(name);
}

PlatformPlan PlanPlatforms(const QStringList& arguments, const EnvironmentLookup& environment)
{
    const auto value = [&](const char* name) { return environment(name).value_or(QString()); };
    // Qt's own order: a Wayland session or display puts Wayland first, the X platform follows;
    // QT_QPA_PLATFORM replaces both, and -platform replaces that.
    QString names = QStringLiteral("xcb");
    if (environment("WAYLAND_DISPLAY").has_value() || value("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        names = QStringLiteral("wayland;xcb");
    }
    if (!value("QT_QPA_PLATFORM").isEmpty()) {
        names = value("QT_QPA_PLATFORM");
    }
    PlatformPlan plan;
    plan.pluginFolder = value("QT_QPA_PLATFORM_PLUGIN_PATH");
    plan.xDisplay = value("DISPLAY");
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (IsOption(argument, QLatin1String("platform"))) {
            names = arguments.at(++i);
        } else if (IsOption(argument, QLatin1String("platformpluginpath"))) {
            plan.pluginFolder = arguments.at(++i);
        } else if (IsOption(argument, QLatin1String("display"))) {
            plan.xDisplay = arguments.at(++i);
            plan.xDisplayFromArgument = true;
        }
    }
    for (const QString& name : names.split(u';', Qt::SkipEmptyParts)) {
        plan.platforms << name.section(u':', 0, 0).trimmed().toLower();
    }
    return plan;
}

QStringList WithoutDisplayOptions(const QStringList& arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool takesValue = std::any_of(std::begin(kDisplayOptions), std::end(kDisplayOptions),
                                            [&](QLatin1String name) { return IsOption(argument, name); });
        if (takesValue && i + 1 < arguments.size()) {
            ++i;
        } else {
            rest << argument;
        }
    }
    return rest;
}

XAnswer AskXServer(const QString& display, std::chrono::milliseconds timeout, int interrupt)
{
    // libxcb, which Qt's own X platform loads anyway, is opened here so that the program does
    // not need it to start. It stays open: a connection that never answers keeps using it.
    void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (xcb == nullptr) {
        return {};  // Qt will say what it misses
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        return {};
    }

    // What the connecting thread hands back. It outlives this call when the server never
    // answers, so it is shared and owns the pipe's ends.
    struct Result {
        int pipe[2] = {-1, -1};
        std::atomic<int> error{0};
        std::atomic<int> screen{0};
        ~Result()
        {
            for (const int end : pipe) {
                if (end >= 0) {
                    ::close(end);
                }
            }
        }
    };
    auto result = std::make_shared<Result>();
    if (::pipe2(result->pipe, O_CLOEXEC) != 0) {
        return {};
    }
    std::thread([result, connect, hasError, disconnect, name = display.toLocal8Bit()] {
        int screen = 0;
        void* connection = connect(name.isEmpty() ? nullptr : name.constData(), &screen);
        result->error = hasError(connection);
        result->screen = screen;
        disconnect(connection);
        const char done = 1;
        [[maybe_unused]] const auto written = ::write(result->pipe[1], &done, 1);
    }).detach();

    pollfd waits[2] = {{result->pipe[0], POLLIN, 0}, {interrupt, POLLIN, 0}};
    const int count = interrupt >= 0 ? 2 : 1;
    int ready = 0;
    do {
        ready = ::poll(waits, count, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (count == 2 && (waits[1].revents & POLLIN) != 0) {
        return {XAnswer::Kind::Stopped};
    }
    if (ready <= 0 || (waits[0].revents & POLLIN) == 0) {
        return {XAnswer::Kind::Silent};
    }
    // libxcb's codes: 1 no connection, 5 a name it cannot read, 6 no such screen.
    switch (const int error = result->error) {
    case 0: return {XAnswer::Kind::Answers};
    case 1: return {XAnswer::Kind::NoServer};
    case 5: return {XAnswer::Kind::BadName};
    case 6: return {XAnswer::Kind::NoScreen, result->screen};
    default: return {XAnswer::Kind::Failed, 0, error};
    }
}

DisplayVerdict CheckDisplay(const PlatformPlan& plan, const EnvironmentLookup& environment,
                            const QString& programPath, std::chrono::milliseconds timeout, int interrupt)
{
    // Why each platform in turn cannot be used, in the words of "no display found (...)".
    QStringList reasons;
    std::optional<QStringList> keys;
    for (const QString& platform : plan.platforms) {
        if (platform == QLatin1String("xcb")) {
            if (plan.xDisplay.isEmpty()) {
                reasons << QStringLiteral("DISPLAY is not set");
                continue;
            }
            const XAnswer answer = AskXServer(plan.xDisplay, timeout, interrupt);
            if (answer.kind == XAnswer::Kind::Answers) {
                return {};
            }
            if (answer.kind == XAnswer::Kind::Stopped) {
                return {DisplayVerdict::Kind::Stopped, {}};
            }
            // A display named and not usable is what the player needs to hear about.
            return {DisplayVerdict::Kind::Unusable, XProblem(plan, answer, timeout)};
        }
        if (!keys) {
            keys = PlatformKeys(plan, environment);
        }
        const bool wayland = platform.startsWith(QLatin1String("wayland"));
        if (!keys->contains(platform)) {
            reasons << (wayland ? QStringLiteral("Qt's Wayland platform is not installed")
                                : QStringLiteral("Qt has no platform \"%1\" here").arg(QuotedForMessage(platform)));
            continue;
        }
        if (!wayland) {
            return {};  // offscreen, vnc, eglfs...: Qt will say what it misses
        }
        const std::optional<QString> named = environment("WAYLAND_DISPLAY");
        if (WaylandAnswers(named)) {
            return {};
        }
        reasons << (named ? QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1")
                                .arg(QuotedForMessage(*named))
                          : QStringLiteral("no Wayland compositor answers"));
    }
    if (plan.platforms.isEmpty()) {
        reasons << QStringLiteral("no Qt platform is named");
    } else if (plan.platforms == QStringList{QStringLiteral("xcb")} && !environment("WAYLAND_DISPLAY")) {
        reasons = QStringList{QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set")};
    }
    return {DisplayVerdict::Kind::Unusable,
            QStringLiteral("no display found (%1); to play without one, start it as: xvfb-run -a %2")
                .arg(reasons.join(QStringLiteral(", and ")), programPath)};
}

}  // namespace zelvar
