/*
 * Turns a picture path into RGBA pixels whose sides are powers of two, or into those sides alone.
 * Both public loaders pass the file's dimensions through the same rounding and limit check, so a
 * size read from the header matches the one a full load produces. Failures go through one throwing
 * helper, so callers get no error code to test.
 */
#include "graphics/image_file.h"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "base/exception.h"

namespace pemrok::graphics {
namespace {

[[noreturn]] void ThrowLoadFailure(const char* path) {
    system::Throw(std::string("画像の読み込み失敗\n") + (path != nullptr ? path : ""));
}

void TextureSides(const char* path, std::int32_t width, std::int32_t height, std::int32_t maxSide,
                  std::int32_t& outWidth, std::int32_t& outHeight) {
    outWidth = NextPowerOfTwo(width);
    outHeight = NextPowerOfTwo(height);
    // Zero is tested separately because an overflowed side would pass the maxSide comparison. The
    // limit applies to the rounded side: with maxSide 16384, a width of 16385 becomes 32768 and
    // fails.
    if (outWidth == 0 || outHeight == 0 || outWidth > maxSide || outHeight > maxSide) {
        ThrowLoadFailure(path);
    }
}

}  // namespace

std::int32_t NextPowerOfTwo(std::int32_t value) {
    std::int32_t side = 1;
    while (side < value) {
        // Doubling 2^30 would overflow a signed 32-bit value, so stop before the shift. For value
        // 5 the side runs 1, 2, 4, 8.
        if (side > (INT32_MAX >> 1)) return 0;
        side <<= 1;
    }
    return side;
}

TexturePicture LoadTexturePicture(const char* path, std::int32_t maxSide) {
    if (path == nullptr) ThrowLoadFailure(path);
    int width = 0, height = 0, channels = 0;
    TexturePicture picture;
    // The deleter is stored with the pointer because the buffer may come from the decoder or from
    // malloc, and each needs its own release function.
    picture.rgba = {stbi_load(path, &width, &height, &channels, 4), stbi_image_free};
    if (!picture.rgba || width <= 0 || height <= 0) ThrowLoadFailure(path);

    TextureSides(path, width, height, maxSide, picture.width, picture.height);
    if (picture.width == width && picture.height == height) return picture;

    // The cast comes first so the whole product is computed in size_t. A 300 x 200 picture becomes
    // 512 x 256, which takes 524288 bytes.
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * picture.height * 4;
    std::unique_ptr<std::uint8_t, void (*)(void*)> scaled(
        static_cast<std::uint8_t*>(std::malloc(bytes)), std::free);
    if (!scaled) ThrowLoadFailure(path);
    // Alpha-weighted filtering keeps the colour of transparent texels from bleeding in.
    if (stbir_resize_uint8_generic(picture.rgba.get(), width, height, width * 4, scaled.get(),
                                   picture.width, picture.height, picture.width * 4, 4, 3, 0,
                                   STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR,
                                   nullptr) == 0) {
        ThrowLoadFailure(path);
    }
    // The move releases the decoded buffer with stbi_image_free, then takes over std::free along
    // with the scaled one.
    picture.rgba = std::move(scaled);
    return picture;
}

void ReadTextureSize(const char* path, std::int32_t maxSide, std::int32_t& width,
                     std::int32_t& height) {
    int fileWidth = 0, fileHeight = 0, channels = 0;
    if (path == nullptr || stbi_info(path, &fileWidth, &fileHeight, &channels) == 0 ||
        fileWidth <= 0 || fileHeight <= 0) {
        ThrowLoadFailure(path);
    }
    TextureSides(path, fileWidth, fileHeight, maxSide, width, height);
}

}  // namespace pemrok::graphics
