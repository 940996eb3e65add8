// Tells a screen reader what has just happened on the board: a throw of the dice, a money
// notice. It is an alert in the accessibility tree: each announcement becomes its name and
// is sent as an alert, and the object is shown afresh, which is what makes Orca speak it.
#pragma once

#include <QString>
#include <QWidget>

#include "model/CardData.h"

namespace zelvar {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // "Chance: Advance to Go (Collect $200)": the card window keeps the keyboard off.
    void Card(CardDeck deck, int number);
    // "Ann threw 4 and 3".
    void Threw(const QString& player, int die1, int die2);
    void Say(const QString& text);

    // What was said last ("Announcements" before anything was), and how many times anything was said.
    QString LastSaid() const { return last_; }
    int Count() const { return count_; }

signals:
    void Said(const QString& text);

private:
    QString last_ = QStringLiteral("Announcements");
    int count_ = 0;
};

}  // namespace zelvar
