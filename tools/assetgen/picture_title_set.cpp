// Textures of the title's set: the floor, the sign and the mound under it.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

// title.png, 512 × 1024: the title's floor, u over x −110 … 110 and v over
// z 266 … −216 (the top is the far side). A ball field seen from behind home.
void WriteTitleFloor(const std::string& dir) {
    Canvas c(512, 1024);
    const float sx = 512.0f / 220.0f, sz = 1024.0f / 482.0f;
    auto X = [=](float x) { return (x + 110.0f) * sx; };
    auto Z = [=](float z) { return (266.0f - z) * sz; };
    c.Cover(c.Bounds(), [=](float px, float py) {
        const float x = px / sx - 110.0f, z = 266.0f - py / sz;
        const bool stripe = (static_cast<int>(std::floor((x + z) / 28.0f)) +
                             static_cast<int>(std::floor((x - z) / 28.0f))) %
                                2 ==
                            0;
        Rgba grass = stripe ? Hex(0x4CAF50) : Hex(0x43A047);
        return Mix(grass, Hex(0x2E7D32), Fractal(px, py, 40.0f, 3, 61) * 0.35f);
    });
    const Box all = c.Bounds();
    // The warning track along the far edge.
    c.Fill(all, Subtract(Circle(X(0), Z(-190), 415 * sx), Circle(X(0), Z(-190), 392 * sx)),
           Hex(0xB9835A));
    const float home = -190, reach = 95;
    const Distance diamond = Polygon({X(0), Z(home), X(reach), Z(home + reach), X(0),
                                      Z(home + 2 * reach), X(-reach), Z(home + reach)});
    c.Fill(all, Intersect(Circle(X(0), Z(home + reach), 125 * sx), Grow(diamond, 16 * sx)),
           Hex(0xC48A55));
    c.Fill(all, Grow(diamond, -12 * sx), Hex(0x4CAF50));
    c.Fill(all, Circle(X(0), Z(home), 22 * sx), Hex(0xC48A55));
    c.Fill(all, Ring(diamond, 1.2f * sx), Hex(0xFFFFFF));
    // Foul lines out to the track.
    c.Fill(all, Capsule(X(0), Z(home), X(330), Z(home + 330), 1.2f * sx), Hex(0xFFFFFF));
    c.Fill(all, Capsule(X(0), Z(home), X(-330), Z(home + 330), 1.2f * sx), Hex(0xFFFFFF));
    for (int i = 0; i < 3; ++i) {
        const float bx = i == 0 ? reach : (i == 1 ? 0.0f : -reach);
        const float bz = home + (i == 1 ? 2 * reach : reach);
        c.Fill(all,
               Polygon({X(bx), Z(bz) - 9 * sz, X(bx) + 9 * sx, Z(bz), X(bx), Z(bz) + 9 * sz,
                        X(bx) - 9 * sx, Z(bz)}),
               Hex(0xFFFFFF));
    }
    c.Fill(all,
           Polygon({X(-7), Z(home + 4), X(7), Z(home + 4), X(7), Z(home - 3), X(0), Z(home - 9),
                    X(-7), Z(home - 3)}),
           Hex(0xFFFFFF));
    c.SavePng(dir + "/title.png");
}

// pitch.png, 512 × 256: the title sign. v 0–0.75 its face (the logo), v
// 0.75–1 the edges, back and posts (painted wood).
void WriteTitleSign(const std::string& dir, const Fonts& fonts) {
    Canvas c(512, 256);
    const Box face{0, 0, 512, 192};
    c.Cover(face, VerticalStops({{0, Hex(0x1F5FC8)}, {192, Hex(0x0D2C6E)}}));
    c.Fill(face, Ring(RoundBox(8, 8, 504, 184, 16), 3), Hex(0xFFD21F));
    DrawRays(c, 256, 86, 16, WithAlpha(Hex(0xFFFFFF), 0.08f), 0.0f);
    DrawLogo(c, fonts, 256, 80, 72);
    TextStyle sub = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0D2C6E), 1.5f);
    sub.bold = 0.4f;
    DrawTextFit(c, fonts.gothic, "テーブル野球ゲーム", 256.0f, 160.0f, 250.0f, 24.0f, sub);
    c.Cover({0, 192, 512, 256}, [](float x, float y) {
        return Mix(Hex(0xF4F6FA), Hex(0xC9D0DB), Fractal(x, y, 30.0f, 2, 71) * 0.5f);
    });
    c.SavePng(dir + "/pitch.png");
}

// mud01.jpg, 512 × 256: the mound under the sign (140 × 68 units) seen from
// above, +z at the top: packed earth with pebbles, grass creeping in at the rim.
void WriteMound(const std::string& dir) {
    Canvas c(512, 256);
    c.Cover(c.Bounds(), [](float x, float y) {
        const float n = Fractal(x, y, 48.0f, 5, 99);
        Rgba earth = Mix(Hex(0xC28A55), Hex(0x8E5E33), n);
        const float gx = std::floor(x / 6.0f), gy = std::floor(y / 6.0f);
        const auto ix = static_cast<int>(gx), iy = static_cast<int>(gy);
        const float px = (gx + 0.2f + Hash01(ix, iy, 101) * 0.6f) * 6.0f;
        const float py = (gy + 0.2f + Hash01(ix, iy, 102) * 0.6f) * 6.0f;
        if (Hash01(ix, iy, 100) > 0.9f && std::hypot(x - px, y - py) < 1.6f) {
            earth = Mix(earth, Hex(0xDCC7A6), 0.7f);  // a pebble
        }
        const float rim = std::hypot((x - 256.0f) / 256.0f, (y - 128.0f) / 128.0f);
        return Mix(earth, Hex(0x4A8B3A), SmoothStep(0.86f, 1.04f, rim + (n - 0.5f) * 0.2f));
    });
    c.SaveJpg(dir + "/mud01.jpg", 90);
}

}  // namespace

void WriteTitleSet(const std::string& dir, const Fonts& fonts) {
    WriteTitleFloor(dir);
    WriteTitleSign(dir, fonts);
    WriteMound(dir);
}

}  // namespace assetgen
