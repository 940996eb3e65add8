// The board from the keyboard and for a screen reader. One square at a time is the board's
// stop in the tab order; the arrow keys move the focus round the board in its own order
// (Right or Down the next square, Left or Up the one before, Home Go, End the last square)
// and Enter or Space does what a click on the square does. Each square is named by what
// it is and what stands on it, and the names follow the game.
#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace zelvar {

class Game;
class SquarePicture;
class TokenPicture;

// Where each player's token stands: the square the game holds for it, or, for the token
// of a walk not yet landed, the square the walk reached.
struct Standing {
    int walkingToken = -1;
    int walkedTo = -1;

    int SquareOf(int token, int location) const;
};

// "Illinois Avenue, $240, owned by Ann, 3 houses", "Reading RR, mortgaged by Ben",
// "Chance"; Free Parking names its pot.
QString SquareSpokenName(const Game& game, int square, const QString& freeParkingPot);
// The same, with who stands there: "Chance, Ann here"; "Jail/Just Visiting, Ann in jail,
// Ben just visiting".
QString SquareSpokenName(const Game& game, int square, const QString& freeParkingPot, const Standing& standing);
// "Cannon, Ann, on Reading RR".
QString TokenSpokenName(const Game& game, int token, const Standing& standing);
// Names every token in play by its player and square.
void NameTokens(const Game& game, const std::array<TokenPicture*, 11>& tokens, const Standing& standing);

class BoardKeys : public QObject {
    Q_OBJECT
public:
    BoardKeys(const std::array<SquarePicture*, 40>& squares, QObject* parent);

    // The square that takes the focus when the board does.
    int Current() const { return current_; }
    // Moves the focus ring to a square (wrapping round the board).
    void FocusSquare(int square);

    // Names every square after the game as it stands; only a changed name is signalled.
    void RefreshNames(const Game& game, const QString& freeParkingPot, const Standing& standing = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<SquarePicture*, 40> squares_;
    int current_ = 0;
};

}  // namespace zelvar
