// The main window's side of playing to a winner and of trade: raising cash, a player going
// bankrupt, the end of the game, and the trade dialog from both Trade buttons.
#include "ui/frmMain.h"

#include <QPushButton>

#include "assets/QtText.h"
#include "dialogs/frmCards.h"
#include "dialogs/frmRaiseCash.h"
#include "dialogs/frmTrade.h"
#include "support/mMsgbox.h"
#include "ui/Announcer.h"
#include "ui/frmMainPictures.h"

namespace zelvar {

// Answers a debt question through the raise-cash dialog; once the window is unloaded the answer is
// bankruptcy and no dialog is shown.
DebtAnswer frmMain::RaiseCash(const DebtQuestion& question)
{
    if (unloaded_) {
        return {DebtAnswer::Kind::Bankrupt, {}};
    }
    frmRaiseCash& dialog = RaiseCashForm();
    // The dialog is sized and placed beside the main window only when it is not already showing,
    // so an open dialog keeps its place between questions.
    if (!dialog.isVisible()) {
        dialog.adjustSize();
        PlaceBesideMain(dialog);
    }
    // The tab shows the player in debt, whose cash follows each sale.
    SelectPlayerTab(question.player);
    return dialog.Ask(question);
}

bool frmMain::AcceptTrade(const TradeOffer& offer, std::string_view question)
{
    // Once the window is unloaded, every offer is declined.
    if (unloaded_) {
        return false;
    }
    frmTrade& dialog = TradeForm();
    if (!dialog.isVisible()) {
        dialog.adjustSize();
        PlaceBesideMain(dialog);
    }
    return dialog.AskAccept(offer, ToQString(question));
}

void frmMain::ShowPlayerTab(int tab, const claPlayer& player)
{
    const QString name = ToQString(player.Name());
    // A name is shown as it is: an "&" in it is no access key.
    QString caption = name;
    // Each "&" is doubled for the tab text only: "Bill & Ben" is captioned "Bill && Ben" and shown
    // as "Bill & Ben".
    caption.replace(u'&', QStringLiteral("&&"));
    if (player.IsBankrupt()) {
        // The token has left the board; the tab keeps it, struck through, and says why.
        tabPlayers_->setTabText(tab, caption + QStringLiteral(" (Bankrupt)"));
        // The tool tip and the accessible name take the name unescaped.
        tabPlayers_->setTabToolTip(tab, name + QStringLiteral(", Bankrupt"));
        tabPlayers_->setAccessibleTabName(tab, name + QStringLiteral(", Bankrupt"));
        // The true flag marks the tab as out, which PlayerTabBar paints faded and crossed.
        tabPlayers_->SetTabToken(tab, player.Token(), true);
    } else {
        tabPlayers_->setTabText(tab, caption);
        tabPlayers_->setTabToolTip(tab, name);
        tabPlayers_->setAccessibleTabName(tab, name);
        tabPlayers_->SetTabToken(tab, player.Token());
    }
}

void frmMain::ShowBankruptcy(int player)
{
    const claPlayer* out = game_->TurnManager.GetPlayer(player);
    if (out == nullptr) {
        return;
    }
    // The token is hidden only when its number indexes Token_.
    if (out->Token() >= 0 && out->Token() < static_cast<int>(Token_.size())) {
        Token_[static_cast<std::size_t>(out->Token())]->hide();
    }
    // Players are numbered from 1 and tabs from 0, so player 3 is tab 2; a player with no tab is
    // skipped.
    if (player - 1 < tabPlayers_->count()) {
        ShowPlayerTab(player - 1, *out);
    }
    announcer_->Say(ToQString(out->Name()) + QStringLiteral(" is bankrupt"));
    DisplayHouses();
    tabPlayers_Click();
    if (frmCards_ != nullptr && frmCards_->isVisible()) {
        // The cards window follows the selected tab, whose player number is its index plus one.
        frmCards_->SelectedUser(tabPlayers_->currentIndex() + 1);
    }
}

QString frmMain::GameOverText(const Game& game, const GameOutcome& outcome)
{
    // A player number with no player gives an empty name.
    const auto name = [&game](int number) {
        const claPlayer* p = game.TurnManager.GetPlayer(number);
        return p != nullptr ? ToQString(p->Name()) : QString();
    };
    // Example: winner Ann and Bob out in turn 14 give "Ann wins!", a blank line, "Out of the game,
    // first to last:" and "Bob, in turn 14".
    QString text = name(outcome.winner) + QStringLiteral(" wins!");
    if (!outcome.out.empty()) {
        text += QStringLiteral("\n\nOut of the game, first to last:");
        for (const WentOut& out : outcome.out) {
            text += QStringLiteral("\n%1, in turn %2").arg(name(out.player)).arg(out.turn);
        }
    }
    return text;
}

void frmMain::ShowGameOver(const GameOutcome& outcome)
{
    // The host and the buttons learn of the end even after unloading; only the announcement and
    // the box are skipped.
    host_->GameEnded();
    UpdateGameButtons();
    if (unloaded_) {
        return;
    }
    const QString text = GameOverText(*game_, outcome);
    // Only the first line is spoken, e.g. "Game Over. Ann wins!"; the box shows the whole list.
    announcer_->Say(QStringLiteral("Game Over. ") + text.section(u'\n', 0, 0));
    zelvar::MsgBox(text, MsgButtons::OK | MsgIcon::Information, QStringLiteral("Game Over"));
}

void frmMain::ShowTrade(const TradeOffer& offer)
{
    // After a trade the houses, tabs and cards window are refreshed before the announcement.
    DisplayHouses();
    tabPlayers_Click();
    if (frmCards_ != nullptr && frmCards_->isVisible()) {
        frmCards_->SelectedUser(tabPlayers_->currentIndex() + 1);
    }
    const claPlayer* giver = game_->TurnManager.GetPlayer(offer.giver);
    const claPlayer* partner = game_->TurnManager.GetPlayer(offer.partner);
    if (giver != nullptr && partner != nullptr) {
        announcer_->Say(ToQString(giver->Name()) + QStringLiteral(" and ") + ToQString(partner->Name()) +
                        QStringLiteral(" have traded"));
    }
}

void frmMain::cmdTrade_Click()
{
    if (const claPlayer* current = game_->TurnManager.CurrentPlayer()) {
        OpenTrade(current->Number());
    }
}

void frmMain::OpenTrade(int giver, int location)
{
    if (unloaded_) {
        return;
    }
    const claPlayer* current = game_->TurnManager.CurrentPlayer();
    // The dialog opens only for the current human player, named as giver, with the game at rest
    // and not over; any other case shows a message instead.
    if (!IsAtRest() || flow_->GameOver() || current == nullptr || current->IsComputer() ||
        current->Number() != giver) {
        zelvar::MsgBox(QStringLiteral("A trade can be proposed only while the dice wait for a player's throw."),
                       MsgButtons::OK | MsgIcon::Information, frmTrade::Title());
        return;
    }
    frmTrade& dialog = TradeForm();
    // Unlike the raise-cash dialog, this one is sized and placed each time it opens.
    dialog.adjustSize();
    PlaceBesideMain(dialog);
    UpdateGameButtons();
    if (dialog.ShowForTrade(giver, location)) {
        // What changed hands is kept for Continue at once.
        host_->AtRest(true);
    }
    // The tabs are refreshed whether or not anything changed hands.
    tabPlayers_Click();
}

void frmMain::UpdateGameButtons()
{
    const bool over = flow_->GameOver();
    cmdRolldice_->setEnabled(!over);
    const claPlayer* current = game_->TurnManager.CurrentPlayer();
    // Trade needs a game not over, at rest, and a human current player; the dice need only a game
    // not over.
    cmdTrade_->setEnabled(!over && IsAtRest() && current != nullptr && !current->IsComputer());
}

frmTrade& frmMain::TradeForm()
{
    // Created on first use and kept; each proposal made in it is passed to flow_ and its answer
    // returned.
    if (frmTrade_ == nullptr) {
        frmTrade_ = std::make_unique<frmTrade>(*game_, this);
        frmTrade_->OnPropose = [this](const TradeOffer& offer) { return flow_->ProposeTrade(offer); };
    }
    return *frmTrade_;
}

frmRaiseCash& frmMain::RaiseCashForm()
{
    // Created on first use, then reused for every debt.
    if (frmRaiseCash_ == nullptr) {
        frmRaiseCash_ = std::make_unique<frmRaiseCash>(*game_, this);
    }
    return *frmRaiseCash_;
}

}  // namespace zelvar
