/*
 * Checks the way from a font description to glyphs ready for text. ResolveFontFile picks a file
 * for a description and says which styles have to be synthesised; the tests then ask fontconfig
 * what that file holds, so they depend on the installed faces but not on their paths. GlyphAtlas
 * loads the same kind of description and adds glyphs as Find asks for them, while TakeDirty hands
 * out the changed region once and resets it, which makes the order of those calls matter.
 * NextCodepoint is tested apart, as the decoder that turns text into codepoints.
 */
#include "graphics/glyph_atlas.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

#include "base/exception.h"
#include "graphics/font_face.h"

namespace pemrok::graphics {
namespace {

// The values are positional and must follow FontDesc's field order. A test that wants another
// weight, slant or width sets that field on the returned copy.
FontDesc Gothic(std::string face, std::int32_t height) {
    return FontDesc{std::move(face), height, 0, 400, false, 128, 0, 2, 0x31};
}

// The families and spacing fontconfig reads from the file itself.
struct FaceFacts {
    std::string families;
    // Stays proportional when the file can't be queried or names no spacing, so such a file fails
    // the monospace check.
    int spacing = FC_PROPORTIONAL;
};

FaceFacts Facts(const FontFile& file) {
    FaceFacts facts;
    int count = 0;
    // The index matters for collections, where one path holds several faces.
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.path.c_str()),
                                         file.index, nullptr, &count);
    if (pattern == nullptr) return facts;
    FcChar8* family = nullptr;
    // A face may list its family several times, in different languages, so all entries are
    // gathered until fontconfig has no more.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        // The strings belong to the pattern and are copied before it is destroyed. The semicolon
        // ends each name, so a search for "IPAGothic;" can't match a longer name that merely
        // starts that way.
        facts.families += std::string(reinterpret_cast<const char*>(family)) + ";";
    }
    FcPatternGetInteger(pattern, FC_SPACING, 0, &facts.spacing);
    FcPatternDestroy(pattern);
    return facts;
}

TEST(FontFace, GameGothicSpellingsResolveToTheJapaneseMonospaceFace) {
    for (const char* face : {"ＭＳ ゴシック", "MS GOTHIC", "ms gothic"}) {
        const FontFile file = ResolveFontFile(Gothic(face, 18));
        EXPECT_NE(Facts(file).families.find("IPAGothic;"), std::string::npos)
            << face << " -> " << file.path;
        EXPECT_FALSE(file.synthesiseBold);
        EXPECT_FALSE(file.synthesiseItalic);
    }
}

TEST(FontFace, UnknownFacesFallBackToAMonospaceFace) {
    const FontFile file = ResolveFontFile(Gothic("No Such Face Anywhere", 12));
    const int spacing = Facts(file).spacing;
    EXPECT_TRUE(spacing == FC_MONO || spacing == FC_DUAL) << file.path << " spacing " << spacing;
}

TEST(FontFace, MissingStylesAreSynthesised) {
    FontDesc desc = Gothic("MS GOTHIC", 18);
    desc.weight = 700;
    desc.italic = true;
    const FontFile file = ResolveFontFile(desc);
    EXPECT_TRUE(file.synthesiseBold);
    EXPECT_TRUE(file.synthesiseItalic);
}

TEST(FontFace, NoFontsAtAllFailsWithTheFontMessage) {
    FcConfig* saved = FcConfigGetCurrent();
    // Replacing the current configuration drops fontconfig's own reference to the old one; this
    // extra reference keeps it alive to be put back.
    FcConfigReference(saved);
    FcConfig* empty = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(empty));
    FcConfigDestroy(empty);  // the current configuration keeps its own reference
    std::string message;
    try {
        ResolveFontFile(Gothic("MS GOTHIC", 12));
    } catch (const system::Exception& e) {
        message = e.Message();
    }
    // Restored before the message is compared, so a mismatch leaves later tests with their fonts.
    FcConfigSetCurrent(saved);
    FcConfigDestroy(saved);
    EXPECT_EQ(message, "Font作成に失敗");
}

TEST(GlyphAtlas, HeightIsTheCellHeight) {
    for (std::int32_t height : {12, 18, 30}) {
        GlyphAtlas atlas;
        atlas.Load(Gothic("ＭＳ ゴシック", height));
        // Rounding ascent and descent separately may add a pixel.
        EXPECT_GE(atlas.lineHeight(), height);
        EXPECT_LE(atlas.lineHeight(), height + 1);
        EXPECT_GT(atlas.ascent(), height / 2);
        EXPECT_LT(atlas.ascent(), atlas.lineHeight());
    }
    // A negative height is the em size, which here is smaller than the cell.
    GlyphAtlas em;
    em.Load(Gothic("ＭＳ ゴシック", -18));
    EXPECT_GE(em.lineHeight(), 18);
}

TEST(GlyphAtlas, FullWidthGlyphsAreTwiceTheHalfWidthAdvance) {
    GlyphAtlas atlas;
    atlas.Load(Gothic("ＭＳ ゴシック", 18));
    const int half = atlas.Find('A')->advance;
    EXPECT_EQ(atlas.Find('W')->advance, half);
    EXPECT_EQ(atlas.Find(U'ヨ')->advance, 2 * half);
}

TEST(GlyphAtlas, WidthScalesTheAverageCharacter) {
    GlyphAtlas natural, narrow;
    natural.Load(Gothic("MS GOTHIC", 24));
    FontDesc desc = Gothic("MS GOTHIC", 24);
    desc.width = 6;
    narrow.Load(desc);
    EXPECT_EQ(narrow.Find('A')->advance, 6);
    EXPECT_GT(natural.Find('A')->advance, 6);
    EXPECT_EQ(narrow.lineHeight(), natural.lineHeight());
}

TEST(GlyphAtlas, ReportsWhereItChangedAndWhenItIsFull) {
    GlyphAtlas atlas;
    atlas.Load(Gothic("MS GOTHIC", 12));
    // Loading marks the whole texture as changed. Taking that region first leaves the next one to
    // the glyph 'M' alone.
    const RectI all = atlas.TakeDirty();
    EXPECT_EQ(all.right, GlyphAtlas::kSide);
    EXPECT_EQ(atlas.TakeDirty().right, 0);
    const GlyphAtlas::Glyph* glyph = atlas.Find('M');
    ASSERT_NE(glyph, nullptr);
    const RectI dirty = atlas.TakeDirty();
    EXPECT_EQ(dirty.left, glyph->atlasX);
    EXPECT_EQ(dirty.right - dirty.left, glyph->width);
    EXPECT_EQ(atlas.Find('M'), glyph);  // cached: nothing new to upload
    EXPECT_EQ(atlas.TakeDirty().right, 0);

    GlyphAtlas huge;
    huge.Load(Gothic("MS GOTHIC", 400));
    // Ends on the first codepoint that finds no room. The same codepoint succeeding after Clear
    // shows that space was lacking, not the glyph.
    std::uint32_t codepoint = 'A';
    while (huge.Find(codepoint) != nullptr) ++codepoint;
    EXPECT_LT(codepoint, std::uint32_t{'A' + 40});
    huge.Clear();
    EXPECT_NE(huge.Find(codepoint), nullptr);
}

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"A\n", U"A\n"},
        {"ヨルテム。", U"ヨルテム。"},
        {"\xF0\x9F\x8E\xBE", U"\U0001F3BE"},
        {"\xE3\x83", U"\uFFFD"},      // cut short by the terminator
        {"\xC0\x80x", U"\uFFFDx"},    // overlong
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
        {"\x80y", U"\uFFFDy"},        // stray continuation
        {"\xE3\x41",
         U"\uFFFD"
         U"A"},  // the next character survives
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // NextCodepoint moves i forward itself, by at least one byte even on malformed input, or
        // this loop would not end. For E3 41 it consumes only the E3, and the second call yields
        // the 'A'.
        for (std::size_t i = 0; c.text[i] != '\0';) decoded.push_back(NextCodepoint(c.text, i));
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace pemrok::graphics
