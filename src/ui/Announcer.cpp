#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "assets/QtText.h"
#include "engine/Game.h"

namespace zelvar {

namespace {

// One announcement: a notification named by what it says.
class Note : public QWidget {
public:
    Note(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
    {
        setObjectName(QStringLiteral("announcement"));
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
        if (t == QAccessible::Name) {
            return static_cast<const Note*>(object())->Text();
        }
        return QAccessibleWidget::text(t);
    }
};

// The list the announcements stand in: a log a listener can go back through.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping)
    {
        addControllingSignal(QStringLiteral("Said(QString)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return QStringLiteral("Announcements");
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeAccessible(const QString& key, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (auto* note = dynamic_cast<Note*>(object)) {
        return new NoteAccessible(note);
    }
    if (key == QLatin1String(Announcer::staticMetaObject.className())) {
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAccessible);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
}

void Announcer::Card(CardDeck deck, int number)
{
    if (number < 1 || number > kCardsPerDeck) {
        return;
    }
    const CardInfo& card = CardOf(deck, number);
    Say(ToQString(card.heading) + QStringLiteral(": ") + ToQString(card.text));
}

void Announcer::Threw(const QString& player, int die1, int die2)
{
    Say(QStringLiteral("%1 threw %2 and %3").arg(player).arg(die1).arg(die2));
}

void Announcer::Say(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    last_ = text;
    ++count_;
    emit Said(text);
    // Shown, a new notification is read out; the oldest leaves the tree once enough are kept.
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
    note->show();
}

QStringList Announcer::Kept() const
{
    QStringList texts;
    for (const QWidget* note : notes_) {
        texts << static_cast<const Note*>(note)->Text();
    }
    return texts;
}

void Announcer::Follow(const Game& game)
{
    const claTurnManager& turns = game.TurnManager;
    const int players = turns.TotalPlayers();
    const bool known = static_cast<int>(jailed_.size()) == players;
    jailed_.resize(static_cast<std::size_t>(players), false);
    for (int number = 1; number <= players; ++number) {
        const claPlayer* player = turns.GetPlayer(number);
        const bool inJail = player != nullptr && player->InJail();
        const auto was = static_cast<std::size_t>(number - 1);
        if (known && jailed_[was] != inJail) {
            Say(ToQString(player->Name()) +
                (inJail ? QStringLiteral(" goes to jail") : QStringLiteral(" leaves jail")));
        }
        jailed_[was] = inJail;
    }
    const claPlayer* current = turns.CurrentPlayer();
    const int number = current != nullptr ? current->Number() : 0;
    if (number != turn_) {
        turn_ = number;
        if (current != nullptr) {
            Say(ToQString(current->Name()) + QStringLiteral("'s turn"));
        }
    }
}

void Announcer::Forget()
{
    jailed_.clear();
    turn_ = 0;
}

}  // namespace zelvar
