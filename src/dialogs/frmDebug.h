// The debug window: a tool window docked at the right of the main window, in which a
// tester looks at any player, changes the jail state, jail cards, cash and doubles count,
// hands out property and forces the dice. Closing it ends debug mode for the run.
#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "engine/DebugOptions.h"
#include "engine/Game.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zelvar {

class frmDebug : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is both the owner and the window it docks to.
    frmDebug(Game& game, GameFlow& flow, QWidget* mainWindow);
    ~frmDebug() override;
    frmDebug(const frmDebug&) = delete;
    frmDebug& operator=(const frmDebug&) = delete;

    // Shows the window beside the main window with the players of the game now being
    // played: the list is filled afresh, the first player chosen, and any editing ends.
    void ShowForNewGame();

    // Shows the chosen player's fields. A money change the tester has typed and not yet
    // committed stays in its box.
    void RefreshDebug();
    // The total a throw moves by (see DebugOptions::RollValue); a roll text that cannot be
    // used is reported once, in a message box.
    int RollValue(int oldRoll);
    // Whether "Force Doubles" is ticked.
    bool ForceDoubles() const;
    // Closes the window, which ends debug mode; does nothing to a window already closed.
    void CloseMe();

    bool Editing() const { return editing_; }
    bool MoneyPending() const { return moneyPending_; }

signals:
    // A player's cash or what players own has changed here; the main window shows it.
    void GameChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillDebugLists();
    void EnableEditControls();
    // Shows the chosen player; `dropPendingMoney` also puts the cash back into the money box.
    void ShowPlayer(bool dropPendingMoney);
    claPlayer* ChosenPlayer() const;
    void Dock();
    void Refuse(const std::string& message);

    void cboPlayer_Click();
    void cmdCommit_Click();
    void cmdBuyAll_Click();
    void cmdBuyOneProp_Click();
    void txtDoublesCount_LostFocus();
    void Timer_Timer();

    Game& game_;
    GameFlow& flow_;
    DebugOptions options_;
    QWidget* main_;

    QComboBox* cboPlayer_ = nullptr;
    QLabel* lblToken_ = nullptr;
    QLineEdit* txtMoney_ = nullptr;
    std::array<QCheckBox*, 3> chkOption_{};
    QLineEdit* txtJailCount_ = nullptr;
    QComboBox* cboPlayerType_ = nullptr;
    QComboBox* cboPlayerDiff_ = nullptr;
    QComboBox* cboPlayerSpeed_ = nullptr;
    QLabel* lblAddress_ = nullptr;
    QPushButton* cmdBuyAll_ = nullptr;
    QPushButton* cmdBuyOneProp_ = nullptr;
    QCheckBox* chkRoll_ = nullptr;
    QLineEdit* txtRoll_ = nullptr;
    QCheckBox* chkDoubles_ = nullptr;
    QLineEdit* txtDoublesCount_ = nullptr;
    QPushButton* cmdCommit_ = nullptr;
    QLineEdit* txtStatus_ = nullptr;
    QTimer* Timer_ = nullptr;

    int tickCounter_ = 0;
    bool editing_ = false;
    bool moneyPending_ = false;
};

}  // namespace zelvar
