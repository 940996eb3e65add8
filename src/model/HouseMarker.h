// The building marker a square shows for its property status.
#pragma once

namespace zelvar {

enum class HouseMarker { None, OneHouse, TwoHouses, ThreeHouses, FourHouses, Hotel };

// 1 to 4 houses, 5 a hotel; nothing for an unbuilt, mortgaged, railroad or utility square.
constexpr HouseMarker MarkerForStatus(int status)
{
    return status >= 1 && status <= 5 ? static_cast<HouseMarker>(status) : HouseMarker::None;
}

}  // namespace zelvar
