// The printed board: names, kinds, colour groups, prices and rents of the 40 squares.
// Every other table of the game (rent table, deeds, board picture) is filled from here.
#pragma once

#include <array>
#include <string_view>

namespace zelvar {

inline constexpr int kSquareCount = 40;

// The board's side in twips, and the twips a pixel at 100 % scale: the windows are laid out
// in twips, so every layer measures the board with these two.
inline constexpr int kBoardTwips = 4995;
inline constexpr int kTwipsPerPixel = 15;

enum class SquareKind {
    Go,
    Street,
    Railroad,
    Utility,
    IncomeTax,
    LuxuryTax,
    Chance,
    CommunityChest,
    Jail,
    FreeParking,
    GoToJail,
};

enum class ColourGroup { None, Purple, Aqua, Pink, Orange, Red, Yellow, Green, Blue, Railroads, Utilities };

struct SquareInfo {
    std::string_view name;
    SquareKind kind;
    ColourGroup group;
    int price;     // purchase price, 0 when it cannot be owned
    int mortgage;  // mortgage value
    // Rent with 0..4 houses and with a hotel; streets only.
    std::array<int, 6> rents;
    int buildingCost;  // price of one house or the hotel; streets only
};

// clang-format off
inline constexpr std::array<SquareInfo, kSquareCount> kBoard{{
    {"Go",                    SquareKind::Go,             ColourGroup::None,      0,   0,   {},                                  0},
    {"Mediterranean Avenue",  SquareKind::Street,         ColourGroup::Purple,    60,  30,  {2, 10, 30, 90, 160, 250},           50},
    {"Community Chest",       SquareKind::CommunityChest, ColourGroup::None,      0,   0,   {},                                  0},
    {"Baltic Avenue",         SquareKind::Street,         ColourGroup::Purple,    60,  30,  {4, 20, 60, 180, 320, 450},          50},
    {"Income Tax",            SquareKind::IncomeTax,      ColourGroup::None,      0,   0,   {},                                  0},
    {"Reading RR",            SquareKind::Railroad,       ColourGroup::Railroads, 200, 100, {},                                  0},
    {"Oriental Avenue",       SquareKind::Street,         ColourGroup::Aqua,      100, 50,  {6, 30, 90, 270, 400, 550},          50},
    {"Chance",                SquareKind::Chance,         ColourGroup::None,      0,   0,   {},                                  0},
    {"Vermont Avenue",        SquareKind::Street,         ColourGroup::Aqua,      100, 50,  {6, 30, 90, 270, 400, 550},          50},
    {"Connecticut Avenue",    SquareKind::Street,         ColourGroup::Aqua,      120, 60,  {8, 40, 100, 300, 450, 600},         50},
    {"Jail/Just Visiting",    SquareKind::Jail,           ColourGroup::None,      0,   0,   {},                                  0},
    {"St. Charles Place",     SquareKind::Street,         ColourGroup::Pink,      140, 70,  {10, 50, 150, 450, 625, 750},        100},
    {"Electric Company",      SquareKind::Utility,        ColourGroup::Utilities, 150, 75,  {},                                  0},
    {"States Avenue",         SquareKind::Street,         ColourGroup::Pink,      140, 70,  {10, 50, 150, 450, 625, 750},        100},
    {"Virginia Avenue",       SquareKind::Street,         ColourGroup::Pink,      160, 80,  {12, 60, 180, 500, 700, 900},        100},
    {"Pennsylvania RR",       SquareKind::Railroad,       ColourGroup::Railroads, 200, 100, {},                                  0},
    {"St. James Place",       SquareKind::Street,         ColourGroup::Orange,    180, 90,  {14, 70, 200, 550, 750, 950},        100},
    {"Community Chest",       SquareKind::CommunityChest, ColourGroup::None,      0,   0,   {},                                  0},
    {"Tennessee Avenue",      SquareKind::Street,         ColourGroup::Orange,    180, 90,  {14, 70, 200, 550, 750, 950},        100},
    {"New York Avenue",       SquareKind::Street,         ColourGroup::Orange,    200, 100, {16, 80, 220, 600, 800, 1000},       100},
    {"Free Parking",          SquareKind::FreeParking,    ColourGroup::None,      0,   0,   {},                                  0},
    {"Kentucky Avenue",       SquareKind::Street,         ColourGroup::Red,       220, 110, {18, 90, 250, 700, 875, 1050},       150},
    {"Chance",                SquareKind::Chance,         ColourGroup::None,      0,   0,   {},                                  0},
    {"Indiana Avenue",        SquareKind::Street,         ColourGroup::Red,       220, 110, {18, 90, 250, 700, 875, 1050},       150},
    {"Illinois Avenue",       SquareKind::Street,         ColourGroup::Red,       240, 120, {20, 100, 300, 750, 925, 1100},      150},
    {"B & O Railroad",        SquareKind::Railroad,       ColourGroup::Railroads, 200, 100, {},                                  0},
    {"Atlantic Avenue",       SquareKind::Street,         ColourGroup::Yellow,    260, 130, {22, 110, 330, 800, 975, 1150},      150},
    {"Ventnor Avenue",        SquareKind::Street,         ColourGroup::Yellow,    260, 130, {22, 110, 330, 800, 975, 1150},      150},
    {"Water Works",           SquareKind::Utility,        ColourGroup::Utilities, 150, 75,  {},                                  0},
    {"Marvin Gardens",        SquareKind::Street,         ColourGroup::Yellow,    280, 140, {24, 120, 360, 850, 1025, 1200},     150},
    {"Go To Jail",            SquareKind::GoToJail,       ColourGroup::None,      0,   0,   {},                                  0},
    {"Pacific Avenue",        SquareKind::Street,         ColourGroup::Green,     300, 150, {26, 130, 390, 900, 1100, 1275},     200},
    {"North Carolina Avenue", SquareKind::Street,         ColourGroup::Green,     300, 150, {26, 130, 390, 900, 1100, 1275},     200},
    {"Community Chest",       SquareKind::CommunityChest, ColourGroup::None,      0,   0,   {},                                  0},
    {"Pennsylvania Avenue",   SquareKind::Street,         ColourGroup::Green,     320, 160, {28, 150, 450, 1000, 1200, 1400},    200},
    {"Short Line RR",         SquareKind::Railroad,       ColourGroup::Railroads, 200, 100, {},                                  0},
    {"Chance",                SquareKind::Chance,         ColourGroup::None,      0,   0,   {},                                  0},
    {"Park Place",            SquareKind::Street,         ColourGroup::Blue,      350, 175, {35, 175, 500, 1100, 1300, 1500},    200},
    {"Luxury Tax",            SquareKind::LuxuryTax,      ColourGroup::None,      0,   0,   {},                                  0},
    {"Boardwalk",             SquareKind::Street,         ColourGroup::Blue,      400, 200, {50, 200, 600, 1400, 1700, 2000},    200},
}};
// clang-format on

// Caption under which the cards viewer shows the group.
constexpr std::string_view GroupName(ColourGroup g)
{
    switch (g) {
    case ColourGroup::Purple: return "Purple";
    case ColourGroup::Aqua: return "Aqua";
    case ColourGroup::Pink: return "Pink";
    case ColourGroup::Orange: return "Orange";
    case ColourGroup::Red: return "Red";
    case ColourGroup::Yellow: return "Yellow";
    case ColourGroup::Green: return "Green";
    case ColourGroup::Blue: return "Blue";
    case ColourGroup::Railroads: return "Railroads";
    case ColourGroup::Utilities: return "Utilities";
    case ColourGroup::None: break;
    }
    return "";
}

constexpr SquareKind KindOf(int square)
{
    return kBoard[static_cast<std::size_t>(square)].kind;
}

// Streets, railroads and utilities can be owned; nothing else can.
constexpr bool IsOwnableKind(SquareKind kind)
{
    return kind == SquareKind::Street || kind == SquareKind::Railroad || kind == SquareKind::Utility;
}

// The side of the board a location lies on: 1 to 4 from Go round, 0 for the corners and
// for any number off the board.
constexpr int BoardSideOf(int location)
{
    return location <= 0 || location >= kSquareCount || location % 10 == 0 ? 0 : location / 10 + 1;
}

// The price of one house by side of the board, read off the streets of each side (every
// street of a side costs the same to build on, or the program does not compile); 0 for the
// corners.
inline constexpr std::array<int, 5> kHousePriceBySide = [] {
    std::array<int, 5> prices{};
    for (int n = 0; n < kSquareCount; ++n) {
        const SquareInfo& sq = kBoard[static_cast<std::size_t>(n)];
        if (sq.kind != SquareKind::Street) {
            continue;
        }
        int& price = prices[static_cast<std::size_t>(BoardSideOf(n))];
        if (price != 0 && price != sq.buildingCost) {
            throw "the streets of one side cost different prices to build on";
        }
        price = sq.buildingCost;
    }
    return prices;
}();

// The amounts printed on the board's corners and tax squares.
inline constexpr int kGoSalary = 200;
inline constexpr int kFlatIncomeTax = 200;  // or a tenth of the player's worth
inline constexpr int kLuxuryTax = 75;
inline constexpr int kJailFine = 50;

// A railroad's rent by how many railroads its owner holds (0 to 4).
inline constexpr std::array<int, 5> kRailroadRentByCount{0, 25, 50, 100, 200};
// A utility's rent is a fresh throw of two dice times this, by how many utilities its owner
// holds (0 to 2).
inline constexpr std::array<int, 3> kUtilityDiceTimesByCount{0, 4, 10};

// The lists below are read off the table above, so the table is the one place where a
// square is described.
namespace board_detail {

// The squares for which keep() holds, in location order; exactly N of them, or the
// program does not compile.
template <std::size_t N, typename Keep>
consteval std::array<int, N> SquaresWhere(Keep keep)
{
    std::array<int, N> squares{};
    std::size_t count = 0;
    for (int n = 0; n < kSquareCount; ++n) {
        if (keep(kBoard[static_cast<std::size_t>(n)])) {
            squares.at(count++) = n;
        }
    }
    if (count != N) {
        throw "the board holds another number of such squares";
    }
    return squares;
}

consteval int OnlySquareOf(SquareKind kind)
{
    return SquaresWhere<1>([kind](const SquareInfo& sq) { return sq.kind == kind; })[0];
}

}  // namespace board_detail

// The 28 ownable squares in location order.
inline constexpr std::array<int, 28> kPropertySquares =
    board_detail::SquaresWhere<28>([](const SquareInfo& sq) { return IsOwnableKind(sq.kind); });
inline constexpr std::array<int, 4> kRailroads =
    board_detail::SquaresWhere<4>([](const SquareInfo& sq) { return sq.kind == SquareKind::Railroad; });
inline constexpr std::array<int, 2> kUtilities =
    board_detail::SquaresWhere<2>([](const SquareInfo& sq) { return sq.kind == SquareKind::Utility; });
inline constexpr int kJailSquare = board_detail::OnlySquareOf(SquareKind::Jail);
inline constexpr int kFreeParkingSquare = board_detail::OnlySquareOf(SquareKind::FreeParking);

// The streets of each colour group in location order; 0 marks an unused third slot.
struct GroupMembers {
    ColourGroup group;
    std::array<int, 3> squares;
    int count;
};

inline constexpr std::array<GroupMembers, 8> kColourGroups = [] {
    constexpr std::array<ColourGroup, 8> groups{ColourGroup::Purple, ColourGroup::Aqua, ColourGroup::Pink,
                                                ColourGroup::Orange, ColourGroup::Red,  ColourGroup::Yellow,
                                                ColourGroup::Green,  ColourGroup::Blue};
    std::array<GroupMembers, 8> members{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        members[g].group = groups[g];
        for (int n = 0; n < kSquareCount; ++n) {
            const SquareInfo& sq = kBoard[static_cast<std::size_t>(n)];
            if (sq.kind == SquareKind::Street && sq.group == groups[g]) {
                members[g].squares.at(static_cast<std::size_t>(members[g].count++)) = n;
            }
        }
    }
    return members;
}();

// The colour group of a street, or null for any other square.
constexpr const GroupMembers* GroupOf(int square)
{
    if (square < 0 || square >= kSquareCount || KindOf(square) != SquareKind::Street) {
        return nullptr;
    }
    for (const GroupMembers& g : kColourGroups) {
        if (g.group == kBoard[static_cast<std::size_t>(square)].group) {
            return &g;
        }
    }
    return nullptr;
}

// A walk counts path indexes that may run past 39 (up to 80, which is square 40, Go
// again); this turns one into the square it stands for. Indexes outside 0 to 80 are taken
// round the board.
constexpr int PathToSquare(int index)
{
    if (index >= 0 && index <= 2 * kSquareCount) {
        return index < kSquareCount ? index : index - kSquareCount;
    }
    return ((index % kSquareCount) + kSquareCount) % kSquareCount;
}

// Token codes, as offered by the setup wizard.
inline constexpr std::array<std::string_view, 11> kTokenNames{
    "Cannon", "Car", "Dog", "Hat", "Horse", "Iron", "Money Bag", "Ship", "Shoe", "Thimble", "WheelBarrow"};
inline constexpr std::array<std::string_view, 2> kPlayerTypeNames{"Human", "Computer"};
inline constexpr std::array<std::string_view, 3> kDifficultyNames{"Easy", "Medium", "Hard"};
inline constexpr std::array<std::string_view, 4> kSpeedNames{"Slow", "Normal", "Fast", "SuperFast"};

}  // namespace zelvar
