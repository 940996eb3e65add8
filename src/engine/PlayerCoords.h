// Where things stand on the board, in twips of the 4995 x 4995 board frame.
#pragma once

#include "model/BoardData.h"

#include <array>

namespace zelvar {

struct TwipPoint {
    int left;
    int top;
};

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int kTokenTwips = 345;
inline constexpr TwipPoint kTokenStart{4560, 4560};  // before a token's first move

class PlayerCoords {
public:
    PlayerCoords() { InitBoardCoordinates(); }

    void InitBoardCoordinates();
    void InitPathToSquare();
    void SetTokenCoords(int square, int left, int top);

    // Squares 0 to 40 (40 is Go again).
    TwipPoint TokenCoords(int square) const
    {
        return tokenCoords_[static_cast<std::size_t>(Wrap(square, 41))];
    }
    // A walk counts path indexes that may run past 39; this turns them into squares.
    // Indexes outside 0 to 80 are taken round the board rather than read out of range.
    int PathToSquare(int index) const
    {
        return index >= 0 && index <= 80 ? pathToSquare_[static_cast<std::size_t>(index)]
                                         : Wrap(index, kSquareCount);
    }

    // The square's picture box (house markers and clicks).
    static TwipRect SquareBox(int square);

private:
    static int Wrap(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

    std::array<TwipPoint, 41> tokenCoords_{};
    std::array<int, 81> pathToSquare_{};
};

}  // namespace zelvar
