/*
 * Answers the flow's dialogs without a screen: message boxes from the jail policy, while the
 * property and income tax dialogs run through their option classes on the flow, unshown; without a
 * flow those two do nothing.
 */
#include "flow/HeadlessPlayer.h"

namespace zelvar {

int HeadlessPlayer::CustomButtonMsgBox(std::string_view, int style, std::string_view title, std::string_view,
                                       std::string_view, std::string_view, std::string_view, bool& ticked)
{
    ticked = false;
    if (title == "Which Card?") {
        return kYes;
    }
    // The jail question: Use Card / Pay / Roll with a card, Pay / Roll without.
    const bool holdsCard = (style & 7) == kAbortRetryIgnore;
    switch (jail_) {
    case JailPolicy::Pay: return holdsCard ? kRetry : kYes;
    case JailPolicy::Card: return holdsCard ? kAbort : kYes;
    case JailPolicy::Roll: break;
    }
    return holdsCard ? kIgnore : kNo;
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
