/*
 * Works out and carries out even building on one colour group for the current player. Open fixes
 * the group's squares and building price, then Refresh rebuilds every slot and button from the
 * board and the player's cash. Each action steps one street's status by one building through Step,
 * charges or pays through Pay, and calls Refresh again, so the buttons always match the game
 * afterwards. MaySellBuilding and MayBuildBuilding hold the evenness rule and are shared with
 * other callers; nothing but the group and price is kept between calls.
 */
#include "engine/HousingOptions.h"

#include <algorithm>

#include "model/BoardData.h"

namespace zelvar {

namespace {

// A street's status counts its buildings up to the hotel, so the hotel is the most a street may
// carry.
constexpr int kMostBuildings = kHotel;

}  // namespace

bool MaySellBuilding(const claProperty& properties, int location)
{
    const GroupMembers* group = GroupOf(location);
    const int status = properties.PropertyStatus(location);
    // A non-street, a bare street and a mortgaged street (whose status lies above the hotel) all
    // refuse a sale.
    if (group == nullptr || status < 1 || status > kMostBuildings) {
        return false;
    }
    // Evenness check: with statuses 2, 3, 3 a sale from either 3 passes, but a sale from the 2 is
    // refused because another street has more. Mortgaged streets are left out of the comparison.
    for (int k = 0; k < group->count; ++k) {
        const int other = properties.PropertyStatus(group->squares[static_cast<std::size_t>(k)]);
        if (other != kMortgaged && other > status) {
            return false;
        }
    }
    return true;
}

bool MayBuildBuilding(const BoardState& board, int player, int location)
{
    const GroupMembers* group = GroupOf(location);
    // Player 0 stands for no owner, so it never builds.
    if (group == nullptr || player == 0) {
        return false;
    }
    int lowest = kMostBuildings;
    for (int k = 0; k < group->count; ++k) {
        const auto street = static_cast<std::size_t>(group->squares[static_cast<std::size_t>(k)]);
        // One street that is not the player's, or that is mortgaged, refuses the whole group.
        if (board.owner[street] != player || board.status[street] == kMortgaged) {
            return false;
        }
        lowest = std::min(lowest, board.status[street]);
    }
    const int status = board.status[static_cast<std::size_t>(location)];
    // The street must be below a hotel and among the lowest: with 1, 2, 2 only the street at 1 may
    // take the next building.
    return status < kMostBuildings && status <= lowest;
}

bool HousingOptions::Open(int location)
{
    iLocation = location;
    // Cleared first, so a refused Open leaves no button enabled.
    view_ = HousingView{};
    const claPlayer* player = flow_.CurrentPlayer();
    const GroupMembers* group = GroupOf(location);
    if (group == nullptr || player == nullptr ||
        !flow_.game().Properties.PlayerOwnsFullset(player->Number(), location)) {
        return false;
    }
    view_.streets = group->count;
    view_.squares = group->squares;
    view_.housePrice = claProperty::SetPrice(location);
    Refresh();
    return true;
}

void HousingOptions::Refresh()
{
    const claProperty& properties = flow_.game().Properties;
    const claPlayer* player = flow_.CurrentPlayer();
    const int n = view_.streets;
    const int price = view_.housePrice;
    const int cash = player != nullptr ? player->Money() : 0;
    view_.cash = cash;

    auto& s = view_.status;
    bool anyMortgaged = false;
    // All three slots are always filled. In a group of two, the third slot stays at status 0,
    // unmortgaged and unlit.
    for (int k = 0; k < 3; ++k) {
        s[k] = k < n ? properties.PropertyStatus(view_.squares[k]) : 0;
        view_.mortgaged[k] = k < n && s[k] == kMortgaged;
        view_.markersLit[k] = view_.mortgaged[k] ? 0 : std::clamp(s[k], 0, kMostBuildings);
        anyMortgaged = anyMortgaged || view_.mortgaged[k];
    }
    // The streets that may carry buildings: all of them, or those not mortgaged.
    int lowest = kMostBuildings;
    int highest = 0;
    for (int k = 0; k < n; ++k) {
        if (!view_.mortgaged[k]) {
            lowest = std::min(lowest, s[k]);
            highest = std::max(highest, s[k]);
        }
    }
    // allFour and allHotels only choose the captions of the all-at-once buttons; any mortgage in
    // the group keeps the house wording.
    const bool allFour = n > 0 && !anyMortgaged && lowest == 4 && highest == 4;
    const bool allHotels = n > 0 && !anyMortgaged && lowest == kHotel;

    const BoardState board = properties.State();
    const int owner = player != nullptr ? player->Number() : 0;
    for (int k = 0; k < 3; ++k) {
        const bool street = k < n && !view_.mortgaged[k];
        // While a street of the group is mortgaged nothing is built; the others may still sell.
        view_.buyEnabled[k] = k < n && cash >= price && MayBuildBuilding(board, owner, view_.squares[k]);
        view_.buyCaption[k] = s[k] == 4 ? "Buy Hotel" : "Buy House";
        view_.sellEnabled[k] = street && MaySellBuilding(properties, view_.squares[k]);
        view_.sellCaption[k] = s[k] == kHotel ? "Sell Hotel" : "Sell House";
    }
    // Buying on every street needs cash for all of them, so three streets at 150 need 450, and no
    // street may already carry a hotel.
    view_.buyAllEnabled = n > 0 && !anyMortgaged && cash >= n * price && highest < kHotel;
    view_.buyAllCaption = allFour ? "Buy One Hotel For Each" : "Buy One House For Each";
    // Selling from every street needs at least one building on the lowest street, so every street
    // has one.
    view_.sellAllEnabled = n > 0 && !anyMortgaged && lowest >= 1;
    view_.sellAllCaption = allHotels ? "Sell One Hotel For Each" : "Sell One House From Each";
}

bool HousingOptions::Step(int street, int change)
{
    claProperty& properties = flow_.game().Properties;
    const int status = properties.PropertyStatus(street);
    const int wanted = status + change;
    // Only buildings come and go here: a mortgage is never stepped into or out of.
    if (status < 0 || status > kMostBuildings || wanted < 0 || wanted > kMostBuildings) {
        return false;
    }
    return properties.UpdatePropertyStatus(street, wanted);
}

void HousingOptions::Pay(int amount)
{
    if (const claPlayer* player = flow_.CurrentPlayer()) {
        flow_.ApplyTransaction(player->Number(), amount, true, 0);
    }
}

void HousingOptions::BuyHouse(int slot)
{
    // The street is charged only when its status really changed.
    if (slot >= 0 && slot < view_.streets && view_.buyEnabled[slot] && Step(view_.squares[slot], +1)) {
        Pay(-view_.housePrice);
    }
    Refresh();
}

void HousingOptions::SellHouse(int slot)
{
    if (slot >= 0 && slot < view_.streets && view_.sellEnabled[slot] && Step(view_.squares[slot], -1)) {
        // A building sells back for half its price, rounded down: a price of 150 returns 75.
        Pay(view_.housePrice / 2);
    }
    Refresh();
}

void HousingOptions::BuyAll()
{
    if (view_.buyAllEnabled) {
        int built = 0;
        for (int k = 0; k < view_.streets; ++k) {
            // Streets are stepped one by one and only those that moved are charged: if 2 of 3 step
            // at a price of 100, the charge is 200.
            built += Step(view_.squares[k], +1) ? 1 : 0;
        }
        if (built > 0) {
            Pay(-(built * view_.housePrice));
        }
    }
    Refresh();
}

void HousingOptions::SellAll()
{
    if (view_.sellAllEnabled) {
        int sold = 0;
        for (int k = 0; k < view_.streets; ++k) {
            sold += Step(view_.squares[k], -1) ? 1 : 0;
        }
        if (sold > 0) {
            // Half is taken of the total, so three sales at 150 return 450 / 2 = 225, the same as
            // 3 × 75 here but not when the price is odd.
            Pay(sold * view_.housePrice / 2);
        }
    }
    Refresh();
}

}  // namespace zelvar
