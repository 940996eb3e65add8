// The property cards viewer: the title deeds and Get Out of Jail Free cards one player
// holds, sorted into the colour groups, the railroads and the utilities. It stays open
// while the game goes on, and its view changes only when a player is chosen or every deed
// is asked for, never by itself when cards change hands.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "engine/Game.h"
#include "engine/HeldCards.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;

namespace zelvar {

class GroupBox;

class frmCards : public QDialog {
    Q_OBJECT
public:
    explicit frmCards(const Game& game, QWidget* parent = nullptr);

    // Shows the window without waiting and brings it to the front. The first showing,
    // and the first after the window was closed, fills the list of players afresh.
    void ShowViewer();
    // Closes the window, so that the next showing fills the list again: the players of a
    // game that has been replaced are never offered.
    void Unload();

    // Shows the cards of player `byPlayerNumber` and selects the player in the list. A
    // number that has no entry in the list changes nothing.
    void SelectedUser(int byPlayerNumber);

    // The window's size when everything is in view, and the smallest it can be made.
    QSize FullSize() const;
    QSize SmallestSize() const;
    // Makes the window as large as `room` (frame excluded) allows, between the two sizes
    // above; the deeds scroll when they do not all fit.
    void FitWithin(QSize room);

    // The player selected in the list (counted from 1); 0 when none is.
    int ListedPlayer() const;

    // A click on a title deed. The main window opens its property options dialog, which
    // acts for the current player whoever is shown here.
    std::function<void(int location)> OnDeedClick;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Builds the three rows of frames and answers where the last one ends.
    int BuildFrames();
    void Form_Load();
    void cboPlayers_Click(int index);
    void chkShowAllCards_Click();
    void P_Click(int location);
    void ShowHeld(const HeldCards& held, bool jailCardsToo);

    const Game& game_;
    bool loaded_ = false;
    bool deedOpening_ = false;
    QScrollArea* sheetArea_ = nullptr;
    QWidget* sheet_ = nullptr;  // the frames, in the scroll area
    QLabel* lblPlayers_ = nullptr;
    QSize fullSize_;
    QComboBox* cboPlayers_ = nullptr;
    QCheckBox* chkShowAllCards_ = nullptr;
    std::array<QWidget*, kSquareCount> P_{};  // null where the square is not a property
    QWidget* imgJailChance_ = nullptr;
    QWidget* imgJailComm_ = nullptr;
};

}  // namespace zelvar
