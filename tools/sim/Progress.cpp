/*
 * Draws a one-line progress bar that is redrawn in place on `out_` while a long run goes on. The
 * caller sets the total at construction, calls Update with the count done so far, and Finish (or
 * the destructor) wipes the line. `shown_` is shared between the two: Update stays silent until
 * the run has gone kFirstLook seconds and its projected length reaches kWorthShowing, and from
 * then on it redraws at every call. Finish also clears `enabled_`, so any later Update does
 * nothing. Line builds the text alone, with no clock or file.
 */
#include "Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelvar::sim {

namespace {

// A run shows the bar once it has run this long and looks like taking a second in all.
constexpr double kFirstLook = 0.25;
// Projected length of the whole run, in seconds, below which the bar is never shown; kBarWidth is
// its count of '#' and '.' cells.
constexpr double kWorthShowing = 1.0;
constexpr int kBarWidth = 24;

// 12.3M, 456k or 789: short enough for one line.
std::string Short(double value)
{
    // Examples: 12,345,678 gives "12.3M", 456,000 gives "456k", and 9,999 stays "9999" because the
    // k form starts at 10,000.
    char text[32];
    if (value >= 1e9) {
        std::snprintf(text, sizeof text, "%.2fG", value / 1e9);
    } else if (value >= 1e6) {
        std::snprintf(text, sizeof text, "%.1fM", value / 1e6);
    } else if (value >= 1e4) {
        std::snprintf(text, sizeof text, "%.0fk", value / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.0f", value);
    }
    return text;
}

std::string Duration(double seconds)
{
    // Rounds up and clamps negatives to 0: 3725.2 s becomes 3726, shown as "1:02:06"; 65 s is
    // "1:05".
    const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

}  // namespace

Progress::Progress(std::FILE* out, std::int64_t totalTurns, bool enabled, std::string unit)
    : out_(out),
      total_(totalTurns),
      enabled_(enabled && totalTurns > 0),
      unit_(std::move(unit)),
      started_(std::chrono::steady_clock::now())
{
}

Progress::~Progress()
{
    Finish();
}

std::string Progress::Line(std::int64_t done, std::int64_t total, double seconds, const std::string& unit)
{
    // A total of 0 or less counts as a full bar rather than dividing by it.
    const double fraction =
        total > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0) : 1.0;
    // Truncates: 500 done of 2000 is 0.25, so 6 of the 24 cells are filled.
    const int filled = static_cast<int>(fraction * kBarWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    // With no time passed or nothing done the rate is 0, and the time left shows as "?".
    const std::string left = rate > 0 ? Duration(static_cast<double>(total - done) / rate) : "?";
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(fraction * 100));
    return "[" + bar + "] " + percent + "  " + Short(static_cast<double>(done)) + "/" +
           Short(static_cast<double>(total)) + " " + unit + "  " + Short(rate) + " " + unit + "/s  " + left + " left";
}

void Progress::Update(std::int64_t turnsDone)
{
    if (!enabled_) {
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (!shown_) {
        // At least one turn must be done before the projection, or it would divide by zero.
        if (seconds < kFirstLook || turnsDone <= 0) {
            return;
        }
        // Projects the whole run from the pace so far: 100 of 1000 turns after 0.3 s projects 3 s,
        // so the bar appears.
        const double expected = seconds * static_cast<double>(total_) / static_cast<double>(turnsDone);
        if (expected < kWorthShowing) {
            return;
        }
    }
    shown_ = true;
    // "\r" returns to the start of the line, and "\x1b[K" erases whatever a longer earlier line
    // left past the new text.
    std::fprintf(out_, "\r%s\x1b[K", Line(turnsDone, total_, seconds, unit_).c_str());
    std::fflush(out_);
}

void Progress::Finish()
{
    if (shown_) {
        std::fputs("\r\x1b[K", out_);
        std::fflush(out_);
        shown_ = false;
    }
    // Finish can be called twice: the second call finds nothing shown and leaves the bar off.
    enabled_ = false;
}

bool StderrIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace zelvar::sim
