// What the winner rules and trade add to a turn: debts raised one sale at a time,
// bankruptcy and the end of the game, and trades between players.
#include <algorithm>

#include "engine/GameFlow.h"

namespace zelvar {

namespace {

std::string Dollars(std::int64_t amount)
{
    return "$" + std::to_string(amount);
}

}  // namespace

// --- Trade ---

TradeResult GameFlow::ProposeTrade(const TradeOffer& offer)
{
    if (GameOver()) {
        return {"The game is over.", false};
    }
    if (std::string fault = TradeFault(game_, offer); !fault.empty()) {
        return {std::move(fault), false};
    }
    const claPlayer& partner = *game_.TurnManager.GetPlayer(offer.partner);
    const claPlayer& giver = *game_.TurnManager.GetPlayer(offer.giver);
    const bool accepted =
        partner.IsComputer() ? computer_.AcceptTrade(partner, offer)
                             : decisions_.AcceptTrade(offer, giver.IsComputer()
                                                                 ? giver.Name() + " offers you this trade. Do you accept?"
                                                                 : partner.Name() + ", do you accept this trade?");
    if (!accepted) {
        Log(partner.Name() + " refused a trade with " + giver.Name() + ".");
        return {{}, false};
    }
    // The seat's answer may have come from a window that let the game move on: check again.
    if (std::string fault = TradeFault(game_, offer); !fault.empty()) {
        return {std::move(fault), false};
    }
    CarryOutTrade(offer);
    return {{}, true};
}

void GameFlow::CarryOutTrade(const TradeOffer& offer)
{
    claPlayer& giver = *game_.TurnManager.GetPlayer(offer.giver);
    claPlayer& partner = *game_.TurnManager.GetPlayer(offer.partner);
    Log(giver.Name() + " and " + partner.Name() + " traded.");
    const auto hand = [&](claPlayer& from, claPlayer& to, const TradeSide& side) {
        claProperty& properties = game_.Properties;
        for (const int location : side.properties) {
            properties.BuyProperty(to.Number(), location);
            Log(from.Name() + " gave " + properties.GetLocName(location) + " to " + to.Name() + ".");
            if (properties.PropertyStatus(location) == kMortgaged) {
                // The new owner pays the bank a tenth of the mortgage, as lifting it would.
                const int tenth = properties.UnmortgageCost(location) - properties.MortgageValue(location);
                game_.Accounts.Transfer(&to, Ledger::kBank, tenth);
                Log(to.Name() + " paid the bank " + Dollars(tenth) + " on the mortgage of " +
                    properties.GetLocName(location) + ".");
            }
        }
        if (side.cash > 0) {
            game_.Accounts.Transfer(&from, &to, side.cash);
            Log(from.Name() + " paid " + to.Name() + " " + Dollars(side.cash) + ".");
        }
        for (const CardDeck deck : side.jailCards) {
            // Cleared before it is set: each deck knows its card is still held.
            if (deck == CardDeck::Chance) {
                from.SetOOJailChance(false);
                to.SetOOJailChance(true);
            } else {
                from.SetOOJailComm(false);
                to.SetOOJailComm(true);
            }
            Log(from.Name() + " gave a " + std::string(deck == CardDeck::Chance ? "Chance" : "Community Chest") +
                " Get Out of Jail Free card to " + to.Name() + ".");
        }
    };
    hand(giver, partner, offer.gives);
    hand(partner, giver, offer.takes);
    displayPort_.ShowTrade(offer);
}

// --- Debts ---

bool GameFlow::MakeSale(claPlayer& player, const Sale& sale)
{
    const std::vector<Sale> allowed = AllowedSales(game_, player.Number());
    if (std::find(allowed.begin(), allowed.end(), sale) == allowed.end()) {
        return false;
    }
    claProperty& properties = game_.Properties;
    const std::string name = properties.GetLocName(sale.location);
    if (sale.kind == Sale::Kind::SellBuilding) {
        const int status = properties.PropertyStatus(sale.location);
        properties.UpdatePropertyStatus(sale.location, status - 1);
        game_.Accounts.Transfer(Ledger::kBank, &player, sale.amount);
        Log(player.Name() + " sold a " + (status == kHotel ? "hotel" : "house") + " on " + name + " for " +
            Dollars(sale.amount) + ".");
        displayPort_.DisplayHouses();
    } else {
        properties.UpdatePropertyStatus(sale.location, kMortgaged);  // the bank lends through the ledger
        Log(player.Name() + " mortgaged " + name + " for " + Dollars(sale.amount) + ".");
    }
    displayPort_.ShowPayment(sale.amount, true);
    displayPort_.RefreshPlayerTab();
    return true;
}

void GameFlow::SettleDebt(claPlayer& player)
{
    if (game_.rules != Rules::Winner || player.IsBankrupt() || player.Money() >= 0) {
        return;
    }
    // A human seat may sell on after the debt is met, until it says it is done; a computer
    // seat is done once it is.
    while (!stopping_) {
        const DebtQuestion question{player.Number(), std::max(0, -player.Money()),
                                    AllowedSales(game_, player.Number())};
        const DebtAnswer answer =
            player.IsComputer() ? computer_.RaiseCash(question) : decisions_.RaiseCash(question);
        if (stopping_) {
            return;
        }
        switch (answer.kind) {
        case DebtAnswer::Kind::Sell:
            // A sale not allowed now changes nothing, and the question comes again.
            MakeSale(player, answer.sale);
            break;
        case DebtAnswer::Kind::Bankrupt: GoBankrupt(player); return;
        case DebtAnswer::Kind::Done:
            if (player.Money() >= 0) {
                return;
            }
            // Done before the debt is met is no answer, unless nothing is left to sell.
            if (question.sales.empty()) {
                GoBankrupt(player);
                return;
            }
            break;
        }
    }
}

void GameFlow::GoBankrupt(claPlayer& player)
{
    if (game_.rules != Rules::Winner || player.IsBankrupt() || GameOver()) {
        return;
    }
    claProperty& properties = game_.Properties;
    for (int location = 0; location < kSquareCount; ++location) {
        if (properties.GetOwner(location) == player.Number()) {
            properties.ReturnToBank(location);
        }
    }
    // The cards go back into their decks, which deal them again in their turn. A card the
    // player does not hold is left alone: another player may hold it.
    if (player.OOJailChance()) {
        player.SetOOJailChance(false);
    }
    if (player.OOJailComm()) {
        player.SetOOJailComm(false);
    }
    const int cash = player.Money();
    game_.Accounts.Transfer(Ledger::kBank, &player, -cash);  // the bank writes off the shortfall
    player.SetBankrupt(true);
    player.SetInJail(false);
    player.SetJailCount(0);
    player.ClearDoublesCount();
    game_.WentOutOrder.push_back({player.Number(), game_.TurnCount});
    Log(player.Name() + " is bankrupt on turn " + std::to_string(game_.TurnCount) + ": the bank " +
        (cash < 0 ? "writes off " + Dollars(-cash) : "takes " + Dollars(cash)) + ".");
    displayPort_.ShowBankruptcy(player.Number());
    displayPort_.DisplayHouses();
    if (const std::optional<GameOutcome> outcome = game_.Outcome()) {
        const claPlayer* winner = game_.TurnManager.GetPlayer(outcome->winner);
        Log("Game over: " + (winner != nullptr ? winner->Name() : std::string("nobody")) + " wins on turn " +
            std::to_string(game_.TurnCount) + ".");
        displayPort_.ShowGameOver(*outcome);
    }
}

}  // namespace zelvar
