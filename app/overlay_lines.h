#pragma once
// The network lines drawn over the scene must stay inside the part of the picture kept
// for them: a long line (a refusal naming both hashes) is broken into several.

#include <cstdint>
#include <string>

namespace pemrok {

// The width `text` (UTF-8, one line) takes in a monospaced font `glyphHeight` pixels
// high: a full-width character as wide as it is high, an ASCII one half that.
std::int32_t TextWidth(const std::string& text, std::int32_t glyphHeight);

// `text` with '\n' put in so that no line is wider than `maxWidth`; a line breaks after
// its last space, comma or Japanese punctuation that fits, otherwise between characters.
// Existing line breaks are kept.
std::string WrapToWidth(const std::string& text, std::int32_t maxWidth, std::int32_t glyphHeight);

}  // namespace pemrok
