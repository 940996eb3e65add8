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

std::optional<double> ParseSeedText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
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
    return {std::nullopt, QStringLiteral("ZELVAR_SEED=\"%1\" is not a number, so it is ignored and the game "
                                         "is seeded from the clock. Give the number the log shows after "
                                         "\"Randomize seed value is:\", for example ZELVAR_SEED=45296.12.")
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
