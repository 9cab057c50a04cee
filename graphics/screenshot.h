#pragma once
// Writing pictures out, for screenshots and for tests that keep what they saw.

#include <string>

#include "graphics/picture.h"

namespace pemrok::graphics {

// Writes the picture as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace pemrok::graphics
