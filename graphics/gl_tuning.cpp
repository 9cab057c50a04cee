/*
 * Sets the allocator's mapping threshold and scans alpha values for the opaque-draw shortcut. Both
 * scans stop at the first value that is not 255, and both return true for zero elements.
 */
#include "graphics/gl_tuning.h"

#include <malloc.h>

#include <cstring>

namespace pemrok::graphics::gl_tuning {
namespace {

// Blocks from this size on get their own mapping (a 512 x 512 picture is 1 MiB).
constexpr int kMmapThreshold = 1 << 20;

}  // namespace

void MapBigBlocksOnTheirOwn() {
    // Setting the threshold explicitly also turns off glibc's own adjustment of it.
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

bool AllTexelsOpaque(const std::uint8_t* rgba, std::size_t texels) {
    for (std::size_t i = 0; i < texels; ++i) {
        if (rgba[i * 4 + 3] != 0xFF) return false;
    }
    return true;
}

bool VertexColoursOpaque(const void* vertices, std::size_t stride, std::size_t colourOffset,
                         std::int32_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t colour;
        // The copy reads the colour at any alignment; its alpha is the top byte.
        std::memcpy(&colour, bytes + stride * static_cast<std::size_t>(i) + colourOffset,
                    sizeof colour);
        if ((colour >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace pemrok::graphics::gl_tuning
