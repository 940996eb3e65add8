// Everything the game flow needs from the screen, as one small interface. The main
// window and its dialogs implement it for the real game, a recording fake for the tests
// and the headless player for the simulator.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "model/CardData.h"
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

class ScreenPort {
public:
    virtual ~ScreenPort() = default;

    // False for a port that shows nothing to anybody (the simulator's): the flow then
    // skips the walk's steps and pauses and the pictures, texts and refreshes of an
    // ordinary turn. Rare calls (a card window, a third double's box) still come; such a
    // port does nothing with them. Read once, when the flow is made.
    virtual bool Watched() const { return true; }

    // A pause in which the window repaints but takes no input.
    virtual void Sleep(int milliseconds) = 0;
    // Lets the pending window events run (clicks included).
    virtual void DoEvents() = 0;

    virtual int MsgBox(std::string_view prompt, int style, std::string_view title) = 0;
    // Closes itself after the given seconds, as if its default button had been pressed.
    virtual int TimedMsgBox(std::string_view prompt, int style, std::string_view title, int seconds) = 0;
    // The jail question (use a card, pay or roll) and, for a player holding both cards,
    // which card to use.
    virtual JailChoice JailQuestion(const ChoiceBox<JailChoice>& question) = 0;
    virtual JailCardChoice WhichJailCard(const ChoiceBox<JailCardChoice>& question) = 0;
    virtual void Beep() = 0;

    virtual void SetDicePictures(int die1, int die2) = 0;
    // Left and Top in twips of the board.
    virtual void MoveTokenPicture(int token, int left, int top) = 0;
    virtual void RepaintMain() = 0;
    // The red money notice (also "Doubles"); it hides itself after 4 seconds.
    virtual void ShowTransactionNotice(std::string_view caption) = 0;
    virtual void ShowPassedGoNotice() = 0;
    virtual void PlayTransactionSound() = 0;
    // The deed of an owned square a token stopped on, in the middle of the board.
    virtual void ShowOwnedDeed(int location) = 0;
    // Shows cash and total value of the selected tab's player afresh.
    virtual void RefreshPlayerTab() = 0;
    // Selects tab `position` (counted from 1), which refreshes the labels too.
    virtual void SelectPlayerTab(int position) = 0;
    // Redraws the building markers of all squares.
    virtual void DisplayHouses() = 0;

    // The modal property options dialog; returns when it has closed.
    virtual void ShowPropertyForm(int location) = 0;
    // The modal income tax dialog; returns when the player has paid.
    virtual void ShowIncomeTax() = 0;
    // Sets the card window's caption to the deck's name and shows it without waiting.
    virtual void ShowCardWindow(CardDeck deck) = 0;
    virtual void SetCardFace(CardDeck deck, int number) = 0;

    // The debug window, asked only in debug mode: the roll total to use, whether every
    // throw counts as doubles, and a refresh after each turn.
    virtual int DebugRollValue(int oldRoll) = 0;
    virtual bool DebugForceDoubles() = 0;
    virtual void RefreshDebug() = 0;
};

}  // namespace zelvar
