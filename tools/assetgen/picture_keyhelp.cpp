// The key help: key caps of both sides and the signs that say who attacks.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

enum class Hint { Speed, Throw, Left, Hide, Right, BoxLeft, BoxRight, Swing, Place };

struct Cap {
    int x;
    const char* legend;
    Hint hint;
    int level;  // speeds 1 … 5
};

void DrawHint(Canvas& sheet, Box cell, float cx, float cy, Hint hint, int level) {
    switch (hint) {
        case Hint::Speed:
            for (int i = 0; i < 5; ++i) {
                const float x = cx - 9.5f + i * 4.0f;
                const float h = 2.0f + i * 1.1f;
                const Rgba on = Mix(Hex(0x2DBE4E), Hex(0xF0372A), i / 4.0f);
                sheet.Fill(cell, RoundBox(x, cy + 3.5f - h, x + 3, cy + 3.5f, 0.6f),
                           i < level ? on : Hex(0xB9C0CC));
            }
            break;
        case Hint::Throw:
            sheet.Fill(cell, Capsule(cx - 9, cy - 1.5f, cx - 4, cy - 1.5f, 0.7f), Hex(0x7D8799));
            sheet.Fill(cell, Capsule(cx - 8, cy + 1.5f, cx - 4, cy + 1.5f, 0.7f), Hex(0x7D8799));
            DrawBaseball(sheet, cx + 2.5f, cy, 4.2f, 0.9f, 0.6f);
            break;
        case Hint::Left:
        case Hint::Right: {
            const float d = hint == Hint::Left ? -1.0f : 1.0f;
            sheet.Fill(cell, Polygon({cx + d * 6, cy, cx - d * 4, cy - 5, cx - d * 4, cy + 5}),
                       Hex(0x2A6BD8));
            break;
        }
        case Hint::Hide:
            sheet.Fill(cell, Ring(Circle(cx, cy, 4.2f), 0.7f), Hex(0x8A93A3));
            sheet.Fill(cell, Capsule(cx - 5.5f, cy + 4.5f, cx + 5.5f, cy - 4.5f, 0.9f),
                       Hex(0xD8343A));
            break;
        case Hint::BoxLeft:
        case Hint::BoxRight: {
            // An arrow towards the other batter's box.
            const float d = hint == Hint::BoxLeft ? -1.0f : 1.0f;
            const Distance arrow = Union(
                Capsule(cx - d * 7, cy, cx + d * 1, cy, 1.2f),
                Polygon({cx + d * 7.5f, cy, cx + d * 1.5f, cy - 4.5f, cx + d * 1.5f, cy + 4.5f}));
            sheet.Fill(cell, arrow, Hex(0x1F9A4A));
            break;
        }
        case Hint::Swing:
            sheet.Fill(cell,
                       Union(Capsule(cx - 7, cy + 3.5f, cx - 1, cy - 0.5f, 0.9f),
                             Capsule(cx - 2, cy + 0.2f, cx + 7, cy - 4.0f, 1.9f)),
                       Hex(0xB5762F));
            break;
        case Hint::Place: {
            // A mouse pointer: placement of the baskets.
            const float x = cx - 3, y = cy - 5;
            sheet.Fill(cell,
                       Grow(Polygon({x, y, x + 7.5f, y + 7, x + 4, y + 7.3f, x + 6, y + 10.5f,
                                     x + 4.4f, y + 11.2f, x + 2.6f, y + 8, x, y + 10.5f}),
                            0.1f),
                       Hex(0x1B2433));
            break;
        }
    }
}

// A cap as it stands, or lit: pressed down a pixel, its face glowing, for the speed
// the pitcher has picked.
void DrawCap(Canvas& sheet, const Fonts& fonts, int x, int y, Rgba side, const Cap& cap,
             bool lit = false) {
    const Box cell{x, y, x + 32, y + 32};
    // Caps stay 2 pixels inside their cell: some cells of the table overlap by
    // a column or two.
    const float l = x + 2.0f, t = y + 2.0f, r = x + 30.0f, b = y + 30.0f;
    const float press = lit ? 1.0f : 0.0f;
    const Rgba rim = lit ? Hex(0xFFB000) : Shade(side, 0.55f);
    sheet.Fill(cell, RoundBox(l, t, r, b, 5), rim);
    sheet.Fill(cell, RoundBox(l + 1, t + 1, r - 1, b - 1, 4.2f),
               Linear(0, t, Mix(side, Hex(0xFFFFFF), lit ? 0.6f : 0.25f), 0, b,
                      Shade(side, lit ? 0.9f : 0.7f)));
    sheet.Fill(cell, RoundBox(l + 2.5f, t + 1.8f + press, r - 2.5f, b - 3.5f + press, 3.2f),
               lit ? Linear(0, t, Hex(0xFFF7C2), 0, b, Hex(0xFFC83A))
                   : Linear(0, t, Hex(0xFFFFFF), 0, b, Hex(0xD9DFE8)));
    const std::string legend = cap.legend;
    const bool wide = legend.size() > 1 && legend != "¥";
    TextStyle ink;
    ink.fill = Solid(Hex(0x1B2433));
    const Font& font = wide ? fonts.condensedBold : fonts.sansBold;
    DrawTextSized(sheet, font, legend, x + 16.0f, y + 10.0f + press, wide ? 11.0f : 13.0f, 21.0f,
                  ink);
    DrawHint(sheet, cell, x + 16.0f, y + 21.5f + press, cap.hint, cap.level);
}

// Helpkey.png, 512 × 128. Row 32 holds side 1's keys, row 64 side 2's, each
// a 32 × 32 cap whose top-left corner is where the key help reads it; row 0
// holds side 1's five speed caps lit (the speed picked) and row 96 side 2's, at
// the x of the caps they stand for:
// x = 0 … 128 the five speeds (slow to fast), 160 throw, 191 slide left,
// 223 hide the ball, 256 slide right, 418 Ctrl (placement mode); side 1's bat
// keys at 320 (Z, to box 1), 352 (X, to box 2), 384 (C, swing); side 2's at
// 286 (., to box 1), 318 (/, to box 2), 350 (\, swing).
// Helpkey_us.png is the same sheet with the caps of a US keyboard, whose side 2 keys
// at the same places read = ] [ ' \ and right Shift.
void WriteKeySheet(const std::string& path, const Fonts& fonts, const std::vector<Cap>& side1,
                   const std::vector<Cap>& side2) {
    Canvas sheet(512, 128);
    for (const Cap& cap : side1) DrawCap(sheet, fonts, cap.x, 32, kSide1, cap);
    for (const Cap& cap : side2) DrawCap(sheet, fonts, cap.x, 64, kSide2, cap);
    for (int i = 0; i < 5; ++i) {
        DrawCap(sheet, fonts, side1[i].x, 0, kSide1, side1[i], true);
        DrawCap(sheet, fonts, side2[i].x, 96, kSide2, side2[i], true);
    }
    sheet.SavePng(path);
}

void WriteHelpKeys(const std::string& dir, const Fonts& fonts) {
    const std::vector<Cap> side1 = {
        {0, "1", Hint::Speed, 1},     {32, "2", Hint::Speed, 2},     {64, "3", Hint::Speed, 3},
        {96, "4", Hint::Speed, 4},    {128, "5", Hint::Speed, 5},    {160, "W", Hint::Throw, 0},
        {191, "A", Hint::Left, 0},    {223, "S", Hint::Hide, 0},     {256, "D", Hint::Right, 0},
        {320, "Z", Hint::BoxLeft, 0}, {352, "X", Hint::BoxRight, 0}, {384, "C", Hint::Swing, 0},
        {418, "Ctrl", Hint::Place, 0}};
    const std::vector<Cap> side2 = {
        {0, "0", Hint::Speed, 1},     {32, "-", Hint::Speed, 2},     {64, "^", Hint::Speed, 3},
        {96, "¥", Hint::Speed, 4},    {128, "BS", Hint::Speed, 5},   {160, "@", Hint::Throw, 0},
        {191, ";", Hint::Left, 0},    {223, ":", Hint::Hide, 0},     {256, "]", Hint::Right, 0},
        {286, ".", Hint::BoxLeft, 0}, {318, "/", Hint::BoxRight, 0}, {350, "\\", Hint::Swing, 0},
        {418, "Ctrl", Hint::Place, 0}};
    WriteKeySheet(dir + "/Helpkey.png", fonts, side1, side2);
    const std::vector<Cap> side2Us = {
        {0, "0", Hint::Speed, 1},     {32, "-", Hint::Speed, 2},     {64, "=", Hint::Speed, 3},
        {96, "]", Hint::Speed, 4},    {128, "BS", Hint::Speed, 5},   {160, "[", Hint::Throw, 0},
        {191, ";", Hint::Left, 0},    {223, "'", Hint::Hide, 0},     {256, "\\", Hint::Right, 0},
        {286, ".", Hint::BoxLeft, 0}, {318, "/", Hint::BoxRight, 0}, {350, "Shift", Hint::Swing, 0},
        {418, "Ctrl", Hint::Place, 0}};
    WriteKeySheet(dir + "/Helpkey_us.png", fonts, side1, side2Us);
}

// Helppad.png, 512 × 128: the pad's buttons in the very cells of Helpkey.png, so the
// key help shows either picture for a side with the same source rectangles, the lit
// speed buttons (rows 0 and 96) included. The
// buttons are drawn by shape: round face buttons in their usual colours, wide
// shoulders and triggers, a D-pad cross, a stick and the small Back button.
enum class PadShape { Face, Shoulder, Trigger, Dpad, Stick, Small };

struct PadCap {
    int x;
    const char* legend;
    PadShape shape;
    Rgba ink;
    Hint hint;
    int level;
};

// Lit, the button glows amber with an amber ring, as a lit key cap does.
void DrawPadCap(Canvas& sheet, const Fonts& fonts, int x, int y, Rgba side, const PadCap& cap,
                bool lit = false) {
    const Box cell{x, y, x + 32, y + 32};
    const float cx = x + 16.0f, top = y + 2.0f;
    // The side's colour as a thin ring, the button dark like a pad's plastic.
    const Rgba body = lit ? Hex(0x8A5A00) : Hex(0x2A2F3A);
    if (lit) side = Hex(0xFFB000);
    Distance shape = Circle(cx, top + 10.0f, 9.5f);
    switch (cap.shape) {
        case PadShape::Face:
        case PadShape::Stick:
            break;
        case PadShape::Shoulder:
            shape = RoundBox(x + 3.0f, top + 3.0f, x + 29.0f, top + 16.0f, 4.0f);
            break;
        case PadShape::Trigger:
            shape = RoundBox(x + 5.0f, top, x + 27.0f, top + 18.0f, 6.0f);
            break;
        case PadShape::Dpad:
            shape = Union(RoundBox(cx - 4.0f, top + 1.0f, cx + 4.0f, top + 19.0f, 1.5f),
                          RoundBox(cx - 9.0f, top + 6.0f, cx + 9.0f, top + 14.0f, 1.5f));
            break;
        case PadShape::Small:
            shape = RoundBox(x + 4.0f, top + 5.0f, x + 28.0f, top + 15.0f, 5.0f);
            break;
    }
    sheet.Fill(cell, Grow(shape, 1.6f), side);
    sheet.Fill(cell, shape, body);
    if (cap.shape == PadShape::Stick) {
        sheet.Fill(cell, Ring(Circle(cx, top + 10.0f, 6.0f), 1.0f), Hex(0x7D8799));
    }
    const std::string legend = cap.legend;
    if (!legend.empty()) {
        TextStyle ink;
        ink.fill = Solid(cap.ink);
        const bool wide = legend.size() > 1;
        DrawTextSized(sheet, wide ? fonts.condensedBold : fonts.sansBold, legend, cx, top + 8.5f,
                      wide ? 9.0f : 12.0f, 18.0f, ink);
    }
    sheet.Fill(cell, RoundBox(x + 3.0f, y + 22.0f, x + 29.0f, y + 31.0f, 3.0f), Hex(0xF2F4F7));
    DrawHint(sheet, cell, cx, y + 26.5f, cap.hint, cap.level);
}

void WriteHelpPad(const std::string& dir, const Fonts& fonts) {
    Canvas sheet(512, 128);
    const Rgba light = Hex(0xE8ECF2);
    // Columns as in Helpkey.png: speeds, throw, slides, hide; each side's bat cells.
    const std::vector<PadCap> pitcher = {{0, "A", PadShape::Face, Hex(0x4CD964), Hint::Speed, 1},
                                         {32, "X", PadShape::Face, Hex(0x4A90E2), Hint::Speed, 2},
                                         {64, "B", PadShape::Face, Hex(0xF0483E), Hint::Speed, 3},
                                         {96, "Y", PadShape::Face, Hex(0xF5C518), Hint::Speed, 4},
                                         {128, "", PadShape::Dpad, light, Hint::Speed, 5},
                                         {160, "RT", PadShape::Trigger, light, Hint::Throw, 0},
                                         {191, "L", PadShape::Stick, light, Hint::Left, 0},
                                         {223, "LT", PadShape::Trigger, light, Hint::Hide, 0},
                                         {256, "L", PadShape::Stick, light, Hint::Right, 0},
                                         {418, "BACK", PadShape::Small, light, Hint::Place, 0}};
    for (const PadCap& cap : pitcher) {
        DrawPadCap(sheet, fonts, cap.x, 32, kSide1, cap);
        DrawPadCap(sheet, fonts, cap.x, 64, kSide2, cap);
    }
    // The five speed buttons lit, in the rows Helpkey.png lights its caps in.
    for (int i = 0; i < 5; ++i) {
        DrawPadCap(sheet, fonts, pitcher[i].x, 0, kSide1, pitcher[i], true);
        DrawPadCap(sheet, fonts, pitcher[i].x, 96, kSide2, pitcher[i], true);
    }
    const struct {
        int y;
        int x0;
        Rgba side;
    } bats[] = {{32, 320, kSide1}, {64, 286, kSide2}};
    for (const auto& bat : bats) {
        DrawPadCap(sheet, fonts, bat.x0, bat.y, bat.side,
                   {bat.x0, "LB", PadShape::Shoulder, light, Hint::BoxLeft, 0});
        DrawPadCap(sheet, fonts, bat.x0 + 32, bat.y, bat.side,
                   {bat.x0 + 32, "RB", PadShape::Shoulder, light, Hint::BoxRight, 0});
        DrawPadCap(sheet, fonts, bat.x0 + 64, bat.y, bat.side,
                   {bat.x0 + 64, "RT", PadShape::Trigger, light, Hint::Swing, 0});
    }
    sheet.SavePng(dir + "/Helppad.png");
}

// attacker.png, 128 × 128: two 128 × 64 cells, side 1 attacking in row 0 (drawn
// at x 90–218, y 25–89) and side 2 in row 64 (at x 390–518). The runner insets
// cover x 10–190 and 450–630 from y 10 to 130, and the runs lie between 240 and
// 370, so each sign is a narrow upright pennant in the free strip of its cell:
// x 102–126 of side 1's (192–216 on the screen), x 4–28 of side 2's (394–418).
void WriteAttacker(const std::string& dir, const Fonts& fonts) {
    Canvas sheet(128, 128);
    const struct {
        int y;
        float x0;
        Rgba colour;
        const char* who;
    } signs[] = {{0, 102, kSide1, "1P"}, {64, 4, kSide2, "2P"}};
    const char* const word[] = {"攻", "撃", "中"};
    for (const auto& s : signs) {
        const float y0 = static_cast<float>(s.y), x0 = s.x0, x1 = s.x0 + 24, cx = s.x0 + 12;
        const Box cell{0, s.y, 128, s.y + 64};
        const Distance plate = RoundBox(x0, y0 + 2, x1, y0 + 61, 7);
        sheet.Fill(cell, Grow(plate, 1.6f), Hex(0xFFFFFF));
        sheet.Fill(cell, plate,
                   VerticalStops({{y0 + 2, Mix(s.colour, Hex(0xFFFFFF), 0.3f)},
                                  {y0 + 61, Shade(s.colour, 0.65f)}}));
        // The side's badge on top, the word read downwards, all inside the plate.
        sheet.Fill(cell, Circle(cx, y0 + 12.5f, 9.0f), Hex(0xFFFFFF));
        TextStyle who;
        who.fill = Solid(Shade(s.colour, 0.75f));
        DrawTextFit(sheet, fonts.condensedBold, s.who, cx, y0 + 12.5f, 13.0f, 8.5f, who);
        TextStyle letter = Outlined(Solid(Hex(0xFFFFFF)), Shade(s.colour, 0.35f), 1.2f);
        letter.bold = 0.4f;
        for (int i = 0; i < 3; ++i) {
            DrawTextFit(sheet, fonts.gothic, word[i], cx, y0 + 29.5f + 12.5f * i, 14.0f, 11.0f,
                        letter);
        }
    }
    sheet.SavePng(dir + "/attacker.png");
}

}  // namespace

void WriteKeyHelp(const std::string& dir, const Fonts& fonts) {
    WriteHelpKeys(dir, fonts);
    WriteHelpPad(dir, fonts);
    WriteAttacker(dir, fonts);
}

}  // namespace assetgen
