/*
 * Builds the Announcer's spoken lines and hands each one to Say. Card and Threw each format a
 * single event. Follow compares the game's jail states and current player with what it saw on its
 * previous call, which it keeps in jailed_ and turn_. Forget clears that memory, so the next
 * Follow only records.
 */
#include "ui/Announcer.h"

#include "assets/QtText.h"
#include "engine/Game.h"

namespace zelvar {

Announcer::Announcer(QWidget* parent) : NotificationLog(QStringLiteral("Announcements"), parent)
{
    setObjectName(QStringLiteral("announcer"));
}

void Announcer::Card(CardDeck deck, int number, bool toAWinner)
{
    // Card numbers outside 1 to kCardsPerDeck are dropped silently, before CardOf is asked.
    if (number < 1 || number > kCardsPerDeck) {
        return;
    }
    const CardInfo& card = CardOf(deck, number);
    Say(ToQString(card.heading) + QStringLiteral(": ") + ToQString(CardText(deck, number, toAWinner)));
}

void Announcer::Threw(const QString& player, int die1, int die2)
{
    Say(QStringLiteral("%1 threw %2 and %3").arg(player, QString::number(die1), QString::number(die2)));
}

bool Announcer::Follow(const Game& game, bool turnToo)
{
    const claTurnManager& turns = game.TurnManager;
    const int players = turns.TotalPlayers();
    // If the stored list was sized for a different player count (the first look, after Forget, or
    // a changed count), this pass only records. No jail change is announced from stale entries.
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
    // With turnToo false, turn_ is left unchanged, so a later call with it true can still announce
    // the change. No current player gives 0, which is stored so that the next real player is
    // announced.
    if (!turnToo || number == turn_) {
        return false;
    }
    turn_ = number;
    if (current != nullptr) {
        Say(ToQString(current->Name()) + QStringLiteral("'s turn"));
    }
    return current != nullptr;
}

void Announcer::Forget()
{
    jailed_.clear();
    turn_ = 0;
}

}  // namespace zelvar
