#include "tools/assetgen/board_layout.h"

#include <cmath>

namespace assetgen::board {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct AreaRow {
    double yawDegrees, halfLength;
    int code;
};
// The game's area table.
constexpr AreaRow kRows[10] = {
    {20, 18.5, 2},  {38, 19.0, 1}, {55, 11.0, 3}, {60, 6.0, 0},   {73, 17.5, 4},
    {-75, 15.5, 4}, {-64, 5.2, 0}, {-58, 8.5, 3}, {-40, 17.5, 1}, {-28, 19.7, 2},
};

// The joint between the two home-run strips at the arch's top.
constexpr double kArchTopX = 1.4, kArchTopZ = 64;
// The two out strips: distance from home plate and bearing from the centre line.
constexpr double kOutDistance = 30, kOutBearing = 38;

Direction Axis(double yawDegrees) {
    const double t = yawDegrees * kPi / 180;
    return {std::sin(t), std::cos(t)};
}

}  // namespace

Direction FoulLine(int side) {
    const double t = kFoulLineDegrees * kPi / 180;
    return {side * std::sin(t), std::cos(t)};
}

bool InArch(int k) {
    return k != 3 && k != 6;
}

std::array<AreaPlace, 10> Areas() {
    std::array<AreaPlace, 10> areas{};
    for (int k = 0; k < 10; ++k) {
        areas[k] = {0, 0, kRows[k].yawDegrees, kRows[k].halfLength, kRows[k].code};
    }
    // From the top joint outwards, each strip laid end to end after the last: areas
    // 5, 3, 2, 1 to the left and 6, 8, 9, 10 to the right. Both ways the next strip
    // starts one length back along its own axis (the left ones run along +axis towards
    // the joint, the right ones along -axis away from it).
    for (const std::array<int, 4>& side : {std::array{4, 2, 1, 0}, std::array{5, 7, 8, 9}}) {
        double x = kArchTopX, z = kArchTopZ;
        for (int k : side) {
            const Direction a = Axis(areas[k].yawDegrees);
            const double l = areas[k].halfLength;
            areas[k].x = x - a.x * l;
            areas[k].z = z - a.z * l;
            x -= 2 * a.x * l;
            z -= 2 * a.z * l;
        }
    }
    for (int k : {3, 6}) {
        const double side = k == 3 ? -1 : 1;
        const double t = kOutBearing * kPi / 180;
        areas[k].x = kHomeX + side * std::sin(t) * kOutDistance;
        areas[k].z = kHomeZ + std::cos(t) * kOutDistance;
    }
    return areas;
}

}  // namespace assetgen::board
