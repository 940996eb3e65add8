// The game behind the main window: it owns the game, its log and its turn cycle, plays the
// turns (each computer turn from the event loop, one per pass), keeps the game for Continue
// whenever it comes to rest, and saves and opens games. What is shown and asked goes to the
// ports it is given: the window.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "engine/GameFlow.h"
#include "log/claBasicLogFile.h"

class QTimer;

namespace zelvar {

class DecisionPort;
class DisplayPort;

class GameHost : public QObject {
    Q_OBJECT
public:
    // Without a seed the game is seeded from the clock; without a log path the log goes
    // next to the program (or to the user's application data folder).
    GameHost(std::optional<double> seed, const QString& logPath, DecisionPort& decisions, DisplayPort& display,
             QObject* parent = nullptr);
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Game& game() { return *game_; }
    GameFlow& flow() { return *flow_; }
    claBasicLogFile& Log() { return log_; }
    // Where the log is being written; empty when nothing could be opened.
    QString LogFilePath() const { return logPath_; }

    // Plays the current player's turn; the computer turns after it follow one per pass of
    // the event loop. Ignored until the game is at rest, and once shut down.
    void PlayersTurn();
    // No step of a turn is under way and no computer turn waits to follow.
    bool IsAtRest() const { return !flow_->TurnRunning() && !computerTurnQueued_; }
    // Whether the program has begun closing.
    bool IsShutDown() const { return shutDown_; }

    // Each answers why it failed, or nothing. Open checks the whole file before it touches
    // the game; a refused file leaves the game exactly as it was.
    QString Save(const QString& path);
    QString Open(const QString& path);

    // The game is at rest: it is kept for Continue, on the disk at once when `now` (the
    // dice wait for a human player), else at most every two seconds.
    void AtRest(bool now);
    // The game has a winner: the game kept for Continue is removed, and nothing more is kept
    // until another game begins or is opened.
    void GameEnded();
    // Where the game keeps itself for Continue; a test points it elsewhere.
    void SetLastGamePath(const QString& path) { lastGamePath_ = path; }
    QString LastGameFile() const { return lastGamePath_; }

    // The program is closing: the game as it last stood at rest is kept for Continue, a
    // turn still running unwinds at once, no further turn starts, and the log gets its
    // closing lines. Done once; later calls do nothing.
    void ShutDown();

signals:
    // The turns a roll started are over and the dice wait for a player.
    void cameToRest();
    // The file Continue opens has been written.
    void lastGameWritten();
    // An opened game is about to take the place of the one on the board.
    void aboutToReplaceGame();

private:
    void AfterTurn();
    void PlayQueuedComputerTurn();
    // Keeps the game's saved bytes as it stands; answers whether there was a game to keep.
    bool KeepRestState();
    void WriteLastGame();

    claBasicLogFile log_;
    QString logPath_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<GameFlow> flow_;
    bool shutDown_ = false;
    // A computer turn waits in the event loop to follow the turn just played: a timer, not
    // a queued call, so that input and painting are heard between any two turns.
    bool computerTurnQueued_ = false;
    QTimer* turnTimer_ = nullptr;
    // The saved bytes of the game as it last stood at rest; what a close in the middle of
    // a turn keeps.
    std::string restBytes_;
    QString lastGamePath_;
    QElapsedTimer sinceLastWrite_;
    bool lastGameFaultLogged_ = false;
};

}  // namespace zelvar
