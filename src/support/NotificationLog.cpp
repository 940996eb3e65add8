#include "support/NotificationLog.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zelvar {

namespace {

// One thing said: a notification named by its words.
class Note : public QWidget {
public:
    Note(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
    {
        setObjectName(QStringLiteral("notification"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // One pixel in a corner: a hidden object is not in the tree, and an empty one is not seen.
        setGeometry(0, 0, 1, 1);
    }
    const QString& Text() const { return text_; }

private:
    QString text_;
};

class NoteAccessible : public QAccessibleWidget {
public:
    explicit NoteAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Note*>(object())->Text() : QAccessibleWidget::text(t);
    }
};

// The log the notifications stand in, which a listener can go back through.
class LogAccessible : public QAccessibleWidget {
public:
    // A filler, not a panel: Orca reads a named panel that turns up, and the log is there
    // to be gone back through, not to be read as it appears.
    explicit LogAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->property("logName").toString() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeAccessible(const QString& /*key*/, QObject* object)
{
    if (auto* note = dynamic_cast<Note*>(object)) {
        return new NoteAccessible(note);
    }
    if (auto* log = dynamic_cast<NotificationLog*>(object)) {
        return new LogAccessible(log);
    }
    return nullptr;
}

}  // namespace

NotificationLog::NotificationLog(const QString& name, QWidget* parent) : QWidget(parent), last_(name)
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAccessible);
        return true;
    }();
    (void)installed;
    setProperty("logName", name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
}

void NotificationLog::Say(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    last_ = text;
    ++count_;
    emit Said(text);
    auto* note = new Note(text, this);
    // An interface asked for while the note was being made took it for a plain widget: the
    // tree must know it as a notification before it turns up.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(note);
        known != nullptr && known->role() != QAccessible::Notification) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
    notes_.push_back(note);
    if (notes_.size() > kKept) {
        delete notes_.front();
        notes_.pop_front();
    }
    // Shown, it is read out.
    note->show();
}

QStringList NotificationLog::Kept() const
{
    QStringList texts;
    for (const QWidget* note : notes_) {
        texts << static_cast<const Note*>(note)->Text();
    }
    return texts;
}

}  // namespace zelvar
