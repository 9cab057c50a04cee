// Small props of the match: ball, bat, basket, base, stands, sky dome and range disc.
// Texture use (u right, v down, 0..1 over the whole picture):
//   ball (ball.png): longitude u 0..1 round the y axis from +z towards +x, latitude v
//     0 (top, +y) .. 1 (bottom).
//   bat (bat.png): u = distance from the grip end / 1.2 (0 knob .. 1 barrel end), v round
//     the bat from the top; both end caps take the picture's colour at (0.01, 0.5) and
//     (0.99, 0.5); the pivot peg takes u 0..0.03.
//   basket (basket.png): u 0..1, v 0..0.5 the front of the back block (towards -z, where
//     the ball comes from); v 0.5..0.75 its lid (the top, +z at the top of the picture);
//     u 0..0.5, v 0.75..1 the frame (wings, the block's sides and back); u 0.5..1,
//     v 0.75..1 the pocket floor.
//   base (base.png): u 0..0.75, v 0..0.75 the top; v 0.8..1 the bevel and sides.
//   auditorium (auditorium.png): v 0..0.75 the seat rows (v grows from the top of the
//     back board down the steps to the front), v 0.76..1 the concrete sides and back.
//   dome (sky3.png): u 0..1 round the y axis, v 0 zenith .. 1 horizon.
//   range (range.png): the disc inscribed in the whole picture, +z at the top.
#include <cmath>
#include <vector>

#include "tools/assetgen/model_parts.h"

namespace assetgen {
namespace {

// A latitude-longitude sphere of radius 1 between elevations e0 and e1 (radians, from
// the equator), rings x segments quads; inward flips the normals (seen from inside).
Mesh LatLongSphere(const char* name, int rings, int segments, double e0, double e1, bool inward,
                   bool shaded) {
    Mesh m;
    m.name = name;
    const bool northPole = e1 >= kPi / 2 - 1e-9, southPole = e0 <= -kPi / 2 + 1e-9;
    std::vector<std::vector<int>> grid(rings + 1);
    for (int i = 0; i <= rings; ++i) {
        const double e = e1 - (e1 - e0) * i / rings;  // from the top down
        const double v = (kPi / 2 - e) / (kPi / 2 - (southPole ? -kPi / 2 : e0));
        for (int j = 0; j <= segments; ++j) {
            double u = double(j) / segments;
            if ((i == 0 && northPole) || (i == rings && southPole)) u = (j + 0.5) / segments;
            const double a = 2 * kPi * u;
            const Vec3 p = {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
            const Vec3 n = inward ? -p : p;
            grid[i].push_back(m.Add({p, n, u, v, shaded ? Grey(Shade(n, 0.8)) : 0xFFFFFFFFu}));
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const int a = grid[i][j], b = grid[i][j + 1], c = grid[i + 1][j + 1],
                      d = grid[i + 1][j];
            if (i == 0 && northPole) {
                m.Triangle(a, c, d);
            } else if (i == rings - 1 && southPole) {
                m.Triangle(a, b, d);
            } else {
                m.Quad(a, b, c, d);
            }
        }
    }
    return m;
}

}  // namespace

Model BuildBall() {
    Model model;
    model.objects.push_back(LatLongSphere("ball", 10, 16, -kPi / 2, kPi / 2, false, false));
    return model;
}

Model BuildDome() {
    Model model;
    model.objects.push_back(LatLongSphere("sky", 6, 24, 0, kPi / 2, true, false));
    return model;
}

Model BuildBat() {
    constexpr double kHeight = 0.16, kLength = 1.2;
    constexpr int kSides = 8;
    // (distance from the grip end, radius): knob, thin handle, taper, barrel, rounded end
    const double profile[][2] = {{0.0, 0.034},  {0.035, 0.036}, {0.06, 0.022},
                                 {0.35, 0.024}, {0.6, 0.036},   {0.8, 0.05},
                                 {0.95, 0.057}, {1.15, 0.057},  {1.2, 0.045}};
    const int count = static_cast<int>(std::size(profile));
    Mesh m;
    m.name = "bat";
    std::vector<std::vector<int>> rings(count);
    for (int i = 0; i < count; ++i) {
        const int lo = i > 0 ? i - 1 : i, hi = i + 1 < count ? i + 1 : i;
        const double slope = (profile[hi][1] - profile[lo][1]) / (profile[hi][0] - profile[lo][0]);
        for (int j = 0; j <= kSides; ++j) {
            const double a = 2 * kPi * j / kSides;
            const double r = profile[i][1];
            const Vec3 p = {profile[i][0], kHeight + r * std::cos(a), r * std::sin(a)};
            const Vec3 n = Normalized({-slope, std::cos(a), std::sin(a)});
            rings[i].push_back(
                m.Add({p, n, profile[i][0] / kLength, double(j) / kSides, 0xFFFFFFFF}));
        }
    }
    for (int i = 0; i + 1 < count; ++i)
        for (int j = 0; j < kSides; ++j)
            m.Quad(rings[i][j], rings[i][j + 1], rings[i + 1][j + 1], rings[i + 1][j]);
    for (int end = 0; end < 2; ++end) {
        const int i = end == 0 ? 0 : count - 1;
        const Vec3 n = {end == 0 ? -1.0 : 1.0, 0, 0};
        const double u = end == 0 ? 0.01 : 0.99;
        const int centre = m.Add({{profile[i][0], kHeight, 0}, n, u, 0.5, 0xFFFFFFFF});
        std::vector<int> rim;
        for (int j = 0; j < kSides; ++j) {
            Vertex v = m.vertices[rings[i][j]];
            v.normal = n;
            v.u = u;
            v.v = 0.5;
            rim.push_back(m.Add(v));
        }
        for (int j = 0; j < kSides; ++j) m.Triangle(centre, rim[j], rim[(j + 1) % kSides], n);
    }
    // The pivot peg the bat turns on, from the board up into the grip.
    constexpr int kPegSides = 6;
    constexpr double kPegRadius = 0.022;
    std::vector<int> peg;
    for (int j = 0; j <= kPegSides; ++j) {
        const double a = 2 * kPi * j / kPegSides;
        const Vec3 n = {std::sin(a), 0, std::cos(a)};
        const double u = 0.03 * j / kPegSides;
        peg.push_back(m.Add({n * kPegRadius + Vec3{0.02, 0, 0}, n, u, 0.1, 0xFFFFFFFF}));
        peg.push_back(m.Add({n * kPegRadius + Vec3{0.02, kHeight, 0}, n, u, 0.05, 0xFFFFFFFF}));
    }
    for (int j = 0; j < kPegSides; ++j)
        m.Quad(peg[2 * j], peg[2 * j + 1], peg[2 * j + 3], peg[2 * j + 2]);

    Model model;
    model.objects.push_back(m);
    model.bones.push_back({"grip", {0, kHeight, 0}, -1});
    model.bones.push_back({"tip", {kLength, kHeight, 0}, 0});
    return model;
}

// The basket is drawn where the game's contact boxes are (they scale with the
// basket's size across, 4 or 5.5, except along z where their half depths are fixed:
// 0.25 for the body, 2.25 for the back, 1.35 for the pocket). Every part lies inside
// its box at both sizes: the back block inside the back box (the one the mouse takes
// hold of), its front face inside the body box (the one a ball bounces off), the
// wings inside the wing boxes and the pocket floor inside the pocket box.
Model BuildBasket() {
    constexpr double kHalfWidth = 1.19, kHeight = 0.59;
    // The back box spans z 0.4 -/+ 2.25 / 5.5 at the large size, the narrower one.
    constexpr double kFront = -0.008, kBack = 0.808;
    constexpr double kWingX = 1.2, kWingHalf = 0.03, kWingFront = -0.695, kWingHeight = 0.51;
    constexpr double kPocketHalfWidth = 0.69, kPocketFront = -0.49;
    const UvRect front{0.005, 0.005, 0.995, 0.495}, lid{0.005, 0.505, 0.995, 0.745},
        frame{0.005, 0.755, 0.495, 0.995}, pocket{0.505, 0.755, 0.995, 0.995};

    Mesh back;
    back.name = "back";
    // The block: its net faces the ball (-z), its lid is what the top view shows;
    // sides and back in plain leather. The bottom rests on the board.
    AddBox(back, {-kHalfWidth, 0, kFront}, {kHalfWidth, kHeight, kBack}, 0b110111u, [&](int face) {
        return face == 5 ? front : face == 2 ? lid : frame;
    });

    Mesh wings;
    wings.name = "wings";
    for (double side : {-1.0, 1.0}) {
        const double x = side * kWingX;
        // Open at the back, where they meet the block.
        AddBox(wings, {x - kWingHalf, 0, kWingFront}, {x + kWingHalf, kWingHeight, kFront},
               0b100111u, [&](int) { return frame; });
    }

    Mesh floor;
    floor.name = "pocket";
    // A glove-coloured floor just above the board inside the scoop.
    const Vec3 c[4] = {{-kPocketHalfWidth, 0.004, kFront},
                       {kPocketHalfWidth, 0.004, kFront},
                       {kPocketHalfWidth, 0.004, kPocketFront},
                       {-kPocketHalfWidth, 0.004, kPocketFront}};
    const double uv[4][2] = {{pocket.u0, pocket.v0},
                             {pocket.u1, pocket.v0},
                             {pocket.u1, pocket.v1},
                             {pocket.u0, pocket.v1}};
    floor.FlatQuad(c, {0, 1, 0}, uv, 0xFFFFFFFF);

    Model model;
    model.objects = {back, wings, floor};
    model.bones.push_back({"root", {0, 0, 0}, -1});
    model.bones.push_back({"wing1", {-1.2, 0, -0.35}, 0});
    model.bones.push_back({"wing2", {1.2, 0, -0.35}, 0});
    model.bones.push_back({"back", {0, 0, 0.4}, 0});
    model.bones.push_back({"pocket", {0, 0, -0.25}, 0});
    return model;
}

Model BuildBase() {
    Mesh m;
    m.name = "base";
    constexpr double kHalf = 0.5, kInset = 0.07, kBottom = -0.15, kShoulder = 0.09, kTop = 0.15;
    const Vec3 up = {0, 1, 0};
    const double top[4][2] = {{0.01, 0.01}, {0.74, 0.01}, {0.74, 0.74}, {0.01, 0.74}};
    const double t = kHalf - kInset;
    const Vec3 topCorners[4] = {{-t, kTop, t}, {t, kTop, t}, {t, kTop, -t}, {-t, kTop, -t}};
    m.FlatQuad(topCorners, up, top, 0xFFFFFFFF);
    // four sides, each a bevel over an upright wall
    const Vec3 outs[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (const Vec3& out : outs) {
        const Vec3 along = {out.z, 0, -out.x};
        const Vec3 bevelN = Normalized(out * (kTop - kShoulder) + up * kInset);
        const Vec3 bevel[4] = {out * t + along * t + Vec3{0, kTop, 0},
                               out * t - along * t + Vec3{0, kTop, 0},
                               out * kHalf - along * kHalf + Vec3{0, kShoulder, 0},
                               out * kHalf + along * kHalf + Vec3{0, kShoulder, 0}};
        const double uvBevel[4][2] = {{0.1, 0.81}, {0.9, 0.81}, {1.0, 0.87}, {0.0, 0.87}};
        m.FlatQuad(bevel, bevelN, uvBevel, Grey(Shade(bevelN, 0.8)));
        const Vec3 wall[4] = {out * kHalf - along * kHalf + Vec3{0, kShoulder, 0},
                              out * kHalf + along * kHalf + Vec3{0, kShoulder, 0},
                              out * kHalf + along * kHalf + Vec3{0, kBottom, 0},
                              out * kHalf - along * kHalf + Vec3{0, kBottom, 0}};
        const double uvWall[4][2] = {{0.0, 0.88}, {1.0, 0.88}, {1.0, 0.99}, {0.0, 0.99}};
        m.FlatQuad(wall, out, uvWall, Grey(Shade(out, 0.7)));
    }
    Model model;
    model.objects.push_back(m);
    return model;
}

// Stepped stands facing +z (the field), standing on the board 7 units below the
// fixture's origin (the fixture sits at y = 7 and is scaled (20, 30, 20)).
Model BuildAuditorium() {
    Mesh m;
    m.name = "stands";
    constexpr int kSteps = 6;
    constexpr double kHalfWidth = 1.0, kFront = 0.4, kBack = -0.4, kBoard = 0.02;
    constexpr double kGround = -7.0 / 30 - 0.02, kFirstTread = -0.17, kRise = 0.07;
    constexpr double kBoardTop = 0.32;
    const double depth = (kFront - kBack - kBoard) / kSteps;
    // the profile seen from +x: risers and treads from the front bottom up to the board
    struct Face {
        Vec3 a, b;  // the face's lower/front edge and upper/back edge at x = 0
        Vec3 n;
    };
    std::vector<Face> faces;
    double y = kGround, z = kFront;
    for (int k = 0; k < kSteps; ++k) {
        const double tread = kFirstTread + kRise * k;
        faces.push_back({{0, y, z}, {0, tread, z}, {0, 0, 1}});
        faces.push_back({{0, tread, z}, {0, tread, z - depth}, {0, 1, 0}});
        y = tread;
        z -= depth;
    }
    faces.push_back({{0, y, z}, {0, kBoardTop, z}, {0, 0, 1}});  // back board, front side
    // world lengths of the unrolled profile, for an even spread of v
    auto worldLength = [](const Face& f) {
        const Vec3 d = f.b - f.a;
        return std::sqrt(d.y * d.y * 900 + d.z * d.z * 400);
    };
    double total = 0;
    for (const Face& f : faces) total += worldLength(f);
    double run = 0;
    for (const Face& f : faces) {
        const double l = worldLength(f);
        const double vLow = 0.745 - 0.74 * run / total, vHigh = 0.745 - 0.74 * (run + l) / total;
        run += l;
        const Vec3 x = {kHalfWidth, 0, 0};
        const Vec3 c[4] = {f.b - x, f.b + x, f.a + x, f.a - x};
        // Seen from the field (looking along -z) +x is on the viewer's left: u runs from
        // +x to -x so the banner reads left to right.
        const double uv[4][2] = {{1, vHigh}, {0, vHigh}, {0, vLow}, {1, vLow}};
        m.FlatQuad(c, f.n, uv, Grey(Shade(f.n, f.n.y > 0 ? 0.8 : 0.6)));
    }
    const UvRect concrete{0.005, 0.765, 0.995, 0.995};
    // board top and the whole back
    AddBox(m, {-kHalfWidth, kGround, kBack}, {kHalfWidth, kBoardTop, kBack + kBoard}, 0b100100u,
           [&](int) { return concrete; });
    // the two stepped ends, one column per step plus the board
    for (double side : {-1.0, 1.0}) {
        const Vec3 n = {side, 0, 0};
        double zf = kFront;
        for (int k = 0; k <= kSteps; ++k) {
            const double top = k < kSteps ? kFirstTread + kRise * k : kBoardTop;
            const double zb = k < kSteps ? zf - depth : kBack;
            const double x = side * kHalfWidth;
            const Vec3 c[4] = {{x, top, zf}, {x, top, zb}, {x, kGround, zb}, {x, kGround, zf}};
            auto u = [&](double zz) { return 0.005 + 0.99 * (kFront - zz) / (kFront - kBack); };
            auto v = [&](double yy) {
                return concrete.v1 -
                       (concrete.v1 - concrete.v0) * (yy - kGround) / (kBoardTop - kGround);
            };
            const double uv[4][2] = {
                {u(zf), v(top)}, {u(zb), v(top)}, {u(zb), v(kGround)}, {u(zf), v(kGround)}};
            m.FlatQuad(c, n, uv, Grey(Shade(n, 0.65)));
            zf = zb;
        }
    }
    Model model;
    model.objects.push_back(m);
    return model;
}

Model BuildRange() {
    Mesh m;
    m.name = "range";
    constexpr int kSegments = 32;
    constexpr double kHeight = 0.5;  // x 0.2 in the game: just clear of the board
    const Vec3 up = {0, 1, 0};
    const int centre = m.Add({{0, kHeight, 0}, up, 0.5, 0.5, 0xFFFFFFFF});
    std::vector<int> rim;
    for (int j = 0; j < kSegments; ++j) {
        const double a = 2 * kPi * j / kSegments;
        const double x = std::sin(a), z = std::cos(a);
        rim.push_back(m.Add({{x, kHeight, z}, up, 0.5 + 0.5 * x, 0.5 - 0.5 * z, 0xFFFFFFFF}));
    }
    for (int j = 0; j < kSegments; ++j) m.Triangle(centre, rim[j], rim[(j + 1) % kSegments], up);
    Model model;
    model.objects.push_back(m);
    return model;
}

}  // namespace assetgen
