/*
 * Fills the token table and works out square boxes clockwise round the board from the bottom-right
 * corner: along the bottom, up the left side, along the top, then down the right side, in 420-twip
 * steps, with larger corner squares.
 */
#include "ui/PlayerCoords.h"

namespace zelvar {

void PlayerCoords::SetTokenCoords(int square, int left, int top)
{
    // Squares outside 0 to 40 are ignored.
    if (square >= 0 && square <= 40) {
        tokenCoords_[static_cast<std::size_t>(square)] = {left, top};
    }
}

void PlayerCoords::InitBoardCoordinates()
{
    for (int n = 0; n <= 40; ++n) {
        if (n == 0 || n == 40) {
            SetTokenCoords(n, 4620, 4620);
        } else if (n < 10) {
            // Square 1 is at left 4020, and square 9 at 4020 - 420*8 = 660.
            SetTokenCoords(n, 4020 - 420 * (n - 1), 4620);
        } else if (n == 10) {
            SetTokenCoords(n, 240, 4620);
        } else if (n < 20) {
            SetTokenCoords(n, 60, 4020 - 420 * (n - 11));
        } else if (n == 20) {
            SetTokenCoords(n, 60, 240);
        } else if (n < 30) {
            SetTokenCoords(n, 660 + 420 * (n - 21), 60);
        } else if (n == 30) {
            SetTokenCoords(n, 4620, 60);
        } else {
            SetTokenCoords(n, 4620, 660 + 420 * (n - 31));
        }
    }
}

TwipRect PlayerCoords::SquareBox(int n)
{
    if (n == 0)
        return {4380, 4380, 615, 615};
    if (n < 10)
        return {3960 - 420 * (n - 1), 4560, 435, 435};
    if (n == 10)
        return {0, 4380, 615, 615};
    if (n < 20)
        return {0, 3960 - 420 * (n - 11), 435, 435};
    if (n == 20)
        return {0, 0, 615, 615};
    if (n < 30)
        return {600 + 420 * (n - 21), 0, 435, 435};
    if (n == 30)
        return {4380, 0, 615, 615};
    // Any square above 30 lands on the right side; square 35 gives top 600 + 420*4 = 2280.
    return {4560, 600 + 420 * (n - 31), 435, 435};
}

}  // namespace zelvar
