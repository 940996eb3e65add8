// The main window: the board with its tokens, dice and markers, the player tabs, the money
// notices and the File menu. It is the game's screen: the turn cycle asks the players
// through the decision port and shows the game through the display port, both of which
// this window implements. The game itself, its log, its turns and its files are the host's,
// which the window makes and owns.
#pragma once

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/GameFlow.h"
#include "engine/DecisionPort.h"
#include "engine/DisplayPort.h"
#include "support/Pacing.h"
#include "ui/BoardAccessibility.h"
#include "ui/GameHost.h"
#include "ui/PlayerCoords.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace zelvar {

class Announcer;
class BoardKeys;
class BoardPicture;
class DeedPicture;
class DiePicture;
class GroupBox;
class PlayerTabBar;
class SquarePicture;
class TokenPicture;
class frmCards;
class frmDebug;
class frmDrawCard;
class frmHousing;
class frmProperty;
class frmRaiseCash;
class frmTrade;
namespace assets {
class TransactionSound;
}

class frmMain : public QMainWindow, public DecisionPort, public DisplayPort {
    Q_OBJECT
public:
    // Without a seed the game is seeded from the clock; without a log path the log goes
    // next to the program (or to the user's application data folder).
    explicit frmMain(std::optional<double> seed = std::nullopt, const QString& logPath = {},
                     QWidget* parent = nullptr);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    Game& game() { return *game_; }
    GameFlow& flow() { return *flow_; }

    // Set from the command line once the window is showing.
    void SetDebugMode(bool on) { flow_->SetDebugMode(on); }
    bool DebugMode() const { return flow_->DebugMode(); }

    // The value the game was seeded with, as the log shows it.
    double SeedValue() const { return game_->SeedValue; }
    // Where the log is being written; empty when nothing could be opened.
    QString LogFilePath() const { return host_->LogFilePath(); }
    // Where the squares lie on the board picture.
    const PlayerCoords& Coords() const { return coords_; }
    // The transaction sound, which plays for every payment the game shows with one.
    assets::TransactionSound& Sound() { return *sound_; }
    // The width every player tab has now, in twips.
    int PlayerTabWidthTwips() const { return tabWidthTwips_; }

    // Plays the current player's turn; the computer turns after it follow one per pass of
    // the event loop, each at once after the one before. Ignored until the game is at rest
    // and while there are no players.
    void PlayersTurn();
    // At rest: no step of a turn is under way and no computer turn is waiting to follow,
    // so the dice wait for a player (or for a first game). A game of computers alone is
    // never at rest; between two of their turns it is kept for Continue all the same.
    bool IsAtRest() const { return host_->IsAtRest(); }

    // Open, Save and Continue without their file dialogs (the command line, tests). Each
    // answers whether it did what was asked; a refusal has shown its box, and a refused
    // file leaves the game on the board exactly as it was.
    bool OpenGameFile(const QString& path);
    bool SaveGameFile(const QString& path);
    // Where the game keeps itself for Continue; a test points it elsewhere.
    void SetLastGamePath(const QString& path);
    QString LastGameFile() const { return host_->LastGameFile(); }
    GameHost& Host() { return *host_; }

    // --- DecisionPort ---
    int MsgBox(std::string_view prompt, int style, std::string_view title) override;
    JailChoice JailQuestion(const ChoiceBox<JailChoice>& question) override;
    JailCardChoice WhichJailCard(const ChoiceBox<JailCardChoice>& question) override;
    void ShowPropertyForm(int location) override;
    void ShowIncomeTax() override;
    int DebugRollValue(int oldRoll) override;
    bool DebugForceDoubles() override;
    DebtAnswer RaiseCash(const DebtQuestion& question) override;
    bool AcceptTrade(const TradeOffer& offer, std::string_view question) override;

    // --- DisplayPort ---
    void Sleep(int milliseconds) override;
    void DoEvents() override;
    void BetweenTurns() override;
    void Beep() override;
    void SetDicePictures(int die1, int die2) override;
    void MoveTokenPicture(int token, int square) override;
    void RepaintMain() override;
    void WalkToken(const GameFlow& flow, int from, int steps, bool forwards, int pauseAfterMs) override;
    void ShowTimedBox(const Prompt& prompt, int style, std::string_view title, int seconds) override;
    void ShowBox(std::string_view prompt, int style, std::string_view title) override;
    void ShowComputersProperty(const PropertyOptions& offer) override;
    void ShowComputersIncomeTax(int tenPercent, bool choseTenPercent) override;
    void ShowTurnEnd(const GameFlow& flow, bool diceThrown) override;
    void ShowMoneyNotice(int amount) override;
    void ShowDoublesNotice() override;
    void ShowPassedGoNotice() override;
    void PlayTransactionSound() override;
    void ShowOwnedDeed(int location) override;
    void RefreshPlayerTab() override;
    void SelectPlayerTab(int position) override;
    void DisplayHouses() override;
    void ShowCardWindow(CardDeck deck) override;
    void SetCardFace(CardDeck deck, int number) override;
    void RefreshDebug() override;
    void ShowBankruptcy(int player) override;
    void ShowGameOver(const GameOutcome& outcome) override;
    void ShowTrade(const TradeOffer& offer) override;

    // The trade dialog for `giver` (the property at `location` already on the offer, when
    // it is one), only while the dice wait for a human player's throw.
    void OpenTrade(int giver, int location = -1);
    // The text of the "Game Over" box: the winner, and the others in the order they went out.
    static QString GameOverText(const Game& game, const GameOutcome& outcome);

signals:
    // The turns a roll started are over and the dice wait for a player.
    void cameToRest();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildBoard();
    void BuildBesideBoard();
    void BuildPlayerPanel();
    void BuildTimers();
    void BuildMenu();
    void Form_Load(std::optional<double> seed, const QString& logPath);
    void Form_Unload();

    // The turns are over: the File menu and the listener learn whose the dice are.
    void HostCameToRest();

    void MenuNew_Click();
    void MenuOpen_Click();
    void MenuSave_Click();
    void MenuContinue_Click();
    void MenuExit_Click();
    // Save, Open and Continue are offered only while the dice wait.
    void UpdateFileMenu();
    void DisableFileMenu();
    // The board, tokens, markers and tabs of a game just opened.
    void ShowOpenedGame();
    // The box that says a file was refused; `what` names what was being done.
    void ShowFileFault(const QString& what, const QString& path, const QString& fault);
    void FillPlayerTabs();
    void tabPlayers_Click();
    void Images_Click(int square);
    void cmdCards_Click();
    void cmdTrade_Click();
    // The dice and Trade are offered while the game waits for a throw and has no winner.
    void UpdateGameButtons();
    // A player's tab as it stands: the name, and "Bankrupt" once they are out.
    void ShowPlayerTab(int tab, const claPlayer& player);
    void timertransaction_Timer();
    void timerpassgo_Timer();
    // Closes every modal box and dialog that is open, innermost first.
    static void CloseModalWindows();
    // The wizard has cleared the old game: its tokens, notices and deed leave the board.
    void ClearBoard();
    // In debug mode: the debug window, made at the first New, beside this window.
    void ShowDebugWindow();
    // The other windows, made at their first use.
    frmProperty& PropertyForm();
    frmDrawCard& DrawCardForm();
    frmCards& CardsForm();
    frmHousing& HousingForm();
    frmTrade& TradeForm();
    frmRaiseCash& RaiseCashForm();
    // Puts a window that stays open during play beside this one, clear of the dice, the
    // notices and the tokens.
    void PlaceBesideMain(QWidget& window) const;
    // The red notice with `text`, made smaller where it would not fit; `name` is what a
    // screen reader calls it.
    void ShowNotice(const QString& name, const QString& text);
    // Names the squares and tokens after where everyone stands; during a walk, the walking
    // token stands on the square the walk has reached.
    void RefreshSpokenNames(const Standing& standing = {});

    Pacing pacing_;
    PlayerCoords coords_;
    // The game and everything it owns; declared before the windows below, so that they go first.
    std::unique_ptr<GameHost> host_;
    Game* game_ = nullptr;      // the host's
    GameFlow* flow_ = nullptr;  // the host's
    bool unloaded_ = false;
    int tabWidthTwips_ = 0;

    GroupBox* fraGame_ = nullptr;
    QPushButton* cmdRolldice_ = nullptr;
    QWidget* Frame2_ = nullptr;
    BoardPicture* Board_ = nullptr;
    std::array<SquarePicture*, 40> Images_{};
    DiePicture* die1_ = nullptr;
    DiePicture* die2_ = nullptr;
    std::array<TokenPicture*, 11> Token_{};
    DeedPicture* imgOwnedProp_ = nullptr;
    PlayerTabBar* tabPlayers_ = nullptr;
    GroupBox* GroupBox2_ = nullptr;
    QLabel* lblTotalValue_ = nullptr;
    QLabel* lblCash_ = nullptr;
    QPushButton* cmdCards_ = nullptr;
    QPushButton* cmdTrade_ = nullptr;
    QLabel* transaction_ = nullptr;
    QLabel* passedgo_ = nullptr;
    QLabel* lblFreeParking_ = nullptr;
    QTimer* timertransaction_ = nullptr;
    QTimer* timerpassgo_ = nullptr;
    QAction* MenuNew_ = nullptr;
    QAction* MenuOpen_ = nullptr;
    QAction* MenuSave_ = nullptr;
    QAction* MenuContinue_ = nullptr;
    // The keyboard on the board and the squares' names; what happens, told to a screen reader.
    BoardKeys* boardKeys_ = nullptr;
    Announcer* announcer_ = nullptr;
    // The sound of money changing hands; the audio libraries open at the first New.
    assets::TransactionSound* sound_ = nullptr;

    // Children of this window, made at their first use; held here so that they go before
    // the game they act on.
    std::unique_ptr<frmProperty> frmProperty_;
    std::unique_ptr<frmDrawCard> frmDrawCard_;
    std::unique_ptr<frmDebug> frmDebug_;  // made only in debug mode
    std::unique_ptr<frmCards> frmCards_;
    std::unique_ptr<frmHousing> frmHousing_;
    std::unique_ptr<frmTrade> frmTrade_;
    std::unique_ptr<frmRaiseCash> frmRaiseCash_;
    // The wizard's "Play until one player is left", as it was set last in this run.
    bool playToWinner_ = false;
};

}  // namespace zelvar
