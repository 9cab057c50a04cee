// The figures: the pitcher's throwing arm and the runners' stand-up cut-out.
//   pitch (te.png): u 0..0.5 the sleeve (v 0 at the wrist .. 1 at the shoulder axle);
//     u 0.5..1, v 0..0.5 the back of the hand; u 0.5..1, v 0.5..1 palm, fingers and edges.
//   putup (putup01.png, putup02.png): u 0..0.5 the player seen from the front (the side
//     facing -z, towards home plate), u 0.5..1 seen from the back; v 0 the top of the
//     head .. 1 the feet. Transparent texels are the cut-out's outline.
#include <cmath>
#include <vector>

#include "tools/assetgen/model_parts.h"

namespace assetgen {
namespace {

// A tube of `sides` faces from a to b with radii ra and rb, sleeve-textured.
void AddTube(Mesh& m, Vec3 a, Vec3 b, double ra, double rb, int sides, UvRect uv) {
    const Vec3 axis = Normalized(b - a);
    const Vec3 side0 =
        Normalized(Cross(axis, std::fabs(axis.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
    const Vec3 side1 = Cross(axis, side0);
    std::vector<int> ring;
    for (int j = 0; j <= sides; ++j) {
        const double t = 2 * kPi * j / sides;
        const Vec3 n = side0 * std::cos(t) + side1 * std::sin(t);
        const double u = uv.u0 + (uv.u1 - uv.u0) * j / sides;
        ring.push_back(m.Add({a + n * ra, n, u, uv.v1, Grey(Shade(n, 0.7))}));
        ring.push_back(m.Add({b + n * rb, n, u, uv.v0, Grey(Shade(n, 0.7))}));
    }
    for (int j = 0; j < sides; ++j)
        m.Quad(ring[2 * j], ring[2 * j + 1], ring[2 * j + 3], ring[2 * j + 2]);
}

// A flat disc closing a tube end.
void AddCap(Mesh& m, Vec3 centre, Vec3 n, double r, int sides, double u, double v) {
    const Vec3 side0 = Normalized(Cross(n, std::fabs(n.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
    const Vec3 side1 = Cross(n, side0);
    const int c = m.Add({centre, n, u, v, Grey(Shade(n, 0.7))});
    std::vector<int> rim;
    for (int j = 0; j < sides; ++j) {
        const double t = 2 * kPi * j / sides;
        rim.push_back(m.Add({centre + (side0 * std::cos(t) + side1 * std::sin(t)) * r, n, u, v,
                             Grey(Shade(n, 0.7))}));
    }
    for (int j = 0; j < sides; ++j) m.Triangle(c, rim[j], rim[(j + 1) % sides], n);
}

}  // namespace

// The pitcher: an arm on an axle along x through the origin (the game turns the whole
// figure about that axis), standing up from the board with its hand cupped over the held
// ball (centre (0, 0.2, -0.096), radius 0.3 at the figure's scale of 5).
Model BuildPitcher() {
    Mesh m;
    m.name = "arm";
    const UvRect sleeve{0.005, 0.005, 0.495, 0.995};
    const UvRect handTop{0.505, 0.005, 0.995, 0.495}, hand{0.505, 0.505, 0.995, 0.995};
    constexpr double kAxle = 0.09, kAxleRadius = 0.075;
    AddTube(m, {-kAxle, 0, 0}, {kAxle, 0, 0}, kAxleRadius, kAxleRadius, 8,
            {0.005, 0.9, 0.495, 0.995});
    AddCap(m, {-kAxle, 0, 0}, {-1, 0, 0}, kAxleRadius, 8, 0.25, 0.95);
    AddCap(m, {kAxle, 0, 0}, {1, 0, 0}, kAxleRadius, 8, 0.25, 0.95);
    AddTube(m, {0, 0, 0.02}, {0, 0.54, 0.05}, 0.055, 0.045, 8, sleeve);
    // palm over the ball, fingers curled down in front of it
    AddBox(m, {-0.1, 0.52, -0.13}, {0.1, 0.6, 0.08}, 0b111111u,
           [&](int face) { return face == 2 ? handTop : hand; });
    AddBox(m, {-0.09, 0.43, -0.21}, {0.09, 0.57, -0.13}, 0b110111u,
           [&](int face) { return face == 2 ? handTop : hand; });
    Model model;
    model.objects.push_back(m);
    return model;
}

// A runner: a cut-out 1.2 wide and 2.7 tall standing on its origin, a face each way.
Model BuildRunner() {
    Mesh m;
    m.name = "runner";
    constexpr double kHalfWidth = 0.6, kHeight = 2.7;
    const Vec3 front[4] = {{-kHalfWidth, kHeight, 0},
                           {kHalfWidth, kHeight, 0},
                           {kHalfWidth, 0, 0},
                           {-kHalfWidth, 0, 0}};
    const double uvFront[4][2] = {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}};
    m.FlatQuad(front, {0, 0, -1}, uvFront, 0xFFFFFFFF);
    const Vec3 back[4] = {{kHalfWidth, kHeight, 0},
                          {-kHalfWidth, kHeight, 0},
                          {-kHalfWidth, 0, 0},
                          {kHalfWidth, 0, 0}};
    const double uvBack[4][2] = {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}};
    m.FlatQuad(back, {0, 0, 1}, uvBack, 0xFFFFFFFF);
    Model model;
    model.objects.push_back(m);
    return model;
}

}  // namespace assetgen
