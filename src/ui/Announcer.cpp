#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "assets/QtText.h"

namespace zelvar {

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Description) {
            return static_cast<const Announcer*>(object())->LastSaid();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeAnnouncerAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String(Announcer::staticMetaObject.className()) && object != nullptr && object->isWidgetType()) {
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAnnouncerAccessible);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel in a corner: a hidden object is left out of the tree, an empty one is not seen.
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
    Say(QStringLiteral("%1 threw %2 and %3").arg(player, QString::number(die1), QString::number(die2)));
}

void Announcer::Say(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    last_ = text;
    ++count_;
    emit Said(text);
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // An alert that turns up is read out: the object leaves the tree and comes back.
    if (isVisible()) {
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

}  // namespace zelvar
