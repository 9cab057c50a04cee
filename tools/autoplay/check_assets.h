#pragma once
// --check-assets: every picture and model file the game names, loaded with the
// game's own loaders and checked for the parts the game reads.

#include <cstdio>

#include "graphics/render.h"

namespace autoplay {

// Prints one line a file to out ("path: size WxH", "path: objects ..., bones N" or
// "path: <the loader's message>") and returns how many failed.
int CheckAssets(pemrok::graphics::IRender& render, std::FILE* out);

}  // namespace autoplay
