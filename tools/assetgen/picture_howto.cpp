// The how-to-play pages' sheet (the glyphs of caps every layout shares, the pad's
// controls, the mouse and the page's buttons, and the diagrams, at the places
// scenes/how_to_play_layout.h gives) and the title's hint of the pages' key. The
// sentences and the layout's own key caps are drawn by the game.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "scenes/how_to_play_layout.h"
#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

const Rgba kPanel = Hex(0x13244A);
const Rgba kPanelEdge = Hex(0x6F93D6);
const Rgba kHeading = Hex(0xFFD23F);
const Rgba kBody = Hex(0xF2F5FA);
const Rgba kNote = Hex(0xB9C8E6);
TextStyle Plain(Rgba colour, float bold = 0.0f) {
    TextStyle s;
    s.fill = Solid(colour);
    s.bold = bold;
    return s;
}

// A cap that reads the same on every keyboard: a grey key with its legend, or an
// arrow for the cursor keys.
void DrawPlainCap(Canvas& c, const Fonts& fonts, Box cell, const char* legend, float arrow) {
    const float l = cell.x0 + 2.0f, t = cell.y0 + 2.0f, r = cell.x1 - 2.0f, b = cell.y1 - 2.0f;
    c.Fill(cell, RoundBox(l, t, r, b, 5), Hex(0x59606E));
    c.Fill(cell, RoundBox(l + 1, t + 1, r - 1, b - 1, 4.2f),
           Linear(0, t, Hex(0xC9CED8), 0, b, Hex(0x8E96A5)));
    c.Fill(cell, RoundBox(l + 2.5f, t + 1.8f, r - 2.5f, b - 3.5f, 3.2f),
           Linear(0, t, Hex(0xFFFFFF), 0, b, Hex(0xDDE2EA)));
    const float cx = (l + r) * 0.5f, cy = (t + b) * 0.5f - 1.0f;
    if (arrow != 0.0f) {
        const Distance shape =
            Union(Capsule(cx - arrow * 7, cy, cx + arrow * 3, cy, 1.6f),
                  Polygon({cx - arrow * 9, cy, cx - arrow * 2, cy - 6, cx - arrow * 2, cy + 6}));
        c.Fill(cell, shape, Hex(0x1B2433));
        return;
    }
    TextStyle ink;
    ink.fill = Solid(Hex(0x1B2433));
    const std::string text = legend;
    const bool wide = text.size() > 1;
    DrawTextSized(c, wide ? fonts.condensedBold : fonts.sansBold, text, cx, cy,
                  wide ? 10.0f : 14.0f, 24.0f, ink);
}

// The mouse from above, one part lit: the left or right button, or the wheel.
void DrawMouse(Canvas& c, Box cell, int lit) {
    const float cx = cell.x0 + 16.0f, t = cell.y0 + 3.0f, b = cell.y1 - 3.0f;
    const Rgba on = Hex(0xFFC83A);
    c.Fill(cell, Grow(RoundBox(cx - 9, t, cx + 9, b, 8.5f), 1.2f), Hex(0x1B2433));
    c.Fill(cell, RoundBox(cx - 9, t, cx + 9, b, 8.5f), Hex(0xE8ECF2));
    const Box left{cell.x0, cell.y0, static_cast<int>(cx), static_cast<int>(t + 11)};
    const Box right{static_cast<int>(cx), cell.y0, cell.x1, static_cast<int>(t + 11)};
    if (lit == 0) c.Fill(left, RoundBox(cx - 9, t, cx + 9, b, 8.5f), on);
    if (lit == 1) c.Fill(right, RoundBox(cx - 9, t, cx + 9, b, 8.5f), on);
    c.Fill(cell, Capsule(cx - 9, t + 11, cx + 9, t + 11, 0.6f), Hex(0x1B2433));
    c.Fill(cell, Capsule(cx, t + 1, cx, t + 11, 0.6f), Hex(0x1B2433));
    c.Fill(cell, RoundBox(cx - 2, t + 3, cx + 2, t + 9, 1.8f), lit == 2 ? on : Hex(0x59606E));
    if (lit == 2) {
        // Turning either way.
        for (float d : {-1.0f, 1.0f}) {
            const float y = t + 6 + d * 8.5f;
            c.Fill(cell, Polygon({cx + 7, y + d * 3, cx + 4, y - d * 1, cx + 10, y - d * 1}),
                   Hex(0xFFC83A));
        }
    }
}

enum class PadShapeKind { Face, Shoulder, Trigger, Dpad, Stick, Small };

// A pad's control: dark plastic ringed in light grey, its legend in the button's ink;
// a D-pad's lit arms and a stick's arrows show the direction meant.
void DrawPadControl(Canvas& c, const Fonts& fonts, Box cell, PadShapeKind kind, const char* legend,
                    Rgba ink, int litArms = 0) {
    const float x = static_cast<float>(cell.x0), cx = x + 16.0f, cy = cell.y0 + 16.0f;
    const Rgba body = Hex(0x2A2F3A), ring = Hex(0xC9D2E0);
    Distance shape = Circle(cx, cy, 11.0f);
    switch (kind) {
        case PadShapeKind::Face:
        case PadShapeKind::Stick:
            break;
        case PadShapeKind::Shoulder:
            shape = RoundBox(x + 3, cy - 8, x + 29, cy + 8, 5);
            break;
        case PadShapeKind::Trigger:
            shape = RoundBox(x + 6, cy - 11, x + 26, cy + 11, 7);
            break;
        case PadShapeKind::Dpad:
            shape = Union(RoundBox(cx - 5, cy - 12, cx + 5, cy + 12, 1.5f),
                          RoundBox(cx - 12, cy - 5, cx + 12, cy + 5, 1.5f));
            break;
        case PadShapeKind::Small:
            shape = RoundBox(x + 3, cy - 7, x + 29, cy + 7, 7);
            break;
    }
    c.Fill(cell, Grow(shape, 1.4f), ring);
    c.Fill(cell, shape, body);
    const Rgba on = Hex(0xFFC83A);
    if (kind == PadShapeKind::Dpad) {
        // litArms: 1 up, 2 left and right.
        if (litArms == 1) c.Fill(cell, RoundBox(cx - 3.5f, cy - 11, cx + 3.5f, cy - 3, 1), on);
        if (litArms == 2) {
            c.Fill(cell, RoundBox(cx - 11, cy - 3.5f, cx - 3, cy + 3.5f, 1), on);
            c.Fill(cell, RoundBox(cx + 3, cy - 3.5f, cx + 11, cy + 3.5f, 1), on);
        }
        return;
    }
    if (kind == PadShapeKind::Stick) {
        c.Fill(cell, Ring(Circle(cx, cy, 7.0f), 1.0f), Hex(0x7D8799));
    }
    TextStyle text;
    text.fill = Solid(ink);
    const std::string words = legend;
    const bool wide = words.size() > 1;
    DrawTextSized(c, wide ? fonts.condensedBold : fonts.sansBold, words, cx, cy,
                  wide ? (words.size() > 2 ? 8.0f : 10.0f) : 13.0f, 24.0f, text);
}

// The page's own round buttons: back, on and close.
void DrawPageButton(Canvas& c, Box cell, int kind) {
    const float cx = cell.x0 + 16.0f, cy = cell.y0 + 16.0f;
    const Rgba face = kind == 2 ? Hex(0xB8323A) : Hex(0x2F6FE0);
    c.Fill(cell, Circle(cx, cy, 14.5f), Hex(0xF2F5FA));
    c.Fill(cell, Circle(cx, cy, 13.0f),
           Linear(0, cy - 13, Mix(face, kWhite, 0.25f), 0, cy + 13, Shade(face, 0.75f)));
    if (kind == 2) {
        c.Fill(cell, Capsule(cx - 5.5f, cy - 5.5f, cx + 5.5f, cy + 5.5f, 1.8f), kWhite);
        c.Fill(cell, Capsule(cx - 5.5f, cy + 5.5f, cx + 5.5f, cy - 5.5f, 1.8f), kWhite);
        return;
    }
    const float d = kind == 0 ? -1.0f : 1.0f;
    c.Fill(cell,
           Union(Capsule(cx - d * 3, cy - 6.5f, cx + d * 3.5f, cy, 1.9f),
                 Capsule(cx + d * 3.5f, cy, cx - d * 3, cy + 6.5f, 1.9f)),
           kWhite);
}

void DrawGlyphs(Canvas& c, const Fonts& fonts) {
    using G = pemrok::scen::HowToPlayGlyph;
    const Rgba light = Hex(0xE8ECF2);
    for (int i = 0; i < pemrok::scen::kHowToPlayGlyphCount; ++i) {
        const auto g = static_cast<G>(i);
        const int x = pemrok::scen::GlyphSheetX(g), y = pemrok::scen::GlyphSheetY(g);
        const Box cell{x, y, x + 32, y + 32};
        switch (g) {
            case G::ArrowLeft:
                DrawPlainCap(c, fonts, cell, "", 1.0f);
                break;
            case G::ArrowRight:
                DrawPlainCap(c, fonts, cell, "", -1.0f);
                break;
            case G::Esc:
                DrawPlainCap(c, fonts, cell, "Esc", 0);
                break;
            case G::Enter:
                DrawPlainCap(c, fonts, cell, "Enter", 0);
                break;
            case G::Space:
                DrawPlainCap(c, fonts, cell, "Space", 0);
                break;
            case G::KeyZ:
                DrawPlainCap(c, fonts, cell, "Z", 0);
                break;
            case G::KeyX:
                DrawPlainCap(c, fonts, cell, "X", 0);
                break;
            case G::KeyN:
                DrawPlainCap(c, fonts, cell, "N", 0);
                break;
            case G::Key1:
                DrawPlainCap(c, fonts, cell, "1", 0);
                break;
            case G::Key2:
                DrawPlainCap(c, fonts, cell, "2", 0);
                break;
            case G::Key3:
                DrawPlainCap(c, fonts, cell, "3", 0);
                break;
            case G::KeyA:
                DrawPlainCap(c, fonts, cell, "A", 0);
                break;
            case G::KeyD:
                DrawPlainCap(c, fonts, cell, "D", 0);
                break;
            case G::MouseLeft:
                DrawMouse(c, cell, 0);
                break;
            case G::MouseRight:
                DrawMouse(c, cell, 1);
                break;
            case G::MouseWheel:
                DrawMouse(c, cell, 2);
                break;
            case G::PadA:
                DrawPadControl(c, fonts, cell, PadShapeKind::Face, "A", Hex(0x4CD964));
                break;
            case G::PadB:
                DrawPadControl(c, fonts, cell, PadShapeKind::Face, "B", Hex(0xF0483E));
                break;
            case G::PadX:
                DrawPadControl(c, fonts, cell, PadShapeKind::Face, "X", Hex(0x4A90E2));
                break;
            case G::PadY:
                DrawPadControl(c, fonts, cell, PadShapeKind::Face, "Y", Hex(0xF5C518));
                break;
            case G::PadLB:
                DrawPadControl(c, fonts, cell, PadShapeKind::Shoulder, "LB", light);
                break;
            case G::PadRB:
                DrawPadControl(c, fonts, cell, PadShapeKind::Shoulder, "RB", light);
                break;
            case G::PadLT:
                DrawPadControl(c, fonts, cell, PadShapeKind::Trigger, "LT", light);
                break;
            case G::PadRT:
                DrawPadControl(c, fonts, cell, PadShapeKind::Trigger, "RT", light);
                break;
            case G::PadDpadUp:
                DrawPadControl(c, fonts, cell, PadShapeKind::Dpad, "", light, 1);
                break;
            case G::PadDpadLeftRight:
                DrawPadControl(c, fonts, cell, PadShapeKind::Dpad, "", light, 2);
                break;
            case G::PadStart:
                DrawPadControl(c, fonts, cell, PadShapeKind::Small, "START", light);
                break;
            case G::PadBack:
                DrawPadControl(c, fonts, cell, PadShapeKind::Small, "BACK", light);
                break;
            case G::PadLeftStick:
                DrawPadControl(c, fonts, cell, PadShapeKind::Stick, "L", light);
                break;
            case G::PadRightStick:
                DrawPadControl(c, fonts, cell, PadShapeKind::Stick, "R", light);
                break;
            case G::PagePrevious:
                DrawPageButton(c, cell, 0);
                break;
            case G::PageNext:
                DrawPageButton(c, cell, 1);
                break;
            case G::PageClose:
                DrawPageButton(c, cell, 2);
                break;
            case G::Count:
                break;
        }
    }
}

Box PictureBox(pemrok::scen::HowToPlayPicture picture) {
    const pemrok::scen::HowToPlayBox& b =
        pemrok::scen::kHowToPlayPictures[static_cast<int>(picture)];
    return {b.x, b.y, b.x + b.w, b.y + b.h};
}

void Backing(Canvas& c, Box area) {
    c.Fill(area, RoundBox(area.x0 + 0.5f, area.y0 + 0.5f, area.x1 - 0.5f, area.y1 - 0.5f, 8),
           WithAlpha(kPanel, 0.95f));
    c.Fill(area,
           Ring(RoundBox(area.x0 + 1.3f, area.y0 + 1.3f, area.x1 - 1.3f, area.y1 - 1.3f, 8), 0.8f),
           kPanelEdge);
}

// The bat seen from above at `angle` (0 pointing to the first-base side, growing
// towards the pitcher) from the batter's hands at (px, py).
void DrawBatFromAbove(Canvas& c, Box area, float px, float py, float angle, Rgba colour) {
    const float length = 54;
    const float ex = px + std::cos(angle) * length, ey = py - std::sin(angle) * length;
    const float mx = px + std::cos(angle) * length * 0.35f,
                my = py - std::sin(angle) * length * 0.35f;
    c.Fill(area, Capsule(px, py, mx, my, 2.0f), Shade(colour, 0.8f));
    c.Fill(area, Capsule(mx, my, ex, ey, 4.2f), colour);
}

// Three moments of release, side by side: the bat's sweep (a dashed arc from the
// batter's hands) and where the pitch is when the bat crosses its path. Released
// early the bat has passed before the ball comes; late, the ball is by.
void DrawTimingPicture(Canvas& c) {
    const Box area = PictureBox(pemrok::scen::HowToPlayPicture::Timing);
    Backing(c, area);
    const Rgba wood = Hex(0xC8843F);
    for (int i = 0; i < 3; ++i) {
        const float x0 = area.x0 + i * 100.0f, cx = x0 + 50;
        const Box cellBox{static_cast<int>(x0) + 2, area.y0 + 2, static_cast<int>(x0) + 98,
                          area.y1 - 2};
        // Home plate at the foot, the pitch coming straight down the middle.
        const float plateY = area.y0 + 150.0f;
        c.Fill(cellBox,
               Polygon({cx, plateY + 8, cx - 7, plateY + 2, cx - 7, plateY - 4, cx + 7, plateY - 4,
                        cx + 7, plateY + 2}),
               Hex(0xFFFFFF));
        for (int d = 0; d < 14; ++d) {
            const float y = area.y0 + 10.0f + d * 10.0f;
            c.Fill(cellBox, Capsule(cx, y, cx, y + 4, 0.8f), WithAlpha(kNote, 0.7f));
        }
        // The batter's hands left of the plate; the sweep from behind to ahead of him.
        const float hx = cx - 32, hy = plateY - 18, sweep = 48;
        for (int d = 0; d < 12; ++d) {
            const float a0 = -0.5f + d * 0.2f, a1 = a0 + 0.1f;
            c.Fill(cellBox,
                   Capsule(hx + std::cos(a0) * sweep, hy - std::sin(a0) * sweep,
                           hx + std::cos(a1) * sweep, hy - std::sin(a1) * sweep, 0.9f),
                   WithAlpha(Hex(0xFFD23F), 0.8f));
        }
        // Where the bat crosses the pitch's path, and where the ball is then.
        const float cross = std::acos(32.0f / sweep);
        const float meetX = hx + std::cos(cross) * sweep, meetY = hy - std::sin(cross) * sweep;
        float ballY = meetY;
        if (i == 0) ballY = area.y0 + 22.0f;  // early: the ball is still far off
        if (i == 2) ballY = plateY + 2.0f;    // late: the ball is past the bat
        DrawBatFromAbove(c, cellBox, hx, hy, cross, wood);
        if (i == 1) {
            c.FillSoft(cellBox, Circle(meetX, meetY, 9), WithAlpha(Hex(0xFFD23F), 0.7f), 4);
        }
        DrawBaseball(c, cx, ballY, 5.0f, 0.9f, 0.3f);
        // A sweep arrow at the bat's tip.
        const float tipA = cross + 0.35f;
        const float tx = hx + std::cos(tipA) * (sweep + 6), ty = hy - std::sin(tipA) * (sweep + 6);
        c.Fill(cellBox, Polygon({tx - 4, ty - 3, tx + 4, ty - 5, tx + 1, ty + 3}), Hex(0xFFD23F));
    }
}

// The pitch from above, pitcher on the left and plate on the right: a straight
// pitch, one steered and one hidden for a stretch; speed bars over the mound.
void DrawPitchingPicture(Canvas& c) {
    const Box area = PictureBox(pemrok::scen::HowToPlayPicture::Pitching);
    Backing(c, area);
    const float x0 = area.x0 + 40.0f, x1 = area.x1 - 34.0f, cy = area.y0 + 74.0f;
    c.Fill(area, Circle(x0, cy, 12), Hex(0x8A5A2B));
    c.Fill(area, Circle(x0, cy, 5), Hex(0xF2F5FA));
    c.Fill(area,
           Polygon({x1 + 10, cy, x1 + 3, cy - 8, x1 - 4, cy - 8, x1 - 4, cy + 8, x1 + 3, cy + 8}),
           Hex(0xFFFFFF));
    // Straight.
    c.Fill(area, Capsule(x0 + 14, cy, x1 - 8, cy, 1.2f), Hex(0xF2F5FA));
    // Steered: bends towards the first-base side late.
    float px = x0 + 14, py = cy;
    for (int i = 1; i <= 24; ++i) {
        const float t = i / 24.0f;
        const float x = x0 + 14 + (x1 - 8 - x0 - 14) * t, y = cy - 30 * t * t;
        c.Fill(area, Capsule(px, py, x, y, 1.2f), Hex(0x6FB7FF));
        px = x, py = y;
    }
    // Hidden: a dotted stretch in the middle where the ball cannot be seen.
    px = x0 + 14, py = cy;
    for (int i = 1; i <= 24; ++i) {
        const float t = i / 24.0f;
        const float x = x0 + 14 + (x1 - 8 - x0 - 14) * t, y = cy + 26 * t * t;
        const bool hidden = t > 0.3f && t < 0.8f;
        if (!hidden || i % 2 == 0) {
            c.Fill(area, Capsule(px, py, x, y, hidden ? 0.7f : 1.2f),
                   hidden ? WithAlpha(Hex(0xFF8A80), 0.6f) : Hex(0xFF8A80));
        }
        px = x, py = y;
    }
    DrawBaseball(c, x1 - 22, cy - 26, 4.0f, 0.8f, 0.3f);
    // The five speeds.
    for (int i = 0; i < 5; ++i) {
        const float x = area.x0 + 14.0f + i * 9.0f, h = 6.0f + i * 4.0f;
        const Rgba on = Mix(Hex(0x2DBE4E), Hex(0xF0372A), i / 4.0f);
        c.Fill(area, RoundBox(x, area.y0 + 36 - h, x + 6, area.y0 + 36, 1), on);
    }
}

// The field from above with its seven baskets, each on its range disc; one is being
// dragged by its block (the pointer and an arrow), another turned (a curved arrow).
void DrawBasketsPicture(Canvas& c) {
    const Box area = PictureBox(pemrok::scen::HowToPlayPicture::Baskets);
    Backing(c, area);
    const float hx = area.x0 + 150.0f, hy = area.y1 - 14.0f;
    c.Fill(area, Polygon({hx, hy, hx - 136, hy - 136, hx + 136, hy - 136}), Hex(0x4FAA55));
    c.Fill(
        area,
        Intersect(Circle(hx, hy, 180), Polygon({hx, hy, hx - 176, hy - 176, hx + 176, hy - 176})),
        WithAlpha(Hex(0x5DBB63), 0.8f));
    c.Fill(area, Capsule(hx, hy, hx - 136, hy - 136, 0.9f), kWhite);
    c.Fill(area, Capsule(hx, hy, hx + 136, hy - 136, 0.9f), kWhite);
    c.Fill(area, Circle(hx, hy - 4, 3), kWhite);
    const struct {
        float x, y, angle;
    } baskets[] = {{-62, -52, 0.6f},  {-28, -92, 0.25f}, {28, -92, -0.25f}, {62, -52, -0.6f},
                   {-88, -140, 0.5f}, {0, -160, 0.0f},   {88, -140, -0.5f}};
    for (int i = 0; i < 7; ++i) {
        const float bx = hx + baskets[i].x, by = hy + baskets[i].y, a = baskets[i].angle;
        c.Fill(area, Circle(bx, by, 16), WithAlpha(Hex(0xFFFFFF), 0.12f));
        // The basket turned by a: its back block away from home plate.
        auto at = [&](float u, float v) {
            return std::pair{bx + u * std::cos(a) - v * std::sin(a),
                             by + u * std::sin(a) + v * std::cos(a)};
        };
        const auto [b0x, b0y] = at(-9, -7);
        const auto [b1x, b1y] = at(9, -7);
        c.Fill(area, Capsule(b0x, b0y, b1x, b1y, 2.6f), i == 1 ? Hex(0xFFC83A) : Hex(0x8A4F20));
        const auto [w0x, w0y] = at(-9, -5);
        const auto [w1x, w1y] = at(-9, 6);
        const auto [w2x, w2y] = at(9, -5);
        const auto [w3x, w3y] = at(9, 6);
        c.Fill(area, Capsule(w0x, w0y, w1x, w1y, 1.4f), Hex(0xC8843F));
        c.Fill(area, Capsule(w2x, w2y, w3x, w3y, 1.4f), Hex(0xC8843F));
        const auto [p0x, p0y] = at(0, -2);
        c.Fill(area, Circle(p0x, p0y, 3.2f), Hex(0x5A3414));
    }
    // Dragging the second basket: an arrow from it and the pointer on its block.
    const float dx = hx - 28, dy = hy - 92 - 7;
    c.Fill(area, Capsule(dx - 6, dy - 4, dx - 30, dy - 16, 1.3f), Hex(0xFFC83A));
    c.Fill(area, Polygon({dx - 36, dy - 19, dx - 25, dy - 19, dx - 30, dy - 11}), Hex(0xFFC83A));
    const float mx = dx + 2, my = dy;
    c.Fill(area,
           Grow(Polygon({mx, my, mx + 9, my + 8.5f, mx + 5, my + 9, mx + 7.5f, my + 13, mx + 5.5f,
                         my + 14, mx + 3, my + 10, mx, my + 13}),
                0.8f),
           Hex(0x1B2433));
    c.Fill(area,
           Polygon({mx, my, mx + 9, my + 8.5f, mx + 5, my + 9, mx + 7.5f, my + 13, mx + 5.5f,
                    my + 14, mx + 3, my + 10, mx, my + 13}),
           kWhite);
    // Turning the centre fielder's basket: a curved arrow round it.
    const float rx = hx, ry = hy - 160;
    for (int d = 0; d < 8; ++d) {
        const float a0 = 3.6f + d * 0.14f, a1 = a0 + 0.12f;
        c.Fill(area,
               Capsule(rx + std::cos(a0) * 21, ry + std::sin(a0) * 21, rx + std::cos(a1) * 21,
                       ry + std::sin(a1) * 21, 1.3f),
               Hex(0xFFC83A));
    }
    const float ta = 3.6f + 8 * 0.14f;
    const float tx = rx + std::cos(ta) * 21, ty = ry + std::sin(ta) * 21;
    c.Fill(area, Polygon({tx + 5, ty - 2, tx - 3, ty - 5, tx - 1, ty + 4}), Hex(0xFFC83A));
}

// howto.png, 1024 × 512: the glyphs in the top rows, then the diagrams, all on a
// transparent ground (the game draws the page's backing itself).
void WritePage(const std::string& dir, const Fonts& fonts) {
    Canvas c(1024, 512);
    DrawGlyphs(c, fonts);
    DrawTimingPicture(c);
    DrawPitchingPicture(c);
    DrawBasketsPicture(c);
    c.SavePng(dir + "/howto.png");
}

// howto_key.png, 256 × 64: the title's hint of the page's key, on a dark pill at the
// bottom right of the title (drawn at 378–634, 424–488, so the lowest rows are off
// the screen).
void WriteHint(const std::string& dir, const Fonts& fonts) {
    Canvas c(256, 64);
    const Box all = c.Bounds();
    c.Fill(all, RoundBox(4, 6, 252, 52, 23), WithAlpha(Hex(0x0B1838), 0.85f));
    c.Fill(all, Ring(RoundBox(4, 6, 252, 52, 23), 1.0f), WithAlpha(Hex(0x9CC4FF), 0.8f));
    c.Fill(all, RoundBox(16, 14, 88, 44, 6), Shade(kSide1, 0.55f));
    c.Fill(all, RoundBox(18, 15, 86, 41, 5), Linear(0, 15, Hex(0xFFFFFF), 0, 41, Hex(0xCBD5E3)));
    TextStyle key;
    key.fill = Solid(Hex(0x1B2433));
    DrawTextSized(c, fonts.sansBold, "Space", 52, 28, 13, 60, key);
    TextStyle text = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1838), 1.2f);
    text.bold = 0.3f;
    DrawTextFit(c, fonts.gothic, "あそびかた", 168, 24, 140, 17, text);
    DrawTextFit(c, fonts.sansBold, "HOW TO PLAY", 168, 42, 100, 8, Plain(kHeading), 1.2f);
    c.SavePng(dir + "/howto_key.png");
}

}  // namespace

void WriteHowToPlay(const std::string& dir, const Fonts& fonts) {
    WritePage(dir, fonts);
    WriteHint(dir, fonts);
}

}  // namespace assetgen
