// Every payment of the game, with its notice and sound: through the ledger, from a payer to
// a payee.
#include "engine/GameFlow.h"
#include "engine/IncomeTaxOptions.h"

namespace zelvar {

template <class Display>
void GameFlowOn<Display>::ApplyTransaction(int player, int amount, bool playSound, int otherPlayer)
{
    claPlayer* first = game_.TurnManager.GetPlayer(player);
    claPlayer* second = otherPlayer > 0 ? game_.TurnManager.GetPlayer(otherPlayer) : nullptr;
    // A payment that names someone who is not in the game would create or destroy money.
    if (first == nullptr || (otherPlayer > 0 && second == nullptr)) {
        return;
    }
    Transfer(*first, amount, playSound, second);
}

template <class Display>
void GameFlowOn<Display>::Transfer(claPlayer& first, int amount, bool playSound, claPlayer* second)
{
    game_.Accounts.Transfer(second, &first, amount);  // no second player: the bank pays
    display_.ShowPayment(amount, playSound);
}

template <class Display>
void GameFlowOn<Display>::ShowTransaction(int amount)
{
    display_.ShowMoneyNotice(amount);
}

template <class Display>
void GameFlowOn<Display>::ShowPassedGo()
{
    display_.ShowPassedGoNotice();
}

template <class Display>
void GameFlowOn<Display>::PlayTransactionSound()
{
    display_.PlayTransactionSound();
}

template <class Display>
void GameFlowOn<Display>::RentTransaction(int landLord, int tenant, int amount)
{
    ApplyTransaction(landLord, amount, true, 0);
    ApplyTransaction(tenant, -amount, true, 0);
    ShowTransaction(amount);
    PlayTransactionSound();
}

template <class Display>
void GameFlowOn<Display>::ChargeIncomeTax(const claPlayer& player)
{
    if (!player.IsComputer()) {
        decisions_.ShowIncomeTax();
        return;
    }
    IncomeTaxOptions tax(*this);
    tax.Load();
    const bool tenPercent = ComputerPlayer::ChoosesTenPercent(tax.iTaxAmount);
    // The window shows the dialog at the seat's pace; the choice is paid once it closes.
    display_.ShowComputersIncomeTax(tax.iTaxAmount, tenPercent);
    if (stopping_) {
        return;
    }
    tenPercent ? tax.Pay10() : tax.Pay200();
}

template <class Display>
void GameFlowOn<Display>::PayIncomeTax(int amount)
{
    claPlayer* player = CurrentPlayer();
    if (player != nullptr) {
        if (const int at = player->CurrLocation(); at >= 0 && at < 40) {
            stats_.taxes[static_cast<std::size_t>(at)] += amount;
        }
        ApplyTransaction(player->Number(), -amount, true, 0);
    }
}

}  // namespace zelvar
