#pragma once
// Finding the font file behind a font description: the game's two spellings of
// its Japanese gothic face map to the installed Japanese monospace face, any other
// face is looked up by name, and a monospace face stands in when nothing fits.

#include <string>

#include "graphics/render.h"

namespace pemrok::graphics {

struct FontFile {
    std::string path;
    int index = 0;  // face within a collection file
    // The face itself lacks the weight or slant asked for, so they are synthesised.
    bool synthesiseBold = false;
    bool synthesiseItalic = false;
};

// Throws "Font作成に失敗" when fontconfig offers no usable face.
FontFile ResolveFontFile(const FontDesc& desc);

}  // namespace pemrok::graphics
