#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QEventLoop;

namespace zelvar {

// Performs the game's pauses: the steps of a token walk, the waits between notices.
// Every pause is stretched by a process-wide scale taken from the environment variable
// ZELVAR_PACE (1 normally, 0 for no waiting at all), so that tests and demos run fast.
class Pacing {
public:
    // The instance pauses by the process-wide scale unless it is given one of its own.
    explicit Pacing(std::optional<double> scale = std::nullopt);
    Pacing(const Pacing&) = delete;
    Pacing& operator=(const Pacing&) = delete;

    // Read once from ZELVAR_PACE. A value that is not a number of 0 or more is refused
    // with a one-line message on stderr, and 1 is used.
    static double Scale();
    // The scale a ZELVAR_PACE text stands for, or nothing when it is not a number >= 0.
    static std::optional<double> ParsePace(const QString& text);
    // Game time to real time: the one place where the pace applies. Every timer and pause
    // of the game takes its real length from here.
    static int RealMs(std::int64_t gameMs) { return ScaledMs(gameMs, Scale()); }
    // ms × scale in whole milliseconds, at most what a timer can hold; never negative.
    static int ScaledMs(std::int64_t ms, double scale);

    double InstanceScale() const { return scale_; }

    // Waits ms × scale milliseconds. With letEventsRun the windows go on working; without
    // it they still repaint and run their timers, but the player's input waits until the
    // pause is over. A pause that comes to no time processes the pending events once.
    void Pause(int ms, bool letEventsRun);
    static void DoEvents();

    // Closing the main window mid-walk ends every running pause and makes all later ones
    // return at once, so the walk can notice the stop request without waiting.
    bool Cancelled() const { return cancelled_; }
    void CancelAll();

private:
    double scale_;
    bool cancelled_ = false;
    // The loops of the pauses now running, innermost last; they belong to Pause().
    std::vector<QEventLoop*> running_;
};

}  // namespace zelvar
