#pragma once
// A font face rasterised on demand into one RGBA atlas (white, coverage in alpha),
// so text is drawn as textured quads modulated by the text colour.
//
// Height follows GDI: a positive height is the cell height (ascent + descent as the
// face's OS/2 win metrics give them) in pixels, a negative one the em size, 0 means 12.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/vector_math.h"
#include "graphics/render.h"

namespace pemrok::graphics {

class GlyphAtlas {
public:
    static constexpr std::int32_t kSide = 1024;

    struct Glyph {
        // Place in the atlas.
        std::int32_t atlasX = 0, atlasY = 0, width = 0, height = 0;
        // Bitmap offset from the pen position on the baseline.
        std::int32_t left = 0, top = 0;
        std::int32_t advance = 0;
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Resolves and reads the face; throws "Font作成に失敗". Empties the atlas.
    void Load(const FontDesc& desc);
    bool loaded() const { return face_ != nullptr; }

    // The codepoint's glyph, rasterised now if new; null when the atlas has no room
    // left (draw what uses it, then Clear and ask again).
    const Glyph* Find(std::uint32_t codepoint);
    void Clear();

    std::int32_t ascent() const { return ascent_; }
    std::int32_t lineHeight() const { return lineHeight_; }
    // kSide x kSide RGBA; empty until the first glyph with pixels is placed.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The region changed since the last call (empty when none).
    RectI TakeDirty();

private:
    struct Face;

    bool Place(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y);
    // White with zero coverage everywhere.
    void ClearPixels();

    std::unique_ptr<Face> face_;
    std::int32_t ascent_ = 0;
    std::int32_t lineHeight_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    // Shelf packing: the current row's top, its height so far, and the next free x.
    std::int32_t shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
    RectI dirty_;
};

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes give U+FFFD.
std::uint32_t NextCodepoint(const char* text, std::size_t& i);

}  // namespace pemrok::graphics
