/*
 * Answers the game's questions for a player nobody watches. Jail follows the policy fixed at
 * construction. The property and income tax dialogs run their option objects against the attached
 * flow, and do nothing before Attach.
 */
#include "engine/HeadlessPlayer.h"

namespace zelvar {

JailChoice HeadlessPlayer::JailQuestion(const ChoiceBox<JailChoice>& question)
{
    switch (jail_) {
    case JailPolicy::Pay: return JailChoice::Pay;
    case JailPolicy::Card:
        // Without a card to use the player pays.
        return question.Offers(JailChoice::UseCard) ? JailChoice::UseCard : JailChoice::Pay;
    case JailPolicy::Roll: break;
    }
    return JailChoice::Roll;
}

// Always the Community Chest card, whichever cards the box offers.
JailCardChoice HeadlessPlayer::WhichJailCard(const ChoiceBox<JailCardChoice>&)
{
    return JailCardChoice::CommunityChest;
}

void HeadlessPlayer::ShowPropertyForm(int location)
{
    if (flow_ == nullptr) {
        return;
    }
    PropertyOptions options(*flow_);
    options.Open(location);
    options.Close();
}

void HeadlessPlayer::ShowIncomeTax()
{
    if (flow_ == nullptr) {
        return;
    }
    IncomeTaxOptions tax(*flow_);
    tax.Load();
    if (tax.ComputerChoosesTenPercent()) {
        tax.Pay10();
    } else {
        tax.Pay200();
    }
}

}  // namespace zelvar
