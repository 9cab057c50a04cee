#pragma once
// What the OpenGL renderer does only for speed on Mesa's software rasteriser
// (llvmpipe, which draws every picture in the tests, the driver and machines without
// a GPU). None of it changes a pixel: the renderer without it draws the same
// pictures, only slower. Kept here, apart from the code that reproduces the picture,
// so that each piece can be judged (and dropped) on its own.

#include <cstddef>
#include <cstdint>

namespace pemrok::graphics::gl_tuning {

// The allocator: texture storage and decoded pictures are blocks of megabytes that
// come and go with every scene. Left to itself, malloc starts keeping such blocks in
// its heap after the first big one is freed, and the holes they leave stay resident
// (the soak's memory grew match after match); a fixed threshold has them mapped and
// unmapped one by one. Called once the renderer starts.
void MapBigBlocksOnTheirOwn();

// The flush every few draws: the software rasteriser only starts on queued draws at
// a flush. Handing them over in small batches lets its threads fill pixels while the
// game's thread prepares the rest of the frame, instead of all of it waiting for the
// frame's end.
class DrawBatches {
public:
    static constexpr std::int32_t kDrawsPerFlush = 8;
    // After each draw: true when the batch is full and should be flushed now.
    bool Drawn() {
        if (++draws_ < kDrawsPerFlush) return false;
        draws_ = 0;
        return true;
    }
    // The frame's end flushes whatever is queued; a new batch starts.
    void Flushed() { draws_ = 0; }

private:
    std::int32_t draws_ = 0;
};

// The opaque-draw shortcut: the software rasteriser blends at a cost per pixel even
// where the result is the source. A draw whose source alpha is 1 everywhere (opaque
// vertex colours on an opaque texture, or none) writes the same pixels without the
// blend unit, so the renderer switches it off for that draw. These two answer
// "opaque everywhere" for a texture's texels and a draw's vertex colours.

// Alpha 255 in every texel of a picture's RGBA bytes (worked out once, on upload).
bool AllTexelsOpaque(const std::uint8_t* rgba, std::size_t texels);
// Alpha 255 in the colour of every vertex.
bool VertexColoursOpaque(const void* vertices, std::size_t stride, std::size_t colourOffset,
                         std::int32_t count);

}  // namespace pemrok::graphics::gl_tuning
