#include "ui/frmMainStartup.h"

#include "ui/LogPlace.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdio>

#include <fontconfig/fontconfig.h>

#include "assets/QtText.h"
#include "log/claBasicLogFile.h"
#include "model/Version.h"
#include "support/ShownText.h"

namespace zelvar {

namespace {

const QString kLogFileName = QStringLiteral("ZELV-LOG.TXT");

// The system's long time format names the time zone; the log line shows the clock only. The
// zone goes with the brackets or the comma that set it apart ("H:mm:ss (t)", "HH:mm:ss, t").
QString TimeFormatWithoutZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
        }
        if (!quoted && c == u't') {
            continue;
        }
        out += c;
    }
    out.remove(QStringLiteral("()")).remove(QStringLiteral("[]"));
    out = out.trimmed();
    while (out.endsWith(u',') || out.startsWith(u',')) {
        out = (out.endsWith(u',') ? out.chopped(1) : out.mid(1)).trimmed();
    }
    return out;
}

}  // namespace

bool IsDebugArgument(const QStringList& arguments)
{
    return arguments.join(u' ') == QStringLiteral("/Debug");
}

bool IsHelpArgument(const QStringList& arguments)
{
    return arguments.size() == 1 &&
           (arguments.front() == QStringLiteral("--help") || arguments.front() == QStringLiteral("-h") ||
            arguments.front() == QStringLiteral("/?"));
}

bool IsVersionArgument(const QStringList& arguments)
{
    return arguments == QStringList{QStringLiteral("--version")};
}

QString VersionText()
{
    return QStringLiteral("zelvar (Zelvar) %1\n"
                          "Copyright (C) 2026 Zelvar developers.\n"
                          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(ToQString(kVersion));
}

QString UsageLine()
{
    return QStringLiteral("Usage: zelvar [/Debug | FILE]\n       zelvar --help | --version\n");
}

QString HelpText()
{
    return UsageLine() + QStringLiteral(
        "Zelvar %1: a property-trading board game for two to eleven players on one desktop.\n"
        "\n"
        "  /Debug          also show the debug window (exactly this one argument, in this letter case)\n"
        "  FILE            open the saved game FILE (a .zelvar file) once the window shows\n"
        "  -h, --help, /?  print this text and end\n"
        "      --version   print the version and end\n"
        "\n"
        "Environment:\n"
        "  ZELVAR_SEED   replay a game: the number the log shows after \"Randomize seed value is:\"\n"
        "                (seconds since midnight, 0 to 86400); unset, the clock seeds the game\n"
        "  ZELVAR_PACE   scale every pause: 1 normal, 0.5 twice as fast, 0 no pauses (0 to 20)\n"
        "  Qt's own options and variables (-platform, QT_SCALE_FACTOR, ...) work as for any Qt program.\n"
        "\n"
        "The log, ZELV-LOG.TXT, is written in the user's data folder (~/.local/share/Zelvar/);\n"
        "a program run from its build folder writes it next to itself when it can.\n"
        "\n"
        "Exit status: 0 when the game was closed, 1 when it could not start (no display),\n"
        "2 for an argument it does not understand.\n").arg(ToQString(kVersion));
}

QString ArgumentProblem(const QStringList& arguments)
{
    if (arguments.isEmpty() || IsDebugArgument(arguments) || !GameFileArgument(arguments).isEmpty()) {
        return {};
    }
    return QStringLiteral(
               "the arguments \"%1\" are not understood: the game takes only /Debug, exactly, to show the "
               "debug window, or the name of one saved game's file that is there.")
        .arg(QuotedForMessage(arguments.join(u' ')));
}

QString GameFileArgument(const QStringList& arguments)
{
    // An option the game does not know ("-x") is no file name, nor is one that names nothing.
    if (arguments.size() != 1 || IsDebugArgument(arguments) || arguments.front().startsWith(u'-')) {
        return {};
    }
    const QFileInfo file(arguments.front());
    return file.exists() ? file.absoluteFilePath() : QString();
}

std::optional<double> ParseSeedText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > kLargestSeed) {
        return std::nullopt;
    }
    return value + 0.0;  // "-0" is 0, and the log is to say 0
}

QString SeedText(double value)
{
    return QString::number(value, 'g', 7);
}

double LoggedSeedValue(double value)
{
    return SeedText(value).toDouble();
}

float SecondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0F;
}

SeedChoice SeedFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("ZELVAR_SEED")) {
        return {};
    }
    const QString text = qEnvironmentVariable("ZELVAR_SEED");
    if (const auto seed = ParseSeedText(text)) {
        return {seed, {}};
    }
    return {std::nullopt,
            QStringLiteral("ZELVAR_SEED=\"%1\" is not a number from 0 to 86400, so it is ignored "
                           "and the game is seeded from the clock. Give the number the log shows "
                           "after \"Randomize seed value is:\", for example ZELVAR_SEED=45296.12.")
                .arg(QuotedForMessage(text))};
}

QString LogTimeStamp()
{
    return LogTimeStamp(QLocale::system(), QDateTime::currentDateTime());
}

QString LogTimeStamp(const QLocale& locale, const QDateTime& when)
{
    // The log holds one byte a character: digits of another script (Arabic, Persian) are
    // written as ASCII digits, and a part the log cannot hold at all (a Japanese time
    // format's 時, an Arabic morning mark) is written in the C locale's form instead.
    const auto inLog = [](const QString& text) {
        QString out;
        for (const QChar c : text) {
            const int digit = c.digitValue();
            out += digit >= 0 && c.unicode() > 0x7F ? QChar(u'0' + digit) : c;
        }
        for (const QChar c : out) {
            if (c.unicode() > 0xFF || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
                return QString();
            }
        }
        return out;
    };
    QString time = inLog(locale.toString(when.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat))));
    if (time.isEmpty()) {
        time = QLocale::c().toString(when.time(), QStringLiteral("HH:mm:ss"));
    }
    QString date = inLog(locale.toString(when.date(), QLocale::ShortFormat));
    if (date.isEmpty()) {
        date = QLocale::c().toString(when.date(), QStringLiteral("yyyy-MM-dd"));
    }
    return time + QStringLiteral("  ") + date;
}

QString ChooseLogPath(const QString& programFolder, const QString& dataFolder)
{
    // Whether the place takes the log is found by opening it (OpenGameLog), which writes
    // before it gives up an earlier log; a mere look here would leave an empty file behind.
    const QDir program(programFolder);
    if (!programFolder.isEmpty() && program.exists(QLatin1String(kBuildTreeMarker))) {
        return program.filePath(kLogFileName);
    }
    return LogPathIn(dataFolder);
}

QString ProgramLogPath()
{
    return ChooseLogPath(QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString FallbackLogPath()
{
    return LogPathIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

namespace {

// Watches the window for its first exposure; lives on the window until it has run the work.
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QWindow& window, std::function<void()> work) : QObject(&window), work_(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Posted: the exposure paints and sends the frame before the work runs.
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

QString OpenLog(claBasicLogFile& log, const QString& logPath)
{
    log.AppendToLogFile = false;
    log.UseCRLF = true;
    // A log that cannot be written anywhere is not worth stopping the game for; the player
    // is told once, on the terminal, and not again for every line.
    QString opened;
    QStringList notes;
    if (!logPath.isEmpty()) {
        log.OpenLogFile(QFile::encodeName(logPath).toStdString());
        opened = log.IsOpen() ? logPath : QString();
        if (!log.IsOpen()) {
            notes << QStringLiteral("no log is written: %1 (%2); the game goes on without one.")
                         .arg(ShownPath(logPath), QString::fromLocal8Bit(log.LastError()));
        }
    } else {
        const OpenedLog place = OpenGameLog(log, QCoreApplication::applicationDirPath(),
                                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        opened = place.path;
        notes = place.notes;
    }
    for (const QString& note : notes) {
        std::fprintf(stderr, "zelvar: %s\n", qUtf8Printable(note));
    }
    if (!log.IsOpen()) {
        return {};
    }
    log.OnWriteError = [opened](const std::string& reason) {
        std::fprintf(stderr, "zelvar: the log %s could not be written (%s); lines may be missing from it.\n",
                     qUtf8Printable(ShownPath(opened)), reason.c_str());
    };
    return opened;
}

std::jthread LoadFontsInBackground()
{
    // Safe beside Qt's own first call: fontconfig sets up its configuration once, atomically.
    return std::jthread([] { FcInit(); });
}

void AfterFirstFrame(QWidget& window, std::function<void()> work)
{
    QWindow* handle = window.windowHandle();
    if (handle == nullptr) {
        work();
        return;
    }
    if (handle->isExposed()) {
        QTimer::singleShot(0, handle, std::move(work));
        return;
    }
    new FirstFrameWatcher(*handle, std::move(work));  // owned by the window
}

}  // namespace zelvar
