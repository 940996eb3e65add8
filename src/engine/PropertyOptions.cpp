/*
 * Decides which buttons the property options dialog offers, and carries out buy, mortgage and
 * houses for the current player. Open and Show fill the view and answer the auto-close delay.
 * RefreshOptions recomputes the buttons from ownership and runs again after each action, so a
 * bought or mortgaged property shows its new buttons at once. The price is kept from the last
 * refresh of an unowned property and charged by Buy.
 */
#include "engine/PropertyOptions.h"

#include "engine/Durations.h"

namespace zelvar {

int PropertyOptions::Open(int location)
{
    iCurrentProperty = location;
    // Reset so that no button or mortgage flag of the previous property survives into this one.
    view_ = PropertyOptionsView{};
    RefreshOptions();
    return AutoCloseMs();
}

int PropertyOptions::Show(const PropertyOptions& shown)
{
    iCurrentProperty = shown.iCurrentProperty;
    iPropertyPrice = shown.iPropertyPrice;
    view_ = shown.view_;
    return AutoCloseMs();
}

int PropertyOptions::AutoCloseMs() const
{
    const claPlayer* player = flow_.CurrentPlayer();
    // -1 leaves the dialog to a human; a computer player's delay follows its speed setting.
    return player == nullptr || !player->IsComputer() ? -1 : durations::ComputerDialogMs(player->Speed());
}

void PropertyOptions::Close()
{
    iCurrentProperty = 0;
    iPropertyPrice = 0;
}

void PropertyOptions::RefreshOptions()
{
    Game& game = flow_.game();
    const OwnedResult owned = game.Properties.Owned(iCurrentProperty);
    const claPlayer* player = flow_.CurrentPlayer();
    view_.owner = owned.owner;
    if (owned.owner != 0) {
        // Only the owner gets mortgage, houses and trade, and nobody may buy an owned property.
        const bool isOwner = player != nullptr && player->Number() == owned.owner;
        view_.mortgageEnabled = isOwner;
        view_.housesEnabled = isOwner;
        view_.tradeEnabled = isOwner;
        view_.buyEnabled = false;
        view_.mortgaged = game.Properties.PropertyStatus(iCurrentProperty) == kMortgaged;
    } else {
        // The price comes from the ownership lookup and is kept for Buy to charge.
        iPropertyPrice = owned.amount;
        // Buying is offered only to a player standing on the square, not to one viewing it from
        // elsewhere.
        view_.buyEnabled = player != nullptr && player->CurrLocation() == iCurrentProperty;
        view_.mortgageEnabled = false;
        view_.housesEnabled = false;
        view_.tradeEnabled = false;
    }
}

std::string PropertyOptions::OwnerStatus() const
{
    if (view_.owner == 0) {
        return "Available for purchase.";
    }
    const claPlayer* owner = flow_.game().TurnManager.GetPlayer(view_.owner);
    return "Owned by " + (owner != nullptr ? owner->Name() : std::string()) + ".";
}

void PropertyOptions::Buy()
{
    const claPlayer* player = flow_.CurrentPlayer();
    if (player == nullptr || !view_.buyEnabled) {
        return;
    }
    const int number = player->Number();
    // Ownership changes before the charge. The refresh then finds an owner and withdraws the buy
    // button.
    flow_.game().Properties.BuyProperty(number, iCurrentProperty);
    flow_.ApplyTransaction(number, -iPropertyPrice, true, 0);
    RefreshOptions();
}

PropertyOptions::Outcome PropertyOptions::Mortgage()
{
    claProperty& properties = flow_.game().Properties;
    DecisionPort& decisions = flow_.decisions();
    Outcome outcome = Outcome::Stay;
    // The money moves at once: the tab shows the new cash while the box says so.
    if (properties.PropertyStatus(iCurrentProperty) == kMortgaged) {
        if (properties.UpdatePropertyStatus(iCurrentProperty, 0)) {
            flow_.display().RefreshPlayerTab();
            decisions.MsgBox("Property has been Unmortgaged", MsgButtons::OK, "Unmortgaged");
        }
    } else if (properties.UpdatePropertyStatus(iCurrentProperty, kMortgaged)) {
        flow_.display().RefreshPlayerTab();
        decisions.MsgBox("Property has been mortgaged", MsgButtons::OK, "Mortgaged");
    } else {
        // Reached when UpdatePropertyStatus declines the mortgage. Yes passes on to Houses, which
        // may still refuse when the player lacks the full set.
        const int answer = decisions.MsgBox(
            "You cannot mortgage, please sell houses then try again.\r\nDo you want to go there now?",
            MsgButtons::YesNo, "Cannot Mortgage");
        if (answer == MsgResult::Yes) {
            outcome = Houses();
        }
    }
    RefreshOptions();
    return outcome;
}

PropertyOptions::Outcome PropertyOptions::Houses()
{
    const claPlayer* player = flow_.CurrentPlayer();
    if (player != nullptr && flow_.game().Properties.PlayerOwnsFullset(player->Number(), iCurrentProperty)) {
        return Outcome::OpenHousing;
    }
    flow_.display().Beep();
    flow_.decisions().MsgBox("You may only purchase houses or hotels when you own the entire fullset.",
                             MsgButtons::OK, "Error: Fullset unowned");
    return Outcome::Stay;
}

}  // namespace zelvar
