#pragma once
// Text for the generator's pictures: installed faces found through fontconfig,
// each line turned into a signed distance field so that it can be filled,
// outlined, shadowed, emboldened, scaled and turned like any other shape.

#include <stb/stb_truetype.h>

#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

// One face, matched by a fontconfig pattern such as "IPAGothic" or
// "DejaVu Sans:style=Bold". Throws when the match is not the family asked for.
class Font {
public:
    Font(const std::string& pattern, const std::string& family);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const stbtt_fontinfo& Info() const { return info_; }

private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
};

// The faces the pictures use.
struct Fonts {
    Font gothic{"IPAGothic", "IPAGothic"};  // Japanese
    Font sans{"DejaVu Sans:style=Book", "DejaVu Sans"};
    Font sansBold{"DejaVu Sans:style=Bold", "DejaVu Sans"};
    Font condensedBold{"DejaVu Sans:style=Condensed Bold", "DejaVu Sans"};
};

// A single line of text as distances. Layout units are pixels at the size it
// was set at: x from the pen start, y down from the baseline.
class TextField {
public:
    // size: the em size in pixels; tracking: extra pixels between letters.
    TextField(const Font& font, const std::string& utf8, float size, float tracking = 0.0f);

    // Signed distance (layout pixels, negative inside) at a layout point.
    float Sample(float x, float y) const;

    float InkLeft() const { return inkLeft_; }
    float InkTop() const { return inkTop_; }
    float InkRight() const { return inkRight_; }
    float InkBottom() const { return inkBottom_; }
    float InkWidth() const { return inkRight_ - inkLeft_; }
    float InkHeight() const { return inkBottom_ - inkTop_; }

private:
    static constexpr int kOversample = 4;
    static constexpr float kPad = 24.0f;  // layout pixels of distance kept around the ink

    float originX_ = 0, originY_ = 0;  // layout position of grid texel (0, 0)'s corner
    int gridWidth_ = 0, gridHeight_ = 0;
    std::vector<float> grid_;  // distances in grid texels
    float inkLeft_ = 0, inkTop_ = 0, inkRight_ = 0, inkBottom_ = 0;
};

// A text field placed on a canvas: its ink box centred on (cx, cy), scaled,
// turned clockwise by angle radians.
struct PlacedText {
    Distance shape;
    Box bounds;  // covers the ink plus margin pixels
};
PlacedText Place(const TextField& field, float cx, float cy, float scale, float angle = 0.0f,
                 float margin = 16.0f);
// The scale that fits the ink box into width × height.
float FitScale(const TextField& field, float width, float height);

struct TextStyle {
    Paint fill = Solid({1, 1, 1, 1});
    float bold = 0.0f;  // pixels added to every stroke's edge
    Rgba outline{};
    float outlineWidth = 0.0f;
    Rgba shadow{};
    float shadowX = 0.0f, shadowY = 0.0f, shadowBlur = 0.0f;
};

void DrawText(Canvas& canvas, const PlacedText& text, const TextStyle& style);

// Shorthand: fit utf8 into the box (w × h centred on cx, cy) and draw it.
void DrawTextFit(Canvas& canvas, const Font& font, const std::string& utf8, float cx, float cy,
                 float width, float height, const TextStyle& style, float tracking = 0.0f);

// Draws utf8 at em size `size` (shrunk only to keep within maxWidth), its ink
// box centred on (cx, cy): small marks such as "-" keep their small size.
void DrawTextSized(Canvas& canvas, const Font& font, const std::string& utf8, float cx, float cy,
                   float size, float maxWidth, const TextStyle& style);

Distance Shift(Distance shape, float dx, float dy);

}  // namespace assetgen
