// Tells a screen reader what has just happened on the board: a throw of the dice, the
// square reached, a money notice, a card, jail, whose turn it is; each is a notification
// of its own (see NotificationLog).
#pragma once

#include <QString>

#include <vector>

#include "model/CardData.h"
#include "support/NotificationLog.h"

namespace zelvar {

class Game;

class Announcer : public NotificationLog {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // "Chance: Advance to Go (Collect $200)".
    void Card(CardDeck deck, int number, bool toAWinner = false);
    // "Ann threw 4 and 3".
    void Threw(const QString& player, int die1, int die2);

    // Says what has changed in the game since the last look: a player gone to jail or out
    // of it ("Ann goes to jail", "Ann leaves jail"), then, with `turnToo`, whose turn it is
    // when the dice have passed ("Ben's turn"). Answers whether it said whose turn it is.
    bool Follow(const Game& game, bool turnToo = true);
    // A new game: nothing of the old one is compared with it.
    void Forget();

private:
    std::vector<bool> jailed_;  // by player number - 1, at the last look
    int turn_ = 0;              // the player whose turn was said last
};

}  // namespace zelvar
