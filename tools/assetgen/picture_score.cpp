// The score board's sheets: runs digits, count lamps, inning and side marks,
// announcements, the change-of-sides picture and the base diagram.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

// score.png, 1024 × 256. Row 0: small digits 0–9 in 32 × 32 cells at x = 32d.
// Row 32: the separator at x = 0 and the batting mark at x = 32. Row 64: large
// digits 0–9 in 64 × 64 cells at x = 64d. Row 128: the large separator at x = 0.
// Row 192: the sides' names over the small runs, 32 × 16 each, 1P at x = 0 and 2P
// at x = 32; against the computer 48 × 16 each, "あなた" at x = 64 and "CPU" at
// x = 112. Row 224: the names beside the large runs, 48 × 32, 1P at x = 0 and 2P at
// x = 48; against the computer 64 × 32 each, "あなた" at x = 96 and "CPU" at x = 160.
// Neighbouring digits are drawn 16 (small) or 30 (large) pixels apart, so each
// glyph keeps to the middle of its cell.
// The em size at which the widest digit's ink is `width` pixels wide.
float DigitSize(const Font& font, float width) {
    float widest = 0.0f;
    for (int d = 0; d < 10; ++d) {
        widest = std::max(widest, TextField(font, std::to_string(d), 64.0f).InkWidth());
    }
    return 64.0f * width / widest;
}

// A side's name on a tag of its colour, filling the cell but a pixel.
void DrawNameTag(Canvas& sheet, const Font& font, Box cell, const char* name, Rgba colour) {
    const float x0 = cell.x0 + 1.0f, y0 = cell.y0 + 1.0f, x1 = cell.x1 - 1.0f, y1 = cell.y1 - 1.0f;
    const float h = y1 - y0;
    sheet.Fill(cell, RoundBox(x0, y0, x1, y1, h * 0.45f), kInk);
    sheet.Fill(cell, RoundBox(x0 + 1.2f, y0 + 1.2f, x1 - 1.2f, y1 - 1.2f, h * 0.4f),
               Linear(0, y0, Mix(colour, Hex(0xFFFFFF), 0.3f), 0, y1, Shade(colour, 0.75f)));
    TextStyle text;
    text.fill = Solid(Hex(0xFFFFFF));
    text.bold = 0.3f;
    DrawTextFit(sheet, font, name, (x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (x1 - x0) * 0.7f, h * 0.62f,
                text);
}

void WriteScore(const std::string& dir, const Fonts& fonts) {
    Canvas sheet(1024, 256);
    const float smallSize = DigitSize(fonts.condensedBold, 11.5f);
    const float largeSize = DigitSize(fonts.condensedBold, 23.5f);
    const TextStyle small =
        Outlined(VerticalStops({{6, Hex(0xFFFFFF)}, {26, Hex(0xD6E2F2)}}), kInk, 1.6f);
    for (int d = 0; d < 10; ++d) {
        DrawTextSized(sheet, fonts.condensedBold, std::to_string(d), 32 * d + 16.0f, 16.0f,
                      smallSize, 12.0f, small);
    }
    // The separator sits low in its cell: the side mark above overlaps its top.
    sheet.Fill({0, 32, 32, 64}, Grow(RoundBox(9, 46.5f, 23, 50.5f, 2), 1.6f), kInk);
    sheet.Fill({0, 32, 32, 64}, RoundBox(9, 46.5f, 23, 50.5f, 2), Hex(0xFFFFFF));
    // Batting mark: a ball under the batting side's runs, low in its cell so
    // that it clears the digits it is drawn under.
    DrawBaseball(sheet, 48.0f, 55.0f, 6.5f, 1.3f, 0.5f);

    const TextStyle large =
        Outlined(VerticalStops({{72, Hex(0xFFF6C8)}, {100, Hex(0xFFD34A)}, {120, Hex(0xF29A0C)}}),
                 Hex(0x4A2300), 2.6f, 2.0f);
    for (int d = 0; d < 10; ++d) {
        DrawTextSized(sheet, fonts.condensedBold, std::to_string(d), 64 * d + 32.0f, 96.0f,
                      largeSize, 24.0f, large);
    }
    sheet.Fill({0, 128, 64, 192}, Shift(Grow(RoundBox(20, 156, 44, 164, 3), 2.6f), 2, 2),
               WithAlpha(Hex(0), 0.45f));
    sheet.Fill({0, 128, 64, 192}, Grow(RoundBox(20, 156, 44, 164, 3), 2.6f), Hex(0x4A2300));
    sheet.Fill({0, 128, 64, 192}, RoundBox(20, 156, 44, 164, 3),
               Linear(0, 156, Hex(0xFFF6C8), 0, 164, Hex(0xF29A0C)));

    const struct {
        const char* name;
        Rgba colour;
    } sides[] = {{"1P", kSide1}, {"2P", kSide2}};
    for (int i = 0; i < 2; ++i) {
        DrawNameTag(sheet, fonts.condensedBold, {32 * i, 192, 32 * i + 32, 208}, sides[i].name,
                    sides[i].colour);
        DrawNameTag(sheet, fonts.condensedBold, {48 * i, 224, 48 * i + 48, 256}, sides[i].name,
                    sides[i].colour);
    }
    // The player and the computer, in the colours of their signs (vscpu.png).
    const struct {
        const char* name;
        Rgba colour;
    } players[] = {{"あなた", Hex(0x27B36A)}, {"CPU", Hex(0x8A4FE0)}};
    for (int i = 0; i < 2; ++i) {
        DrawNameTag(sheet, fonts.gothic, {64 + 48 * i, 192, 112 + 48 * i, 208}, players[i].name,
                    players[i].colour);
        DrawNameTag(sheet, fonts.gothic, {96 + 64 * i, 224, 160 + 64 * i, 256}, players[i].name,
                    players[i].colour);
    }
    sheet.SavePng(dir + "/score.png");
}

// A lamp of the count panel: glass dome, lit or dark.
void DrawLamp(Canvas& sheet, float cx, float cy, Rgba colour, bool lit) {
    const Box box{static_cast<int>(cx) - 16, static_cast<int>(cy) - 16, static_cast<int>(cx) + 16,
                  static_cast<int>(cy) + 16};
    const float r = 11.5f;
    if (lit) sheet.FillSoft(box, Circle(cx, cy, r + 1.0f), WithAlpha(colour, 0.55f), 6.0f);
    sheet.Fill(box, Circle(cx, cy, r + 1.8f), Hex(0x0B0E14));
    if (lit) {
        sheet.Fill(box, Circle(cx, cy, r),
                   Radial(cx - 3, cy - 4, r * 1.7f, Mix(colour, Hex(0xFFFFFF), 0.55f),
                          Shade(colour, 0.8f)));
    } else {
        sheet.Fill(box, Circle(cx, cy, r),
                   Radial(cx - 3, cy - 4, r * 1.6f, Hex(0x4A505C), Hex(0x1E222A)));
    }
    // The glass highlight.
    sheet.Fill(box, Intersect(Circle(cx - 3.2f, cy - 4.2f, 5.2f), Circle(cx, cy, r - 1.5f)),
               WithAlpha(Hex(0xFFFFFF), lit ? 0.55f : 0.22f));
}

// count.png, 128 × 32: x = 0 a dark lamp (every unlit lamp), 32 a lit strike
// lamp, 64 a lit ball lamp, 96 a lit out lamp. Lamps are drawn 30 apart.
void WriteCount(const std::string& dir) {
    Canvas sheet(128, 32);
    DrawLamp(sheet, 16, 16, {}, false);
    DrawLamp(sheet, 48, 16, kStrike, true);
    DrawLamp(sheet, 80, 16, kBall, true);
    DrawLamp(sheet, 112, 16, kOut, true);
    sheet.SavePng(dir + "/count.png");
}

// cntside.png, 512 × 64. Row 0: x = 0 the label 回 (drawn right of the
// number), inning n at x = 32 (n + 2) for n = 1 … 12. Row 32: x = 32 the mark
// shown while side 1 bats (裏: side 1 bats second), x = 64 side 2's (表).
void WriteSide(const std::string& dir, const Fonts& fonts) {
    Canvas sheet(512, 64);
    const TextStyle text =
        Outlined(VerticalStops({{6, Hex(0xFFFFFF)}, {26, Hex(0xDCE6F4)}}), kInk, 1.6f);
    TextStyle label = text;
    label.bold = 0.45f;
    DrawTextFit(sheet, fonts.gothic, "回", 14.0f, 17.0f, 19.0f, 19.0f, label);
    for (int n = 1; n <= 12; ++n) {
        const float width = n < 10 ? 12.5f : 22.0f;
        DrawTextFit(sheet, fonts.condensedBold, std::to_string(n), 32.0f * (n + 2) + 17.0f, 17.0f,
                    width, 19.0f, text);
    }
    const struct {
        int x;
        Rgba colour;
        const char* text;
    } marks[] = {{32, kSide1, "裏"}, {64, kSide2, "表"}};
    for (const auto& m : marks) {
        // Kept in rows 33 … 55: the separator drawn below overlaps the cell's foot.
        const float x0 = m.x + 5.0f, x1 = m.x + 27.0f;
        sheet.Fill({m.x, 32, m.x + 32, 64}, RoundBox(x0 - 1.5f, 32.5f, x1 + 1.5f, 55.5f, 6), kInk);
        sheet.Fill(
            {m.x, 32, m.x + 32, 64}, RoundBox(x0, 34, x1, 54, 5),
            Linear(0, 34, Mix(m.colour, Hex(0xFFFFFF), 0.35f), 0, 54, Shade(m.colour, 0.8f)));
        TextStyle t;
        t.fill = Solid(Hex(0xFFFFFF));
        t.bold = 0.35f;
        DrawTextFit(sheet, fonts.gothic, m.text, m.x + 16.0f, 44.0f, 15.0f, 15.0f, t);
    }
    sheet.SavePng(dir + "/cntside.png");
}

// A star with five points.
Distance Star(float cx, float cy, float outer, float inner, float turn) {
    std::vector<float> p;
    for (int i = 0; i < 10; ++i) {
        const float a = turn - 1.5707963f + i * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back(cx + std::cos(a) * r);
        p.push_back(cy + std::sin(a) * r);
    }
    return Polygon(p);
}

// A verdict plate: rounded, glossy, in the verdict's colour, with its word.
void DrawPlate(Canvas& sheet, const Fonts& fonts, int row, Rgba colour, const std::string& word) {
    const float y0 = 128.0f * row;
    const Box cell{0, static_cast<int>(y0), 256, static_cast<int>(y0) + 128};
    const Distance plate = RoundBox(10, y0 + 22, 246, y0 + 106, 22);
    sheet.FillSoft(cell, Shift(plate, 3, 5), WithAlpha(Hex(0), 0.4f), 8.0f);
    sheet.Fill(cell, Grow(plate, 3.5f), Hex(0xFFFFFF));
    sheet.Fill(cell, plate,
               VerticalStops({{y0 + 22, Mix(colour, Hex(0xFFFFFF), 0.35f)},
                              {y0 + 64, colour},
                              {y0 + 106, Shade(colour, 0.62f)}}));
    // Gloss over the upper half.
    sheet.Fill(cell, Intersect(Grow(plate, -4), RoundBox(14, y0 + 26, 242, y0 + 60, 18)),
               Linear(0, y0 + 26, WithAlpha(Hex(0xFFFFFF), 0.42f), 0, y0 + 60,
                      WithAlpha(Hex(0xFFFFFF), 0.05f)));
    TextStyle text = Outlined(VerticalStops({{y0 + 36, Hex(0xFFFFFF)}, {y0 + 92, Hex(0xFFF1C2)}}),
                              Shade(colour, 0.35f), 3.2f, 2.5f);
    text.bold = 1.2f;
    DrawTextFit(sheet, fonts.gothic, word, 128.0f, y0 + 64.0f, 212.0f, 50.0f, text);
}

// result.png, 256 × 2048, rows of 128: 1 hit, 2 out, 3 walk, 4 foul (shown
// over the play, blinking), 5 the home-run banner (scrolls across), 6 side 1
// wins, 7 side 2 wins, 8 draw (the result screen, tinted light yellow there).
void WriteResult(const std::string& dir, const Fonts& fonts) {
    Canvas sheet(256, 2048);
    DrawPlate(sheet, fonts, 1, Hex(0xFF8A00), "ヒット!");
    DrawPlate(sheet, fonts, 2, Hex(0xD7263D), "アウト");
    DrawPlate(sheet, fonts, 3, Hex(0x1FA34A), "フォアボール");
    DrawPlate(sheet, fonts, 4, Hex(0x6A4BD8), "ファウル");

    // Home-run banner: a gold ribbon with stars, full width, as it scrolls by.
    {
        const float y0 = 640.0f;
        const Box cell{0, 640, 256, 768};
        const Distance ribbon = Polygon(
            {2, y0 + 30, 254, y0 + 30, 240, y0 + 64, 254, y0 + 98, 2, y0 + 98, 16, y0 + 64});
        sheet.FillSoft(cell, Shift(ribbon, 2, 5), WithAlpha(Hex(0), 0.4f), 8.0f);
        sheet.Fill(cell, Grow(ribbon, 2.5f), Hex(0x7A1A00));
        sheet.Fill(
            cell, ribbon,
            VerticalStops(
                {{y0 + 30, Hex(0xFFE68A)}, {y0 + 58, Hex(0xFFB300)}, {y0 + 98, Hex(0xE05A00)}}));
        sheet.Fill(cell, Intersect(ribbon, RoundBox(-10, y0 + 33, 266, y0 + 52, 8)),
                   WithAlpha(Hex(0xFFFFFF), 0.35f));
        for (int i = 0; i < 2; ++i) {
            const float x = i == 0 ? 30.0f : 226.0f;
            sheet.Fill(cell, Grow(Star(x, y0 + 20, 13, 5.5f, 0.1f), 1.6f), Hex(0x7A1A00));
            sheet.Fill(cell, Star(x, y0 + 20, 13, 5.5f, 0.1f), Hex(0xFFF4B0));
            sheet.Fill(cell, Grow(Star(x, y0 + 110, 10, 4.2f, -0.2f), 1.6f), Hex(0x7A1A00));
            sheet.Fill(cell, Star(x, y0 + 110, 10, 4.2f, -0.2f), Hex(0xFFF4B0));
        }
        TextStyle text = Outlined(Solid(Hex(0xFFFFFF)), Hex(0xB01E00), 3.2f, 2.0f);
        text.bold = 1.2f;
        DrawTextFit(sheet, fonts.gothic, "ホームラン!", 128.0f, y0 + 64.0f, 220.0f, 50.0f, text);
    }

    // Result lines for the result screen, which tints them light yellow:
    // white letters with a dark edge take that tint best.
    const struct {
        int row;
        Rgba colour;
        const char* text;
    } lines[] = {
        {6, kSide1, "1Pの勝ち!"}, {7, kSide2, "2Pの勝ち!"}, {8, Hex(0x2E9E5B), "引き分け"}};
    for (const auto& l : lines) {
        const float y0 = 128.0f * l.row;
        const Box cell{0, static_cast<int>(y0), 256, static_cast<int>(y0) + 128};
        sheet.FillSoft(cell, RoundBox(16, y0 + 30, 240, y0 + 98, 34), WithAlpha(l.colour, 0.55f),
                       26.0f);
        TextStyle text =
            Outlined(VerticalStops({{y0 + 40, Hex(0xFFFFFF)}, {y0 + 90, Hex(0xE8EEF8)}}),
                     Hex(0x14102E), 3.4f, 2.5f);
        text.bold = 1.3f;
        DrawTextFit(sheet, fonts.gothic, l.text, 128.0f, y0 + 64.0f, 224.0f, 52.0f, text);
    }
    sheet.SavePng(dir + "/result.png");
}

// A curved arrow along a circle from angle a0 to a1 (radians, clockwise on
// screen), with its head at a1.
void DrawArcArrow(Canvas& sheet, float cx, float cy, float radius, float a0, float a1, float width,
                  Rgba colour, Rgba edge) {
    const Box box = sheet.Bounds();
    const float mid = (a0 + a1) * 0.5f, half = std::fabs(a1 - a0) * 0.5f;
    const Distance band = Ring(Circle(cx, cy, radius), width * 0.5f);
    // Keep the part of the band within the angular span.
    const Distance span = [=](float x, float y) {
        const float a = std::atan2(y - cy, x - cx);
        float d = std::remainder(a - mid, 6.2831853f);
        return (std::fabs(d) - half) * radius;
    };
    const float dir = a1 > a0 ? 1.0f : -1.0f;
    const float hx = cx + std::cos(a1) * radius, hy = cy + std::sin(a1) * radius;
    const float tx = -std::sin(a1) * dir, ty = std::cos(a1) * dir;  // along the arc
    const float nx = std::cos(a1), ny = std::sin(a1);
    const float l = width * 1.6f, w = width * 1.15f;
    const Distance head =
        Polygon({hx + nx * w, hy + ny * w, hx + tx * l, hy + ty * l, hx - nx * w, hy - ny * w});
    const Distance arrow = Union(Intersect(band, span), head);
    sheet.Fill(box, Grow(arrow, 2.5f), edge);
    sheet.Fill(box, arrow, colour);
}

// change.png, 256 × 256, drawn whole over the middle of the screen while the
// sides change: an emblem of two turning arrows in the sides' colours.
void WriteChange(const std::string& dir, const Fonts& fonts) {
    Canvas sheet(256, 256);
    const Box box = sheet.Bounds();
    const Distance disc = Circle(128, 128, 112);
    sheet.FillSoft(box, Shift(disc, 3, 6), WithAlpha(Hex(0), 0.35f), 10.0f);
    sheet.Fill(box, Grow(disc, 5), Hex(0xFFFFFF));
    sheet.Fill(box, disc, Radial(110, 90, 160, Hex(0x23407A), Hex(0x0B1630)));
    sheet.Fill(box, Ring(Circle(128, 128, 104), 1.2f), WithAlpha(Hex(0xFFFFFF), 0.5f));
    DrawArcArrow(sheet, 128, 128, 86, 3.6f, 5.9f, 14, kSide1, Hex(0xFFFFFF));
    DrawArcArrow(sheet, 128, 128, 86, 0.46f, 2.75f, 14, kSide2, Hex(0xFFFFFF));
    TextStyle text = Outlined(VerticalStops({{104, Hex(0xFFFFFF)}, {150, Hex(0xFFE27A)}}),
                              Hex(0x0B1630), 3.5f, 2.5f);
    text.bold = 1.4f;
    DrawTextFit(sheet, fonts.gothic, "チェンジ", 128.0f, 126.0f, 176.0f, 44.0f, text);
    DrawTextFit(sheet, fonts.sansBold, "CHANGE", 128.0f, 166.0f, 80.0f, 12.0f,
                Outlined(Solid(Hex(0xC8D6F0)), Hex(0x0B1630), 1.5f), 2.0f);
    sheet.SavePng(dir + "/change.png");
}

// minirun.png, 1024 × 128: eight 128 × 128 cells, cell k at x = 128k for
// base code k (0 none, 1 first, 2 second, 3 third, 4 first and second, 5 first
// and third, 6 second and third, 7 all). Cell 0 is drawn under every other
// cell and the count lamps are drawn over it (at cell x 17–109 or 20–112, y
// 20–112): it is the count panel's background, with the S, B and O labels in
// its left column and a small diamond in the top right corner, the one place
// the lamps leave free. Cells 1–7 hold only the lit bases, which pulse.
void WriteBaseDiagram(const std::string& dir, const Fonts& fonts) {
    Canvas sheet(1024, 128);
    const float cx = 105, cy = 26, reach = 15;
    const float baseX[3] = {cx + reach, cx, cx - reach};  // first, second, third
    const float baseY[3] = {cy, cy - reach, cy};
    auto base = [&](int cell, int b, float grow) {
        const float x = 128.0f * cell + baseX[b], y = baseY[b];
        const float h = 5.5f + grow;
        return Polygon({x, y - h, x + h, y, x, y + h, x - h, y});
    };
    // Cell 0, opaque: drawn twice when no base is taken, which then changes nothing.
    {
        const Box cell{0, 0, 128, 128};
        const Distance panel = RoundBox(2, 2, 126, 126, 14);
        sheet.Fill(cell, panel, VerticalStops({{2, Hex(0x22345C)}, {126, Hex(0x0C152C)}}));
        sheet.Fill(cell, Ring(Grow(panel, -1.2f), 1.2f), WithAlpha(Hex(0xFFFFFF), 0.85f));
        const struct {
            const char* letter;
            float y;
            Rgba colour;
        } labels[] = {{"S", 36, kStrike}, {"B", 66, kBall}, {"O", 96, kOut}};
        for (const auto& l : labels) {
            TextStyle t;
            t.fill = Solid(l.colour);
            DrawTextSized(sheet, fonts.sansBold, l.letter, 10.5f, l.y, 15.0f, 12.0f, t);
        }
        const Distance square =
            Polygon({cx, cy - reach, cx + reach, cy, cx, cy + reach, cx - reach, cy});
        sheet.Fill(cell, Grow(square, 4.5f), Hex(0x2F7A3E));
        sheet.Fill(cell, square, Hex(0xB98A55));
        sheet.Fill(cell, Circle(cx, cy, 4), Hex(0x3D8A4B));
        sheet.Fill(cell, Ring(square, 0.7f), WithAlpha(Hex(0xFFFFFF), 0.9f));
        sheet.Fill(cell,
                   Polygon({cx - 3.5f, cy + reach - 3, cx + 3.5f, cy + reach - 3, cx + 3.5f,
                            cy + reach + 0.5f, cx, cy + reach + 4, cx - 3.5f, cy + reach + 0.5f}),
                   Hex(0xFFFFFF));
        for (int b = 0; b < 3; ++b) {
            sheet.Fill(cell, Grow(base(0, b, 0), 1.2f), Hex(0x0B1020));
            sheet.Fill(cell, base(0, b, 0), Hex(0xE9EEF6));
        }
    }
    // Occupied bases per code, as first/second/third flags.
    const int occupied[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int code = 1; code < 8; ++code) {
        const Box cell{128 * code, 0, 128 * code + 128, 128};
        for (int b = 0; b < 3; ++b) {
            if (occupied[code][b] == 0) continue;
            const float x = 128.0f * code + baseX[b], y = baseY[b];
            sheet.FillSoft(cell, base(code, b, 2.5f), WithAlpha(Hex(0xFFB21A), 0.8f), 5.0f);
            sheet.Fill(cell, Grow(base(code, b, 0.8f), 1.2f), Hex(0x3A1A00));
            sheet.Fill(cell, base(code, b, 0.8f),
                       Radial(x - 2, y - 2, 8, Hex(0xFFF3A0), Hex(0xFF8A00)));
        }
    }
    sheet.SavePng(dir + "/minirun.png");
}

}  // namespace

void WriteScoreSheets(const std::string& dir, const Fonts& fonts) {
    WriteScore(dir, fonts);
    WriteCount(dir);
    WriteSide(dir, fonts);
    WriteResult(dir, fonts);
    WriteChange(dir, fonts);
    WriteBaseDiagram(dir, fonts);
}

}  // namespace assetgen
