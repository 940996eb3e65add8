#include "ui/GameHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "assets/QtText.h"
#include "engine/SavedGame.h"
#include "ui/GameFiles.h"
#include "ui/LogPlace.h"
#include "ui/frmMainStartup.h"

namespace zelvar {

namespace {

// The last game is written at most this often while computer players play on.
constexpr qint64 kAutosaveIntervalMs = 2000;
// How often a computer turn held back by an open box looks again whether it may start.
constexpr int kModalRetryMs = 50;
const QString kSeparator = QStringLiteral("+-+") + QString(46, u'-');

void WriteClosingLines(claBasicLogFile& log)
{
    log.WriteLine(ToUtf8(QStringLiteral("Ending Log at: ") + LogTimeStamp()));
    log.WriteLine(ToUtf8(kSeparator));
    log.CloseLogFile();
}

}  // namespace

GameHost::GameHost(std::optional<double> seed, const QString& logPath, DecisionPort& decisions,
                   DisplayPort& display, QObject* parent)
    : QObject(parent)
{
    // The game is seeded with exactly the number the log shows, so the logged value
    // replays the game.
    const double seedValue = LoggedSeedValue(seed.value_or(static_cast<double>(SecondsSinceMidnight())));
    game_ = std::make_unique<Game>(seedValue);
    flow_ = std::make_unique<GameFlowOn<DisplayPort>>(*game_, decisions, display);
    flow_->SetLogFile(&log_);

    logPath_ = OpenLog(log_, logPath);
    log_.WriteLine(ToUtf8(kSeparator));
    log_.WriteLine(ToUtf8(QStringLiteral("Starting Log at: ") + LogTimeStamp()));
    log_.WriteLine(ToUtf8(QStringLiteral("Randomize seed value is: ") + SeedText(seedValue)));
    // When Qt ends the program past the unloading (the X server went away), the log is
    // closed all the same.
    CloseLogAtExit([&log = log_] { WriteClosingLines(log); });

    turnTimer_ = new QTimer(this);
    turnTimer_->setSingleShot(true);
    connect(turnTimer_, &QTimer::timeout, this, &GameHost::PlayQueuedComputerTurn);
    lastGamePath_ = LastGamePath();
}

GameHost::~GameHost()
{
    ShutDown();
}

void GameHost::ShutDown()
{
    if (shutDown_) {
        return;
    }
    // The game as it last stood at rest is kept for Continue: a close in the middle of a
    // turn keeps the turn's start, not half of it.
    if (!flow_->TurnRunning()) {
        KeepRestState();
    }
    WriteLastGame();
    shutDown_ = true;
    turnTimer_->stop();  // a computer turn still waiting is not played
    computerTurnQueued_ = false;
    CloseLogAtExit(nullptr);
    if (flow_->TurnRunning()) {
        // The turn below us on the stack unwinds at once instead of finishing its walk.
        flow_->RequestStop();
    }
    WriteClosingLines(log_);
}

// ---------------------------------------------------------------------------------------
// Turns

void GameHost::PlayersTurn()
{
    if (!IsAtRest() || shutDown_ || flow_->GameOver()) {
        return;
    }
    flow_->PlayOneTurn();
    AfterTurn();
}

void GameHost::AfterTurn()
{
    if (shutDown_) {
        return;
    }
    if (!flow_->Stopping() && !flow_->GameOver() && flow_->NextTurnIsComputers()) {
        // The game is at rest until the queued turn starts: kept for Continue now and then.
        AtRest(false);
        computerTurnQueued_ = true;
        turnTimer_->start(0);
        return;
    }
    AtRest(true);
    emit cameToRest();
}

void GameHost::PlayQueuedComputerTurn()
{
    if (shutDown_) {
        return;
    }
    // A box or dialog the player opened between two turns holds the next one back until it
    // closes, as it held back the rest of the turns when it opened in a turn's pause.
    if (QApplication::activeModalWidget() != nullptr) {
        turnTimer_->start(kModalRetryMs);
        return;
    }
    computerTurnQueued_ = false;
    flow_->PlayOneTurn();
    AfterTurn();
}

// ---------------------------------------------------------------------------------------
// Saved games

QString GameHost::Save(const QString& path)
{
    const SavedBytes saved = SaveGame(*game_);
    if (!saved.fault.empty()) {
        return ToQString(saved.fault);
    }
    return WriteSavedGame(path, saved.bytes);
}

QString GameHost::Open(const QString& path)
{
    // Read and checked whole before the game on the board is touched.
    const OpenedGame opened = ReadSavedGameFile(QFile::encodeName(path).toStdString());
    if (!opened.state) {
        return ToQString(opened.fault);
    }
    // The windows let go of the players before they are made anew.
    emit aboutToReplaceGame();
    game_->Restore(*opened.state);
    log_.WriteLine(ToUtf8(QStringLiteral("Game opened from ") + QDir::toNativeSeparators(path)));
    return {};
}

bool GameHost::KeepRestState()
{
    if (shutDown_) {
        return false;
    }
    if (flow_->GameOver()) {
        restBytes_.clear();  // a game with a winner is not continued
        return false;
    }
    SavedBytes saved = SaveGame(*game_);
    if (!saved.fault.empty()) {
        return false;  // no game that can be saved: nobody playing yet, or one player alone
    }
    restBytes_ = std::move(saved.bytes);
    return true;
}

void GameHost::AtRest(bool now)
{
    if (KeepRestState() &&
        (now || !sinceLastWrite_.isValid() || sinceLastWrite_.elapsed() >= kAutosaveIntervalMs)) {
        WriteLastGame();
    }
}

void GameHost::GameEnded()
{
    restBytes_.clear();
    if (!lastGamePath_.isEmpty()) {
        QFile::remove(lastGamePath_);
    }
}

void GameHost::WriteLastGame()
{
    if (restBytes_.empty() || lastGamePath_.isEmpty()) {
        return;
    }
    sinceLastWrite_.start();
    QDir().mkpath(QFileInfo(lastGamePath_).absolutePath());
    const QString error = WriteSavedGame(lastGamePath_, restBytes_);
    if (!error.isEmpty() && !lastGameFaultLogged_) {
        // Said once: the game goes on, and Continue offers what was kept before.
        lastGameFaultLogged_ = true;
        log_.WriteLine(ToUtf8(QStringLiteral("The game could not be kept in ") +
                              QDir::toNativeSeparators(lastGamePath_) + QStringLiteral(": ") + error));
    }
    emit lastGameWritten();
}

}  // namespace zelvar
