// Textures of the figures: the pitcher's arm and the runners' cut-outs.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

// te.png, 256 × 256, the pitcher's arm: u 0–0.5 the sleeve (v 0 at the wrist,
// 1 at the shoulder), u 0.5–1 v 0–0.5 the back of the hand, u 0.5–1 v 0.5–1
// the palm, fingers and edges.
void WritePitcherArm(const std::string& dir) {
    Canvas c(256, 256);
    c.Cover({0, 0, 128, 256}, [](float x, float y) {
        Rgba cloth = Mix(Hex(0xF8F8F4), Hex(0xDCDDD8), Fractal(x, y, 16.0f, 2, 41) * 0.6f);
        if (std::fmod(x, 16.0f) < 1.6f) cloth = Hex(0x2A3F7A);  // pinstripes
        if (y < 26.0f) cloth = Hex(0x1E3A8A);                   // the cuff
        if (y >= 26.0f && y < 34.0f) cloth = Hex(0xD32F2F);
        if (y > 214.0f && y < 224.0f) cloth = Hex(0xD32F2F);  // the sleeve's band
        return cloth;
    });
    const Rgba skin = Hex(0xF1C29B);
    c.Cover({128, 0, 256, 128}, [=](float x, float y) {
        Rgba s = Mix(skin, Shade(skin, 0.9f), Fractal(x, y, 20.0f, 2, 42));
        // Knuckles across the back of the hand.
        for (int i = 0; i < 4; ++i) {
            const float kx = 148.0f + i * 28.0f, ky = 40.0f;
            const float d = std::hypot(x - kx, (y - ky) * 1.6f);
            if (d < 9.0f) s = Mix(s, Shade(skin, 0.82f), 0.5f * (1.0f - d / 9.0f));
        }
        return s;
    });
    c.Cover({128, 128, 256, 256}, [=](float x, float y) {
        Rgba s = Mix(Shade(skin, 1.04f), skin, Fractal(x, y, 20.0f, 2, 43));
        // Creases between fingers and across the palm.
        if (std::fmod(x - 128.0f, 32.0f) < 1.5f && y < 190.0f) s = Shade(skin, 0.78f);
        if (std::fabs(y - 200.0f - (x - 192.0f) * 0.2f) < 1.2f) s = Shade(skin, 0.8f);
        return s;
    });
    c.SavePng(dir + "/te.png");
}

// A runner cut-out in one half of a putup picture (128 × 256 pixels spread
// over 1.2 × 2.7 units). x in units from the figure's middle, y in units
// from the top of the head; `back` draws the back view with the number.
void DrawRunner(Canvas& c, const Fonts& fonts, int halfX, bool back, Rgba cap, Rgba uniform,
                Rgba trim, const std::string& number) {
    const float sx = 128.0f / 1.2f, sy = 256.0f / 2.7f;
    auto X = [&](float ux) { return halfX + 64.0f + ux * sx; };
    auto Y = [&](float uy) { return uy * sy; };
    const Box box{halfX, 0, halfX + 128, 256};
    const Rgba skin = Hex(0xF1C29B), dark = Hex(0x1B2433);
    // Every part as a capsule or rounded box in units; an outline first.
    struct Part {
        Distance shape;
        Rgba colour;
    };
    auto cap2 = [&](float ax, float ay, float bx, float by, float w) {
        return Capsule(X(ax), Y(ay), X(bx), Y(by), w * sx);
    };
    auto rbox = [&](float x0, float y0, float x1, float y1, float r) {
        return RoundBox(X(x0), Y(y0), X(x1), Y(y1), r * sx);
    };
    std::vector<Part> parts = {
        {cap2(-0.17f, 1.62f, -0.2f, 2.45f, 0.11f), uniform},  // legs
        {cap2(0.17f, 1.62f, 0.2f, 2.45f, 0.11f), uniform},
        {rbox(-0.36f, 2.42f, -0.06f, 2.62f, 0.07f), dark},  // shoes
        {rbox(0.06f, 2.42f, 0.36f, 2.62f, 0.07f), dark},
        {cap2(-0.21f, 2.12f, -0.2f, 2.36f, 0.1f), trim},  // socks
        {cap2(0.21f, 2.12f, 0.2f, 2.36f, 0.1f), trim},
        {rbox(-0.33f, 0.72f, 0.33f, 1.72f, 0.14f), uniform},  // body
        {rbox(-0.34f, 1.5f, 0.34f, 1.6f, 0.03f), dark},       // belt
        {cap2(-0.34f, 0.84f, -0.47f, 1.42f, 0.1f), uniform},  // arms
        {cap2(0.34f, 0.84f, 0.47f, 1.42f, 0.1f), uniform},
        {Circle(X(-0.48f), Y(1.5f), 0.09f * sx), skin},  // hands
        {Circle(X(0.48f), Y(1.5f), 0.09f * sx), skin},
        {cap2(0, 0.55f, 0, 0.72f, 0.09f), skin},     // neck
        {Circle(X(0), Y(0.38f), 0.25f * sx), skin},  // head
    };
    for (const Part& p : parts) c.Fill(box, Grow(p.shape, 2.5f), Hex(0x0B0F18));
    for (const Part& p : parts) c.Fill(box, p.shape, p.colour);
    // Helmet: a dome over the head with an ear flap on the front view.
    const Distance helmet =
        Intersect(Circle(X(0), Y(0.36f), 0.28f * sx), rbox(-0.4f, 0.0f, 0.4f, 0.36f, 0.0f));
    c.Fill(box, Grow(helmet, 2.0f), Hex(0x0B0F18));
    c.Fill(box, helmet, Radial(X(-0.1f), Y(0.15f), 0.35f * sx, Shade(cap, 1.35f), cap));
    if (!back) {
        c.Fill(box, rbox(-0.36f, 0.32f, 0.12f, 0.38f, 0.03f), Shade(cap, 0.8f));  // brim
        c.Fill(box, Circle(X(-0.08f), Y(0.47f), 0.03f * sx), dark);               // eyes
        c.Fill(box, Circle(X(0.08f), Y(0.47f), 0.03f * sx), dark);
        c.Fill(box, Capsule(X(-0.06f), Y(0.56f), X(0.06f), Y(0.56f), 0.012f * sx), Hex(0x9A4A3A));
        c.Fill(box, rbox(-0.05f, 0.72f, 0.05f, 1.5f, 0.02f),
               Shade(uniform, 0.85f));  // buttons line
        TextStyle chest;
        chest.fill = Solid(trim);
        DrawTextFit(c, fonts.condensedBold, number, X(0.17f), Y(1.0f), 0.22f * sx, 0.2f * sy,
                    chest);
    } else {
        TextStyle big = Outlined(Solid(trim), Hex(0xFFFFFF), 1.5f);
        DrawTextFit(c, fonts.condensedBold, number, X(0), Y(1.12f), 0.5f * sx, 0.48f * sy, big);
    }
}

// putup01.png and putup02.png, 256 × 256 each: u 0–0.5 the runner from the
// front (facing home plate), u 0.5–1 from the back, v 0 the top of the head
// to 1 the feet; clear texels outline the cut-out.
void WriteRunners(const std::string& dir, const Fonts& fonts) {
    {
        Canvas c(256, 256);
        DrawRunner(c, fonts, 0, false, Hex(0x1E3A8A), Hex(0xF4F4EE), Hex(0x1E3A8A), "7");
        DrawRunner(c, fonts, 128, true, Hex(0x1E3A8A), Hex(0xF4F4EE), Hex(0x1E3A8A), "7");
        c.SavePng(dir + "/putup01.png");
    }
    {
        Canvas c(256, 256);
        DrawRunner(c, fonts, 0, false, Hex(0xB71C1C), Hex(0xD9DCE2), Hex(0xB71C1C), "11");
        DrawRunner(c, fonts, 128, true, Hex(0xB71C1C), Hex(0xD9DCE2), Hex(0xB71C1C), "11");
        c.SavePng(dir + "/putup02.png");
    }
}

}  // namespace

void WriteFigureTextures(const std::string& dir, const Fonts& fonts) {
    WritePitcherArm(dir);
    WriteRunners(dir, fonts);
}

}  // namespace assetgen
