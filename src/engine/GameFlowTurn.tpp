// The turn cycle: a player's turn and the chain of computer turns after it, the dice, the
// third double, and the utility's throw for its rent.
#include "engine/GameFlow.h"

#include "engine/Durations.h"

namespace zelvar {

namespace {

// RAII flag for the "turn running" state, so an early return cannot leave it set.
class RunningGuard {
public:
    explicit RunningGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningGuard() { flag_ = false; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    bool& flag_;
};


}  // namespace

template <class Display>
void GameFlowOn<Display>::RequestRoll()
{
    if (turnRunning_ || stopping_ || CurrentPlayer() == nullptr || GameOver()) {
        return;
    }
    PlayersTurn();
}

template <class Display>
void GameFlowOn<Display>::PlayersTurn()
{
    if (turnRunning_ || CurrentPlayer() == nullptr || GameOver()) {
        return;
    }
    RunningGuard running(turnRunning_);
    PlayCurrentTurn();
    while (!stopping_ && NextTurnIsComputers()) {
        // A computer turn may have no step that lets the windows work (a forced roll of
        // no squares): the menu and the close box are heard before each one all the same.
        display_.BetweenTurns();
        if (stopping_) {
            break;
        }
        PlayComputerTurn();
    }
}

template <class Display>
void GameFlowOn<Display>::PlayOneTurn()
{
    if (turnRunning_ || stopping_ || CurrentPlayer() == nullptr || GameOver()) {
        return;
    }
    RunningGuard running(turnRunning_);
    PlayCurrentTurn();
}

template <class Display>
void GameFlowOn<Display>::PlayCurrentTurn()
{
    // A computer's turn is one whether a press starts it (a game opened or begun at its
    // turn) or it follows another's: its building and trading come first.
    if (CurrentPlayer()->IsComputer()) {
        PlayComputerTurn();
    } else {
        PlayTurnSteps();
    }
}

template <class Display>
void GameFlowOn<Display>::PlayComputerTurn()
{
    claPlayer* p = CurrentPlayer();
    if (p == nullptr) {
        return;
    }
    // Computer seats play above Easy only under the winner rules; the endless game's
    // computer turn goes straight to its steps.
    if (game_.rules == Rules::Winner) [[unlikely]] {
        BeforeComputerTurn(*p);
    }
    PlayTurnSteps();
}

template <class Display>
void GameFlowOn<Display>::PlayTurnSteps()
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    // Every turn of the endless game but its first has none of the rare steps, and is
    // compiled without them.
    if (game_.TurnCount == 0 || game_.rules == Rules::Winner) [[unlikely]] {
        TurnSteps<true>(*player);
    } else {
        TurnSteps<false>(*player);
    }
}

template <class Display>
template <bool kRareSteps>
void GameFlowOn<Display>::TurnSteps(claPlayer& player)
{
    if constexpr (kRareSteps) {
        if (game_.TurnCount == 0) {
            LogRules();
        }
    }
    ++game_.TurnCount;
    const bool stillInJail = JailTurn(player);
    if (stopping_) {
        return;
    }
    if (!stillInJail) {
        const int total = RollDice(player.Number());
        if (stopping_) {
            return;
        }
        if (!game_.JailedByDoubles) {
            MoveToken(player.CurrLocation(), total, 1);
            if (stopping_) {
                return;
            }
        }
    }
    display_.ShowTurnEnd(*this, !stillInJail);
    if constexpr (kRareSteps) {
        if (game_.rules == Rules::Winner) {
            // Debts are met before the dice pass, and before a roll after doubles too; a
            // bankrupt player's dice pass.
            SettleDebt(player);
            if (stopping_) {
                return;
            }
        }
    }
    if (player.DoublesCount() == 0) {
        game_.TurnManager.PassTheDice();
        if constexpr (kRareSteps) {
            if (game_.rules == Rules::Winner) {
                PassOverBankrupts();
            }
        }
        display_.SelectPlayerTab(CurrentPlayer()->Number());
        game_.JailedByDoubles = false;
    }
}

template <class Display>
void GameFlowOn<Display>::ShowDoublesNotice()
{
    display_.ShowDoublesNotice();
}

template <class Display>
int GameFlowOn<Display>::RollDice(int playerNumber)
{
    int die1 = game_.random.Die();
    int die2 = game_.random.Die();
    ++stats_.diceRolls;
    display_.SetDicePictures(die1, die2);
    int total = die1 + die2;
    if (debugMode_) {
        total = decisions_.DebugRollValue(total);
        if (decisions_.DebugForceDoubles()) {
            die1 = 1;
            die2 = 1;
        }
    }
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return total;
    }
    if (die1 != die2) {
        player->ClearDoublesCount();
        return total;
    }
    player->AddDoublesCount();
    // A count the debug window set above three counts as a third double too: otherwise
    // forced doubles never reach it and a computer player throws for ever.
    if (player->DoublesCount() < 3) {
        ShowDoublesNotice();
        return total;
    }
    ThirdDoubles(*player, playerNumber);
    return total;
}

template <class Display>
void GameFlowOn<Display>::ThirdDoubles(claPlayer& player, int playerNumber)
{
    if (log_ != nullptr) {
        log_->WriteLine("Player " + std::to_string(playerNumber) +
                        " Rolled DOUBLES three times in a row and is going to jail.");
    }
    display_.ShowTimedBox("Rolled Doubles Three times go directly to Jail", MsgIcon::Critical, "Go to Jail.",
                          CurrentSpeedSeconds());
    if (stopping_) {
        return;
    }
    player.ClearDoublesCount();
    ShowDoublesNotice();
    game_.JailedByDoubles = true;
    display_.DoEvents();
    display_.Sleep(durations::kThirdDoublesMs);
    if (stopping_) {
        return;
    }
    PlaceToken(kJailSquare);
    player.SetInJail(true);
}

template <class Display>
int GameFlowOn<Display>::RollUtilityDice()
{
    display_.ShowTimedBox("Rolling Dice to Determine Payment", MsgIcon::Information, "Rolling Dice",
                          CurrentSpeedSeconds());
    if (stopping_) {
        return 0;
    }
    const int die1 = game_.random.Die();
    const int die2 = game_.random.Die();
    display_.SetDicePictures(die1, die2);
    return die1 + die2;
}

}  // namespace zelvar
