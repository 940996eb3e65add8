// Every question the game puts to a player. The main window and its dialogs ask the
// player; the headless player answers by the computer players' rules, without reading
// the texts that come with a question; a recording fake answers from a script.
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
// buttons stands for, left to right. A window shows the texts; the headless player only
// looks at the choices.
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

// A timed box's prompt: a text, and the name of a player that ends it where the box
// names one ("Paying Rent to: " and the owner). The window joins the two; the headless
// player does not read them, so nothing is built for it.
struct Prompt {
    Prompt(const char* text) : text(text) {}       // NOLINT(google-explicit-constructor)
    Prompt(std::string_view text) : text(text) {}  // NOLINT(google-explicit-constructor)
    Prompt(std::string_view text, std::string_view name) : text(text), name(name) {}
    Prompt(std::string_view text, std::string_view name, int amount) : text(text), name(name), amount(amount) {}

    std::string Joined() const { return std::string(text).append(name); }

    std::string_view text;
    std::string_view name;
    std::optional<int> amount;  // the money the box is about, where it is about some
};

class DecisionPort {
public:
    virtual ~DecisionPort() = default;

    // A message box; answers the result code of the button that closed it.
    virtual int MsgBox(std::string_view prompt, int style, std::string_view title) = 0;
    // Closes itself after the given seconds, as if its default button had been pressed.
    virtual int TimedMsgBox(const Prompt& prompt, int style, std::string_view title, int seconds) = 0;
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
