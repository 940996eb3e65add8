// The main window's side of the two ports: the questions the turn cycle puts to the
// players, and what it shows on the board and beside it.
#include "ui/frmMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "assets/QtText.h"
#include "assets/TransactionSound.h"
#include "dialogs/frmDebug.h"
#include "dialogs/frmDrawCard.h"
#include "dialogs/frmIncomeTax.h"
#include "dialogs/frmProperty.h"
#include "engine/Rules.h"
#include "support/AccessibleValue.h"
#include "support/DialogMetrics.h"
#include "support/mMsgbox.h"
#include "ui/Announcer.h"
#include "ui/BoardAccessibility.h"
#include "ui/frmMainPictures.h"
#include "ui/frmMainShared.h"

namespace zelvar {

namespace {

// A decision shown as a message box whose buttons carry the choices' captions.
template <typename Choice>
Choice AskChoice(const ChoiceBox<Choice>& box)
{
    bool ticked = false;
    const int result =
        CustomButtonMsgBox(ToQString(box.prompt), box.style, ToQString(box.title), ToQString(box.captions[0]),
                           ToQString(box.captions[1]), ToQString(box.captions[2]), QString(), ticked);
    return box.ChoiceFor(result);
}

}  // namespace

// Once the window has unloaded, the screen is going away: a step of the turn that still
// asks for a box, a dialog or a pause gets no answer at once, so the turn unwinds instead
// of showing a window with no game behind it.

// ---------------------------------------------------------------------------------------
// Decisions

int frmMain::MsgBox(std::string_view prompt, int style, std::string_view title)
{
    return unloaded_ ? MsgResult::None : zelvar::MsgBox(ToQString(prompt), style, ToQString(title));
}

JailChoice frmMain::JailQuestion(const ChoiceBox<JailChoice>& question)
{
    return unloaded_ ? JailChoice::None : AskChoice(question);
}

JailCardChoice frmMain::WhichJailCard(const ChoiceBox<JailCardChoice>& question)
{
    return unloaded_ ? JailCardChoice::None : AskChoice(question);
}

void frmMain::ShowPropertyForm(int location)
{
    if (!unloaded_) {
        // Beside the board rather than over the notice of the walk's money and the card
        // that may have sent the token here.
        PlaceBesideMain(PropertyForm());
        PropertyForm().ShowOffer(location);
    }
}

void frmMain::ShowIncomeTax()
{
    if (unloaded_) {
        return;
    }
    frmIncomeTax dialog(*flow_, this);
    dialog.ShowModal();
}

// Asked only while debug mode is on, which closing the debug window ends.
int frmMain::DebugRollValue(int oldRoll)
{
    return frmDebug_ != nullptr && !unloaded_ ? frmDebug_->RollValue(oldRoll) : oldRoll;
}

bool frmMain::DebugForceDoubles()
{
    return frmDebug_ != nullptr && frmDebug_->ForceDoubles();
}

// ---------------------------------------------------------------------------------------
// Display

void frmMain::Sleep(int milliseconds)
{
    if (!unloaded_) {
        pacing_.Pause(milliseconds, false);
    }
}

void frmMain::DoEvents()
{
    if (!unloaded_) {
        Pacing::DoEvents();
    }
}

void frmMain::Beep()
{
    if (!unloaded_) {
        QApplication::beep();
    }
}

void frmMain::SetDicePictures(int die1, int die2)
{
    die1_->SetFace(die1);
    die2_->SetFace(die2);
    announcer_->Follow(*game_);  // out of jail by a card or the fine, before the throw
    if (const claPlayer* player = game_->TurnManager.CurrentPlayer()) {
        announcer_->Threw(ToQString(player->Name()), die1, die2);
    }
}

void frmMain::MoveTokenPicture(int token, int square)
{
    if (token < 0 || token >= static_cast<int>(Token_.size())) {
        return;
    }
    TokenPicture* picture = Token_[static_cast<std::size_t>(token)];
    const TwipPoint at = coords_.TokenCoords(square);
    picture->move(Px(at.left), Px(at.top));
    picture->raise();  // the token that moves last stands on top of the others on its square
}

void frmMain::RepaintMain()
{
    repaint();
}

void frmMain::WalkToken(const GameFlow& flow, int from, int steps, bool forwards, int pauseAfterMs)
{
    announcer_->Follow(*game_);  // out of jail by doubles, before the walk
    DisplayPort::WalkToken(flow, from, steps, forwards, 0);
    const claPlayer* player = game_->TurnManager.CurrentPlayer();
    if (steps > 0 && player != nullptr && !flow.Stopping()) {
        // The square is the game's only once the pause is over and the token lands.
        const int index = forwards ? from + steps : from - steps;
        const Standing standing{player->Token(), PathToSquare(index)};
        RefreshSpokenNames(standing);
        announcer_->Say(ToQString(player->Name()) + QStringLiteral(" reached ") +
                        SquareSpokenName(*game_, standing.walkedTo, lblFreeParking_->text()));
    }
    if (pauseAfterMs > 0) {
        Sleep(pauseAfterMs);
    }
}

void frmMain::ShowTimedBox(const Prompt& prompt, int style, std::string_view title, int seconds)
{
    if (unloaded_) {
        return;
    }
    // "Paying Rent to: Ben", and under it how much.
    const QString detail = prompt.amount ? QStringLiteral("Rent: ") + Dollars(*prompt.amount) : QString();
    zelvar::TimedMsgBox(ToQString(prompt.Joined()), style, ToQString(title), seconds, detail);
}

void frmMain::ShowBox(std::string_view prompt, int style, std::string_view title)
{
    if (!unloaded_) {
        zelvar::MsgBox(ToQString(prompt), style, ToQString(title));
    }
}

void frmMain::ShowComputersProperty(const PropertyOptions& offer)
{
    if (!unloaded_) {
        PlaceBesideMain(PropertyForm());
        PropertyForm().ShowComputers(offer);
    }
}

void frmMain::ShowComputersIncomeTax(int /*tenPercent*/, bool choseTenPercent)
{
    if (unloaded_) {
        return;
    }
    frmIncomeTax dialog(*flow_, this);
    dialog.ShowChoice(choseTenPercent);
}

void frmMain::ShowTurnEnd(const GameFlow& flow, bool diceThrown)
{
    DisplayPort::ShowTurnEnd(flow, diceThrown);
    // Doubles keep the dice: the listener hears that a computer player throws again (a
    // human player hears it once the game waits for the throw).
    const claPlayer* player = flow.CurrentPlayer();
    if (diceThrown && player != nullptr && player->IsComputer() && player->DoublesCount() > 0 &&
        !player->InJail()) {
        announcer_->Say(ToQString(player->Name()) + QStringLiteral(" throws again"));
    }
}

void frmMain::ShowMoneyNotice(int amount)
{
    const QString text = ToQString(MoneyNoticeText(amount));
    ShowNotice(ValueName(QStringLiteral("Money notice"), text), text);
    // The tab's cash follows every payment, also one made in a dialog still open.
    tabPlayers_Click();
}

void frmMain::ShowDoublesNotice()
{
    ShowNotice(QStringLiteral("Doubles"), QStringLiteral("Doubles"));
}

void frmMain::ShowNotice(const QString& name, const QString& text)
{
    // A long amount or "Doubles" in a wide substitute face is made smaller rather than cut off.
    QFont font = SansFont(QStringLiteral("Arial"), kNoticePoints, true);
    while (font.pointSizeF() > 10 && QFontMetrics(font).horizontalAdvance(text) > transaction_->width() - 2) {
        font.setPointSizeF(font.pointSizeF() - 0.75);
    }
    transaction_->setFont(font);
    transaction_->setText(text);
    SetSpokenDescription(*transaction_, text);
    SetSpokenName(*transaction_, name);
    announcer_->Say(text);
    transaction_->show();
    transaction_->repaint();
    // A notice shown again stays its full four seconds.
    timertransaction_->start();
}

void frmMain::ShowPassedGoNotice()
{
    passedgo_->show();
    announcer_->Say(passedgo_->text());
    timerpassgo_->start();
}

void frmMain::PlayTransactionSound()
{
    if (!unloaded_) {
        sound_->Play();
    }
}

void frmMain::ShowOwnedDeed(int location)
{
    imgOwnedProp_->SetLocation(location);
}

void frmMain::RefreshPlayerTab()
{
    tabPlayers_Click();
    announcer_->Follow(*game_);  // into jail
}

void frmMain::SelectPlayerTab(int position)
{
    if (position >= 1 && position <= tabPlayers_->count()) {
        const QSignalBlocker quiet(tabPlayers_);
        tabPlayers_->setCurrentIndex(position - 1);
    }
    tabPlayers_Click();
    // The dice have passed. A computer player's turn is said now; a human player's once the
    // game waits for the throw.
    const claPlayer* current = game_->TurnManager.CurrentPlayer();
    announcer_->Follow(*game_, current != nullptr && current->IsComputer());
}

void frmMain::DisplayHouses()
{
    for (int n = 0; n < kSquareCount; ++n) {
        Images_[static_cast<std::size_t>(n)]->SetMarker(MarkerForStatus(game_->Properties.PropertyStatus(n)));
    }
    RefreshSpokenNames();
}

void frmMain::ShowCardWindow(CardDeck deck)
{
    if (unloaded_) {
        return;
    }
    // Beside the main window, so that the dice and notices of later turns stay in sight;
    // a card drawn while it is open leaves it where the player has it.
    frmDrawCard& card = DrawCardForm();
    if (!card.isVisible()) {
        PlaceBesideMain(card);
    }
    card.ShowCard(deck);
}

void frmMain::SetCardFace(CardDeck deck, int number)
{
    const bool toAWinner = game_->rules == Rules::Winner;
    DrawCardForm().SetFace(deck, number, toAWinner);
    announcer_->Card(deck, number, toAWinner);
}

void frmMain::RefreshDebug()
{
    if (frmDebug_ != nullptr) {
        frmDebug_->RefreshDebug();
    }
}

}  // namespace zelvar
