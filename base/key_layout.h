#pragma once
// Which caps the keyboard has: Japanese (JIS) or US. The game's keys are physical
// positions, the same on both; what differs is the legend on some caps, and which
// extra keys stand in on a US keyboard for keys it lacks (the cap next to "@" on
// JIS is a speed key on US; right Shift stands for the JIS "ろ" key).

#include <cstdint>
#include <string_view>

namespace pemrok::input {

enum class KeyLayout : std::uint8_t { Jis, Us };

// What the keyboard map says, before any setting: a JIS map, a US map, or one that is
// neither (German, French...), whose keys sit where a US keyboard has them.
enum class DetectedLayout : std::uint8_t { Jis, Us, Other };

// From the symbols two keys produce unshifted: the key left of Enter (US "'", JIS
// ":") and the key left of the one before Backspace on US ("=" on US, "^" on JIS).
// Both must agree for JIS or US; any other pair is neither.
DetectedLayout DetectKeyLayout(char32_t besideEnter, char32_t besideBackspace);

// The settings file's choice: 0 follows the keyboard, 1 forces JIS, 2 forces US.
enum class LayoutSetting : std::uint8_t { Auto = 0, Jis = 1, Us = 2 };

// The caps to show and the bindings to use. A layout that is neither draws US caps:
// its keys are at the US positions, and the US extras are bound.
KeyLayout ResolveKeyLayout(LayoutSetting setting, DetectedLayout detected);

// The key help sheet drawn with `layout`'s caps.
std::string_view KeySheetPath(KeyLayout layout);

// "jis" or "us", for logs and reports.
std::string_view KeyLayoutName(KeyLayout layout);

}  // namespace pemrok::input
