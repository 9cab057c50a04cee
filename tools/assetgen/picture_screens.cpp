// Full-screen and caption pictures: title prompt, loading screen, result
// screen, the match's backdrop, the unused start-up background and (picture_icon.cpp) the icon.
#include <cmath>
#include <string>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

// Confetti: small turned rectangles in party colours, placed by a hash.
void DrawConfetti(Canvas& c, int count, std::uint32_t seed, float minY, float maxY) {
    const Rgba colours[] = {Hex(0xFF5A5A), Hex(0xFFD23F), Hex(0x4FC3F7),
                            Hex(0x7CDB6A), Hex(0xC77DFF), Hex(0xFFFFFF)};
    for (int i = 0; i < count; ++i) {
        const float x = Hash01(i, 1, seed) * c.Width();
        const float y = minY + Hash01(i, 2, seed) * (maxY - minY);
        const float a = Hash01(i, 3, seed) * 3.14159f;
        const float l = 5.0f + Hash01(i, 4, seed) * 4.0f, w = 4.5f;
        const Rgba colour = colours[static_cast<int>(Hash01(i, 5, seed) * 5.99f)];
        const float dx = std::cos(a) * l, dy = std::sin(a) * l;
        const Box box{static_cast<int>(x - 12), static_cast<int>(y - 12), static_cast<int>(x + 12),
                      static_cast<int>(y + 12)};
        c.Fill(box, Capsule(x - dx, y - dy, x + dx, y + dy, w * 0.5f), WithAlpha(colour, 0.85f));
    }
}

}  // namespace

void DrawLogo(Canvas& c, const Fonts& fonts, float cx, float cy, float height) {
    // "ヨルテム" with a baseball for the closing "。".
    const TextField field(fonts.gothic, "ヨルテム", height * 1.25f);
    const float scale = height / field.InkHeight();
    const float w = field.InkWidth() * scale;
    const float ball = height * 0.26f;
    const float textCx = cx - (ball * 2.0f + height * 0.08f) * 0.5f;
    TextStyle style = Outlined(VerticalStops({{cy - height * 0.5f, Hex(0xFFFFFF)},
                                              {cy, Hex(0xFFF0A8)},
                                              {cy + height * 0.5f, Hex(0xFFB627)}}),
                               Hex(0x0E2250), height * 0.07f, height * 0.05f);
    style.bold = height * 0.035f;
    const PlacedText placed = Place(field, textCx, cy, scale, 0.0f, height * 0.3f);
    // A wide white rim first, so the logo reads on any background.
    c.Fill(placed.bounds, Grow(placed.shape, style.bold + height * 0.13f), Hex(0xFFFFFF));
    DrawText(c, placed, style);
    DrawBaseball(c, textCx + w * 0.5f + height * 0.08f + ball, cy + height * 0.5f - ball, ball,
                 height * 0.07f, 0.4f);
}

namespace {

// pushz.png, 256 × 64: the title's prompt, drawn at (10, 420)–(266, 484), so its
// bottom 4 rows are off the screen. The title writes depth over the whole rectangle
// and fades the prompt in and out over the black it clears to, so the picture fills
// every pixel: a dark sign plate whose lit letters and key caps fade with it.
void WritePushZ(const std::string& dir, const Fonts& fonts) {
    Canvas c(256, 64);
    const Box all = c.Bounds();
    c.Cover(all, [](float, float y) {
        return Mix(Hex(0x16284F), Hex(0x060B18), Clamp01((y - 2.0f) / 58.0f));
    });
    // A frame round the part on the screen, and fine rules behind the letters.
    c.Fill(all, Ring(RoundBox(2.5f, 2.5f, 253.5f, 57.5f, 7), 1.0f), Hex(0x9CC4FF));
    c.Fill(all, Ring(RoundBox(5.5f, 5.5f, 250.5f, 54.5f, 5), 0.6f), WithAlpha(Hex(0x9CC4FF), 0.4f));
    for (int i = 0; i < 3; ++i) {
        const float y = 18.0f + i * 12.0f;
        c.Fill(all, Capsule(118, y, 244, y, 0.4f), WithAlpha(Hex(0x3C5C96), 0.5f));
    }
    // The two keys that start: Z and Enter.
    auto cap = [&](float l, float r, const char* legend, float size) {
        c.Fill(all, RoundBox(l, 13, r, 47, 6), Shade(kSide1, 0.55f));
        c.Fill(all, RoundBox(l + 2, 14, r - 2, 44, 5),
               Linear(0, 14, Hex(0xFFFFFF), 0, 44, Hex(0xCBD5E3)));
        TextStyle key;
        key.fill = Solid(Hex(0x1B2433));
        DrawTextSized(c, fonts.sansBold, legend, (l + r) * 0.5f, 28.5f, size, r - l - 8, key);
    };
    cap(12, 44, "Z", 22.0f);
    cap(50, 108, "Enter", 13.0f);
    TextStyle text = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1838), 1.5f);
    text.bold = 0.4f;
    DrawTextFit(c, fonts.gothic, "でスタート!", 180.0f, 25.0f, 124.0f, 21.0f, text);
    TextStyle small;
    small.fill = Solid(Hex(0xFFD23F));
    DrawTextFit(c, fonts.sansBold, "PUSH Z OR ENTER", 180.0f, 45.0f, 118.0f, 8.5f, small, 1.2f);
    c.SavePng(dir + "/pushz.png");
}

// nowload.png, 512 × 64: the loading caption, fading in over the loading screen.
void WriteNowLoading(const std::string& dir, const Fonts& fonts) {
    Canvas c(512, 64);
    const Box all = c.Bounds();
    c.Fill(all, RoundBox(40, 4, 472, 60, 28), WithAlpha(Hex(0x0B1838), 0.72f));
    TextStyle text = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1838), 2.0f);
    text.bold = 0.6f;
    DrawTextFit(c, fonts.gothic, "試合の準備中…", 236.0f, 25.0f, 300.0f, 28.0f, text);
    TextStyle small;
    small.fill = Solid(Hex(0xFFD23F));
    DrawTextFit(c, fonts.sansBold, "NOW LOADING", 236.0f, 50.0f, 110.0f, 9.0f, small, 2.0f);
    for (int i = 0; i < 3; ++i) DrawBaseball(c, 410.0f + i * 18.0f, 32.0f, 6.0f, 1.2f, i * 0.8f);
    c.SavePng(dir + "/nowload.png");
}

// loadingbg.png, 512 × 512, stretched over the 640 × 480 screen: painted at
// screen size and resampled. The caption lies at y 130–194 and the progress
// bar at y 446–474, x 296–604; both stay clear of detail.
void WriteLoadingBackground(const std::string& dir, const Fonts& fonts) {
    Canvas s(640, 480);
    s.Cover(s.Bounds(),
            VerticalStops({{0, Hex(0x3C7BD8)}, {300, Hex(0x9FD0FF)}, {330, Hex(0xCFE9FF)}}));
    DrawRays(s, 320, 330, 14, WithAlpha(Hex(0xFFFFFF), 0.12f), 0.0f);
    // The field: a green arc with a dirt diamond, seen from behind home plate.
    const Box all = s.Bounds();
    s.Fill(all, Circle(320, 1150, 840),
           VerticalStops({{310, Hex(0x5CB85C)}, {480, Hex(0x1F6B2E)}}));
    for (int i = 0; i < 6; ++i) {
        s.Fill(all, Intersect(Circle(320, 1150, 840), Ring(Circle(320, 1150, 790 - i * 70.0f), 16)),
               WithAlpha(Hex(0xFFFFFF), 0.06f));
    }
    s.Fill(all, Polygon({320, 352, 470, 410, 320, 480, 170, 410}), Hex(0xC8925A));
    s.Fill(all, Polygon({320, 372, 420, 410, 320, 452, 220, 410}), Hex(0x4FA852));
    s.Fill(all, Circle(320, 408, 14), Hex(0xC8925A));
    // A band under the progress bar so its white frames stand out.
    s.Fill(all, RoundBox(280, 436, 620, 484, 14), WithAlpha(Hex(0x0B1838), 0.55f));
    DrawLogo(s, fonts, 320, 70, 70);
    DrawBaseball(s, 560, 290, 44, 3.0f, 0.5f);
    DrawBaseball(s, 78, 300, 30, 2.5f, -0.6f);
    Resample(s, 512, 512).SavePng(dir + "/loadingbg.png");
}

// winnerbg.png, 512 × 256, stretched over the screen (source 512 × 256):
// painted at 640 × 480 and resampled.
void WriteWinnerBackground(const std::string& dir) {
    Canvas s(640, 480);
    s.Cover(s.Bounds(),
            VerticalStops({{0, Hex(0x0A1A4A)}, {240, Hex(0x2B2F8F)}, {480, Hex(0x5A2A7A)}}));
    DrawRays(s, 320, 250, 12, WithAlpha(Hex(0xFFE9A0), 0.16f), 0.15f);
    const Box all = s.Bounds();
    s.FillSoft(all, Circle(320, 250, 150), WithAlpha(Hex(0xFFF3C4), 0.22f), 160.0f);
    // A panel behind the final score and the result line.
    s.Fill(all, RoundBox(150, 150, 490, 376, 26), WithAlpha(Hex(0x050A24), 0.45f));
    s.Fill(all, Ring(RoundBox(150, 150, 490, 376, 26), 1.5f), WithAlpha(Hex(0xFFE27A), 0.7f));
    DrawConfetti(s, 90, 7, 0, 150);
    DrawConfetti(s, 40, 8, 376, 480);
    Resample(s, 512, 256).SavePng(dir + "/winnerbg.png");
}

// winner.png, 512 × 256: (0, 0)–(512, 128) the banner over the result screen,
// (0, 128)–(256, 192) the prompt at its foot.
void WriteWinnerBanner(const std::string& dir, const Fonts& fonts) {
    Canvas c(512, 256);
    const Box top{0, 0, 512, 128};
    const Distance ribbon = Polygon({4, 26, 508, 26, 486, 64, 508, 102, 4, 102, 26, 64});
    c.FillSoft(top, Shift(ribbon, 3, 6), WithAlpha(Hex(0), 0.45f), 10.0f);
    c.Fill(top, Grow(ribbon, 3), Hex(0x5A1A00));
    c.Fill(top, ribbon,
           VerticalStops({{26, Hex(0xFFE99A)}, {60, Hex(0xFFB300)}, {102, Hex(0xD9540B)}}));
    c.Fill(top, Intersect(ribbon, RoundBox(-20, 30, 532, 54, 10)), WithAlpha(Hex(0xFFFFFF), 0.35f));
    TextStyle text = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x8A1C00), 3.5f, 2.5f);
    text.bold = 1.4f;
    DrawTextFit(c, fonts.gothic, "ゲームセット!", 256.0f, 64.0f, 380.0f, 54.0f, text);

    const Box foot{0, 128, 256, 192};
    c.Fill(foot, RoundBox(6, 136, 250, 184, 24), WithAlpha(Hex(0x0B1838), 0.85f));
    c.Fill(foot, Ring(RoundBox(6, 136, 250, 184, 24), 1.0f), WithAlpha(Hex(0xFFE27A), 0.8f));
    TextStyle line = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1838), 1.2f);
    line.bold = 0.3f;
    DrawTextFit(c, fonts.gothic, "キーを押すとタイトルへ", 128.0f, 155.0f, 200.0f, 18.0f, line);
    TextStyle small;
    small.fill = Solid(Hex(0xFFD23F));
    DrawTextFit(c, fonts.sansBold, "PRESS ANY KEY", 128.0f, 174.0f, 110.0f, 10.0f, small, 1.5f);
    c.SavePng(dir + "/winner.png");
}

// sky2.png, 512 × 512, stretched behind the whole match view: a summer sky.
void WriteSkyBackdrop(const std::string& dir) {
    Canvas s(640, 480);
    s.Cover(s.Bounds(), [](float x, float y) {
        Rgba sky = Mix(Hex(0x2F6FD6), Hex(0xBFE3FF), SmoothStep(0.0f, 480.0f, y));
        const float cloud = SmoothStep(0.55f, 0.8f, Fractal(x, y * 2.2f, 220.0f, 4, 31));
        return Mix(sky, Hex(0xFFFFFF), cloud * 0.85f * (1.0f - SmoothStep(260.0f, 420.0f, y)));
    });
    Resample(s, 512, 512).SavePng(dir + "/sky2.png");
}

// bg.png: loaded at start-up and kept, never drawn; a plain 256 × 256 picture.
void WriteStartupBackground(const std::string& dir) {
    Canvas c(256, 256);
    c.Cover(c.Bounds(), VerticalStops({{0, Hex(0x1F4FA8)}, {256, Hex(0x0B1838)}}));
    DrawBaseball(c, 128, 128, 80, 4.0f, 0.4f);
    c.SavePng(dir + "/bg.png");
}

}  // namespace

void WriteScreens(const std::string& dir, const Fonts& fonts) {
    WritePushZ(dir, fonts);
    WriteNowLoading(dir, fonts);
    WriteLoadingBackground(dir, fonts);
    WriteWinnerBackground(dir);
    WriteWinnerBanner(dir, fonts);
    WriteSkyBackdrop(dir);
    WriteStartupBackground(dir);
    WriteWindowIcon(dir);
}

}  // namespace assetgen
