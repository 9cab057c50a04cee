#pragma once
// Picture files as textures see them: decoded to RGBA and stretched to
// power-of-two sides, which is the size every source rectangle is measured in.

#include <cstdint>
#include <memory>

namespace pemrok::graphics {

// Smallest power of two >= value (1 for value <= 1); 0 when it would overflow.
std::int32_t NextPowerOfTwo(std::int32_t value);

// RGBA pixels at texture size, top row first. A picture that needed no stretching
// keeps the decoder's own buffer, so a big one is held once on its way to a texture.
struct TexturePicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint8_t, void (*)(void*)> rgba{nullptr, nullptr};
};

// Decodes a PNG or JPG file; each side is rounded up to a power of two and the
// picture scaled to fill it. Throws "画像の読み込み失敗\n" + path when the file
// cannot be read or a side would exceed maxSide.
TexturePicture LoadTexturePicture(const char* path, std::int32_t maxSide);

// The texture size LoadTexturePicture would give, read from the file's header only.
void ReadTextureSize(const char* path, std::int32_t maxSide, std::int32_t& width,
                     std::int32_t& height);

}  // namespace pemrok::graphics
