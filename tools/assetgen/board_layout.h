#pragma once
// Where things lie on the board, in world units (after the game's scale and move of
// the board model): home plate, the foul lines and the ten marked areas. The board
// model and its ground picture are both drawn from this, so they always agree.
#include <array>

namespace assetgen::board {

constexpr double kHomeX = 0, kHomeZ = -103;

// Each foul line's angle from the centre line through home plate. The bat sends
// balls far wider than the bases' 37 degrees; lines through the bases made nearly
// half of all batted balls fouls.
constexpr double kFoulLineDegrees = 54;

// Unit direction of a foul line from home plate: side +1 towards first base, -1
// towards third.
struct Direction {
    double x, z;
};
Direction FoulLine(int side);

struct AreaPlace {
    double x, z;  // centre
    double yawDegrees;
    double halfLength;  // half extent along the strip
    int code;           // 0 out, 1 single, 2 double, 3 triple, 4 home run
};

// Areas 1 to 10 at index 0 to 9, with the game's yaws and lengths. Eight of them
// join end to end in an arch across the outfield (home runs at its top, then
// triple, single and double towards each side); the two outs lie in front of it,
// where the balls pulled wide of the infield cross.
std::array<AreaPlace, 10> Areas();

// Whether area k (0-based) is one of the arch's.
bool InArch(int k);

}  // namespace assetgen::board
