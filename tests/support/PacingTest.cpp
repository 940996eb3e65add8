/*
 * Tests Pacing, which scales waits by a factor between 0 and 20. The tests cover reading that
 * factor from text or from the ZELVAR_PACE variable, and turning a scaled wait into milliseconds
 * that a timer can hold. They also cover pauses that let events run or hold input back, and the
 * cancellation that ends every pause at once.
 */
#include "support/Pacing.h"

#include <gtest/gtest.h>
#include <QTimer>

#include <limits>
#include <optional>

namespace zelvar {
namespace {

// Only finite numbers from 0 to 20, with surrounding spaces allowed, parse: 20.5, 1e9, negatives,
// trailing text, inf and nan all give nullopt.
TEST(Pacing, ParsePaceTakesOnlyNumbersFromZeroToTheSlowestPace)
{
    const struct {
        const char* text;
        std::optional<double> scale;
    } cases[] = {
        {"1", 1.0},
        {"0", 0.0},
        {"0.5", 0.5},
        {" 2 ", 2.0},
        {"20", 20.0},
        {"20.5", std::nullopt},
        {"1e9", std::nullopt},
        {"abc", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1.5x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pacing::ParsePace(QString::fromLatin1(c.text)), c.scale) << "\"" << c.text << "\"";
    }
}

// The value is named as it was given, placeholders and all, and a long one only in part.
TEST(Pacing, ABadPaceIsNamedAsGivenAndInPart)
{
    // 120 KiB of digits shows as its first 40 followed by an ellipsis, keeping the message under
    // 300 characters. The placeholder cases show the value is never itself filled in by arg.
    const QByteArray longValue(120 * 1024, '9');
    const struct {
        QByteArray value;
        QString shown;
    } cases[] = {
        {"%1", QStringLiteral("%1")},
        {"%2 %1", QStringLiteral("%2 %1")},
        {longValue, QString(40, u'9') + QChar(0x2026)},
    };
    for (const auto& c : cases) {
        qputenv("ZELVAR_PACE", c.value);
        const Pacing::Choice choice = Pacing::FromEnvironment();
        qunsetenv("ZELVAR_PACE");
        EXPECT_EQ(choice.scale, 1.0);
        EXPECT_TRUE(choice.error.startsWith(
            QStringLiteral("ZELVAR_PACE=\"%1\" is not a number from 0 to 20, so").arg(c.shown)))
            << choice.error.left(300).toStdString();
        EXPECT_LT(choice.error.size(), 300);
    }
}

// The product is clamped to int's range: 2000 times 0.5 gives 1000, anything past INT_MAX gives
// INT_MAX, and a negative wait gives 0.
TEST(Pacing, ScaledMsStaysWithinWhatATimerHolds)
{
    const struct {
        std::int64_t ms;
        double scale;
        int expected;
    } cases[] = {
        {400, 1.0, 400},
        {5000, 1.0, 5000},
        {2000, 0.5, 1000},
        {30'000'000, 1e9, std::numeric_limits<int>::max()},
        {std::numeric_limits<std::int64_t>::max(), 1.0, std::numeric_limits<int>::max()},
        {400, 0.0, 0},
        {400, 0.5, 200},
        {-5, 1.0, 0},
        {400, 1e9, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pacing::ScaledMs(c.ms, c.scale), c.expected) << c.ms << " x " << c.scale;
    }
}

// A pause that fails to end is stopped by a guard a few seconds later, so a fault shows
// as a failure instead of a hung test.
class PacingPause : public ::testing::Test {
protected:
    void Guard(Pacing& pacing)
    {
        QTimer::singleShot(5000, &context_, [this, &pacing] {
            guardFired_ = true;
            pacing.CancelAll();
        });
    }

    QObject context_;
    bool guardFired_ = false;
};

// At scale 0 a 60-second pause returns at once, in either mode, after running the zero-delay timer
// queued before it; neither the guard nor cancellation is involved.
TEST_F(PacingPause, ScaleZeroProcessesPendingEventsOnceAndReturns)
{
    for (const bool letEventsRun : {true, false}) {
        Pacing pacing(0.0);
        Guard(pacing);
        bool pendingRan = false;
        QTimer::singleShot(0, &context_, [&pendingRan] { pendingRan = true; });
        pacing.Pause(60'000, letEventsRun);
        EXPECT_TRUE(pendingRan) << "letEventsRun " << letEventsRun;
        EXPECT_FALSE(guardFired_);
        EXPECT_FALSE(pacing.Cancelled());
    }
}

// The outer pause holds input back, yet the 5 ms timer still starts a nested pause. CancelAll at
// 30 ms ends both, and the later pause then returns without waiting because Cancelled stays set.
TEST_F(PacingPause, CancelAllEndsRunningAndLaterPauses)
{
    Pacing pacing(1.0);
    Guard(pacing);
    bool innerEnded = false;
    // A timer still runs while input is held back; it starts a second, nested pause.
    QTimer::singleShot(5, &context_, [&] {
        pacing.Pause(60'000, true);
        innerEnded = true;
    });
    QTimer::singleShot(30, &context_, [&pacing] { pacing.CancelAll(); });
    pacing.Pause(60'000, false);

    EXPECT_TRUE(innerEnded);
    EXPECT_TRUE(pacing.Cancelled());
    EXPECT_FALSE(guardFired_);

    pacing.Pause(60'000, true);
    EXPECT_FALSE(guardFired_);
}

}  // namespace
}  // namespace zelvar
