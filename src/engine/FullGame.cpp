/*
 * Works out the full rules' choices: the sales a player in debt may make and whether a trade offer
 * may go ahead. Both only read the game's property table and players. TradeFault checks the two
 * players first, then each side through SideFault, which in turn calls TradePropertyFault for each
 * property, so the first fault met in that order is the one a dialog shows.
 */
#include "engine/FullGame.h"

#include <algorithm>
#include <tuple>

#include "engine/Game.h"
#include "engine/HousingOptions.h"
#include "model/BoardData.h"

namespace zelvar {

namespace {

// A group holds buildings when any member's status lies from 1 to kHotel; a location with no group
// answers false.
bool GroupHasBuildings(const claProperty& properties, int location)
{
    const GroupMembers* group = GroupOf(location);
    if (group == nullptr) {
        return false;
    }
    for (int k = 0; k < group->count; ++k) {
        const int status = properties.PropertyStatus(group->squares[static_cast<std::size_t>(k)]);
        if (status >= 1 && status <= kHotel) {
            return true;
        }
    }
    return false;
}

std::string DeckName(CardDeck deck)
{
    return deck == CardDeck::Chance ? "Chance" : "Community Chest";
}

bool Holds(const claPlayer& player, CardDeck deck)
{
    return deck == CardDeck::Chance ? player.OOJailChance() : player.OOJailComm();
}

// The fault of one side of an offer, given by `giver`.
std::string SideFault(const Game& game, const claPlayer& giver, const TradeSide& side)
{
    const std::string& name = giver.Name();
    for (std::size_t k = 0; k < side.properties.size(); ++k) {
        const int location = side.properties[k];
        // A location already seen earlier in the same list is a duplicate, so {5, 12, 5} is
        // refused at its second 5 before ownership is checked.
        if (std::find(side.properties.begin(), side.properties.begin() + static_cast<std::ptrdiff_t>(k),
                      location) != side.properties.begin() + static_cast<std::ptrdiff_t>(k)) {
            return "A property is on the offer twice.";
        }
        if (location < 0 || location >= kSquareCount || !claProperty::isProperty(location)) {
            return "Only streets, railroads and utilities can be traded.";
        }
        if (game.Properties.GetOwner(location) != giver.Number()) {
            return game.Properties.GetLocName(location) + " does not belong to " + name + ".";
        }
        if (std::string fault = TradePropertyFault(game, location); !fault.empty()) {
            return fault;
        }
    }
    if (side.cash < 0) {
        return "An amount of cash cannot be negative.";
    }
    // Cash checks run only for a positive amount: a side giving $0 passes even from a player in
    // debt, while $300 from a player holding $200 is refused with their real cash in the message.
    if (side.cash > 0 && giver.Money() < 0) {
        return name + " is in debt and cannot give cash.";
    }
    if (side.cash > 0 && side.cash > giver.Money()) {
        return name + " has only $" + std::to_string(giver.Money()) + ".";
    }
    for (std::size_t k = 0; k < side.jailCards.size(); ++k) {
        const CardDeck deck = side.jailCards[k];
        // Each deck may appear once per side, and only if the giver holds that deck's card;
        // listing Chance twice is refused even when the card is held.
        const bool twice = std::count(side.jailCards.begin(), side.jailCards.end(), deck) > 1;
        if (twice || !Holds(giver, deck)) {
            return name + " does not hold that many " + DeckName(deck) + " Get Out of Jail Free cards.";
        }
    }
    return {};
}

}  // namespace

std::vector<Sale> AllowedSales(const Game& game, int player)
{
    std::vector<Sale> sales;
    const claPlayer* seller = game.TurnManager.GetPlayer(player);
    // A player number of 0 or below, a missing seller or a bankrupt one gets an empty list.
    if (player <= 0 || seller == nullptr || seller->IsBankrupt()) {
        return sales;
    }
    const claProperty& properties = game.Properties;
    for (int location = 0; location < kSquareCount; ++location) {
        if (properties.GetOwner(location) != player || !claProperty::isBuildableProperty(location)) {
            continue;
        }
        // Railroads and utilities carry no mortgage in this game, so only streets are sold.
        if (MaySellBuilding(properties, location)) {
            sales.push_back({Sale::Kind::SellBuilding, location, claProperty::SetPrice(location) / 2});
        } else if (properties.PropertyStatus(location) == kUnimproved && !GroupHasBuildings(properties, location)) {
            sales.push_back({Sale::Kind::Mortgage, location, properties.MortgageValue(location)});
        }
    }
    // Stable sorting keeps sales of equal amount in location order.
    std::stable_sort(sales.begin(), sales.end(),
                     [](const Sale& a, const Sale& b) { return a.amount < b.amount; });
    return sales;
}

std::string TradePropertyFault(const Game& game, int location)
{
    if (location < 0 || location >= kSquareCount || !claProperty::isProperty(location)) {
        return "Only streets, railroads and utilities can be traded.";
    }
    const std::string name = game.Properties.GetLocName(location);
    if (game.Properties.GetOwner(location) == 0) {
        return name + " belongs to the bank.";
    }
    if (GroupHasBuildings(game.Properties, location)) {
        return name + "'s group has buildings, which must be sold first.";
    }
    return {};
}

std::string TradeFault(const Game& game, const TradeOffer& offer)
{
    // Player numbers of 0 or below count as no player, and the same player on both sides is
    // refused as well.
    const claPlayer* giver = offer.giver > 0 ? game.TurnManager.GetPlayer(offer.giver) : nullptr;
    const claPlayer* partner = offer.partner > 0 ? game.TurnManager.GetPlayer(offer.partner) : nullptr;
    if (giver == nullptr || partner == nullptr || giver == partner) {
        return "Choose another player to trade with.";
    }
    if (giver->IsBankrupt()) {
        return giver->Name() + " is bankrupt and cannot trade.";
    }
    if (partner->IsBankrupt()) {
        return partner->Name() + " is bankrupt and cannot trade.";
    }
    if (offer.gives.Empty() && offer.takes.Empty()) {
        return "The offer is empty: put something on either side.";
    }
    // The giver's side is checked before the partner's, so when both sides have a fault the
    // giver's is shown.
    if (std::string fault = SideFault(game, *giver, offer.gives); !fault.empty()) {
        return fault;
    }
    return SideFault(game, *partner, offer.takes);
}

}  // namespace zelvar
