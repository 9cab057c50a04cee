/*
 * Drawing shared by the picture writers: a text style, a baseball and a fan of rays. The ball is
 * made in two steps, geometry first and paint second, so that the SVG icon can use the geometry
 * without a canvas. DrawBaseball relies on the order in which LayOutBaseball stores the stitches:
 * those of seams[0], then as many for seams[1].
 */
#include "tools/assetgen/picture_kit.h"

#include <algorithm>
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

BaseballLayout LayOutBaseball(float cx, float cy, float radius, float turn) {
    BaseballLayout layout;
    layout.cx = cx;
    layout.cy = cy;
    layout.radius = radius;
    layout.leatherInset = radius * 0.06f;
    const float c = std::cos(turn), s = std::sin(turn);
    // The floor takes over below radius 10, so the key help's ball of radius 4.2 gets 0.55 instead
    // of a hair-thin 0.23.
    layout.seamHalfWidth = std::max(0.55f, radius * 0.055f);
    layout.stitchHalfWidth = layout.seamHalfWidth * 0.7f;
    for (int n = 0; n < 2; ++n) {
        const float side = n == 0 ? -1.0f : 1.0f;
        // Each seam is an arc of a larger circle whose centre lies outside the ball.
        const float ox = side * 1.62f * radius, oy = 0.0f;
        // Turns the offset about the ball's centre. At radius 22 the seam's circle lies 35.64 away
        // with radius 28.16, so the seam passes 7.48 from the ball's middle.
        const float sx = cx + ox * c - oy * s, sy = cy + ox * s + oy * c;
        const float arc = 1.28f * radius;
        layout.seams[n] = {sx, sy, arc};
        if (radius < 10.0f) continue;
        // Stitches: short strokes across the seam, as a V pointing along it.
        for (int i = -4; i <= 4; ++i) {
            // Nine steps of 0.13 radians, centred on the seam's point nearest the ball's middle;
            // two strokes each make 18 per seam. The second seam starts from the opposite angle,
            // so its Vs point the other way.
            const float a = std::atan2(cy - sy, cx - sx) + i * 0.13f;
            const float px = sx + std::cos(a) * arc, py = sy + std::sin(a) * arc;
            const float tx = -std::sin(a), ty = std::cos(a);  // along the seam
            const float nx = std::cos(a), ny = std::sin(a);   // across it
            const float l = radius * 0.11f;
            for (float k : {-1.0f, 1.0f}) {
                layout.stitches.push_back(
                    {px, py, px + (nx * k + tx * 0.6f) * l, py + (ny * k + ty * 0.6f) * l});
            }
        }
    }
    return layout;
}

void DrawBaseball(Canvas& canvas, float cx, float cy, float radius, float outline, float turn) {
    const BaseballLayout layout = LayOutBaseball(cx, cy, radius, turn);
    const int m = static_cast<int>(std::ceil(radius + outline + 2.0f));
    // The casts drop the centre's fraction; the extra 1 on the far sides makes up for it.
    const Box box{static_cast<int>(cx) - m, static_cast<int>(cy) - m, static_cast<int>(cx) + m + 1,
                  static_cast<int>(cy) + m + 1};
    const Distance ball = Circle(cx, cy, radius);
    if (outline > 0.0f) canvas.Fill(box, Grow(ball, outline), palette::kInk);
    canvas.Fill(box, ball,
                Radial(layout.HighlightX(), layout.HighlightY(), layout.ShadeRadius(),
                       kBaseballHighlight, kBaseballShade));
    const Distance leather = Grow(ball, -layout.leatherInset);
    // Seams and stitches in the order the layout lists them: each seam with its own.
    std::size_t stitch = 0;
    for (const BaseballLayout::Seam& seam : layout.seams) {
        canvas.Fill(
            box,
            Intersect(Ring(Circle(seam.cx, seam.cy, seam.radius), layout.seamHalfWidth), leather),
            palette::kStitch);
        // Half the stitches belong to each seam: 18, or 0 on a small ball, where the inner loop
        // does not run.
        const std::size_t end = stitch + layout.stitches.size() / 2;
        for (; stitch < end; ++stitch) {
            const BaseballLayout::Stroke& st = layout.stitches[stitch];
            canvas.Fill(
                box,
                Intersect(Capsule(st.x0, st.y0, st.x1, st.y1, layout.stitchHalfWidth), leather),
                palette::kStitch);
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
            // A whole count lets the wave join up where atan2 jumps from pi to minus pi.
            const float wave = std::sin(a * count);
            // A wedge is where the sine exceeds 0.35, about 39% of each period, so rays are
            // narrower than the gaps between them.
            return (0.35f - wave) * 40.0f;  // wedges where the wave is high
        },
        [=](float x, float y) {
            const float r = std::hypot(x - cx, y - cy);
            // The rays are clear at the centre, at full strength from 160 to 300 pixels out and
            // gone at 620.
            return WithAlpha(colour, colour.a * SmoothStep(0.0f, 160.0f, r) *
                                         (1.0f - SmoothStep(300.0f, 620.0f, r)));
        });
}

}  // namespace assetgen
