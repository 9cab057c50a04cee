/*
 * Keeps the pipeline switches that a renderer reads back through the getters, and turns the
 * interface's numbers into flags. Each setter works out the previous value before it writes, in
 * the numbering it accepts, so a caller can keep the result and pass it back later. An unknown
 * blend, cull or fill mode leaves the state alone but still returns the current value.
 */
#include "graphics/render_state.h"

namespace pemrok::graphics {

void RenderState::Reset() {
    *this = RenderState();
}

std::int32_t RenderState::SetBlendMode(std::int32_t mode) {
    // blendEnabled_ is tested first because blendAdditive_ outlives a switch-off: after mode 2 and
    // then 0 the flag is still true, yet the next call returns 0.
    const std::int32_t previous = !blendEnabled_ ? 0 : (blendAdditive_ ? 2 : 1);
    switch (mode) {
        case 0:
            // The factors stay as they were, as a disabled blend unit keeps them.
            blendEnabled_ = false;
            break;
        case 1:
            blendEnabled_ = true;
            blendAdditive_ = false;
            break;
        case 2:
            blendEnabled_ = true;
            blendAdditive_ = true;
            break;
        default:
            break;
    }
    return previous;
}

std::int32_t RenderState::SetCullMode(std::int32_t mode) {
    const std::int32_t previous =
        cull_ == CullFace::kClockwise ? -1 : (cull_ == CullFace::kCounterClockwise ? 1 : 0);
    switch (mode) {
        case -1:
            cull_ = CullFace::kClockwise;
            break;
        case 0:
            cull_ = CullFace::kNone;
            break;
        case 1:
            cull_ = CullFace::kCounterClockwise;
            break;
        default:
            break;
    }
    return previous;
}

std::int32_t RenderState::SetDepthMode(std::int32_t bits) {
    const std::int32_t previous = (depthTest_ ? 1 : 0) | (depthWrite_ ? 2 : 0);
    // Bits above the lowest two are ignored, so 7 acts like 3.
    depthTest_ = (bits & 1) != 0;
    depthWrite_ = (bits & 2) != 0;
    return previous;
}

std::int32_t RenderState::SetFillMode(std::int32_t mode) {
    const std::int32_t previous = wireframe_ ? 0 : (flat_ ? 1 : 2);
    switch (mode) {
        case 0:
            wireframe_ = true;
            flat_ = false;
            break;
        case 1:
            wireframe_ = false;
            flat_ = true;
            break;
        case 2:
            wireframe_ = false;
            flat_ = false;
            break;
        default:
            break;
    }
    return previous;
}

std::int32_t RenderState::FilterResult(std::int32_t filter) {
    // Values other than 1 and 2 are answered as 0, so a stored 3 comes back as 0 here while the
    // getters still give 3.
    return filter == 1 ? 1 : (filter == 2 ? 2 : 0);
}

std::int32_t RenderState::SetMinFilter(std::int32_t filter) {
    const std::int32_t previous = FilterResult(minFilter_);
    minFilter_ = filter;
    return previous;
}

std::int32_t RenderState::SetMagFilter(std::int32_t filter) {
    const std::int32_t previous = FilterResult(magFilter_);
    magFilter_ = filter;
    return previous;
}

std::int32_t RenderState::SetAddressMode(std::int32_t mode) {
    // A stored 5 is answered as 3; addressMode() still gives 5.
    const std::int32_t previous = addressMode_ == 1 ? 1 : (addressMode_ == 2 ? 2 : 3);
    addressMode_ = mode;
    return previous;
}

}  // namespace pemrok::graphics
