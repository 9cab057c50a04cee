/*
 * Decides which caps to show in two steps, detection from two symbols and then the player's
 * setting, and maps the result to a help sheet and a name.
 */
#include "base/key_layout.h"

namespace pemrok::input {

DetectedLayout DetectKeyLayout(char32_t besideEnter, char32_t besideBackspace) {
    if (besideEnter == U':' && besideBackspace == U'^') return DetectedLayout::Jis;
    // A mixed pair, such as ":" with "=", falls through to Other.
    if (besideEnter == U'\'' && besideBackspace == U'=') return DetectedLayout::Us;
    return DetectedLayout::Other;
}

KeyLayout ResolveKeyLayout(LayoutSetting setting, DetectedLayout detected) {
    switch (setting) {
        case LayoutSetting::Jis:
            return KeyLayout::Jis;
        case LayoutSetting::Us:
            return KeyLayout::Us;
        case LayoutSetting::Auto:
            break;
    }
    // Only Auto gets here; a forced layout has already returned, whatever was detected.
    return detected == DetectedLayout::Jis ? KeyLayout::Jis : KeyLayout::Us;
}

std::string_view KeySheetPath(KeyLayout layout) {
    return layout == KeyLayout::Us ? "data/graphic/Helpkey_us.png" : "data/graphic/Helpkey.png";
}

std::string_view KeyLayoutName(KeyLayout layout) {
    return layout == KeyLayout::Us ? "us" : "jis";
}

}  // namespace pemrok::input
