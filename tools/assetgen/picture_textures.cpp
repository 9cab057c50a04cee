// Textures of the match's props (ball, bat, basket, base, stands, dome, range
// disc, walls), each painted to its model's u-v layout (noted over each
// writer; v runs down the picture).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;

struct Vec {
    float x, y, z;
};

// ball.png, 512 × 256: u the longitude round the y axis from +z towards +x,
// v the latitude from the top (+y) down. White leather and the figure-eight
// seam of a baseball with its red stitches.
void WriteBall(const std::string& dir) {
    Canvas c(512, 256);
    // The seam: a curve on the unit sphere made of two interlocking loops.
    const float a = 0.62f, b = 0.38f, k = 2.0f * std::sqrt(a * b);
    constexpr int kSamples = 720;
    std::vector<Vec> seam(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const float t = 2.0f * kPi * i / kSamples;
        seam[i] = {a * std::cos(t) + b * std::cos(3 * t), k * std::sin(2 * t),
                   a * std::sin(t) - b * std::sin(3 * t)};
    }
    float length = 0.0f;  // arc length of one sample step, for the stitch spacing
    for (int i = 1; i < kSamples; ++i) {
        length += std::hypot(seam[i].x - seam[i - 1].x,
                             std::hypot(seam[i].y - seam[i - 1].y, seam[i].z - seam[i - 1].z));
    }
    const float step = length / (kSamples - 1);
    c.Cover(c.Bounds(), [&](float px, float py) {
        const float lon = px / 512.0f * 2.0f * kPi, lat = kPi * 0.5f - py / 256.0f * kPi;
        const Vec p{std::sin(lon) * std::cos(lat), std::sin(lat), std::cos(lon) * std::cos(lat)};
        int at = 0;
        float best = 1e9f;
        for (int i = 0; i < kSamples; ++i) {
            const float dx = p.x - seam[i].x, dy = p.y - seam[i].y, dz = p.z - seam[i].z;
            const float d = dx * dx + dy * dy + dz * dz;
            if (d < best) {
                best = d;
                at = i;
            }
        }
        // Refine on the two segments next to the nearest sample, so that the
        // distance and the position along the seam vary smoothly.
        float d = std::sqrt(best), along = static_cast<float>(at);
        for (int side : {-1, 1}) {
            const Vec& s0 = seam[at];
            const Vec& s1 = seam[(at + side + kSamples) % kSamples];
            const Vec e{s1.x - s0.x, s1.y - s0.y, s1.z - s0.z};
            const Vec w{p.x - s0.x, p.y - s0.y, p.z - s0.z};
            const float t =
                Clamp01((w.x * e.x + w.y * e.y + w.z * e.z) / (e.x * e.x + e.y * e.y + e.z * e.z));
            const Vec q{w.x - e.x * t, w.y - e.y * t, w.z - e.z * t};
            const float dq = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
            if (dq < d) {
                d = dq;
                along = at + side * t;
            }
        }
        const float grain = Fractal(px, py, 24.0f, 3, 5);
        const Rgba leather = Mix(Hex(0xF7F4EC), Hex(0xE6E0D3), grain);
        const float texel = 2.0f * kPi / 512.0f;
        // The groove along the seam, then stitches leaning away from it on both sides.
        const float groove = SmoothStep(0.018f + texel * 0.5f, 0.018f - texel * 0.5f, d);
        Rgba colour = Mix(leather, Hex(0xBDB6A8), groove * 0.7f);
        const float spacing = 0.07f;
        const float phase = along * step / spacing + d / spacing * 0.8f;
        const float f = phase - std::floor(phase);
        const float edge = texel * 0.6f / spacing;
        const float dash = SmoothStep(0.0f, edge, f) * SmoothStep(0.36f + edge, 0.36f, f);
        const float band = SmoothStep(0.024f, 0.024f + texel * 0.6f, d) *
                           SmoothStep(0.074f, 0.074f - texel * 0.6f, d);
        return Mix(colour, kStitch, dash * band);
    });
    c.SavePng(dir + "/ball.png");
}

// bat.png, 512 × 128: u from the knob (0) to the barrel's end (1), v round the
// bat from its top. Black grip tape, then ash wood with its grain and a label.
void WriteBat(const std::string& dir, const Fonts& fonts) {
    Canvas c(512, 128);
    c.Cover(c.Bounds(), [](float x, float y) {
        const float u = x / 512.0f;
        if (u < 0.035f) return Hex(0x2A1A10);  // the knob and the pivot peg
        if (u < 0.33f) {
            // Tape wound at a slant.
            const float wrap = (x * 0.09f + y * 0.05f);
            const float edge = wrap - std::floor(wrap);
            return edge < 0.12f ? Hex(0x3A3F4A) : Hex(0x15181E);
        }
        const float grain = Noise(x * 0.15f, y * 2.5f, 6.0f, 11) * 0.6f +
                            Noise(x * 0.05f, y * 1.2f, 10.0f, 12) * 0.4f;
        Rgba wood = Mix(Hex(0xF0D3A0), Hex(0xC99A5E), grain);
        if (u < 0.36f) wood = Shade(wood, 0.85f);  // where the tape ends
        if (u > 0.985f) wood = Shade(wood, 0.8f);  // the barrel's cut end
        return wood;
    });
    // The maker's oval on the barrel, on its top side.
    const Distance oval = RoundBox(300, 14, 430, 50, 18);
    c.Fill(c.Bounds(), Grow(oval, 1.5f), Hex(0x1B2433));
    c.Fill(c.Bounds(), oval, Hex(0xF7EBD0));
    TextStyle label;
    label.fill = Solid(Hex(0x1B3A8A));
    label.bold = 0.4f;
    DrawTextFit(c, fonts.gothic, "ヨルテム", 365.0f, 32.0f, 104.0f, 24.0f, label);
    c.SavePng(dir + "/bat.png");
}

// basket.png, 512 × 512: v 0–0.5 the front of the back block (where the ball
// arrives): a net in a leather frame with a target, the pocket's width (x -0.69 to
// 0.69 of the model's -1.19 to 1.19, pixels 106 to 405) marked out in glove leather;
// v 0.5–0.75 the block's lid, the part the mouse takes hold of: a padded lid with two
// grips; u 0–0.5, v 0.75–1 the frame (wings, the block's sides and back); u 0.5–1,
// v 0.75–1 the pocket's floor.
void WriteBasket(const std::string& dir) {
    Canvas c(512, 512);
    const Rgba leather = Hex(0xC8843F), dark = Hex(0x7A4A1E);
    auto leatherPaint = [=](float x, float y) {
        return Mix(leather, Shade(leather, 0.82f), Fractal(x, y, 40.0f, 3, 21));
    };
    c.Cover({0, 0, 512, 512}, leatherPaint);
    // Front: the net.
    c.Fill({0, 0, 512, 256}, RoundBox(18, 16, 494, 240, 14), Hex(0x163A5E));
    c.Fill({0, 0, 512, 256}, RoundBox(18, 16, 494, 240, 14), [](float x, float y) {
        const float d1 = std::fabs(std::remainder(x + y, 28.0f));
        const float d2 = std::fabs(std::remainder(x - y, 28.0f));
        const float cord = std::min(d1, d2);
        return WithAlpha(Hex(0xF2F2EC), Clamp01(2.4f - cord));
    });
    c.Fill({0, 0, 512, 256}, Ring(RoundBox(18, 16, 494, 240, 14), 2.0f), dark);
    // The pocket's width: where a ball against the net drops into the scoop.
    c.Fill({0, 0, 512, 256}, Ring(RoundBox(106, 22, 405, 234, 12), 3.0f),
           WithAlpha(Hex(0xE8B77A), 0.95f));
    // The target round the pocket in the middle of the panel.
    c.Fill({0, 0, 512, 256}, Ring(Circle(256, 128, 70), 7), WithAlpha(Hex(0xE53935), 0.9f));
    c.Fill({0, 0, 512, 256}, Ring(Circle(256, 128, 38), 6), WithAlpha(Hex(0xFFFFFF), 0.9f));
    c.Fill({0, 0, 512, 256}, Circle(256, 128, 16), WithAlpha(Hex(0xE53935), 0.95f));
    // Lacing round the frame.
    for (int i = 0; i < 24; ++i) {
        const float x = 30 + i * 19.5f;
        c.Fill({0, 0, 512, 256}, Capsule(x, 6, x + 6, 12, 1.8f), dark);
        c.Fill({0, 0, 512, 256}, Capsule(x, 244, x + 6, 250, 1.8f), dark);
    }
    // The lid: a darker padded leather top with a stitched rim and two grips, the
    // handles by which the basket is carried about.
    c.Fill({0, 256, 512, 384}, RoundBox(6, 262, 506, 378, 10),
           Radial(256, 320, 300, Hex(0x9A5A26), Hex(0x6E3F17)));
    for (int i = 0; i < 30; ++i) {
        const float x = 20 + i * 16.0f;
        c.Fill({0, 256, 512, 384}, Capsule(x, 270, x + 7, 270, 1.3f), Hex(0xF5E6C8));
        c.Fill({0, 256, 512, 384}, Capsule(x, 370, x + 7, 370, 1.3f), Hex(0xF5E6C8));
    }
    for (float x : {150.0f, 362.0f}) {
        c.Fill({0, 256, 512, 384}, Capsule(x - 60, 320, x + 60, 320, 15), Hex(0x3E2410));
        c.Fill({0, 256, 512, 384}, Capsule(x - 52, 320, x + 52, 320, 8), Hex(0xE8B77A));
        c.Fill({0, 256, 512, 384}, Capsule(x - 52, 317, x + 52, 317, 3), Hex(0xFFF0D0));
    }
    // Frame: stitched leather edges.
    for (int i = 0; i < 16; ++i) {
        const float x = 8 + i * 15.5f;
        c.Fill({0, 384, 256, 512}, Capsule(x, 396, x + 7, 396, 1.3f), Hex(0xF5E6C8));
        c.Fill({0, 384, 256, 512}, Capsule(x, 500, x + 7, 500, 1.3f), Hex(0xF5E6C8));
    }
    // Pocket floor: the darker palm of a mitt with a light centre.
    c.Fill({256, 384, 512, 512}, RoundBox(262, 390, 506, 506, 20),
           Radial(384, 448, 120, Hex(0xA9652C), Hex(0x6E3F17)));
    c.Fill({256, 384, 512, 512}, Circle(384, 448, 26), WithAlpha(Hex(0xE8B77A), 0.7f));
    c.SavePng(dir + "/basket.png");
}

// base.png, 256 × 256: u 0–0.75, v 0–0.75 the top, a white cushion with its
// stitched hem; v 0.8–1 the bevel and sides.
void WriteBase(const std::string& dir) {
    Canvas c(256, 256, Hex(0xE9EBEE));
    const Box top{0, 0, 192, 192};
    c.Cover(top, [](float x, float y) {
        const float edge = std::min(std::min(x, 192 - x), std::min(y, 192 - y));
        const float cushion = SmoothStep(0.0f, 40.0f, edge);
        return Mix(Hex(0xC9CED6), Hex(0xFFFFFF), 0.35f + 0.65f * cushion);
    });
    c.Fill(
        top,
        [](float x, float y) {
            const float d = std::fabs(std::max(std::fabs(x - 96), std::fabs(y - 96)) - 80);
            const float along = std::fmod(x + y, 12.0f);
            return along < 6.0f ? d - 1.2f : 10.0f;
        },
        Hex(0x9AA3B0));
    c.Cover({0, 192, 256, 256}, VerticalStops({{204, Hex(0xF2F4F7)}, {256, Hex(0x9EA6B2)}}));
    c.SavePng(dir + "/base.png");
}

// auditorium.png, 512 × 512: v 0–0.745 the unrolled steps from the top of
// the back board (about the first 13 %) down to the front row, u across the
// 40 units of the stands; v 0.765–0.995 concrete.
void WriteStands(const std::string& dir, const Fonts& fonts) {
    Canvas c(512, 512);
    constexpr float kBoard = 50.0f, kEnd = 381.0f;
    // The back board: a banner for the home side.
    c.Cover({0, 0, 512, static_cast<int>(kBoard)},
            VerticalStops({{0, Hex(0x1E4FB0)}, {kBoard, Hex(0x133577)}}));
    c.Fill({0, 0, 512, 56}, Capsule(0, kBoard - 3, 512, kBoard - 3, 2.5f), Hex(0xFFD21F));
    TextStyle banner = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1838), 1.5f);
    banner.bold = 0.6f;
    for (int i = 0; i < 2; ++i) {
        DrawTextFit(c, fonts.gothic, "がんばれ!ヨルテム", 128.0f + 256.0f * i, kBoard * 0.45f,
                    220.0f, 30.0f, banner);
    }
    // Six rows, one a step: a riser and a tread with the crowd seated on it.
    const Rgba shirts[] = {Hex(0xE53935), Hex(0xFFFFFF), Hex(0x1E88E5), Hex(0xFDD835),
                           Hex(0x43A047), Hex(0xFB8C00), Hex(0xEC407A), Hex(0x26C6DA)};
    const Rgba skins[] = {Hex(0xF2C9A0), Hex(0xE0AC7E), Hex(0xC68B59), Hex(0xF7D7B5)};
    constexpr int kRows = 6, kSeats = 20;
    const float rowH = (kEnd - kBoard) / kRows, seatW = 512.0f / kSeats;
    c.Cover({0, static_cast<int>(kBoard), 512, 384}, [=](float, float y) {
        const float f = std::fmod(y - kBoard, rowH) / rowH;
        return f < 0.45f ? Hex(0x8E949C) : Hex(0x2C3E66);  // riser, then the seats' tread
    });
    for (int r = 0; r < kRows; ++r) {
        const float y0 = kBoard + r * rowH;
        const Box rowBox{0, static_cast<int>(y0), 512, static_cast<int>(y0 + rowH) + 1};
        for (int s = 0; s < kSeats; ++s) {
            const float cx = (s + 0.5f) * seatW + (Hash01(s, r, 78) - 0.5f) * 5.0f;
            const Box box{static_cast<int>(cx - seatW), rowBox.y0, static_cast<int>(cx + seatW),
                          rowBox.y1};
            // The seat back, then (mostly) someone sitting in front of it.
            c.Fill(box,
                   RoundBox(cx - seatW * 0.4f, y0 + rowH * 0.5f, cx + seatW * 0.4f,
                            y0 + rowH * 0.95f, 4),
                   Hex(0x3559A8));
            if (Hash01(s, r, 77) < 0.12f) continue;
            const Rgba shirt = shirts[static_cast<int>(Hash01(s, r, 79) * 7.99f)];
            const Rgba skin = skins[static_cast<int>(Hash01(s, r, 80) * 3.99f)];
            const float lift = (Hash01(s, r, 83) - 0.5f) * 4.0f;
            c.Fill(box,
                   Grow(RoundBox(cx - seatW * 0.34f, y0 + rowH * 0.42f + lift, cx + seatW * 0.34f,
                                 y0 + rowH * 1.0f, 7),
                        1.0f),
                   Hex(0x141A2A));
            c.Fill(box,
                   RoundBox(cx - seatW * 0.34f, y0 + rowH * 0.42f + lift, cx + seatW * 0.34f,
                            y0 + rowH * 1.0f, 7),
                   shirt);
            const float hy = y0 + rowH * 0.27f + lift, hr = rowH * 0.15f;
            c.Fill(box, Grow(Circle(cx, hy, hr), 1.0f), Hex(0x141A2A));
            c.Fill(box, Circle(cx, hy, hr), skin);
            if (Hash01(s, r, 81) < 0.5f) {  // a cap or dark hair
                c.Fill(box,
                       Intersect(Circle(cx, hy, hr + 0.5f),
                                 RoundBox(cx - 20, hy - 20, cx + 20, hy - hr * 0.1f, 0)),
                       Hash01(s, r, 82) < 0.5f ? Hex(0x1A1A1A) : shirt);
            }
            if (Hash01(s, r, 84) < 0.25f) {  // an arm raised in a cheer
                const float side = Hash01(s, r, 85) < 0.5f ? -1.0f : 1.0f;
                c.Fill(box,
                       Capsule(cx + side * seatW * 0.3f, y0 + rowH * 0.55f,
                               cx + side * seatW * 0.45f, y0 + rowH * 0.1f, 2.2f),
                       skin);
            }
        }
    }
    c.Cover({0, 384, 512, 512}, [](float x, float y) {
        const float n = Fractal(x, y, 32.0f, 4, 90);
        Rgba concrete = Mix(Hex(0xA7ADB5), Hex(0x80868F), n);
        if (std::fmod(x, 128.0f) < 2.0f) concrete = Shade(concrete, 0.8f);
        return concrete;
    });
    c.SavePng(dir + "/auditorium.png");
}

// sky3.png, 1024 × 512: the dome; u round the y axis (the picture wraps), v
// from the zenith (0) to the horizon (1).
void WriteDomeSky(const std::string& dir) {
    Canvas c(1024, 512);
    c.Cover(c.Bounds(), [](float x, float y) {
        const float v = y / 512.0f;
        Rgba sky = Mix(Hex(0x2458C0), Hex(0x8EC5FF), SmoothStep(0.0f, 0.85f, v));
        sky = Mix(sky, Hex(0xE6F3FF), SmoothStep(0.8f, 1.0f, v));
        // Clouds flatten and thicken towards the horizon.
        const float stretch = 1.0f + 3.0f * v;
        const float n = Fractal(x, y * stretch, 128.0f, 5, 404, 8);
        const float cover = SmoothStep(0.5f, 0.72f, n) * SmoothStep(0.15f, 0.6f, v);
        const Rgba cloud = Mix(Hex(0xFFFFFF), Hex(0xC9D6E8), SmoothStep(0.6f, 0.9f, n));
        sky = Mix(sky, cloud, cover * 0.9f);
        // The sun's glow.
        const float du = std::remainder(x - 300.0f, 1024.0f), dv = y - 170.0f;
        const float glow = std::exp(-(du * du + dv * dv * 4.0f) / 9000.0f);
        return Mix(sky, Hex(0xFFFBE6), glow * 0.85f);
    });
    c.SavePng(dir + "/sky3.png");
}

// range.png, 256 × 256: the disc inscribed in the picture marks how far a
// basket may be dragged; see-through inside, a bright dashed rim.
void WriteRange(const std::string& dir) {
    Canvas c(256, 256);
    const Box all = c.Bounds();
    c.Fill(all, Circle(128, 128, 124),
           Radial(128, 128, 124, WithAlpha(Hex(0x7FE3FF), 0.12f), WithAlpha(Hex(0x2EC5FF), 0.35f)));
    c.Fill(all, Ring(Circle(128, 128, 120), 4), WithAlpha(Hex(0xFFFFFF), 0.95f));
    c.Fill(all,
           Intersect(Ring(Circle(128, 128, 106), 2.5f),
                     [](float x, float y) {
                         const float a = std::atan2(y - 128, x - 128);
                         return (std::fabs(std::remainder(a * 24.0f / kPi, 2.0f)) - 0.5f) * 10.0f;
                     }),
           WithAlpha(Hex(0xFFF36A), 0.9f));
    c.SavePng(dir + "/range.png");
}

// wall.png, 512 × 512, repeating along u: v 0–0.5 the fence's inner face
// (12 × 6 units: padding with a yellow top line and the stadium's name),
// v 0.5–0.625 tops, v 0.625–0.75 block sides and the fence's outside,
// v 0.75–1 the wooden table round the board.
void WriteWall(const std::string& dir, const Fonts& fonts) {
    Canvas c(512, 512);
    c.Cover({0, 0, 512, 256}, [](float x, float y) {
        Rgba pad = Mix(Hex(0x23704A), Hex(0x1A5A3A), SmoothStep(20.0f, 256.0f, y));
        if (std::fmod(x, 128.0f) < 2.0f) pad = Shade(pad, 0.7f);  // seams between pads
        if (y < 22.0f) pad = Hex(0xFFD21F);                       // home-run line
        if (y > 236.0f) pad = Shade(pad, 0.75f);
        return pad;
    });
    TextStyle name = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0F3A24), 2.5f);
    name.bold = 1.5f;
    DrawTextFit(c, fonts.gothic, "ヨルテム球場", 256.0f, 130.0f, 400.0f, 90.0f, name);
    c.Cover({0, 256, 512, 320}, [](float x, float y) {
        const Rgba top = Mix(Hex(0xD5D9DE), Hex(0xB6BCC4), Fractal(x, y, 24.0f, 3, 3, 21));
        return std::fabs(y - 288.0f) < 5.0f ? Hex(0xFFD21F) : top;
    });
    c.Cover({0, 320, 512, 384}, [](float x, float y) {
        return Mix(Hex(0x9AA0A8), Hex(0x767C85), Fractal(x, y, 20.0f, 3, 4, 25));
    });
    c.Cover({0, 384, 512, 512}, [](float x, float y) {
        // Planks along u; the grain wraps with the picture.
        const float plank = std::floor((y - 384.0f) / 32.0f);
        const float grain = Fractal(x, y * 6.0f + plank * 97.0f, 128.0f, 4, 6, 4);
        Rgba wood = Mix(Hex(0xC68B52), Hex(0x93602F), grain);
        wood = Shade(wood, 0.92f + 0.16f * Hash01(static_cast<int>(plank), 0, 8));
        if (std::fmod(y - 384.0f, 32.0f) < 1.5f) wood = Shade(wood, 0.6f);
        return wood;
    });
    c.SavePng(dir + "/wall.png");
}

}  // namespace

void WriteModelTextures(const std::string& dir, const Fonts& fonts) {
    WriteBall(dir);
    WriteBat(dir, fonts);
    WriteBasket(dir);
    WriteBase(dir);
    WriteStands(dir, fonts);
    WriteDomeSky(dir);
    WriteRange(dir);
    WriteWall(dir, fonts);
}

}  // namespace assetgen
