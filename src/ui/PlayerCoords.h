// Where things stand on the board picture, in twips of the 4995 x 4995 board frame. The
// game speaks in squares; the window turns them into places with these tables.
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
    void SetTokenCoords(int square, int left, int top);

    // Squares 0 to 40 (40 is Go again); others are taken round the board.
    TwipPoint TokenCoords(int square) const
    {
        return tokenCoords_[static_cast<std::size_t>(((square % 41) + 41) % 41)];
    }

    // The square's picture box (house markers and clicks).
    static TwipRect SquareBox(int square);

private:
    std::array<TwipPoint, 41> tokenCoords_{};
};

}  // namespace zelvar
