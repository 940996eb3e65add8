/*
 * Turns the game's pauses into real waits. FromEnvironment checks ZELVAR_PACE, Scale keeps its
 * answer for the whole process, and ScaledMs applies a scale to a length. Pause runs a nested
 * event loop that a single-shot timer ends, listing the loop in running_ while it waits, so
 * CancelAll can quit every waiting loop and make later pauses return at once.
 */
#include "support/Pacing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <limits>

#include "support/ShownText.h"

namespace zelvar {

Pacing::Pacing(std::optional<double> scale) : scale_(scale.value_or(Scale())) {}

Pacing::Choice Pacing::FromEnvironment()
{
    if (!qEnvironmentVariableIsSet("ZELVAR_PACE")) {
        return {};
    }
    const QString text = qEnvironmentVariable("ZELVAR_PACE");
    if (const auto parsed = ParsePace(text)) {
        return {*parsed, {}};
    }
    return {1.0, QStringLiteral("ZELVAR_PACE=\"%1\" is not a number from 0 to %2, so the game pauses at "
                                "normal speed (1). Give 0.5 for twice as fast, 0 for no pauses.")
                     .arg(QuotedForMessage(text), QString::number(kSlowestPace))};
}

double Pacing::Scale()
{
    // Read on first use only, so a later change to ZELVAR_PACE has no effect, and the error text
    // is dropped here.
    static const double scale = FromEnvironment().scale;
    return scale;
}

std::optional<double> Pacing::ParsePace(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // toDouble also takes "inf" and "nan", which are no use as a scale.
    if (!ok || !std::isfinite(value) || value < 0 || value > kSlowestPace) {
        return std::nullopt;
    }
    return value;
}

int Pacing::ScaledMs(std::int64_t ms, double scale)
{
    const double scaled = std::round(static_cast<double>(ms) * scale);
    // Negative, zero and NaN products all fail this test and wait not at all; 3 ms at scale 0.1
    // rounds to 0.
    if (!(scaled > 0)) {
        return 0;
    }
    constexpr int longest = std::numeric_limits<int>::max();
    return scaled >= longest ? longest : static_cast<int>(scaled);
}

void Pacing::Pause(int ms, bool letEventsRun)
{
    if (cancelled_) {
        return;
    }
    const auto flags = letEventsRun ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    const int realMs = ScaledMs(ms, scale_);
    // Even a pause of no time processes the pending events once, so windows still repaint at pace
    // 0.
    if (realMs == 0) {
        QCoreApplication::processEvents(flags);
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(realMs);
    running_.push_back(&loop);
    loop.exec(flags);
    std::erase(running_, &loop);
}

void Pacing::DoEvents()
{
    QCoreApplication::processEvents();
}

void Pacing::CancelAll()
{
    cancelled_ = true;
    for (QEventLoop* loop : running_) {
        loop->quit();
    }
}

}  // namespace zelvar
