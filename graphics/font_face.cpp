/*
 * Asks fontconfig for a font file that fits a description. ResolveFontFile builds a list of
 * queries from the most to the least specific, and TryQuery runs them in turn until one yields an
 * acceptable face. Because fontconfig answers with its nearest match even when the wanted family
 * is absent, each answer is checked by family name or by fixed pitch before it is taken.
 */
#include "graphics/font_face.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "base/exception.h"

namespace pemrok::graphics {
namespace {

// Requests from this weight up count as bold; below it no bold is synthesised.
constexpr int kGdiBoldWeight = 600;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The full-width spelling is compared byte for byte, while the Latin one matches in any case, so
// "MS GOTHIC" fits too.
bool IsGothicAlias(const std::string& face) {
    return face == "ＭＳ ゴシック" || Lower(face) == "ms gothic";
}

// Holds a borrowed name pointer, so the string behind family has to outlive the query.
struct Query {
    const char* family;
    bool japanese;
    // Accept only a face of this family (by any of its names); otherwise any fixed-pitch face.
    bool exactFamily;
};

// A face can carry several family names, for instance one per language, so the loop tries each
// index until fontconfig has no more.
bool FamilyMatches(FcPattern* match, const std::string& wanted) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (Lower(reinterpret_cast<const char*>(family)) == Lower(wanted)) return true;
    }
    return false;
}

bool IsFixedPitch(FcPattern* match) {
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetInteger(match, FC_SPACING, 0, &spacing) != FcResultMatch) return false;
    // Japanese monospace faces are dual-width: full-width glyphs are two cells.
    return spacing == FC_MONO || spacing == FC_DUAL;
}

std::optional<FontFile> TryQuery(const Query& query, const FontDesc& desc) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family));
    if (query.japanese)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // A weight of 0 or less means unspecified and becomes the regular 400.
    const int weight = desc.weight > 0 ? std::clamp(desc.weight, 1, 1000) : 400;
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, desc.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    const bool fits = query.exactFamily ? FamilyMatches(match, query.family) : IsFixedPitch(match);
    if (fits && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FontFile font;
        // The string belongs to match, so it is copied before match is destroyed.
        font.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &font.index);
        // Fontconfig reports the weight and slant asked for and marks the ones the
        // face lacks with its embolden flag and a shear matrix.
        int matchedWeight = FC_WEIGHT_REGULAR;
        int matchedSlant = FC_SLANT_ROMAN;
        FcBool embolden = FcFalse;
        FcMatrix* shear = nullptr;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
        FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        const bool sheared = FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch &&
                             shear != nullptr && shear->xy != 0;
        // A request for 700 answered by a regular face gets synthesised bold; a request for 500
        // does not.
        font.synthesiseBold = desc.weight >= kGdiBoldWeight &&
                              (embolden == FcTrue || matchedWeight < FC_WEIGHT_DEMIBOLD);
        font.synthesiseItalic = desc.italic && (sheared || matchedSlant == FC_SLANT_ROMAN);
        found = font;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

FontFile ResolveFontFile(const FontDesc& desc) {
    std::vector<Query> queries;
    // This copy stays alive through the loop below, since a query may point into it.
    std::string face = desc.face;
    if (IsGothicAlias(face)) {
        queries.push_back({"IPAGothic", true, true});
    } else if (!face.empty()) {
        queries.push_back({face.c_str(), false, true});
    }
    queries.push_back({"monospace", true, false});
    queries.push_back({"monospace", false, false});
    for (const Query& query : queries) {
        if (std::optional<FontFile> font = TryQuery(query, desc)) return *font;
    }
    system::Throw("Font作成に失敗");
}

}  // namespace pemrok::graphics
