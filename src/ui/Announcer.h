// Tells a screen reader what has just happened on the board: a throw of the dice, the
// square reached, a money notice, a card, jail, whose turn it is.
//
// Each announcement is a notification object of its own in the accessibility tree, which
// turns up as it is said. Orca reads a notification that turns up wherever the keyboard
// is (an alert or a name change it reads only on the control with the keyboard), and as
// each one is a new object, a burst of them (a computer player's whole turn) is read whole
// and in order: none replaces the one before it while the screen reader is still behind.
#pragma once

#include <QString>
#include <QWidget>

#include <deque>
#include <vector>

#include "model/CardData.h"

namespace zelvar {

class Game;

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // "Chance: Advance to Go (Collect $200)".
    void Card(CardDeck deck, int number);
    // "Ann threw 4 and 3".
    void Threw(const QString& player, int die1, int die2);
    void Say(const QString& text);

    // Says what has changed in the game since the last look: a player gone to jail or out
    // of it ("Ann goes to jail", "Ann leaves jail"), then whose turn it is when the dice
    // have passed ("Ben's turn").
    void Follow(const Game& game);
    // A new game: nothing of the old one is compared with it.
    void Forget();

    // What was said last ("Announcements" before anything was), and how many times anything was said.
    QString LastSaid() const { return last_; }
    int Count() const { return count_; }
    // The announcements still in the accessibility tree, oldest first.
    QStringList Kept() const;

    // The most announcements kept in the tree: enough for a screen reader that is a whole
    // computer turn behind, few enough that a long game keeps a bounded tree.
    static constexpr std::size_t kKept = 48;

signals:
    void Said(const QString& text);

private:
    QString last_ = QStringLiteral("Announcements");
    int count_ = 0;
    std::deque<QWidget*> notes_;  // children of this widget
    std::vector<bool> jailed_;    // by player number - 1, at the last look
    int turn_ = 0;                // the player whose turn was said last
};

}  // namespace zelvar
