// The walk of a token, square by square with the Go salary as it steps onto Go, the jump
// to a square, and what the square where it stops does.
#include "engine/GameFlow.h"
#include "engine/PropertyOptions.h"

#include "engine/Durations.h"

namespace zelvar {

namespace {

// Path indexes that are Go: the multiples of 40, except index 80, which the path table
// turns into square 40. How many steps from `at` the first one comes.
int StepsToGo(int at, bool forwards)
{
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    if (forwards) {
        int go = (floorDiv(at, 40) + 1) * 40;
        go += go == 80 ? 40 : 0;
        return go - at;
    }
    int go = floorDiv(at - 1, 40) * 40;
    go -= go == 80 ? 40 : 0;
    return at - go;
}

}  // namespace

template <class Display>
int GameFlowOn<Display>::MoveToken(int from, int steps, int direction)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return from;
    }
    const bool forwards = direction == 1;
    int end = forwards ? from + steps : from - steps;
    Walk(*player, from, steps, forwards);
    // Back onto the board; only a forced debug roll walks past index 79 or below 0.
    if (end >= 0 && end < 80) {
        end -= end >= kSquareCount ? kSquareCount : 0;
    } else {
        end = ((end % kSquareCount) + kSquareCount) % kSquareCount;
    }
    if (stopping_) {
        return end;
    }
    LandOnLocation(end);
    return end;
}

template <class Display>
void GameFlowOn<Display>::Walk(claPlayer& player, int from, int steps, bool forwards)
{
    int at = from;
    int left = steps;
    for (int toGo = StepsToGo(at, forwards); left >= toGo; toGo = StepsToGo(at, forwards)) {
        display_.WalkToken(*this, at, toGo, forwards, 0);
        if (stopping_) {
            return;
        }
        at += forwards ? toGo : -toGo;
        left -= toGo;
        Transfer(player, kGoSalary, true, nullptr);
        stats_.goSalaries += kGoSalary;
        ShowPassedGo();
    }
    // The last leg, which ends before Go (none when the walk ended on it), and the pause on
    // the square the token reached.
    display_.WalkToken(*this, at, left, forwards, durations::kAfterWalkMs);
}

template <class Display>
void GameFlowOn<Display>::PlaceToken(int square)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    display_.MoveTokenPicture(player->Token(), square);
    player->SetCurrLocation(square);
    display_.Sleep(durations::kAfterPlacingMs);
}

template <class Display>
void GameFlowOn<Display>::LandOnLocation(int square)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr || square < 0 || square >= kSquareCount) {
        return;
    }
    ++stats_.landings[static_cast<std::size_t>(square)];
    player->SetCurrLocation(square);
    const OwnedResult owned = game_.Properties.Owned(square);  // a utility's rent has its own box
    if (stopping_) {
        return;
    }
    const SquareKind kind = KindOf(square);
    if (IsOwnableKind(kind)) {
        if (owned.owner == 0) {
            OfferProperty(*player, square);
            return;
        }
        display_.ShowOwnedDeed(square);
        if (owned.owner == player->Number()) {
            return;
        }
        claPlayer* owner = game_.TurnManager.GetPlayer(owned.owner);
        if (owner == nullptr) {  // an owner who is not in the game collects nothing
            return;
        }
        display_.ShowTimedBox({"Paying Rent to: ", owner->Name(), owned.amount}, MsgIcon::Information, "Rent Due",
                              CurrentSpeedSeconds());
        if (stopping_) {
            return;
        }
        stats_.rent[static_cast<std::size_t>(square)] += owned.amount;
        Transfer(*player, -owned.amount, true, owner);
        return;
    }
    switch (kind) {
    case SquareKind::GoToJail:
        PlaceToken(kJailSquare);
        player->SetInJail(true);
        player->SetJailCount(0);
        player->SetCurrLocation(kJailSquare);
        player->ClearDoublesCount();
        break;
    case SquareKind::CommunityChest:
    case SquareKind::Chance:
        DrawCard(kind == SquareKind::Chance ? CardDeck::Chance : CardDeck::CommunityChest);
        break;
    case SquareKind::IncomeTax: ChargeIncomeTax(*player); break;
    case SquareKind::LuxuryTax:
        stats_.taxes[static_cast<std::size_t>(square)] += kLuxuryTax;
        ApplyTransaction(player->Number(), -kLuxuryTax, true, 0);
        break;
    case SquareKind::Go:
    case SquareKind::Jail:
    case SquareKind::FreeParking:
    case SquareKind::Street:
    case SquareKind::Railroad:
    case SquareKind::Utility: break;
    }
}

template <class Display>
void GameFlowOn<Display>::OfferProperty(claPlayer& player, int square)
{
    if (!player.IsComputer()) {
        decisions_.ShowPropertyForm(square);
        return;
    }
    // The computer seat decides and the purchase is made here; the window only shows the
    // dialog as it now stands. Buying refreshes the options as the dialog's own Buy does
    // (for a utility that refresh throws its dice), so the game's dice stay the same.
    PropertyOptions offer(*this);
    offer.Open(square);
    if (offer.View().buyEnabled && computer_.ShouldBuy(player, square)) {
        offer.Buy();
    }
    display_.ShowComputersProperty(offer);
    offer.Close();
}

template <class Display>
void GameFlowOn<Display>::AdvanceToNearestRailroad(int from)
{
    // The first railroad past the token, round the board past Go when there is none.
    int target = kRailroads.front();
    for (const int railroad : kRailroads) {
        if (railroad > from) {
            target = railroad;
            break;
        }
    }
    int steps = target - from;
    if (target < from) {
        steps += 40;
    }
    MoveToken(from, steps, 1);
}

template <class Display>
void GameFlowOn<Display>::AdvanceToLocation(int target)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    const int start = player->CurrLocation();
    const int steps = target >= start ? target - start : 40 - start + target;
    MoveToken(start, steps, 1);
    player->SetCurrLocation(target);
}

}  // namespace zelvar
