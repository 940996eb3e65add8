/*
 * Drives the building dialog for one colour group. Open takes the house price and the group's
 * streets, then Refresh works out every button's state and caption from the streets' statuses and
 * the current player's cash. Each buy or sell steps the street statuses, moves the money through
 * the flow and calls Refresh again, so the view always matches the board.
 */
#include "flow/HousingOptions.h"

#include <algorithm>

#include "model/BoardData.h"

namespace zelvar {

void HousingOptions::Open(int location)
{
    iLocation = location;
    view_ = HousingView{};
    view_.housePrice = claProperty::SetPrice(location);
    if (const GroupMembers* group = GroupOf(location)) {
        view_.streets = group->count;
        view_.squares = group->squares;
    }
    Refresh();
}

void HousingOptions::Refresh()
{
    const claProperty& properties = flow_.game().Properties;
    const claPlayer* player = flow_.CurrentPlayer();
    const int n = view_.streets;
    const int price = view_.housePrice;
    const int cash = player != nullptr ? player->Money() : 0;
    view_.cash = cash;
    bool anyMortgaged = false;
    for (int k = 0; k < 3; ++k) {
        // Unused slots read as status 0, so the group's lowest and highest come from its own
        // streets only.
        view_.status[k] = k < n ? properties.PropertyStatus(view_.squares[k]) : 0;
        anyMortgaged = anyMortgaged || (k < n && view_.status[k] == kMortgaged);
    }
    const auto& s = view_.status;
    // At least one slot is read, so a square with no streets still gets a range; lowest and
    // highest are then 0. With statuses 2, 3, 3, lowest is 2 and highest 3: only the first street
    // can buy, and only the other two can sell.
    const auto lowest = *std::min_element(s.begin(), s.begin() + std::max(n, 1));
    const auto highest = *std::max_element(s.begin(), s.begin() + std::max(n, 1));

    for (int k = 0; k < 3; ++k) {
        // Even building: no street may get ahead of another, nor fall behind.
        view_.buyEnabled[k] = k < n && cash >= price && s[k] <= 4 && s[k] <= lowest;
        view_.buyCaption[k] = s[k] == 4 ? "Buy Hotel" : "Buy House";
        view_.sellEnabled[k] = k < n && s[k] >= 1 && s[k] >= highest;
        view_.sellCaption[k] = s[k] == 5 ? "Sell Hotel" : "Sell House";
    }
    // Buying for all needs the whole cost at once: three streets at 150 need 450 in cash.
    view_.buyAllEnabled = n > 0 && cash >= n * price && highest <= 4;
    view_.buyAllCaption =
        n > 0 && lowest == 4 && highest == 4 ? "Buy One Hotel For Each" : "Buy One House For Each";
    view_.sellAllEnabled = n > 0 && lowest >= 1;
    view_.sellAllCaption =
        n > 0 && lowest == 5 && highest == 5 ? "Sell One Hotel For Each" : "Sell One House From Each";

    // A mortgaged street carries no buildings; until the mortgage is lifted the group
    // offers nothing, so selling cannot turn a mortgage into a hotel.
    if (anyMortgaged) {
        view_.buyEnabled.fill(false);
        view_.sellEnabled.fill(false);
        view_.buyAllEnabled = false;
        view_.sellAllEnabled = false;
    }
}

bool HousingOptions::Step(int street, int change)
{
    claProperty& properties = flow_.game().Properties;
    // The answer is whether the status change was accepted; money moves only when it was.
    return properties.UpdatePropertyStatus(street, properties.PropertyStatus(street) + change);
}

void HousingOptions::BuyHouse(int slot)
{
    if (slot >= 0 && slot < view_.streets && view_.buyEnabled[slot] && Step(view_.squares[slot], +1)) {
        flow_.ApplyTransaction(flow_.CurrentPlayer()->Number(), -view_.housePrice, true, 0);
    }
    Refresh();
}

void HousingOptions::SellHouse(int slot)
{
    if (slot >= 0 && slot < view_.streets && view_.sellEnabled[slot] && Step(view_.squares[slot], -1)) {
        // A sale gives back half the building price, rounded down.
        flow_.ApplyTransaction(flow_.CurrentPlayer()->Number(), view_.housePrice / 2, true, 0);
    }
    Refresh();
}

void HousingOptions::BuyAll()
{
    if (!view_.buyAllEnabled) {
        return;
    }
    for (int k = 0; k < view_.streets; ++k) {
        Step(view_.squares[k], +1);
    }
    flow_.ApplyTransaction(flow_.CurrentPlayer()->Number(), -(view_.streets * view_.housePrice), true, 0);
    Refresh();
}

void HousingOptions::SellAll()
{
    if (!view_.sellAllEnabled) {
        return;
    }
    for (int k = 0; k < view_.streets; ++k) {
        Step(view_.squares[k], -1);
    }
    // Three streets at 50 give back 150 / 2 = 75.
    flow_.ApplyTransaction(flow_.CurrentPlayer()->Number(), view_.streets * view_.housePrice / 2, true, 0);
    Refresh();
}

}  // namespace zelvar
