/*
 * Measures and wraps UTF-8 text without asking a font, from the byte count and fixed width of each
 * character. TextWidth and WrapToWidth step through the text with the same two helpers, so their
 * widths agree. WrapToWidth fills one line at a time and, on overflow, cuts it at the last
 * remembered break and carries the rest over.
 */
#include "app/overlay_lines.h"

#include <string_view>

namespace pemrok {
namespace {

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t CharacterBytes(unsigned char lead) {
    // Expects the first byte of a character: "、" starts with 0xE3 and so takes 3 bytes.
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

std::int32_t CharacterWidth(std::string_view character, std::int32_t glyphHeight) {
    // An odd height rounds down: 15 gives 7.
    return character.size() == 1 ? glyphHeight / 2 : glyphHeight;
}

// A line may break after these.
bool IsBreakAfter(std::string_view character) {
    return character == " " || character == "," || character == "：" || character == "、" ||
           character == "。" || character == "　" || character == "）" || character == ")";
}

}  // namespace

std::int32_t TextWidth(const std::string& text, std::int32_t glyphHeight) {
    std::int32_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t bytes = CharacterBytes(static_cast<unsigned char>(text[i]));
        width += CharacterWidth(std::string_view(text).substr(i, bytes), glyphHeight);
        i += bytes;
    }
    return width;
}

std::string WrapToWidth(const std::string& text, std::int32_t maxWidth, std::int32_t glyphHeight) {
    std::string out;
    std::string line;
    std::int32_t width = 0;
    // Where `line` may be cut (bytes into it); 0: nowhere.
    std::size_t breakAt = 0;
    const auto endLine = [&](std::size_t bytes) {
        std::string rest = line.substr(bytes);
        line.resize(bytes);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        line = rest;
        width = TextWidth(line, glyphHeight);
        breakAt = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t bytes = CharacterBytes(static_cast<unsigned char>(text[i]));
        const std::string_view character = std::string_view(text).substr(i, bytes);
        i += bytes;
        if (character == "\n") {
            out += line;
            out += '\n';
            line.clear();
            width = 0;
            breakAt = 0;
            continue;
        }
        const std::int32_t characterWidth = CharacterWidth(character, glyphHeight);
        if (width + characterWidth > maxWidth && !line.empty()) {
            // With height 16 and maxWidth 40, "ab cdef" overflows at "e" (48): the cut at byte 3
            // puts out "ab" and carries "cd" on, width 16. Without a break the whole line ends
            // before this character.
            endLine(breakAt > 0 ? breakAt : line.size());
        }
        line += character;
        width += characterWidth;
        // Set after appending, so punctuation stays at the end of its line.
        if (IsBreakAfter(character)) breakAt = line.size();
    }
    out += line;
    return out;
}

}  // namespace pemrok
