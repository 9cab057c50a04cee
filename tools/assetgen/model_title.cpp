// The title's set: the floor plate and the title model (a sign on two posts on a mound),
// composed for the title camera (eye (0, 615, -1950) looking at the origin, near 30,
// view 2.6666 x 2, 640 x 480), which sees the floor between x -102..102 and
// z -205..253 and the spinning ball (radius 15 at (0, 20, 0)) between rows 122 and 223.
//   floor (title.png): baked x 20, z 36; u 0..1 over x -110..110, v 0..1 over
//     z 266..-216 (the picture's top is the far side).
//   titlemodel objects 0-1 (pitch.png): u 0..1, v 0..0.75 the sign's face (shown
//     375 x 141 pixels, rows 232-373); v 0.75..1 the sign's edges, back and posts.
//   titlemodel object 2 (mud01.jpg): the mound, mapped from above over the whole
//     picture, +z at the top.
#include <cmath>
#include <vector>

#include "tools/assetgen/model_parts.h"

namespace assetgen {
namespace {

constexpr Vec3 kEye = {0, 615, -1950};
constexpr double kTitleScale = 15, kTitleZ = -75;  // the title model's placement

Vec3 Forward() {
    return Normalized(Vec3{0, 0, 0} - kEye);
}
Vec3 CameraUp() {
    return Cross(Forward(), {1, 0, 0});
}

// The point at view depth `depth` that the camera shows at screen row `row`, column 320.
Vec3 PointOnScreen(double row, double depth) {
    const double yv = (240 - row) / 240 / 30 * depth;
    return kEye + Forward() * depth + CameraUp() * yv;
}

Vec3 TitleModelSpace(Vec3 world) {
    return {world.x / kTitleScale, world.y / kTitleScale, (world.z - kTitleZ) / kTitleScale};
}

}  // namespace

Model BuildFloor() {
    Mesh m;
    m.name = "floor";
    constexpr double kX = 5.5, kNear = -6.0, kFar = 7.4;  // x 20, z 36 when baked
    constexpr int kCells = 2;
    const Vec3 up = {0, 1, 0};
    std::vector<int> grid;
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) {
            const double x = -kX + 2 * kX * j / kCells;
            const double z = kFar - (kFar - kNear) * i / kCells;
            grid.push_back(
                m.Add({{x, 0, z}, up, double(j) / kCells, double(i) / kCells, 0xFFFFFFFF}));
        }
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const int a = i * (kCells + 1) + j;
            m.Quad(a, a + 1, a + kCells + 2, a + kCells + 1);
        }
    Model model;
    model.objects.push_back(m);
    return model;
}

Model BuildTitleModel() {
    // The sign faces the camera squarely, centred on row 302.5 at depth 1920.
    constexpr double kDepth = 1920, kHalfWidth = 50, kHalfHeight = 18.75, kThickness = 2;
    const Vec3 centre = PointOnScreen(302.5, kDepth);
    const Vec3 right = {1, 0, 0}, up = CameraUp(), toCamera = -Forward();
    Mesh sign;
    sign.name = "sign";
    {
        const Vec3 f = centre, b = centre - toCamera * kThickness;
        auto corner = [&](Vec3 base, double sx, double sy) {
            return base + right * (sx * kHalfWidth) + up * (sy * kHalfHeight);
        };
        const Vec3 face[4] = {corner(f, -1, 1), corner(f, 1, 1), corner(f, 1, -1),
                              corner(f, -1, -1)};
        const double uvFace[4][2] = {{0, 0}, {1, 0}, {1, 0.75}, {0, 0.75}};
        sign.FlatQuad(face, toCamera, uvFace, 0xFFFFFFFF);
        const Vec3 back[4] = {corner(b, 1, 1), corner(b, -1, 1), corner(b, -1, -1),
                              corner(b, 1, -1)};
        const double uvWood[4][2] = {{0, 0.76}, {1, 0.76}, {1, 0.99}, {0, 0.99}};
        sign.FlatQuad(back, -toCamera, uvWood, Grey(0.7));
        // four edges
        const double edges[4][4] = {{-1, 1, 1, 1}, {1, 1, 1, -1}, {1, -1, -1, -1}, {-1, -1, -1, 1}};
        for (const auto& e : edges) {
            const Vec3 c[4] = {corner(f, e[0], e[1]), corner(f, e[2], e[3]), corner(b, e[2], e[3]),
                               corner(b, e[0], e[1])};
            const Vec3 n = Normalized(right * (e[0] + e[2]) + up * (e[1] + e[3]));
            sign.FlatQuad(c, n, uvWood, Grey(Shade(n, 0.75)));
        }
    }
    // two legs from the mound up into the sign's lower edge
    Mesh posts;
    posts.name = "posts";
    const Vec3 faceBottom = centre - up * kHalfHeight;
    const Vec3 bottom = faceBottom - toCamera * kThickness;
    for (double x : {-32.0, 32.0}) {
        AddBox(posts, {x - 2.2, -2, faceBottom.z + 0.1}, {x + 2.2, bottom.y + 1.0, bottom.z - 0.1},
               0b110111u, [](int) {
                   return UvRect{0.02, 0.77, 0.2, 0.98};
               });
    }
    // a mound of earth under the posts
    Mesh mound;
    mound.name = "mound";
    {
        constexpr int kRings = 4, kSegments = 16;
        constexpr double kRx = 70, kRz = 34, kHeight = 7;
        const Vec3 c = {0, -0.5, bottom.z - 2};
        const int top = mound.Add({c + Vec3{0, kHeight, 0}, {0, 1, 0}, 0.5, 0.5, 0xFFFFFFFF});
        std::vector<std::vector<int>> rings(kRings);
        for (int i = 0; i < kRings; ++i) {
            const double t = double(i + 1) / kRings;  // 0 top .. 1 rim
            const double h = kHeight * std::cos(t * kPi / 2);
            for (int j = 0; j < kSegments; ++j) {
                const double a = 2 * kPi * j / kSegments;
                const double x = std::sin(a) * t, z = std::cos(a) * t;
                const Vec3 n = Normalized({x / kRx * kHeight * 1.6, 1, z / kRz * kHeight * 1.6});
                rings[i].push_back(mound.Add({c + Vec3{x * kRx, h, z * kRz}, n, 0.5 + 0.5 * x,
                                              0.5 - 0.5 * z, Grey(Shade(n, 0.7))}));
            }
        }
        for (int j = 0; j < kSegments; ++j)
            mound.Triangle(top, rings[0][j], rings[0][(j + 1) % kSegments]);
        for (int i = 0; i + 1 < kRings; ++i)
            for (int j = 0; j < kSegments; ++j) {
                const int k = (j + 1) % kSegments;
                mound.Quad(rings[i][j], rings[i][k], rings[i + 1][k], rings[i + 1][j]);
            }
    }
    Model model;
    model.objects = {sign, posts, mound};
    for (Mesh& m : model.objects) m.Transform(TitleModelSpace, [](Vec3 n) { return n; });
    return model;
}

}  // namespace assetgen
