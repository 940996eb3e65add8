// The turn cycle: dice, the walk of a token, what the square it stops on does, jail,
// cards, and every movement of money. It asks its questions through the decision port
// and shows what happens through the display port. Its steps are written in one file for
// each of their parts: GameFlowTurn, GameFlowWalk, GameFlowMoney, GameFlowJail and
// GameFlowCards (templates on the display), and GameFlowFullGame (debts, bankruptcy, trade).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ComputerPlayer.h"
#include "engine/DecisionPort.h"
#include "engine/DisplayPort.h"
#include "engine/Game.h"
#include "log/claBasicLogFile.h"

namespace zelvar {

struct FlowStatistics {
    std::int64_t diceRolls = 0;               // throws of RollDice, jail throws included
    std::array<std::int64_t, kSquareCount> landings{};  // stops per square, card moves included
    // Money by the square where it changed hands, in dollars, so that the simulator can say
    // what each square earns. Counted only where money moves, which most landings do not.
    std::array<std::int64_t, kSquareCount> rent{};   // paid to the square's owner by those who stop on it
    std::array<std::int64_t, kSquareCount> taxes{};  // paid to the bank on the two tax squares
    std::array<std::int64_t, kSquareCount> cards{};  // what cards drawn there paid the drawer (less: the drawer paid)
    std::int64_t goSalaries = 0;           // paid for passing or reaching Go
    std::int64_t jailTurns = 0;            // turns that ended with the token still in jail
    std::int64_t failedJailThrows = 0;     // jail throws without doubles, the third (which frees) too
    std::int64_t jailFines = 0;            // paid to leave jail
};

// The flow as the windows, the dialogs' rules and the tests hold it: the game's state
// between steps and every step a caller may start. The steps themselves are compiled in
// `GameFlowOn`, once for each kind of display, so that a game nobody watches calls its
// empty display directly and the compiler drops those calls; see the README's
// Performance section.
class GameFlow : public UtilityDice {
public:
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;
    ~GameFlow() override;

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    DecisionPort& decisions() { return decisions_; }
    DisplayPort& display() { return displayPort_; }
    claPlayer* CurrentPlayer() const { return game_.TurnManager.CurrentPlayer(); }

    // Where the turn's log lines go (a third double); none writes nothing.
    void SetLogFile(claBasicLogFile* log) { log_ = log; }
    // In debug mode every throw asks the debug window for the total and whether it counts
    // as doubles, and the debug window is shown afresh after each turn.
    void SetDebugMode(bool on) { debugMode_ = on; }
    bool DebugMode() const { return debugMode_; }

    // --- Turn cycle ---
    // A roll request from the button, Enter or a die. Ignored while a turn is running
    // or while there is nobody to play.
    virtual void RequestRoll() = 0;
    // The current player's turn, then the turns of computer players until a human
    // player is to move.
    virtual void PlayersTurn() = 0;
    // One player's turn: the jail question, the dice, the walk and the landing, the
    // refresh, and the dice passing unless the player threw doubles.
    virtual void PlayTurnSteps() = 0;
    // The same for a computer player, with its trading and building decisions first.
    virtual void PlayComputerTurn() = 0;
    // One turn alone, as a turn running: the current player's, a computer's with its
    // decisions first. A window plays the turn a roll request starts with this, and the
    // chain of computer turns one per pass of its event loop, so the game is at rest
    // between any two. Ignored while a turn is running, once stopping, or while there is
    // nobody to play.
    virtual void PlayOneTurn() = 0;
    // Whether the player now holding the dice is a computer player, whose turn follows at once.
    bool NextTurnIsComputers() const;
    virtual int RollDice(int playerNumber) = 0;
    bool TurnRunning() const { return turnRunning_; }
    bool JailedByDoubles() const { return game_.JailedByDoubles; }

    // Makes every running and later step of a turn return at once (the program is closing).
    void RequestStop() { stopping_ = true; }
    bool Stopping() const { return stopping_; }

    // --- Movement ---
    virtual int MoveToken(int from, int steps, int direction) = 0;
    virtual void PlaceToken(int square) = 0;
    virtual void LandOnLocation(int square) = 0;
    virtual void AdvanceToNearestRailroad(int from) = 0;
    virtual void AdvanceToLocation(int target) = 0;

    // --- Money ---
    virtual void ApplyTransaction(int player, int amount, bool playSound, int otherPlayer) = 0;
    virtual void ShowTransaction(int amount) = 0;
    virtual void ShowPassedGo() = 0;
    virtual void PlayTransactionSound() = 0;
    virtual void RentTransaction(int landLord, int tenant, int amount) = 0;

    // --- Jail ---
    // What reading a player's InJail does at the start of a turn: for a jailed player
    // the jail question and its answer. Answers whether the player is still in jail.
    virtual bool JailTurn(claPlayer& player) = 0;

    // --- Cards ---
    virtual void ChanceShow() = 0;
    virtual void CommChestShow() = 0;
    virtual void ApplyCard(CardDeck deck, int number) = 0;

    // --- Income tax ---
    // Pays `amount` for the current player (200, or the 10 % worked out on landing).
    virtual void PayIncomeTax(int amount) = 0;

    // --- The full rules ---
    // Under the winner rules, once one player is left: no further turn starts.
    bool GameOver() const { return game_.rules == Rules::Winner && game_.PlayersLeft() <= 1; }
    // Checks the offer, asks the partner's seat, and on acceptance carries it out in one
    // step. A refused or faulty offer changes nothing.
    TradeResult ProposeTrade(const TradeOffer& offer);
    // Under the winner rules, a player whose cash is below zero raises cash, one sale at a
    // time, until it is not, or goes bankrupt.
    [[gnu::cold]] void SettleDebt(claPlayer& player);
    // Out of the game for good: properties and jail cards back, cash written off to 0, and
    // the game over once one player is left.
    void GoBankrupt(claPlayer& player);
    // The computer seats' answers.
    ComputerPlayer& Computer() { return computer_; }

    const FlowStatistics& Statistics() const { return stats_; }

protected:
    GameFlow(Game& game, DecisionPort& decisions, DisplayPort& display);
    // A game of computer seats only: their computer player answers every question, and
    // nobody is asked.
    GameFlow(Game& game, DisplayPort& display);

    // Kept out of the turn's own code, which the endless game runs millions of times a
    // second: the log's line naming the rules, and the dice passing over those who went out.
    [[gnu::cold, gnu::noinline]] void LogRules();
    [[gnu::cold, gnu::noinline]] void PassOverBankrupts();
    // A computer player's trading and building before its turn (the two hooks).
    [[gnu::cold, gnu::noinline]] void BeforeComputerTurn(claPlayer& player);
    void Log(const std::string& line)
    {
        if (log_ != nullptr) {
            log_->WriteLine(line);
        }
    }
    int CurrentSpeedSeconds() const;

    Game& game_;
    DecisionPort& decisions_;
    claBasicLogFile* log_ = nullptr;
    bool debugMode_ = false;
    bool turnRunning_ = false;
    bool stopping_ = false;
    // On a cache line of its own: the turn adds to these counters at every step, and they
    // must not share a line with the flow's fields that each step reads (worth 3 % of the
    // engine's turns a second, measured side by side).
    alignas(64) FlowStatistics stats_;
    // After the counters: the computer seats' memory of refused trades is no business of the
    // endless game's turn, whose fields stay on the first line.
    ComputerPlayer computer_{game_};

private:
    // Everything of an accepted offer changes hands, with the log's lines.
    void CarryOutTrade(const TradeOffer& offer);
    // One sale of a debt, with its notice and log line; false when it is not allowed now.
    bool MakeSale(claPlayer& player, const Sale& sale);

    // The display as its port, for the rare steps above and for the dialogs' rules; the
    // turn's own steps call it through `GameFlowOn`'s reference of its own class.
    DisplayPort& displayPort_;
};

// The turn's steps, compiled for one class of display: `DisplayPort` for a game someone
// watches (the window, a recording fake), `EmptyDisplay` for the simulator's. Its code is in
// the GameFlow*.tpp files, built once for each in GameFlowOnPort.cpp and GameFlowOnEmpty.cpp.
template <class Display>
class GameFlowOn final : public GameFlow {
public:
    GameFlowOn(Game& game, DecisionPort& decisions, Display& display)
        : GameFlow(game, decisions, display), display_(display)
    {
    }
    GameFlowOn(Game& game, Display& display) : GameFlow(game, display), display_(display) {}

    void RequestRoll() override;
    void PlayersTurn() override;
    void PlayTurnSteps() override;
    void PlayComputerTurn() override;
    void PlayOneTurn() override;
    int RollDice(int playerNumber) override;

    int MoveToken(int from, int steps, int direction) override;
    [[gnu::noinline]] void PlaceToken(int square) override;  // rare in a turn
    void LandOnLocation(int square) override;
    void AdvanceToNearestRailroad(int from) override;
    void AdvanceToLocation(int target) override;

    void ApplyTransaction(int player, int amount, bool playSound, int otherPlayer) override;
    void ShowTransaction(int amount) override;
    void ShowPassedGo() override;
    void PlayTransactionSound() override;
    void RentTransaction(int landLord, int tenant, int amount) override;

    bool JailTurn(claPlayer& player) override;

    void ChanceShow() override;
    void CommChestShow() override;
    void ApplyCard(CardDeck deck, int number) override;

    void PayIncomeTax(int amount) override;

    // The rent of a utility: the announcement, a fresh roll shown on the dice.
    int RollUtilityDice() override;

private:
    // The current player's turn: a computer's with its decisions first, else the steps.
    void PlayCurrentTurn();
    // PlayTurnSteps's steps; with `kRareSteps`, also those of a game's first turn and of the
    // winner rules. Every step of a common turn is compiled into it, the rare ones below
    // excepted.
    template <bool kRareSteps>
    [[gnu::flatten, gnu::noinline]] void TurnSteps(claPlayer& player);
    // Shows the card drawn from the deck and does what it says: a card may walk and land again.
    [[gnu::noinline]] void DrawCard(CardDeck deck);
    // The walk in legs that each end on Go, so that the salary is paid as the token steps
    // onto Go, then the pause on the square reached. It ends at once when the program
    // begins to close.
    void Walk(claPlayer& player, int from, int steps, bool forwards);
    // ApplyTransaction between players already found: `first` receives `amount` from
    // `second`, or from the bank when there is none.
    void Transfer(claPlayer& first, int amount, bool playSound, claPlayer* second);
    // The third doubles in a row: the box, and the token to jail.
    [[gnu::cold, gnu::noinline]] void ThirdDoubles(claPlayer& player, int playerNumber);
    void ShowDoublesNotice();
    // The nearest railroad's card, played to a winner: its owner's rent a second time.
    void ChargeRentAgain(claPlayer& player);
    // An unowned property stopped on, and the income tax: a human seat is asked through its
    // dialog; a computer seat answers here and the display only shows the dialog.
    // Kept out of the landing's own code: once the properties are sold the offer never comes.
    [[gnu::cold]] void OfferProperty(claPlayer& player, int square);
    [[gnu::noinline]] void ChargeIncomeTax(const claPlayer& player);
    // Adds a card's payment to the account of the square the drawer stands on.
    void CountCardMoney(const claPlayer& drawer, std::int64_t amount);

    Display& display_;
};

extern template class GameFlowOn<DisplayPort>;
extern template class GameFlowOn<EmptyDisplay>;

}  // namespace zelvar
