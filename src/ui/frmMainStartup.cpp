#include "ui/frmMainStartup.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdio>

#include <fontconfig/fontconfig.h>

#include "log/claBasicLogFile.h"

namespace zelvar {

namespace {

const QString kLogFileName = QStringLiteral("ZELV-LOG.TXT");

// The system's long time format names the time zone; the log line shows the clock only.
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
    return out.trimmed();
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

QString HelpText()
{
    return QStringLiteral(
        "usage: zelvar [/Debug]\n"
        "Zelvar v0.9.7: a property-trading board game for two to eleven players on one desktop.\n"
        "\n"
        "  /Debug        also show the debug window (exactly this one argument, in this letter case)\n"
        "  --help        print this text and end\n"
        "\n"
        "Environment:\n"
        "  ZELVAR_SEED   replay a game: the number the log shows after \"Randomize seed value is:\"\n"
        "                (seconds since midnight, 0 to 86400); unset, the clock seeds the game\n"
        "  ZELVAR_PACE   scale every pause: 1 normal, 0.5 twice as fast, 0 no pauses (0 to 20)\n"
        "  Qt's own options and variables (-platform, QT_SCALE_FACTOR, ...) work as for any Qt program.\n"
        "\n"
        "The log, ZELV-LOG.TXT, is written in the user's data folder (~/.local/share/Zelvar/);\n"
        "a program run from its build folder writes it next to itself when it can.\n");
}

QString ArgumentProblem(const QStringList& arguments)
{
    if (arguments.isEmpty() || IsDebugArgument(arguments)) {
        return {};
    }
    return QStringLiteral(
               "The arguments \"%1\" are not understood, so the game starts without debug mode. "
               "It takes only /Debug, exactly, to show the debug window (zelvar --help tells more).")
        .arg(arguments.join(u' '));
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
                .arg(text)};
}

QString LogTimeStamp()
{
    const QLocale locale = QLocale::system();
    const QString time =
        locale.toString(QTime::currentTime(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    const QString date = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    return time + QStringLiteral("  ") + date;
}

namespace {

QString LogPathIn(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return QDir(folder).filePath(kLogFileName);
}

// Whether the log can be made at `path`. Opening it to append leaves what is there; the log
// replaces it a moment later anyway.
bool CanWrite(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

}  // namespace

QString ChooseLogPath(const QString& programFolder, const QString& dataFolder)
{
    const QDir program(programFolder);
    if (!programFolder.isEmpty() && program.exists(QLatin1String(kBuildTreeMarker))) {
        const QString beside = program.filePath(kLogFileName);
        if (CanWrite(beside)) {
            return beside;
        }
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
    QStringList refused;
    const auto tryOpen = [&](const QString& path) {
        if (path.isEmpty()) {
            return false;
        }
        log.OpenLogFile(QFile::encodeName(path).toStdString());
        if (log.IsOpen()) {
            opened = path;
        } else {
            refused << QStringLiteral("%1 (%2)").arg(path, QString::fromLocal8Bit(log.LastError()));
        }
        return log.IsOpen();
    };
    if (!logPath.isEmpty()) {
        tryOpen(logPath);
    } else if (!tryOpen(ProgramLogPath())) {
        const QString fallback = FallbackLogPath();
        if (fallback.isEmpty()) {
            refused << QStringLiteral("the user's data folder, which cannot be made");
        }
        tryOpen(fallback);
    }
    if (!log.IsOpen()) {
        std::fprintf(stderr, "zelvar: no log is written: %s; the game goes on without one.\n",
                     qUtf8Printable(refused.join(QStringLiteral(", nor "))));
        return {};
    }
    log.OnWriteError = [opened](const std::string& reason) {
        std::fprintf(stderr, "zelvar: the log %s could not be written (%s); lines may be missing from it.\n",
                     qUtf8Printable(opened), reason.c_str());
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
