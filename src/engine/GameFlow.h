// The turn cycle: dice, the walk of a token, what the square it stops on does, jail,
// cards, and every movement of money. It asks its questions through the decision port
// and shows what happens through the display port. One class, written in one file for
// each of its parts: GameFlowTurn, GameFlowWalk, GameFlowMoney, GameFlowJail, GameFlowCards.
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

class GameFlow : public UtilityDice {
public:
    GameFlow(Game& game, DecisionPort& decisions, DisplayPort& display);
    // A game of computer seats only (the simulator's): their computer player answers every
    // question, and nobody is asked.
    GameFlow(Game& game, DisplayPort& display);
    ~GameFlow() override;
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    DecisionPort& decisions() { return decisions_; }
    DisplayPort& display() { return display_; }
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
    void RequestRoll();
    // The current player's turn, then the turns of computer players until a human
    // player is to move.
    void PlayersTurn();
    // One player's turn: the jail question, the dice, the walk and the landing, the
    // refresh, and the dice passing unless the player threw doubles.
    void PlayTurnSteps();
    // The same for a computer player, with its trading and building decisions first.
    void PlayComputerTurn();
    // One turn alone, as a turn running: the one a roll request starts, or (`chained`) a
    // computer player's turn that follows it. A window plays the chain of computer turns
    // one per pass of its event loop with this, so the game is at rest between any two.
    // Ignored while a turn is running, once stopping, or while there is nobody to play.
    void PlayOneTurn(bool chained);
    // Whether the player now holding the dice is a computer player, whose turn follows at once.
    bool NextTurnIsComputers() const;
    int RollDice(int playerNumber);
    bool TurnRunning() const { return turnRunning_; }
    bool JailedByDoubles() const { return game_.JailedByDoubles; }

    // Makes every running and later step of a turn return at once (the program is closing).
    void RequestStop() { stopping_ = true; }
    bool Stopping() const { return stopping_; }

    // --- Movement ---
    int MoveToken(int from, int steps, int direction);
    void PlaceToken(int square);
    void LandOnLocation(int square);
    void AdvanceToNearestRailroad(int from);
    void AdvanceToLocation(int target);

    // --- Money ---
    void ApplyTransaction(int player, int amount, bool playSound, int otherPlayer);
    void ShowTransaction(int amount);
    void ShowPassedGo();
    void PlayTransactionSound();
    void RentTransaction(int landLord, int tenant, int amount);

    // --- Jail ---
    // What reading a player's InJail does at the start of a turn: for a jailed player
    // the jail question and its answer. Answers whether the player is still in jail.
    bool JailTurn(claPlayer& player);

    // --- Cards ---
    void ChanceShow();
    void CommChestShow();
    void ApplyCard(CardDeck deck, int number);

    // --- Income tax ---
    // Pays `amount` for the current player (200, or the 10 % worked out on landing).
    void PayIncomeTax(int amount);

    // The rent of a utility: the announcement, a fresh roll shown on the dice.
    int RollUtilityDice() override;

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

private:
    // Kept out of the turn's own code, which the endless game runs millions of times a
    // second: the log's line naming the rules, and the dice passing over those who went out.
    [[gnu::cold, gnu::noinline]] void LogRules();
    [[gnu::cold, gnu::noinline]] void PassOverBankrupts();
    // Everything of an accepted offer changes hands, with the log's lines.
    void CarryOutTrade(const TradeOffer& offer);
    // One sale of a debt, with its notice and log line; false when it is not allowed now.
    bool MakeSale(claPlayer& player, const Sale& sale);
    void Log(const std::string& line)
    {
        if (log_ != nullptr) {
            log_->WriteLine(line);
        }
    }

    // Shows the card drawn from the deck and does what it says: a card may walk and land again.
    void DrawCard(CardDeck deck);
    // The walk in legs that each end on Go, so that the salary is paid as the token steps
    // onto Go, then the pause on the square reached. It ends at once when the program
    // begins to close.
    void Walk(claPlayer& player, int from, int steps, bool forwards);
    // ApplyTransaction between players already found: `first` receives `amount` from
    // `second`, or from the bank when there is none.
    void Transfer(claPlayer& first, int amount, bool playSound, claPlayer* second);
    // The third doubles in a row: the box, and the token to jail.
    void ThirdDoubles(claPlayer& player, int playerNumber);
    void ShowDoublesNotice();
    int CurrentSpeedSeconds() const;
    // The nearest railroad's card, played to a winner: its owner's rent a second time.
    void ChargeRentAgain(claPlayer& player);
    // An unowned property stopped on, and the income tax: a human seat is asked through its
    // dialog; a computer seat answers here and the display only shows the dialog.
    // Kept out of the landing's own code: once the properties are sold the offer never comes.
    [[gnu::cold]] void OfferProperty(claPlayer& player, int square);
    [[gnu::noinline]] void ChargeIncomeTax(const claPlayer& player);
    // Adds a card's payment to the account of the square the drawer stands on.
    void CountCardMoney(const claPlayer& drawer, std::int64_t amount);

    Game& game_;
    DecisionPort& decisions_;
    DisplayPort& display_;
    claBasicLogFile* log_ = nullptr;
    bool debugMode_ = false;
    bool turnRunning_ = false;
    bool stopping_ = false;
    ComputerPlayer computer_{game_};
    // On a cache line of its own: the turn adds to these counters at every step, and they
    // must not share a line with the flow's fields that each step reads (worth 3 % of the
    // engine's turns a second, measured side by side).
    alignas(64) FlowStatistics stats_;
};

}  // namespace zelvar
