/*
 * Keeps each square's owner, status code and a ten-column price table from kBoard, and answers
 * from them the rent a lander owes and each player's worth in property. Two caches sit over these
 * arrays. rentByStatus_ is read by status in one lookup, and its railroad entries are refreshed
 * whenever a railroad's owner or price is set. ownedValues_ is marked stale by the methods that
 * change an owner, status or price, and is summed again on the next OwnedValue. Mortgage payments
 * go through the ledger to the owner the turn manager finds by number.
 */
#include "model/claProperty.h"

#include "model/Ledger.h"
#include "model/Rounding.h"
#include "model/claTurnManager.h"

namespace zelvar {

namespace {

bool IsRailroad(int location)
{
    return location >= 0 && location < kSquareCount && KindOf(location) == SquareKind::Railroad;
}
bool IsUtility(int location)
{
    return location >= 0 && location < kSquareCount && KindOf(location) == SquareKind::Utility;
}
}  // namespace

claProperty::claProperty(const claTurnManager& turnManager, Ledger& ledger)
    : turns_(&turnManager), ledger_(&ledger)
{
    InitRentValues();
    InitLocationNames();
}

void claProperty::InitLocationNames()
{
    for (int n = 0; n < kSquareCount; ++n) {
        names_[static_cast<std::size_t>(n)] = std::string(kBoard[static_cast<std::size_t>(n)].name);
    }
}

void claProperty::InitRentValues()
{
    for (int n = 0; n < kSquareCount; ++n) {
        const SquareInfo& sq = kBoard[static_cast<std::size_t>(n)];
        if (!isProperty(n)) {
            continue;
        }
        // Row layout, which Rent's columns follow: 0 the price, 1 the mortgage value, 2 to 7 the
        // rents from unimproved to hotel, 8 and 9 the building cost.
        std::array<int, 10> row{sq.price, sq.mortgage};
        for (std::size_t k = 0; k < 6; ++k) {
            row[2 + k] = sq.rents[k];
        }
        row[8] = sq.buildingCost;
        row[9] = sq.buildingCost;
        SetRentValues(n, row);
        if (IsRailroad(n) || IsUtility(n)) {
            status_[static_cast<std::size_t>(n)] = kRailOrUtility;
        }
    }
}

void claProperty::SetRentValues(int location, const std::array<int, 10>& values)
{
    if (!InRange(location)) {
        return;
    }
    const auto at = static_cast<std::size_t>(location);
    for (std::size_t k = 0; k < 10; ++k) {
        rents_[at][k] = static_cast<std::int16_t>(values[k]);
    }
    ownedValuesStale_ = true;  // the price is part of the value
    // Statuses 0 to 5 map to columns 2 to 7, so three houses, status 3, charge column 5.
    for (std::size_t s = 0; s <= kHotel; ++s) {
        rentByStatus_[at][s] = rents_[at][2 + s];
    }
    rentByStatus_[at][kMortgaged] = 0;
    // Column 2 is only the default for status 7: a railroad's entry is replaced just below, and a
    // utility at status 7 rolls instead.
    rentByStatus_[at][kRailOrUtility] = rents_[at][2];
    // Needed because the line above has just overwritten the railroad's count-based rent.
    if (IsRailroad(location)) {
        UpdateRailroadRents();
    }
}

void claProperty::UpdateRailroadRents()
{
    // Every railroad is refreshed, since one changing hands alters the count of both its old and
    // its new owner.
    for (const int n : kRailroads) {
        const auto at = static_cast<std::size_t>(n);
        rentByStatus_[at][kRailOrUtility] = static_cast<std::int16_t>(CalcRailRoadRent(owner_[at]));
    }
}

void claProperty::ResetOwnership()
{
    owner_.fill(0);
    status_.fill(0);
    ownedValuesStale_ = true;
    for (int n : kRailroads) {
        status_[static_cast<std::size_t>(n)] = kRailOrUtility;
    }
    for (int n : kUtilities) {
        status_[static_cast<std::size_t>(n)] = kRailOrUtility;
    }
    UpdateRailroadRents();
}

void claProperty::Restore(const BoardState& state)
{
    // Nothing is checked or paid; the railroad rents follow the restored owners.
    owner_ = state.owner;
    status_ = state.status;
    ownedValuesStale_ = true;
    UpdateRailroadRents();
}

std::string claProperty::GetLocName(int location) const
{
    if (!InRange(location)) {
        return "LOCATION OUT OF RANGE = " + std::to_string(location);
    }
    return names_[static_cast<std::size_t>(location)];
}

bool claProperty::isProperty(int n)
{
    // Numbers off the board answer true, as they always have; callers check for a deed.
    return !InRange(n) || IsOwnableKind(KindOf(n));
}

bool claProperty::isBuildableProperty(int n)
{
    return isProperty(n) && !IsRailroad(n) && !IsUtility(n);
}

int claProperty::GetOwner(int n) const
{
    return InRange(n) ? owner_[static_cast<std::size_t>(n)] : 0;
}

void claProperty::BuyProperty(int player, int location)
{
    // Only the owner is recorded: no money moves and the status stays as it was.
    if (InRange(location)) {
        owner_[static_cast<std::size_t>(location)] = player;
        ownedValuesStale_ = true;
        if (IsRailroad(location)) {
            UpdateRailroadRents();
        }
    }
}

std::array<int, 41> claProperty::GetOwnerArray(int playerNumber) const
{
    // [0] holds the count, and the pre-increment puts the first square at [1]. Example: owning
    // squares 1 and 3 gives {2, 1, 3, 0, ...}. Asked for player 0, it lists every square the bank
    // holds, unownable ones included.
    std::array<int, 41> result{};
    int count = 0;
    for (int n = 0; n < kSquareCount; ++n) {
        if (owner_[static_cast<std::size_t>(n)] == playerNumber) {
            result[static_cast<std::size_t>(++count)] = n;
        }
    }
    result[0] = count;
    return result;
}

void claProperty::ReturnToBank(int location)
{
    if (!InRange(location) || !isProperty(location)) {
        return;
    }
    const auto at = static_cast<std::size_t>(location);
    owner_[at] = 0;
    // Buildings and any mortgage go without payment: streets return to status 0, railroads and
    // utilities to 7.
    status_[at] = isBuildableProperty(location) ? kUnimproved : kRailOrUtility;
    ownedValuesStale_ = true;
    if (IsRailroad(location)) {
        UpdateRailroadRents();
    }
}

int claProperty::PropertyStatus(int location) const
{
    return InRange(location) ? status_[static_cast<std::size_t>(location)] : 0;
}

int claProperty::UnmortgageCost(int location) const
{
    // The mortgage value times 11 over 10, taken in 64 bits and passed through RoundHalfEven; a
    // mortgage of 30 gives 330 / 10 = 33.
    return static_cast<int>(RoundHalfEven(std::int64_t{MortgageValue(location)} * 11, 10));
}

bool claProperty::UpdatePropertyStatus(int location, int status)
{
    if (!InRange(location)) {
        return false;
    }
    int& current = status_[static_cast<std::size_t>(location)];
    ownedValuesStale_ = true;
    // The owner borrows on the property and pays it back, whoever's turn it is. Nobody
    // pays or is paid for a square the bank holds.
    const int ownerNumber = owner_[static_cast<std::size_t>(location)];
    // A number the turn manager does not know gives no player, and the status then changes with no
    // payment.
    claPlayer* owner = ownerNumber != 0 ? turns_->GetPlayer(ownerNumber) : Ledger::kBank;
    // Status 0 clears a mortgage, charging UnmortgageCost, or clears any buildings, for which no
    // money moves here.
    if (status == 0) {
        if (current == kMortgaged && owner != nullptr) {
            ledger_->Transfer(owner, Ledger::kBank, UnmortgageCost(location));
        }
        current = 0;
        return true;
    }
    if (status >= 1 && status <= 5) {
        // Buildings stand only on a street that is not mortgaged: selling from a mortgage
        // must not leave a hotel behind, and a railroad, a utility or a square that cannot
        // be owned takes none.
        if (!isBuildableProperty(location) || current == kMortgaged) {
            return false;
        }
        current = status;
        return true;
    }
    // A mortgage is accepted only from status 0: buildings must be cleared first, and status 7 is
    // refused.
    if (status == kMortgaged && current == 0) {
        if (owner != nullptr) {
            ledger_->Transfer(Ledger::kBank, owner, MortgageValue(location));
        }
        current = kMortgaged;
        return true;
    }
    return false;
}

int claProperty::PlayerNumberHouses(int iPlayerNumber) const
{
    int houses = 0;
    for (int n = 0; n < kSquareCount; ++n) {
        const int s = status_[static_cast<std::size_t>(n)];
        // Statuses 1 to 4 add that many houses, and hotels are counted apart. Example: streets
        // with 2 and 4 houses give 6.
        if (owner_[static_cast<std::size_t>(n)] == iPlayerNumber && s >= 1 && s <= 4) {
            houses += s;
        }
    }
    return houses;
}

int claProperty::PlayerNumberHotels(int iPlayerNumber) const
{
    int hotels = 0;
    for (int n = 0; n < kSquareCount; ++n) {
        if (owner_[static_cast<std::size_t>(n)] == iPlayerNumber &&
            status_[static_cast<std::size_t>(n)] == kHotel) {
            ++hotels;
        }
    }
    return hotels;
}

int claProperty::CurrentPropertyValue(int iLocation) const
{
    if (!InRange(iLocation) || !isProperty(iLocation)) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(iLocation);
    // Example: a price of 200, a house price of 50 and status 3 give 200 + 3 × 50 = 350.
    const int s = status_[at];
    // A hotel counts as five houses; a mortgage or a railroad or utility adds nothing.
    return rents_[at][0] + (s < kMortgaged ? SetPrice(iLocation) * s : 0);
}

std::int64_t claProperty::OwnedValue(int playerNumber) const
{
    // Numbers 0 to 15 read the cache, which is summed all at once when stale. Number 0 is the
    // bank, so it gives the worth of unowned properties.
    if (playerNumber >= 0 && playerNumber < kSummedNumbers) {
        if (ownedValuesStale_) {
            SumOwnedValues();
        }
        return ownedValues_[static_cast<std::size_t>(playerNumber)];
    }
    std::int64_t total = 0;
    for (int square : kPropertySquares) {
        if (owner_[static_cast<std::size_t>(square)] == playerNumber) {
            total += CurrentPropertyValue(square);
        }
    }
    return total;
}

void claProperty::SumOwnedValues() const
{
    // The method is const because only the mutable cache changes; owners from 16 up are left to
    // OwnedValue.
    ownedValues_.fill(0);
    for (int square : kPropertySquares) {
        const int owner = owner_[static_cast<std::size_t>(square)];
        if (owner >= 0 && owner < kSummedNumbers) {
            ownedValues_[static_cast<std::size_t>(owner)] += CurrentPropertyValue(square);
        }
    }
    ownedValuesStale_ = false;
}

bool claProperty::PlayerOwnsFullset(int player, int property) const
{
    const GroupMembers* group = GroupOf(property);
    // No group means no full set. Mortgages don't matter, and for player 0 the answer is true when
    // the bank holds the whole group.
    if (group == nullptr) {
        return false;
    }
    for (int k = 0; k < group->count; ++k) {
        if (owner_[static_cast<std::size_t>(group->squares[static_cast<std::size_t>(k)])] != player) {
            return false;
        }
    }
    return true;
}

int claProperty::Rent(int location, int column) const
{
    if (!InRange(location) || column < 0 || column > 9) {
        return 0;
    }
    return rents_[static_cast<std::size_t>(location)][static_cast<std::size_t>(column)];
}

OwnedResult claProperty::Owned(int location)
{
    if (!InRange(location)) {
        return {0, 0};
    }
    const auto at = static_cast<std::size_t>(location);
    const int owner = owner_[at];
    if (owner == 0) {
        return {0, rents_[at][0]};
    }
    const int s = status_[at];
    // A mortgaged utility has status 6, so it reads 0 from the table without rolling.
    if (IsUtility(location) && s == kRailOrUtility) [[unlikely]] {  // its rent needs a fresh roll
        return {owner, CalcUtilityRent(owner)};
    }
    // Streets and railroads alike from one table, without a branch on the kind of square:
    // which kind a token stops on is chance.
    return {owner, rentByStatus_[at][static_cast<std::size_t>(s)]};
}

int claProperty::CalcRailRoadRent(int ownerNum) const
{
    std::size_t count = 0;
    for (int n : kRailroads) {
        // Asked for 0, this counts the railroads the bank holds.
        count += owner_[static_cast<std::size_t>(n)] == ownerNum ? 1 : 0;
    }
    return kRailroadRentByCount[count];
}

int claProperty::CalcUtilityRent(int ownerNum)
{
    std::size_t count = 0;
    for (int n : kUtilities) {
        count += owner_[static_cast<std::size_t>(n)] == ownerNum ? 1 : 0;
    }
    // Without a UtilityDice, the roll and the rent are both 0. The roll comes before the count
    // check, so an owner with no utility still sets one off.
    const int dice = utilityDice_ != nullptr ? utilityDice_->RollUtilityDice() : 0;
    return count == 0 ? 0 : dice * kUtilityDiceTimesByCount[count];
}

}  // namespace zelvar
