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

    // The slowest pace taken: twenty times the normal pauses already makes a game crawl.
    static constexpr double kSlowestPace = 20.0;

    // The pace ZELVAR_PACE asks for: 1 when it is not set; when it is set but is not a
    // number from 0 to kSlowestPace, 1 and the reason, for the program to tell the player.
    struct Choice {
        double scale = 1.0;
        QString error;
    };
    static Choice FromEnvironment();
    // FromEnvironment's scale, read once.
    static double Scale();
    // The scale a ZELVAR_PACE text stands for, or nothing when it is not a number from 0
    // to kSlowestPace.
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
