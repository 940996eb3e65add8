/*
 * Builds the spoken names of the board's squares and tokens from the game and a Standing, and lets
 * the keyboard walk the 40 squares. SquareSpokenName first describes a square on its own: its
 * price, owner, mortgage, buildings or Free Parking's pot. The Standing overload then appends who
 * stands there, and TokenSpokenName and NameTokens do the same for tokens. BoardKeys filters the
 * events of every square, tracks the single tab stop in current_, and turns board keys into focus
 * moves or the square's clicked signal. RefreshNames has to be called again after the game
 * changes.
 */
#include "ui/BoardAccessibility.h"

#include <QKeyEvent>

#include "assets/MarkerPainter.h"
#include "assets/QtText.h"
#include "engine/Game.h"
#include "model/BoardData.h"
#include "support/AccessibleValue.h"
#include "ui/frmMainPictures.h"

namespace zelvar {

namespace {

// The keys the board answers; the same keys elsewhere keep their meaning (Enter rolls).
bool IsBoardKey(const QKeyEvent& key)
{
    // KeypadModifier is masked off so that the keypad's Enter and arrows count. Any other
    // modifier, such as Ctrl+Right or Shift+Space, leaves the key to the rest of the window.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: return true;
    default: return false;
    }
}

// The square a location stands for: 40 is Go.
int SquareAt(int location)
{
    // Locations past the last square wrap, so 42 gives 2. A negative location gives -1, which
    // matches no square.
    return location >= 0 ? location % kSquareCount : -1;
}

}  // namespace

int Standing::SquareOf(int token, int location) const
{
    // Only the walking token is redirected, and only while walkedTo is set. With a default
    // Standing, every token is placed by the location the game holds.
    return token == walkingToken && walkedTo >= 0 ? SquareAt(walkedTo) : SquareAt(location);
}

QString SquareSpokenName(const Game& game, int square, const QString& freeParkingPot, const Standing& standing)
{
    QString name = SquareSpokenName(game, square, freeParkingPot);
    QStringList here;
    QStringList jailed;
    QStringList visiting;
    const claTurnManager& turns = game.TurnManager;
    for (int number = 1; number <= turns.TotalPlayers(); ++number) {
        const claPlayer* player = turns.GetPlayer(number);
        if (player == nullptr || standing.SquareOf(player->Token(), player->CurrLocation()) != square) {
            continue;
        }
        const QString who = ToQString(player->Name());
        // On the jail square, the game's InJail flag splits the players into two groups; on any
        // other square they all go into one list.
        if (square == kJailSquare) {
            (player->InJail() ? jailed : visiting) << who;
        } else {
            here << who;
        }
    }
    // The groups are appended in a fixed order: jailed first, then visiting, then the rest, each
    // after a comma.
    if (!jailed.isEmpty()) {
        name += QStringLiteral(", ") + Listed(jailed) + QStringLiteral(" in jail");
    }
    if (!visiting.isEmpty()) {
        name += QStringLiteral(", ") + Listed(visiting) + QStringLiteral(" just visiting");
    }
    if (!here.isEmpty()) {
        name += QStringLiteral(", ") + Listed(here) + QStringLiteral(" here");
    }
    return name;
}

QString TokenSpokenName(const Game& game, int token, const Standing& standing)
{
    // kTokenNames.at throws std::out_of_range for a token outside the table.
    const QString tokenName = ToQString(kTokenNames.at(static_cast<std::size_t>(token)));
    const claTurnManager& turns = game.TurnManager;
    for (int number = 1; number <= turns.TotalPlayers(); ++number) {
        const claPlayer* player = turns.GetPlayer(number);
        if (player == nullptr || player->Token() != token) {
            continue;
        }
        const int square = standing.SquareOf(token, player->CurrLocation());
        QString name = tokenName + QStringLiteral(", ") + ToQString(player->Name());
        // A negative square adds nothing after the player's name. "in jail" replaces the square's
        // name only when the player is both on the jail square and InJail.
        if (square >= 0) {
            const QString where = ToQString(kBoard.at(static_cast<std::size_t>(square)).name);
            name += square == kJailSquare && player->InJail() ? QStringLiteral(", in jail")
                                                               : QStringLiteral(", on ") + where;
        }
        return name;
    }
    // No player holds this token, so only its name is returned.
    return tokenName;
}

void NameTokens(const Game& game, const std::array<TokenPicture*, 11>& tokens, const Standing& standing)
{
    // The array index is the token number passed on.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        SetSpokenName(*tokens[k], TokenSpokenName(game, static_cast<int>(k), standing));
    }
}

QString SquareSpokenName(const Game& game, int square, const QString& freeParkingPot)
{
    if (square < 0 || square >= kSquareCount) {
        return {};
    }
    const SquareInfo& info = kBoard.at(static_cast<std::size_t>(square));
    QString name = ToQString(info.name);
    // Free Parking returns before any property lookup, and the pot text is used as given.
    if (square == kFreeParkingSquare) {
        return name + QStringLiteral(", pot ") + freeParkingPot;
    }
    if (!claProperty::isProperty(square)) {
        return name;
    }
    const int status = game.Properties.PropertyStatus(square);
    const int owner = game.Properties.GetOwner(square);
    // An owner number of 0 or less, or one the turn manager does not return, counts as unowned.
    const claPlayer* player = owner > 0 ? game.TurnManager.GetPlayer(owner) : nullptr;
    // A mortgaged deed cannot be bought or charge rent: its price says nothing.
    if (status == kMortgaged && player != nullptr) {
        return name + QStringLiteral(", mortgaged by ") + ToQString(player->Name());
    }
    // A mortgaged deed without a known owner reaches here and is named with its price, like an
    // unowned one.
    name += QStringLiteral(", $%1").arg(info.price);
    if (player != nullptr) {
        name += QStringLiteral(", owned by ") + ToQString(player->Name());
    }
    // Mid-sentence: "owned by Ann, hotel".
    const QString buildings = assets::BuildingsText(MarkerForStatus(status)).toLower();
    // No buildings gives empty text, and nothing is added.
    if (!buildings.isEmpty()) {
        name += QStringLiteral(", ") + buildings;
    }
    return name;
}

BoardKeys::BoardKeys(const std::array<SquarePicture*, 40>& squares, QObject* parent)
    : QObject(parent), squares_(squares)
{
    // Every square starts outside the tab order with this object filtering its events. Square 0
    // becomes the stop, matching current_'s starting value.
    for (SquarePicture* square : squares_) {
        square->setFocusPolicy(Qt::NoFocus);
        square->installEventFilter(this);
    }
    squares_[0]->setFocusPolicy(Qt::TabFocus);
}

void BoardKeys::FocusSquare(int square)
{
    // The double modulo keeps negative input on the board: -1 gives 39, and 40 gives 0.
    const int next = ((square % kSquareCount) + kSquareCount) % kSquareCount;
    // Only the square with the ring is a stop of the tab order: Tab leaves the board at once.
    squares_[static_cast<std::size_t>(next)]->setFocusPolicy(Qt::TabFocus);
    // The new square becomes a tab stop before the old one is removed. When both are the same
    // square, it stays TabFocus.
    if (next != current_) {
        squares_[static_cast<std::size_t>(current_)]->setFocusPolicy(Qt::NoFocus);
        current_ = next;
    }
    squares_[static_cast<std::size_t>(next)]->setFocus(Qt::OtherFocusReason);
}

void BoardKeys::RefreshNames(const Game& game, const QString& freeParkingPot, const Standing& standing)
{
    for (int n = 0; n < kSquareCount; ++n) {
        SetSpokenName(*squares_[static_cast<std::size_t>(n)], SquareSpokenName(game, n, freeParkingPot, standing));
    }
}

bool BoardKeys::eventFilter(QObject* watched, QEvent* event)
{
    auto* square = qobject_cast<SquarePicture*>(watched);
    // Only key presses and shortcut overrides on squares are handled; anything else passes through
    // untouched.
    if (square == nullptr || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsBoardKey(*key)) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's Enter-rolls shortcut gives way while a square has the focus.
        event->accept();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: FocusSquare(square->Square() + 1); break;
    case Qt::Key_Left:
    case Qt::Key_Up: FocusSquare(square->Square() - 1); break;
    case Qt::Key_Home: FocusSquare(0); break;
    case Qt::Key_End: FocusSquare(kSquareCount - 1); break;
    default:
        // Auto-repeat is ignored for Enter and Space, so holding the key clicks only once, while
        // held arrows keep moving.
        if (!key->isAutoRepeat()) {
            emit square->clicked();
        }
        break;
    }
    // Every board key is consumed here, so the square's own key handling never sees it.
    return true;
}

}  // namespace zelvar
