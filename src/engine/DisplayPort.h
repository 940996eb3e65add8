// Everything the game shows or waits for: dice, tokens and their walks, pauses, money
// notices, the sound, the card window and the refreshes. The main window shows it; a
// recording fake writes it down; a game nobody watches passes the empty display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/FullGame.h"
#include "model/CardData.h"

namespace zelvar {

class GameFlow;
class PropertyOptions;

// A timed box's prompt: a text, and the name of a player that ends it where the box
// names one ("Paying Rent to: " and the owner). The window joins the two; a game nobody
// watches does not read them, so nothing is built for it.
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


class DisplayPort {
public:
    virtual ~DisplayPort() = default;

    // A pause in which the window repaints but takes no input.
    virtual void Sleep(int milliseconds) = 0;
    // Lets the pending window events run (clicks included).
    virtual void DoEvents() = 0;
    // Between two turns of a chain, before a computer player's: the dice have passed and no
    // step is under way, so the game is at rest (a safe moment to keep it). Lets the pending
    // window events run.
    virtual void BetweenTurns() { DoEvents(); }
    virtual void Beep() = 0;

    virtual void SetDicePictures(int die1, int die2) = 0;
    // Puts the token on a square (0 to 40; 40 is Go).
    virtual void MoveTokenPicture(int token, int square) = 0;
    virtual void RepaintMain() = 0;
    // Walks the current player's token `steps` path indexes on from `from`, forwards or
    // back, square by square: for each step two pauses with the window events between
    // them, then the token on its square and a repaint; then a pause of `pauseAfterMs`
    // (none when 0). It ends at once when the program begins to close during a pause.
    virtual void WalkToken(const GameFlow& flow, int from, int steps, bool forwards, int pauseAfterMs);

    // A payment as the game shows it: the money notice, then the sound when it has one.
    // One call where the engine would make two on every payment.
    virtual void ShowPayment(int amount, bool withSound);
    // The end of a turn: the player's tab afresh when the dice were thrown, the building
    // markers, and the debug window in debug mode.
    virtual void ShowTurnEnd(const GameFlow& flow, bool diceThrown);

    // The red money notice, "+ $200" or "- $75"; it hides itself after 4 seconds.
    virtual void ShowMoneyNotice(int amount) = 0;
    // The same notice saying "Doubles".
    virtual void ShowDoublesNotice() = 0;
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

    // Sets the card window's caption to the deck's name and shows it without waiting.
    virtual void ShowCardWindow(CardDeck deck) = 0;
    virtual void SetCardFace(CardDeck deck, int number) = 0;
    // The debug window (in debug mode) shows the game afresh after each turn.
    virtual void RefreshDebug() = 0;

    // Announcements: a box that closes itself after the given seconds (the rent, the
    // utility's throw, the third doubles), and one that waits for OK.
    virtual void ShowTimedBox(const Prompt& prompt, int style, std::string_view title, int seconds) = 0;
    virtual void ShowBox(std::string_view prompt, int style, std::string_view title) = 0;
    // What a computer seat chose, shown in the dialog a human seat would answer, at the
    // seat's pace: the property dialog after the purchase, the income tax dialog before
    // the tax is paid.
    virtual void ShowComputersProperty(const PropertyOptions& offer) = 0;
    virtual void ShowComputersIncomeTax(int tenPercent, bool choseTenPercent) = 0;

    // Under the winner rules: a player has gone bankrupt (their token leaves the board,
    // their tab says so); the game is over; a trade was carried out (tabs and markers afresh).
    virtual void ShowBankruptcy(int /*player*/) {}
    virtual void ShowGameOver(const GameOutcome&) {}
    virtual void ShowTrade(const TradeOffer&) {}
};

// The money notice's text for `amount`: "+ $200", "- $75".
std::string MoneyNoticeText(int amount);

// The display of a game nobody watches (the simulator's): it shows nothing and waits for
// nothing.
class EmptyDisplay final : public DisplayPort {
public:
    void Sleep(int) override {}
    void DoEvents() override {}
    void Beep() override {}
    void SetDicePictures(int, int) override {}
    void MoveTokenPicture(int, int) override {}
    void RepaintMain() override {}
    void WalkToken(const GameFlow&, int, int, bool, int) override {}
    void ShowPayment(int, bool) override {}
    void ShowTurnEnd(const GameFlow&, bool) override {}
    void ShowMoneyNotice(int) override {}
    void ShowDoublesNotice() override {}
    void ShowPassedGoNotice() override {}
    void PlayTransactionSound() override {}
    void ShowOwnedDeed(int) override {}
    void RefreshPlayerTab() override {}
    void SelectPlayerTab(int) override {}
    void DisplayHouses() override {}
    void ShowCardWindow(CardDeck) override {}
    void SetCardFace(CardDeck, int) override {}
    void RefreshDebug() override {}
    void ShowTimedBox(const Prompt&, int, std::string_view, int) override {}
    void ShowBox(std::string_view, int, std::string_view) override {}
    void ShowComputersProperty(const PropertyOptions&) override {}
    void ShowComputersIncomeTax(int, bool) override {}
};

}  // namespace zelvar
