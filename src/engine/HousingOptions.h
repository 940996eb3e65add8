// What the housing dialog offers and does for one colour group: even building and
// selling, one street at a time or one building on every street at once.
#pragma once

#include <array>
#include <string_view>

#include "engine/GameFlow.h"

namespace zelvar {

struct HousingView {
    int streets = 0;               // 2 or 3; 0 until a group is open
    std::array<int, 3> squares{};  // slot 1 to 3 (slot 3 unused for two streets)
    std::array<int, 3> status{};
    std::array<bool, 3> mortgaged{};
    // How many of a slot's five markers are lit: its buildings, none on a mortgage.
    std::array<int, 3> markersLit{};
    int housePrice = 0;
    int cash = 0;
    std::array<bool, 3> buyEnabled{};
    std::array<bool, 3> sellEnabled{};
    std::array<std::string_view, 3> buyCaption{};
    std::array<std::string_view, 3> sellCaption{};
    bool buyAllEnabled = false;
    bool sellAllEnabled = false;
    std::string_view buyAllCaption;
    std::string_view sellAllCaption;
};

// Whether one building may be sold from `location` keeping its group even: a street not
// mortgaged with a building, and none of the group's unmortgaged streets has more. The
// housing dialog and raising cash for a debt both sell by it.
bool MaySellBuilding(const claProperty& properties, int location);

// Whether one building more may go on `location` keeping its group even: a street whose
// whole group `player` owns, none of it mortgaged, with fewer than a hotel and no fewer
// buildings than any other street of the group. The cash is the caller's to check. The
// housing dialog and the computer players' plans both build by it; a board as a value lets
// a plan try its steps on a copy.
bool MayBuildBuilding(const BoardState& board, int player, int location);

class HousingOptions {
public:
    explicit HousingOptions(GameFlow& flow) : flow_(flow) {}

    // The group of a street, its price of a building, and what is offered. False (and
    // nothing offered) unless the location is a street whose whole group the current
    // player owns.
    bool Open(int location);
    void Refresh();
    const HousingView& View() const { return view_; }
    bool ThirdSlotShown() const { return view_.streets == 3; }

    // Each does nothing unless its button is offered.
    void BuyHouse(int slot);  // slot 0, 1 or 2
    void SellHouse(int slot);
    void BuyAll();
    void SellAll();

    int iLocation = 0;

private:
    // One building more or fewer on a street; false when the status refuses it.
    bool Step(int street, int change);
    // Charges (negative) or pays the current player through the bank, with the sound.
    void Pay(int amount);

    GameFlow& flow_;
    HousingView view_;
};

}  // namespace zelvar
