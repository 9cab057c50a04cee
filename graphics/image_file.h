#pragma once
// Picture files as textures see them: decoded to RGBA and stretched to
// power-of-two sides, which is the size every source rectangle is measured in.

#include <cstdint>

#include "graphics/picture.h"

namespace pemrok::graphics {

// Smallest power of two >= value (1 for value <= 1); 0 when it would overflow.
std::int32_t NextPowerOfTwo(std::int32_t value);

// Decodes a PNG or JPG file; each side is rounded up to a power of two and the
// picture scaled to fill it. Throws "画像の読み込み失敗\n" + path when the file
// cannot be read or a side would exceed maxSide.
Picture LoadTexturePicture(const char* path, std::int32_t maxSide);

// The texture size LoadTexturePicture would give, read from the file's header only.
void ReadTextureSize(const char* path, std::int32_t maxSide, std::int32_t& width,
                     std::int32_t& height);

}  // namespace pemrok::graphics
