// Every question the game puts to a human seat. The main window and its dialogs ask the
// player; a recording fake answers from a script. A computer seat is never asked here:
// the engine's computer player answers for it.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <optional>
#include <string_view>

#include "engine/FullGame.h"
#include "model/MsgBoxCodes.h"

namespace zelvar {

// The answers to the jail question and to which of two jail cards to use; None when the
// box was closed without an answer.
enum class JailChoice { None, UseCard, Pay, Roll };
enum class JailCardChoice { None, CommunityChest, Chance };

// A decision put to the player as a message box: its texts, and the choice each of its
// buttons stands for, left to right. A window shows the texts and answers the choice of the
// button pressed.
template <typename Choice>
struct ChoiceBox {
    std::string_view prompt;
    int style = 0;
    std::string_view title;
    std::array<std::string_view, 3> captions;  // an empty caption keeps the standard one
    std::array<Choice, 3> choices{};           // Choice::None where the set has no button

    bool Offers(Choice choice) const
    {
        return choice != Choice::None && std::find(choices.begin(), choices.end(), choice) != choices.end();
    }
    // The choice of the button that answered `result` (a message box result code).
    Choice ChoiceFor(int result) const
    {
        const int index = ButtonIndexOf(style, result);
        return index < 0 ? Choice::None : choices[static_cast<std::size_t>(index)];
    }
};

class DecisionPort {
public:
    virtual ~DecisionPort() = default;

    // A message box; answers the result code of the button that closed it.
    virtual int MsgBox(std::string_view prompt, int style, std::string_view title) = 0;
    // The jail question (use a card, pay or roll) and, for a player holding both cards,
    // which card to use.
    virtual JailChoice JailQuestion(const ChoiceBox<JailChoice>& question) = 0;
    virtual JailCardChoice WhichJailCard(const ChoiceBox<JailCardChoice>& question) = 0;

    // The modal property options dialog; returns when it has closed.
    virtual void ShowPropertyForm(int location) = 0;
    // The modal income tax dialog; returns when the player has paid.
    virtual void ShowIncomeTax() = 0;

    // The debug window, asked only in debug mode: the roll total to use, and whether every
    // throw counts as doubles.
    virtual int DebugRollValue(int oldRoll) = 0;
    virtual bool DebugForceDoubles() = 0;

    // Under the winner rules, a player whose cash is below zero: one answer at a time, the
    // engine carries a sale out and asks again until the answer is Done or Bankrupt.
    virtual DebtAnswer RaiseCash(const DebtQuestion&) { return {DebtAnswer::Kind::Bankrupt, {}}; }
    // Asked of the partner's seat: whether they accept `offer`. `question` is the text to
    // show ("Ben, do you accept this trade?").
    virtual bool AcceptTrade(const TradeOffer&, std::string_view /*question*/) { return false; }
};

}  // namespace zelvar
