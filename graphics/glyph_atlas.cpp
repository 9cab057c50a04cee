/*
 * Turns a font description into a scaled face, rasterises glyphs on demand and packs them into one
 * RGBA picture, and decodes UTF-8 text into the code points that name them. Load must succeed
 * before Find can return anything. Find caches each glyph it places and widens a dirty rectangle,
 * which TakeDirty hands over for upload. Load and Clear both empty the cache and mark the whole
 * picture dirty.
 */
#include "graphics/glyph_atlas.h"

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "base/exception.h"
#include "graphics/font_face.h"

namespace pemrok::graphics {
namespace {

constexpr std::int32_t kDefaultHeight = 12;
// Synthetic italic leans glyphs by this many pixels per pixel of height, as GDI does.
constexpr float kItalicSlant = 0.2f;

[[noreturn]] void ThrowFontFailure() {
    system::Throw("Font作成に失敗");
}

using Bytes = std::span<const unsigned char>;

// Font files store numbers high byte first. There is no bounds check here, so callers test the
// range beforehand.
std::int32_t ReadU16(Bytes data, std::size_t at) {
    return (data[at] << 8) | data[at + 1];
}

std::int32_t ReadS16(Bytes data, std::size_t at) {
    return static_cast<std::int16_t>(ReadU16(data, at));
}

// The OS/2 values GDI sizes a face by; stb_truetype offers only the typographic ones.
struct WinMetrics {
    std::int32_t ascent = 0, descent = 0, averageWidth = 0;
};

// Walks the font's table directory, 16 bytes a record after a 12-byte header, until it meets the
// OS/2 tag. False, for a truncated file, a missing table or a zero total height, sends Load to
// stb_truetype's vertical metrics instead.
bool ReadWinMetrics(Bytes data, std::size_t fontStart, WinMetrics& metrics) {
    if (fontStart + 12 > data.size()) return false;
    const std::int32_t tables = ReadU16(data, fontStart + 4);
    for (std::int32_t i = 0; i < tables; ++i) {
        const std::size_t record = fontStart + 12 + static_cast<std::size_t>(i) * 16;
        if (record + 16 > data.size()) return false;
        if (std::equal(data.begin() + record, data.begin() + record + 4, "OS/2")) {
            const std::size_t table = (static_cast<std::size_t>(data[record + 8]) << 24) |
                                      (data[record + 9] << 16) | (data[record + 10] << 8) |
                                      data[record + 11];
            // The last field read is the two bytes at 76, so the table must reach 78 bytes.
            if (table + 78 > data.size()) return false;
            metrics.averageWidth = ReadS16(data, table + 2);
            metrics.ascent = ReadU16(data, table + 74);
            metrics.descent = ReadU16(data, table + 76);
            return metrics.ascent + metrics.descent > 0;
        }
    }
    return false;
}

// A font file mapped read-only: only the pages the rasteriser reads become resident,
// where a copy would hold the whole face (several MB for a Japanese one).
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (address_ != nullptr) munmap(address_, size_);
    }

    // False when the file cannot be opened, is empty or cannot be mapped.
    bool Open(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat info {};
        // A zero-length mapping is an error for mmap, so empty files stop here.
        if (fstat(fd, &info) == 0 && info.st_size > 0) {
            void* address = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                                 MAP_PRIVATE, fd, 0);
            if (address != MAP_FAILED) {
                address_ = address;
                size_ = static_cast<std::size_t>(info.st_size);
            }
        }
        // The mapping stays valid after its descriptor is closed.
        close(fd);
        return address_ != nullptr;
    }
    Bytes bytes() const { return {static_cast<const unsigned char*>(address_), size_}; }

private:
    void* address_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace

// The file and the font info live and die together, because stb_truetype keeps a pointer into the
// mapped bytes and reads them at each glyph.
struct GlyphAtlas::Face {
    MappedFile file;
    stbtt_fontinfo info{};
    float scaleX = 1, scaleY = 1;
    bool bold = false;
    bool italic = false;
    bool smooth = true;
    int cellUnits = 0;  // advance of '0', in font units
};

GlyphAtlas::GlyphAtlas() {
    Clear();
}

GlyphAtlas::~GlyphAtlas() = default;

// Everything that can throw works on a local Face, so a failed load leaves the previous face, its
// metrics and its cached glyphs in place.
void GlyphAtlas::Load(const FontDesc& desc) {
    const FontFile file = ResolveFontFile(desc);
    auto face = std::make_unique<Face>();
    if (!face->file.Open(file.path)) ThrowFontFailure();
    const Bytes data = face->file.bytes();
    const int start = stbtt_GetFontOffsetForIndex(data.data(), file.index);
    if (start < 0 || stbtt_InitFont(&face->info, data.data(), start) == 0) {
        ThrowFontFailure();
    }

    WinMetrics win;
    if (!ReadWinMetrics(data, static_cast<std::size_t>(start), win)) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        win.ascent = ascent;
        // stb_truetype gives the descent as negative below the baseline, while WinMetrics holds it
        // as a positive distance.
        win.descent = -descent;
    }
    if (win.ascent + win.descent <= 0) ThrowFontFailure();
    if (win.averageWidth <= 0) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face->info, 'x', &advance, &bearing);
        win.averageWidth = advance;
    }

    const std::int32_t height = desc.height != 0 ? desc.height : kDefaultHeight;
    // A positive height is the whole cell, ascent plus descent; a negative one is the em size.
    // Height 12 with an ascent of 1800 and a descent of 600 units gives 12 / 2400 = 0.005, hence
    // an ascent of 9 pixels and a line of 12.
    face->scaleY = height > 0 ? static_cast<float>(height) / (win.ascent + win.descent)
                              : stbtt_ScaleForMappingEmToPixels(&face->info, -height);
    face->scaleX = face->scaleY;
    if (desc.width != 0 && win.averageWidth > 0) {
        // A requested width is an average character width, so it stretches x alone; zero keeps the
        // proportions of the face.
        face->scaleX = static_cast<float>(std::abs(desc.width)) / win.averageWidth;
    }
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&face->info, '0', &face->cellUnits, &bearing);
    face->bold = file.synthesiseBold;
    face->italic = file.synthesiseItalic;
    // Only NONANTIALIASED_QUALITY asks for one-bit glyphs; the others are smoothed,
    // as a desktop with font smoothing on draws them.
    face->smooth = desc.quality != 3;

    face_ = std::move(face);
    ascent_ = static_cast<std::int32_t>(std::lround(win.ascent * face_->scaleY));
    // Ascent and descent are rounded separately, so the line height can differ by a pixel from the
    // height asked for.
    lineHeight_ = ascent_ + static_cast<std::int32_t>(std::lround(win.descent * face_->scaleY));
    // Cached glyphs belong to the old face and scale and must go.
    Clear();
}

// Forgets every glyph and its place, so atlas positions taken from earlier Find results no longer
// hold. The whole picture becomes dirty because old glyphs may still be in the uploaded copy.
void GlyphAtlas::Clear() {
    glyphs_.clear();
    shelfY_ = shelfHeight_ = cursorX_ = 0;
    ClearPixels();
    dirty_ = {0, 0, kSide, kSide};
}

// White with zero alpha: glyphs later write alpha only, so the colour is the same inside and
// around them. Does nothing while the pixels are not yet allocated.
void GlyphAtlas::ClearPixels() {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
        pixels_[i + 3] = 0;
    }
}

// Hands over the changed area and resets it, so the caller must upload what it receives; a second
// call would not report it again.
RectI GlyphAtlas::TakeDirty() {
    const RectI dirty = dirty_;
    dirty_ = {};
    return dirty;
}

// Packs boxes left to right on shelves as tall as their tallest box. When a box does not fit the
// rest of a 14-pixel shelf at y 0, the next shelf opens at y 14 with x back at 0. Space is only
// regained by Clear.
bool GlyphAtlas::Place(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y) {
    if (width > kSide || height > kSide) return false;
    if (cursorX_ + width > kSide) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + height > kSide) return false;
    x = cursorX_;
    y = shelfY_;
    cursorX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Returns the cached glyph or rasterises it, in the order outline, bold, italic, placement. Null
// means that no face is loaded or that the atlas has no room.
const GlyphAtlas::Glyph* GlyphAtlas::Find(std::uint32_t codepoint) {
    if (face_ == nullptr) return nullptr;
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;

    // A code point the face lacks yields index 0, the font's missing-glyph shape, and is cached
    // like any other.
    const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is in pixels relative to the pen position on the baseline, with y growing downwards,
    // so y0 is negative for a glyph that rises above the baseline.
    stbtt_GetGlyphBitmapBox(&face_->info, index, face_->scaleX, face_->scaleY, &x0, &y0, &x1, &y1);
    const int width = std::max(0, x1 - x0), height = std::max(0, y1 - y0);
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * height);
    if (width > 0 && height > 0) {
        stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), width, height, width, face_->scaleX,
                              face_->scaleY, index);
    }

    Glyph glyph;
    glyph.left = x0;
    glyph.top = y0;
    // Advances that are whole multiples of the digit cell stay whole multiples of its
    // pixel width, so full-width glyphs of a monospace face take exactly two cells.
    if (face_->cellUnits > 0 && advance > 0 && advance % face_->cellUnits == 0) {
        // With a cell of 500 units, an advance of 1000 and a scale of 0.0128, the cell rounds from
        // 6.4 to 6 and the glyph gets 12; rounding 12.8 directly would give 13 and break the
        // columns.
        glyph.advance = advance / face_->cellUnits *
                        static_cast<std::int32_t>(std::lround(face_->cellUnits * face_->scaleX));
    } else {
        glyph.advance = static_cast<std::int32_t>(std::lround(advance * face_->scaleX));
    }
    glyph.width = width;
    glyph.height = height;

    if (face_->bold && width > 0) {
        // Smearing one pixel to the right, with the advance one pixel wider, as GDI emboldens.
        std::vector<unsigned char> wide(static_cast<std::size_t>(width + 1) * height);
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col <= width; ++col) {
                const unsigned char here = col < width ? coverage[row * width + col] : 0;
                const unsigned char left = col > 0 ? coverage[row * width + col - 1] : 0;
                // Taking the larger of a pixel and its left neighbour turns a row of 0, 200, 50
                // into 0, 200, 200, 50.
                wide[row * (width + 1) + col] = std::max(here, left);
            }
        }
        coverage.swap(wide);
        glyph.width = width + 1;
        ++glyph.advance;
    }
    if (face_->italic && glyph.width > 0) {
        // Rows above the baseline lean right, rows below it left.
        std::vector<int> shift(glyph.height);
        for (int row = 0; row < glyph.height; ++row) {
            // Measured at the row's centre and rounded to whole pixels: 10 rows above the baseline
            // gives floor(1.9 + 0.5) = 2, and the fourth row below it gives floor(-0.7 + 0.5) =
            // -1.
            shift[row] = static_cast<int>(std::floor(-(y0 + row + 0.5f) * kItalicSlant + 0.5f));
        }
        const int low = *std::min_element(shift.begin(), shift.end());
        const int high = *std::max_element(shift.begin(), shift.end());
        // Shifts from -1 to 2 widen the bitmap by 3. Subtracting the lowest shift keeps every
        // row's start at or above column 0, and moving left by the same amount keeps the glyph in
        // place relative to the pen.
        const int leaned = glyph.width + high - low;
        std::vector<unsigned char> slanted(static_cast<std::size_t>(leaned) * glyph.height, 0);
        for (int row = 0; row < glyph.height; ++row) {
            std::copy_n(&coverage[row * glyph.width], glyph.width,
                        &slanted[row * leaned + shift[row] - low]);
        }
        coverage.swap(slanted);
        glyph.width = leaned;
        glyph.left += low;
    }

    if (glyph.width > 0 && glyph.height > 0) {
        // One pixel of padding keeps neighbours out of reach of the sampler.
        if (!Place(glyph.width + 1, glyph.height + 1, glyph.atlasX, glyph.atlasY)) return nullptr;
        // The pixels exist from the first glyph on (most runs never draw text); until
        // then they were all clear, so making them changes nothing to upload.
        if (pixels_.empty()) {
            pixels_.resize(static_cast<std::size_t>(kSide) * kSide * 4);
            ClearPixels();
        }
        for (int row = 0; row < glyph.height; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                unsigned char value = coverage[row * glyph.width + col];
                // One-bit glyphs cut coverage at the halfway point, 128.
                if (!face_->smooth) value = value >= 128 ? 255 : 0;
                pixels_[((static_cast<std::size_t>(glyph.atlasY) + row) * kSide + glyph.atlasX +
                         col) *
                            4 +
                        3] = value;
            }
        }
        // The padding is left out, since its pixels are still as ClearPixels set them.
        const RectI placed{glyph.atlasX, glyph.atlasY, glyph.atlasX + glyph.width,
                           glyph.atlasY + glyph.height};
        if (dirty_.right <= dirty_.left || dirty_.bottom <= dirty_.top) {
            dirty_ = placed;
        } else {
            // A single rectangle covers all changes since the last TakeDirty, including any
            // untouched pixels between distant glyphs.
            dirty_ = {std::min(dirty_.left, placed.left), std::min(dirty_.top, placed.top),
                      std::max(dirty_.right, placed.right), std::max(dirty_.bottom, placed.bottom)};
        }
    }
    // Glyphs without pixels, such as a space, are cached too, for their advance. One that found no
    // room never gets here, so it is rasterised afresh on the next call.
    return &glyphs_.emplace(codepoint, glyph).first->second;
}

// Decodes one UTF-8 sequence at i and moves i past the bytes it used, at least one, so a loop over
// broken text still ends. At the terminator it returns 0 with i already beyond it, so callers must
// stop on 0.
std::uint32_t NextCodepoint(const char* text, std::size_t& i) {
    constexpr std::uint32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // A terminator or a non-continuation byte ends the sequence without being eaten.
        if ((byte(i) & 0xC0) != 0x80) return kReplacement;
        // Each continuation byte adds six bits: E3 81 82 goes from 3 to 193 to 12354, which is
        // U+3042.
        value = (value << 6) | (byte(i++) & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects values written with more bytes than they need, such as C0 80 for 0, along with
    // surrogates and anything above the Unicode range.
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return kReplacement;
    }
    return value;
}

}  // namespace pemrok::graphics
