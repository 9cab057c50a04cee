// The keyboard layout from the symbols of two keys, the setting over it, and the key
// sheet drawn for it.

#include "base/key_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace in = pemrok::input;
using in::DetectedLayout;
using in::KeyLayout;
using in::LayoutSetting;

struct KeymapCase {
    const char* name;
    char32_t besideEnter;
    char32_t besideBackspace;
    DetectedLayout detected;
    KeyLayout shown;  // with the setting left to the keyboard
};

class KeymapTable : public testing::TestWithParam<KeymapCase> {};

TEST_P(KeymapTable, DetectsAndResolves) {
    const KeymapCase& c = GetParam();
    EXPECT_EQ(in::DetectKeyLayout(c.besideEnter, c.besideBackspace), c.detected);
    EXPECT_EQ(in::ResolveKeyLayout(LayoutSetting::Auto, c.detected), c.shown);
    // A forced setting wins whatever the keyboard says.
    EXPECT_EQ(in::ResolveKeyLayout(LayoutSetting::Jis, c.detected), KeyLayout::Jis);
    EXPECT_EQ(in::ResolveKeyLayout(LayoutSetting::Us, c.detected), KeyLayout::Us);
}

INSTANTIATE_TEST_SUITE_P(
    Keymaps, KeymapTable,
    testing::Values(KeymapCase{"Jis", U':', U'^', DetectedLayout::Jis, KeyLayout::Jis},
                    KeymapCase{"Us", U'\'', U'=', DetectedLayout::Us, KeyLayout::Us},
                    // UK ISO: the same two keys as US.
                    KeymapCase{"UkIso", U'\'', U'=', DetectedLayout::Us, KeyLayout::Us},
                    KeymapCase{"German", U'ä', U'´', DetectedLayout::Other, KeyLayout::Us},
                    KeymapCase{"French", U'ù', U'=', DetectedLayout::Other, KeyLayout::Us},
                    // Swiss German has "^" two left of Backspace but not ":" beside Enter.
                    KeymapCase{"SwissGerman", U'ä', U'^', DetectedLayout::Other, KeyLayout::Us},
                    KeymapCase{"HalfJis", U':', U'=', DetectedLayout::Other, KeyLayout::Us},
                    KeymapCase{"NoSymbols", U'\0', U'\0', DetectedLayout::Other, KeyLayout::Us}),
    [](const testing::TestParamInfo<KeymapCase>& info) { return std::string(info.param.name); });

TEST(KeySheet, EachLayoutHasItsOwnPicture) {
    EXPECT_EQ(in::KeySheetPath(KeyLayout::Jis), "data/graphic/Helpkey.png");
    EXPECT_EQ(in::KeySheetPath(KeyLayout::Us), "data/graphic/Helpkey_us.png");
    EXPECT_NE(in::KeyLayoutName(KeyLayout::Jis), in::KeyLayoutName(KeyLayout::Us));
}

}  // namespace
