// Says something to a screen reader wherever the keyboard is.
//
// Each thing said is a notification object of its own in the accessibility tree, which
// turns up as it is said. Orca reads a notification that turns up wherever the keyboard
// is (an alert or a name change it reads only on the control with the keyboard), and as
// each one is a new object, a burst of them (a computer player's whole turn) is read whole
// and in order: none replaces the one before it while the screen reader is still behind.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>

namespace zelvar {

class NotificationLog : public QWidget {
    Q_OBJECT
public:
    // `name` is what a screen reader calls the log itself.
    NotificationLog(const QString& name, QWidget* parent);

    void Say(const QString& text);

    // What was said last (the log's name before anything was), and how many times anything was said.
    QString LastSaid() const { return last_; }
    int Count() const { return count_; }
    // What is still in the accessibility tree, oldest first.
    QStringList Kept() const;

    // The most notifications kept in the tree: enough for a screen reader that is a whole
    // computer turn behind, few enough that a long game keeps a bounded tree.
    static constexpr std::size_t kKept = 48;

signals:
    void Said(const QString& text);

private:
    QString last_;
    int count_ = 0;
    std::deque<QWidget*> notes_;  // children of this widget
};

}  // namespace zelvar
