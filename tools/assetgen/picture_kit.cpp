#include "tools/assetgen/picture_kit.h"

#include <cmath>

namespace assetgen {

TextStyle Outlined(Paint fill, Rgba outline, float width, float shadow) {
    TextStyle style;
    style.fill = std::move(fill);
    style.outline = outline;
    style.outlineWidth = width;
    if (shadow > 0.0f) {
        style.shadow = WithAlpha(Hex(0x000000), 0.45f);
        style.shadowX = shadow;
        style.shadowY = shadow;
        style.shadowBlur = shadow * 1.5f;
    }
    return style;
}

void DrawBaseball(Canvas& canvas, float cx, float cy, float radius, float outline, float turn) {
    const int m = static_cast<int>(std::ceil(radius + outline + 2.0f));
    const Box box{static_cast<int>(cx) - m, static_cast<int>(cy) - m, static_cast<int>(cx) + m + 1,
                  static_cast<int>(cy) + m + 1};
    const Distance ball = Circle(cx, cy, radius);
    if (outline > 0.0f) canvas.Fill(box, Grow(ball, outline), palette::kInk);
    canvas.Fill(box, ball,
                Radial(cx - radius * 0.35f, cy - radius * 0.4f, radius * 1.7f, Hex(0xFFFFFF),
                       Hex(0xBFC6D1)));
    const Distance leather = Grow(ball, -radius * 0.06f);
    const float c = std::cos(turn), s = std::sin(turn);
    const float seam = std::max(0.55f, radius * 0.055f);
    for (float side : {-1.0f, 1.0f}) {
        // Each seam is an arc of a larger circle whose centre lies outside the ball.
        const float ox = side * 1.62f * radius, oy = 0.0f;
        const float sx = cx + ox * c - oy * s, sy = cy + ox * s + oy * c;
        const float arc = 1.28f * radius;
        canvas.Fill(box, Intersect(Ring(Circle(sx, sy, arc), seam), leather), palette::kStitch);
        if (radius < 10.0f) continue;
        // Stitches: short strokes across the seam, as a V pointing along it.
        for (int i = -4; i <= 4; ++i) {
            const float a = std::atan2(cy - sy, cx - sx) + i * 0.13f;
            const float px = sx + std::cos(a) * arc, py = sy + std::sin(a) * arc;
            const float tx = -std::sin(a), ty = std::cos(a);  // along the seam
            const float nx = std::cos(a), ny = std::sin(a);   // across it
            const float l = radius * 0.11f;
            for (float k : {-1.0f, 1.0f}) {
                canvas.Fill(box,
                            Intersect(Capsule(px, py, px + (nx * k + tx * 0.6f) * l,
                                              py + (ny * k + ty * 0.6f) * l, seam * 0.7f),
                                      leather),
                            palette::kStitch);
            }
        }
    }
}

// Light rays fanning out from (cx, cy): alternating soft wedges.
void DrawRays(Canvas& c, float cx, float cy, int count, Rgba colour, float turn) {
    const Box all = c.Bounds();
    c.Fill(
        all,
        [=](float x, float y) {
            const float a = std::atan2(y - cy, x - cx) + turn;
            const float wave = std::sin(a * count);
            return (0.35f - wave) * 40.0f;  // wedges where the wave is high
        },
        [=](float x, float y) {
            const float r = std::hypot(x - cx, y - cy);
            return WithAlpha(colour, colour.a * SmoothStep(0.0f, 160.0f, r) *
                                         (1.0f - SmoothStep(300.0f, 620.0f, r)));
        });
}

}  // namespace assetgen
