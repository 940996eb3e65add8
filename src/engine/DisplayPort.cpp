/*
 * Default bodies for the display's composite steps, built only from its own primitive calls, plus
 * the text of the money notice.
 */
#include "engine/DisplayPort.h"

#include <charconv>
#include <cstdint>

#include "engine/Durations.h"
#include "engine/GameFlow.h"

namespace zelvar {

void DisplayPort::WalkToken(const GameFlow& flow, int from, int steps, bool forwards, int pauseAfterMs)
{
    // Each step's pauses grow with the path index it lands on, and the player and the stop flag
    // are read afresh after the pauses, so a walk ends before moving when the game stops mid-step.
    for (int k = 1; k <= steps; ++k) {
        const int index = forwards ? from + k : from - k;
        Sleep(durations::WalkStepFirstMs(index));
        DoEvents();
        Sleep(durations::WalkStepSecondMs(index));
        const claPlayer* player = flow.CurrentPlayer();
        if (flow.Stopping() || player == nullptr) {
            return;
        }
        MoveTokenPicture(player->Token(), PathToSquare(index));
        RepaintMain();
    }
    if (pauseAfterMs > 0) {
        Sleep(pauseAfterMs);
    }
}

void DisplayPort::ShowPayment(int amount, bool withSound)
{
    ShowMoneyNotice(amount);
    if (withSound) {
        PlayTransactionSound();
    }
}

void DisplayPort::ShowTurnEnd(const GameFlow& flow, bool diceThrown)
{
    if (diceThrown) {
        RefreshPlayerTab();
    }
    DisplayHouses();
    if (flow.DebugMode()) {
        RefreshDebug();
    }
}

std::string MoneyNoticeText(int amount)
{
    char buffer[24];
    // Widening before negating keeps the most negative int from overflowing; -75 becomes "- $75"
    // and 0 becomes "+ $0".
    const std::int64_t wide = amount;
    const bool negative = wide < 0;
    buffer[0] = negative ? '-' : '+';
    buffer[1] = ' ';
    buffer[2] = '$';
    const auto result = std::to_chars(buffer + 3, buffer + sizeof buffer, negative ? -wide : wide);
    return std::string(buffer, result.ptr);
}

}  // namespace zelvar
