// The board model: names, owners, statuses and rents of the 40 locations.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/BoardData.h"

namespace zelvar {

class Ledger;
class claTurnManager;

// Status codes of a location.
enum PropertyStatusCode { kUnimproved = 0, kHotel = 5, kMortgaged = 6, kRailOrUtility = 7 };

// Who owns each location and its status, as a value.
struct BoardState {
    std::array<int, kSquareCount> owner{};   // 0 the bank, else a player's number
    std::array<int, kSquareCount> status{};  // the status codes above

    bool operator==(const BoardState&) const = default;
};

struct OwnedResult {
    int owner;   // 0 when nobody owns the location
    int amount;  // rent due when owned, purchase price when not
};

// Rolls the dice for a utility's rent (with its announcement and the dice pictures)
// and answers their total. The game flow provides it, since it needs the screen.
class UtilityDice {
public:
    virtual ~UtilityDice() = default;
    virtual int RollUtilityDice() = 0;
};

class claProperty {
public:
    // Mortgaging pays the owner, and lifting a mortgage charges the owner, through the
    // ledger: the bank lends on the property.
    claProperty(const claTurnManager& turnManager, Ledger& ledger);

    void SetUtilityDice(UtilityDice* dice) { utilityDice_ = dice; }

    void InitLocationNames();
    void InitRentValues();
    void SetRentValues(int location, const std::array<int, 10>& values);
    // Nobody owns anything and nothing is built or mortgaged.
    void ResetOwnership();

    std::string GetLocName(int location) const;
    static bool isProperty(int iPropertyNumber);
    static bool isBuildableProperty(int iPropertyNumber);
    static constexpr int BoardSide(int location) { return BoardSideOf(location); }
    static constexpr int SetPrice(int iLocation)
    {
        return kHousePriceBySide[static_cast<std::size_t>(BoardSide(iLocation))];
    }

    int GetOwner(int iPropertyNumber) const;
    void BuyProperty(int player, int location);
    // [0] the count, then the locations in ascending order, then zeros.
    std::array<int, 41> GetOwnerArray(int playerNumber) const;
    int PropertyStatus(int location) const;
    bool UpdatePropertyStatus(int location, int status);
    int PlayerNumberHouses(int iPlayerNumber) const;
    int PlayerNumberHotels(int iPlayerNumber) const;
    int CurrentPropertyValue(int iLocation) const;
    // The sum of CurrentPropertyValue over every location the player owns.
    std::int64_t OwnedValue(int playerNumber) const;
    bool PlayerOwnsFullset(int player, int property) const;

    OwnedResult Owned(int location);
    int CalcRailRoadRent(int ownerNum) const;
    int CalcUtilityRent(int ownerNum);

    int PurchasePrice(int location) const { return Rent(location, 0); }
    int MortgageValue(int location) const { return Rent(location, 1); }
    int Rent(int location, int column) const;

    // The bank takes the location back from a bankrupt owner: unowned, unmortgaged and
    // without buildings, and nobody pays or is paid for it.
    void ReturnToBank(int location);

    // What lifting the mortgage of a location costs: its mortgage value plus a tenth.
    int UnmortgageCost(int location) const;

    BoardState State() const { return {owner_, status_}; }
    // Owners and statuses as given (each status one of the codes above): a mortgage is set
    // without its payment, a building without its price.
    void Restore(const BoardState& state);

private:
    static bool InRange(int location) { return location >= 0 && location < kSquareCount; }
    // A railroad's rent changes only when a railroad changes hands.
    void UpdateRailroadRents();
    // Every player's owned value, summed again after an owner, a status or a price changed.
    void SumOwnedValues() const;

    const claTurnManager* turns_;
    Ledger* ledger_;
    UtilityDice* utilityDice_ = nullptr;
    std::array<std::string, kSquareCount> names_;
    std::array<int, kSquareCount> owner_{};
    std::array<int, kSquareCount> status_{};
    std::array<std::array<std::int16_t, 10>, kSquareCount> rents_{};
    // Rent Owned answers by status (0 to 7, the only statuses there are): columns 2 to 7 of
    // the rent table, 0 when mortgaged, and for status 7 a railroad's rent for its owner's
    // railroads (kept up by UpdateRailroadRents), else column 2. Utilities roll instead.
    std::array<std::array<std::int16_t, 8>, kSquareCount> rentByStatus_{};
    // Income tax asks for the lander's worth and each player's tab shows it, while owners,
    // statuses and prices change far less often: the sums are kept until one of them does.
    // Player numbers from 16 up (which the turn order allows) are summed on each call.
    static constexpr int kSummedNumbers = 16;
    mutable std::array<std::int64_t, kSummedNumbers> ownedValues_{};
    mutable bool ownedValuesStale_ = true;
};

}  // namespace zelvar
