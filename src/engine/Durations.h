// Every duration of the game, in game milliseconds. The pauses are part of how the game
// plays: a walk is paced step by step, an announcement stays as long as the player's speed
// says. The screen turns these into real time through the pace scale (ZELVAR_PACE) in one
// place, the pacing service; nothing else scales them.
#pragma once

#include "model/Rounding.h"

namespace zelvar::durations {

// One step of a walk onto path index `index`: a pause, the pending window events, then a
// second pause; so the step onto index 1 takes 378 ms and onto index 39 454 ms.
constexpr int WalkStepFirstMs(int index)
{
    return index + 203;
}
constexpr int WalkStepSecondMs(int index)
{
    return index + 173;
}

inline constexpr int kAfterWalkMs = 1000;     // the token stands on the square it reached
inline constexpr int kAfterPlacingMs = 1000;  // the token stands where it was put
inline constexpr int kThirdDoublesMs = 2137;  // before the token of a third double goes to jail
inline constexpr int kNoticeMs = 4000;        // a money or passing-Go notice stays this long
inline constexpr int kDebugTickMs = 100;      // the debug window docks and counts its refresh
inline constexpr int kCardCloseMs = 3000;     // the card window's own timer, when it is started

// An announcement during a turn stays 5 minus the player's speed code seconds.
constexpr int AnnouncementSeconds(int speed)
{
    return 5 - speed;
}

// How long a computer player's property or income tax dialog stays open. Slow, whose
// code 0 gives no quotient, waits twice the Normal time.
constexpr int ComputerDialogMs(int speed)
{
    return speed <= 0 ? 6000 : static_cast<int>(RoundHalfEven(3000, speed));
}

// How long the board stands after each building, mortgage or trade a computer player makes
// before its turn: a third of its dialog's time, so that a row of houses does not drag.
constexpr int ComputerMoveMs(int speed)
{
    return ComputerDialogMs(speed) / 3;
}

}  // namespace zelvar::durations
