/*
 * Turns UTF-8 text into a signed distance field and paints it on a Canvas. Fontconfig finds the
 * font file, stb_truetype rasterises the glyphs on an oversampled grid, and two distance
 * transforms turn that coverage into distances that are negative inside the ink. Place wraps a
 * field in a function that maps canvas points back into it, and DrawText grows that shape for
 * shadow, outline and fill. The placed shape points at its TextField, so the field must live until
 * drawing is done.
 */
#include "tools/assetgen/text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

namespace {

// Fontconfig answers with the closest font it has, even an unrelated one, so the family found is
// compared with the one wanted and a substitute is refused.
std::string MatchFontFile(const std::string& pattern, const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    // Both substitution steps must come before matching, as they fill in what the pattern leaves
    // open.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string file, found;
    if (match != nullptr) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
            // The string belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(value);
        }
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) {
            found = reinterpret_cast<const char*>(value);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    if (file.empty() || found != family) {
        throw std::runtime_error("font not installed: " + pattern + " (got " + found + ")");
    }
    return file;
}

// Expects well-formed UTF-8. The lead byte gives the number of following bytes, each of which adds
// six bits: E3 83 9C starts as 3, becomes 0xC3 and then 0x30DC.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 7);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// Squared distance transform of one line (Felzenszwalb and Huttenlocher).
void Transform1d(const float* f, int n, float* d, int* v, float* z) {
    constexpr float kInf = 1e20f;
    int k = 0;
    v[0] = 0;
    z[0] = -kInf;
    z[1] = kInf;
    for (int q = 1; q < n; ++q) {
        // Each sample is a parabola, and v and z list the ones forming the lower envelope and
        // where each begins. s is where the new one crosses the last: zeros at 0 and 4 cross at 16
        // / 8 = 2.
        float s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
        // The new parabola already wins where the last one began, so the last is hidden and
        // dropped. Values up to 1e20 are divided by at least 2, so s stays above z[0] and k never
        // drops below 0.
        while (s <= z[k]) {
            --k;
            s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kInf;
    }
    // The starts in z rise, so k only moves forward and the whole pass takes linear time.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        d[q] = static_cast<float>((q - v[k]) * (q - v[k])) + f[v[k]];
    }
}

// In place: feature texels hold 0, others a huge value; afterwards each holds
// its squared distance to the nearest feature texel.
void Transform2d(std::vector<float>& grid, int w, int h) {
    // The work arrays serve both directions, so they fit the longer side. z needs one more entry
    // for the closing bound.
    const int n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    // Columns first, then rows over their results, because squared distances add: a texel 3 across
    // and 4 down from the ink gets 16 here and 25 after the rows.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[y * w + x];
        Transform1d(f.data(), h, d.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y) grid[y * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        Transform1d(&grid[y * w], w, d.data(), v.data(), z.data());
        std::copy(d.begin(), d.begin() + w, grid.begin() + y * w);
    }
}

}  // namespace

Font::Font(const std::string& pattern, const std::string& family) {
    const std::string file = MatchFontFile(pattern, family);
    std::ifstream in(file, std::ios::binary);
    // stb_truetype keeps a pointer to these bytes, so data_ must stay unchanged for as long as
    // info_ is used.
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_.empty() || stbtt_InitFont(&info_, data_.data(), 0) == 0) {
        throw std::runtime_error("cannot read font " + file);
    }
}

TextField::TextField(const Font& font, const std::string& utf8, float size, float tracking) {
    const stbtt_fontinfo& info = font.Info();
    const int s = kOversample;
    // Includes the oversampling, so pen positions and boxes below are in grid units, not pixels.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, size) * s;

    struct Placed {
        int glyph;
        float penX;  // grid units
        int x0, y0, x1, y1;
    };
    std::vector<Placed> glyphs;
    float pen = 0.0f;
    int prev = 0;
    // Inverted limits, so the first glyph with ink replaces all four.
    int bx0 = 1 << 30, by0 = 1 << 30, bx1 = -(1 << 30), by1 = -(1 << 30);
    for (char32_t cp : DecodeUtf8(utf8)) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Glyph 0 stands for both no previous glyph and a missing one, so neither is kerned
        // against.
        if (prev != 0) pen += stbtt_GetGlyphKernAdvance(&info, prev, glyph) * scale;
        Placed p{glyph, pen, 0, 0, 0, 0};
        // The fraction goes to the rasteriser and the whole part to the offset: a pen at 12.75
        // gives ox 12 and a shift of 0.75.
        const float frac = pen - std::floor(pen);
        stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, frac, 0.0f, &p.x0, &p.y0, &p.x1,
                                        &p.y1);
        // Spaces have an empty box. They move the pen but leave nothing to rasterise.
        if (p.x1 > p.x0 && p.y1 > p.y0) {
            const int ox = static_cast<int>(std::floor(pen));
            bx0 = std::min(bx0, ox + p.x0);
            bx1 = std::max(bx1, ox + p.x1);
            by0 = std::min(by0, p.y0);
            by1 = std::max(by1, p.y1);
            glyphs.push_back(p);
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        // Tracking is given in pixels, so it takes the oversampling but not the font scale.
        pen += advance * scale + tracking * s;
        prev = glyph;
    }
    if (glyphs.empty()) throw std::runtime_error("text without ink: " + utf8);

    const int pad = static_cast<int>(kPad * s);
    gridWidth_ = bx1 - bx0 + 2 * pad;
    gridHeight_ = by1 - by0 + 2 * pad;
    const int gx0 = bx0 - pad, gy0 = by0 - pad;  // grid origin in pen/baseline units
    originX_ = static_cast<float>(gx0) / s;
    originY_ = static_cast<float>(gy0) / s;
    inkLeft_ = static_cast<float>(bx0) / s;
    inkRight_ = static_cast<float>(bx1) / s;
    inkTop_ = static_cast<float>(by0) / s;
    inkBottom_ = static_cast<float>(by1) / s;

    std::vector<float> coverage(static_cast<std::size_t>(gridWidth_) * gridHeight_, 0.0f);
    for (const Placed& p : glyphs) {
        const int w = p.x1 - p.x0, h = p.y1 - p.y0;
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
        // Must be the same fraction as in the layout pass, or the bitmap would not match the box
        // measured there.
        const float frac = p.penX - std::floor(p.penX);
        stbtt_MakeGlyphBitmapSubpixel(&info, bitmap.data(), w, h, w, scale, scale, frac, 0.0f,
                                      p.glyph);
        const int ox = static_cast<int>(std::floor(p.penX)) + p.x0 - gx0;
        const int oy = p.y0 - gy0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float& c = coverage[static_cast<std::size_t>(oy + y) * gridWidth_ + ox + x];
                // Glyphs may overlap, so their coverage adds up and stops at 1.
                c = std::min(1.0f, c + bitmap[y * w + x] / 255.0f);
            }
        }
    }

    constexpr float kFar = 1e20f;
    std::vector<float> toInside(coverage.size()), toOutside(coverage.size());
    // One transform measures the way to the ink and the other the way out of it, since each gives
    // 0 on its own side.
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const bool inside = coverage[i] >= 0.5f;
        toInside[i] = inside ? 0.0f : kFar;
        toOutside[i] = inside ? kFar : 0.0f;
    }
    Transform2d(toInside, gridWidth_, gridHeight_);
    Transform2d(toOutside, gridWidth_, gridHeight_);
    grid_.resize(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const float c = coverage[i];
        if (c > 0.0f && c < 1.0f) {
            // Coverage of 0.75 gives -0.25. Full and empty texels instead take the
            // centre-to-centre distance less half a texel, so direct neighbours across a sharp
            // edge get -0.5 and 0.5.
            grid_[i] = 0.5f - c;  // edge texels: coverage is the finer measure
        } else if (c >= 0.5f) {
            grid_[i] = -(std::sqrt(toOutside[i]) - 0.5f);
        } else {
            grid_[i] = std::sqrt(toInside[i]) - 0.5f;
        }
    }
}

float TextField::Sample(float x, float y) const {
    const float s = static_cast<float>(kOversample);
    // Values sit at texel centres, half a grid unit in from the origin.
    float gx = (x - originX_) * s - 0.5f, gy = (y - originY_) * s - 0.5f;
    const float maxX = static_cast<float>(gridWidth_ - 1),
                maxY = static_cast<float>(gridHeight_ - 1);
    const float cx = std::clamp(gx, 0.0f, maxX), cy = std::clamp(gy, 0.0f, maxY);
    // Outside the grid the distance to its border is added to the border's value, so the result
    // keeps growing instead of going flat.
    const float outside = std::hypot(gx - cx, gy - cy);
    gx = cx;
    gy = cy;
    // Leaves room for the right-hand neighbour. On the last column tx becomes 1 and selects it
    // exactly.
    const int x0 = std::min(static_cast<int>(gx), gridWidth_ - 2);
    const int y0 = std::min(static_cast<int>(gy), gridHeight_ - 2);
    const float tx = gx - x0, ty = gy - y0;
    const float* row0 = &grid_[static_cast<std::size_t>(y0) * gridWidth_ + x0];
    const float* row1 = row0 + gridWidth_;
    const float top = row0[0] + (row0[1] - row0[0]) * tx;
    const float bottom = row1[0] + (row1[1] - row1[0]) * tx;
    return (top + (bottom - top) * ty + outside) / s;
}

PlacedText Place(const TextField& field, float cx, float cy, float scale, float angle,
                 float margin) {
    const float mx = (field.InkLeft() + field.InkRight()) * 0.5f;
    const float my = (field.InkTop() + field.InkBottom()) * 0.5f;
    const float c = std::cos(angle), s = std::sin(angle);
    PlacedText placed;
    const TextField* f = &field;
    placed.shape = [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        // Undoes the rotation and scale to find the point in the field. The distance read there is
        // multiplied by scale to return to canvas units.
        const float u = (dx * c + dy * s) / scale, v = (-dx * s + dy * c) / scale;
        return f->Sample(mx + u, my + v) * scale;
    };
    const float hw = field.InkWidth() * 0.5f * scale, hh = field.InkHeight() * 0.5f * scale;
    // Half extents of the rotated ink box: 100 by 20 turned a quarter becomes 20 by 100. DrawText
    // does not widen these bounds for bold or outline, so margin has to cover them.
    const float ex = std::fabs(hw * c) + std::fabs(hh * s);
    const float ey = std::fabs(hw * s) + std::fabs(hh * c);
    placed.bounds = {static_cast<int>(std::floor(cx - ex - margin)),
                     static_cast<int>(std::floor(cy - ey - margin)),
                     static_cast<int>(std::ceil(cx + ex + margin)),
                     static_cast<int>(std::ceil(cy + ey + margin))};
    return placed;
}

// The tighter side decides: ink of 200 by 50 in a space of 100 by 40 gives the smaller of 0.5 and
// 0.8.
float FitScale(const TextField& field, float width, float height) {
    return std::min(width / field.InkWidth(), height / field.InkHeight());
}

Distance Shift(Distance shape, float dx, float dy) {
    return [=](float x, float y) { return shape(x - dx, y - dy); };
}

// Paints from back to front. Outline and shadow are whole grown shapes, not rings, so the fill
// must come last to cover their middle.
void DrawText(Canvas& canvas, const PlacedText& text, const TextStyle& style) {
    if (style.shadow.a > 0.0f) {
        const Distance body = Grow(text.shape, style.bold + style.outlineWidth);
        Box b = text.bounds;
        // The box follows the shadow with a unit to spare: an offset of 2.5 moves the left edge by
        // 1 and the right edge by 4.
        b.x0 += static_cast<int>(std::floor(style.shadowX)) - 1;
        b.x1 += static_cast<int>(std::ceil(style.shadowX)) + 1;
        b.y0 += static_cast<int>(std::floor(style.shadowY)) - 1;
        b.y1 += static_cast<int>(std::ceil(style.shadowY)) + 1;
        canvas.FillSoft(b, Shift(body, style.shadowX, style.shadowY), style.shadow,
                        std::max(1.0f, style.shadowBlur));
    }
    if (style.outlineWidth > 0.0f && style.outline.a > 0.0f) {
        canvas.Fill(text.bounds, Grow(text.shape, style.bold + style.outlineWidth), style.outline);
    }
    canvas.Fill(text.bounds, Grow(text.shape, style.bold), style.fill);
}

void DrawTextFit(Canvas& canvas, const Font& font, const std::string& utf8, float cx, float cy,
                 float width, float height, const TextStyle& style, float tracking) {
    // Set once to learn the proportions, then again at the size it will show at,
    // so the field is sampled at about one texel per pixel.
    const TextField probe(font, utf8, 64.0f, tracking * 64.0f / height);
    // Probe ink of 300 by 50 in a space of 150 by 40 scales by 0.5, giving a size of 32. Hinting
    // aside, tracking may not scale exactly, so Place gets a second fit.
    const float size = 64.0f * FitScale(probe, width, height);
    const TextField field(font, utf8, size, tracking);
    DrawText(canvas, Place(field, cx, cy, FitScale(field, width, height)), style);
}

void DrawTextSized(Canvas& canvas, const Font& font, const std::string& utf8, float cx, float cy,
                   float size, float maxWidth, const TextStyle& style) {
    TextField field(font, utf8, size);
    // Only ever shrinks: ink 400 wide at size 40 with a limit of 300 is set again at size 30.
    if (field.InkWidth() > maxWidth)
        field = TextField(font, utf8, size * maxWidth / field.InkWidth());
    DrawText(canvas, Place(field, cx, cy, 1.0f), style);
}

}  // namespace assetgen
