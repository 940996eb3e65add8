// What the property options dialog offers and does for one property, always for the
// current player. The dialog window and the headless player both show this.
#pragma once

#include <string>

#include "engine/GameFlow.h"

namespace zelvar {

struct PropertyOptionsView {
    bool buyEnabled = false;
    bool mortgageEnabled = false;
    bool housesEnabled = true;
    bool tradeEnabled = false;
    bool mortgaged = false;  // "MORTGAGED" across the deed, button reads "Unmortgage"
    int owner = 0;
};

class PropertyOptions {
public:
    explicit PropertyOptions(GameFlow& flow) : flow_(flow) {}

    // Opening the dialog for a property: the buttons. Answers how long the dialog stays
    // before it closes itself while a computer player is to move (it only shows then), or
    // -1 when a human player acts in it.
    int Open(int location);
    // The same, showing what the engine made of a computer seat's offer (`shown`) without
    // working the options out again.
    int Show(const PropertyOptions& shown);
    // Closing it.
    void Close();

    void RefreshOptions();
    const PropertyOptionsView& View() const { return view_; }
    std::string OwnerStatus() const;
    std::string MortgageCaption() const { return view_.mortgaged ? "Unmortgage" : "Mortgage"; }

    // Buy: the current player owns the property and pays its price.
    void Buy();

    enum class Outcome { Stay, OpenHousing };
    // Mortgage or lift the mortgage, with its message boxes; a refused mortgage may
    // lead on to the housing dialog.
    Outcome Mortgage();
    // Houses: on to the housing dialog for a full colour set, else the refusal box.
    Outcome Houses();

    int iCurrentProperty = 0;
    int iPropertyPrice = 0;

private:
    int AutoCloseMs() const;

    GameFlow& flow_;
    PropertyOptionsView view_;
};

}  // namespace zelvar
