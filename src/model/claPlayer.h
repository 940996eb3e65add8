// One player: identity and settings from the setup wizard, cash, location and the
// counters of doubles and jail.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace zelvar {

class claCards;
class claProperty;

enum PlayerTypeCode { kHuman = 0, kComputer = 1 };
enum SpeedCode { kSlow = 0, kNormal = 1, kFast = 2, kSuperFast = 3 };

inline constexpr int kStartMoney = 1500;

// Every field of a player, as a value.
struct PlayerState {
    std::string name;
    int number = 0;
    int money = kStartMoney;
    int location = 0;
    int token = 0;
    int doublesCount = 0;
    bool inJail = false;
    int jailCount = 0;
    bool ooJailComm = false;
    bool ooJailChance = false;
    std::string networkAddress = "000.000.000.000";
    int playerType = 0;
    int difficulty = 1;
    int speed = 1;
    bool bankrupt = false;

    bool operator==(const PlayerState&) const = default;
};

class claPlayer {
public:
    // The jail-card flags keep the decks' "held" flags in step, so the player knows them.
    claPlayer(claCards& chanceCards, claCards& commChestCards)
        : chance_(&chanceCards), commChest_(&commChestCards)
    {
    }

    const std::string& Name() const { return name_; }
    void SetName(std::string strName) { name_ = std::move(strName); }
    int Number() const { return number_; }
    void SetNumber(int playerNumber) { number_ = playerNumber; }
    int Money() const { return money_; }
    int CurrLocation() const { return location_; }
    void SetCurrLocation(int location) { location_ = location; }
    int Token() const { return token_; }
    void SetToken(int boardPiece) { token_ = boardPiece; }
    int DoublesCount() const { return doubles_; }
    void SetDoublesCount(int doublesCount) { doubles_ = doublesCount; }

    // The stored flag. The jail turn that reading it starts at the beginning of a turn
    // lives in the game flow, which needs the screen.
    bool InJail() const { return inJail_; }
    void SetInJail(bool playerInJail) { inJail_ = playerInJail; }

    int JailCount() const { return jailCount_; }
    // A third failed jail turn lets the player out.
    void SetJailCount(int playerJailCount);

    bool OOJailComm() const { return ooJailComm_; }
    void SetOOJailComm(bool value);
    bool OOJailChance() const { return ooJailChance_; }
    void SetOOJailChance(bool value);

    const std::string& NetworkAddress() const { return address_; }
    void SetNetworkAddress(std::string address) { address_ = std::move(address); }
    int PlayerType() const { return type_; }
    void SetPlayerType(int playerType) { type_ = playerType; }
    bool IsComputer() const { return type_ == kComputer; }
    int Difficulty() const { return difficulty_; }
    void SetDifficulty(int difficulty) { difficulty_ = difficulty; }
    int Speed() const { return speed_; }
    void SetSpeed(int speed) { speed_ = speed; }
    // Out of the game for good (only under the rules that play to a winner): the turn
    // order passes over them and they take no part in a trade.
    bool IsBankrupt() const { return bankrupt_; }
    void SetBankrupt(bool bankrupt) { bankrupt_ = bankrupt; }

    // Adds the amount (negative to pay). Cash may fall below zero; a result beyond the
    // 32-bit range stops at its limit instead of wrapping round. Answers what the limit kept
    // back (0 nearly always): the ledger counts it, so the game's money still adds up. A
    // payment goes through the ledger, which calls this.
    std::int64_t ChangeMoney(std::int64_t lChangeValue);

    // Cash plus the value of every property the player owns.
    int TotalValue(const claProperty& properties) const;

    // A count set by hand at the top of its range stays there instead of wrapping round.
    void AddDoublesCount()
    {
        if (doubles_ < std::numeric_limits<int>::max()) {
            ++doubles_;
        }
    }
    void ClearDoublesCount() { doubles_ = 0; }

    PlayerState State() const;
    // Every field as given, the cash too. The jail-card flags are set as they stand: the
    // decks' held flags are restored with the decks.
    void Restore(const PlayerState& state);


private:
    claCards* chance_;
    claCards* commChest_;
    std::string name_;
    int number_ = 0;
    int money_ = kStartMoney;
    int location_ = 0;
    int token_ = 0;
    int doubles_ = 0;
    bool inJail_ = false;
    int jailCount_ = 0;
    bool ooJailComm_ = false;
    bool ooJailChance_ = false;
    std::string address_ = "000.000.000.000";
    int type_ = kHuman;
    int difficulty_ = 1;
    int speed_ = kNormal;
    bool bankrupt_ = false;
};

}  // namespace zelvar
