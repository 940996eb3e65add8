#include "ui/frmMainStartup.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTime>

#include <cmath>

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
        "The log, ZELV-LOG.TXT, is written next to the program, or in the user's data folder\n"
        "(~/.local/share/Zelvar/) when the program's folder cannot be written.\n");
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

QString ProgramLogPath()
{
    return QCoreApplication::applicationDirPath() + u'/' + kLogFileName;
}

QString FallbackLogPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return folder + u'/' + kLogFileName;
}

}  // namespace zelvar
