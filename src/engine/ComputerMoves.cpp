#include "engine/ComputerMoves.h"

#include <algorithm>
#include <vector>

#include "engine/Durations.h"
#include "engine/GameFlow.h"
#include "engine/HousingOptions.h"
#include "model/BoardData.h"

namespace zelvar {

namespace {

// One building on `location`, bought as the housing dialog buys it for the current player:
// false when its even-building rule or the cash refuses it.
bool Build(GameFlow& flow, int location)
{
    HousingOptions housing(flow);
    if (!housing.Open(location)) {
        return false;
    }
    const HousingView& view = housing.View();
    for (int slot = 0; slot < view.streets; ++slot) {
        if (view.squares[static_cast<std::size_t>(slot)] == location) {
            const int before = view.status[static_cast<std::size_t>(slot)];
            housing.BuyHouse(slot);
            return housing.View().status[static_cast<std::size_t>(slot)] != before;
        }
    }
    return false;
}

// A mortgage taken or lifted through the ledger, as the property dialog does it, with the
// money notice and sound of the payment.
bool Mortgage(GameFlow& flow, const claPlayer& player, int location, bool lift)
{
    claProperty& properties = flow.game().Properties;
    if (properties.GetOwner(location) != player.Number() || !claProperty::isBuildableProperty(location)) {
        return false;
    }
    int amount = 0;
    if (lift) {
        amount = -properties.UnmortgageCost(location);
        if (properties.PropertyStatus(location) != kMortgaged || player.Money() + amount < 0 ||
            !properties.UpdatePropertyStatus(location, 0)) {
            return false;
        }
    } else {
        // The mortgages a debt may take: a street whose group holds no building.
        amount = properties.MortgageValue(location);
        const std::vector<Sale> allowed = AllowedSales(flow.game(), player.Number());
        if (std::find(allowed.begin(), allowed.end(), Sale{Sale::Kind::Mortgage, location, amount}) == allowed.end() ||
            !properties.UpdatePropertyStatus(location, kMortgaged)) {
            return false;
        }
    }
    flow.display().ShowPayment(amount, true);
    return true;
}

// The board shows the move, and stands for a moment at the seat's speed.
void ShowMove(GameFlow& flow, const claPlayer& player)
{
    DisplayPort& display = flow.display();
    display.RefreshPlayerTab();
    display.DisplayHouses();
    display.Sleep(durations::ComputerMoveMs(player.Speed()));
}

}  // namespace

int CarryOutImprovements(GameFlow& flow, claPlayer& player, Difficulty difficulty)
{
    // The housing dialog's rules buy for the player whose turn it is.
    if (flow.CurrentPlayer() != &player) {
        return 0;
    }
    int done = 0;
    for (const Improvement& step : PlanImprovements(flow.game(), player.Number(), difficulty)) {
        if (flow.Stopping()) {
            break;
        }
        bool made = false;
        switch (step.kind) {
        case Improvement::Kind::Build: made = Build(flow, step.location); break;
        case Improvement::Kind::LiftMortgage: made = Mortgage(flow, player, step.location, true); break;
        case Improvement::Kind::Mortgage: made = Mortgage(flow, player, step.location, false); break;
        }
        // Each step relies on those before it: once one is refused, the rest wait.
        if (!made) {
            break;
        }
        ++done;
        ShowMove(flow, player);
    }
    return done;
}

bool ProposeComputerTrade(GameFlow& flow, claPlayer& player, RefusedTrades& refused, Difficulty difficulty)
{
    const std::optional<TradeOffer> offer = TradeToPropose(flow.game(), player.Number(), refused, difficulty);
    if (!offer || flow.Stopping()) {
        return false;
    }
    const TradeResult result = flow.ProposeTrade(*offer);
    if (result.accepted) {
        ShowMove(flow, player);
    } else {
        // A fault counts as a refusal too, so that the offer is not put again at once.
        refused.Remember(flow.game(), *offer);
    }
    return true;
}

}  // namespace zelvar
