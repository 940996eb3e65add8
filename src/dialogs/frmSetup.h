// The new game setup wizard: step 1 enters the players one at a time, step 2 lists them.
// Each "Add Player" creates the player in the game's turn order at once.
#pragma once

#include <QDialog>

#include "engine/GameFlow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zelvar {

class NotificationLog;

class GroupBox;

class frmSetup : public QDialog {
    Q_OBJECT
public:
    frmSetup(Game& game, GameFlow& flow, QWidget* parent = nullptr);

    // Players added in this run of the wizard; they are numbered 1 to this.
    int PlayerCounter() const { return playerCounter_; }

    // "Play until one player is left": the box starts as the caller had it last, and its
    // setting is the new game's rules from the first player added on.
    void SetPlayToWinner(bool on);
    bool PlayToWinner() const;

    // The texts of the refusals, so callers and tests can recognise them.
    static QString EmptyNameMessage();
    static QString DuplicateNameMessage(const QString& name);
    static QString Title();

signals:
    // The first player of this run is about to be added: the old game has just been cleared.
    void NewGameStarted();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildStep1();
    void BuildStep2();
    void BuildButtons();
    void Form_Load();
    void Form_Activate();
    void cmdAddPlayer_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();
    void Refuse(const QString& message);
    // The box's setting becomes the rules of the game the wizard has begun.
    void ApplyRules();

    Game& game_;
    GameFlow& flow_;
    int playerCounter_ = 0;
    bool activated_ = false;

    GroupBox* fraSetup1_ = nullptr;
    GroupBox* fraSetup2_ = nullptr;
    QLabel* greeting_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QComboBox* cboType_ = nullptr;
    QComboBox* cboDifficulty_ = nullptr;
    QComboBox* cboSpeed_ = nullptr;
    QComboBox* cboToken_ = nullptr;
    QPushButton* cmdAddPlayer_ = nullptr;
    QTreeWidget* lstPlayers_ = nullptr;
    NotificationLog* said_ = nullptr;  // "Computer", "Ann added, 1 player"
    QCheckBox* chkWinner_ = nullptr;
    QPushButton* cmdDeletePlayer_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdPrevious_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdFinish_ = nullptr;
};

}  // namespace zelvar
