#pragma once
// The switchable pipeline state shared by every IRender realisation: each setter
// records the new state and answers with the previous one in the interface's
// terms, so the OpenGL and the null renderer agree on every result.

#include <cstdint>

namespace pemrok::graphics {

enum class CullFace { kNone, kClockwise, kCounterClockwise };

class RenderState {
public:
    // The state a freshly initialised device has.
    void Reset();

    // 0 off, 1 alpha, 2 additive; other modes change nothing.
    std::int32_t SetBlendMode(std::int32_t mode);
    // -1 clockwise culled, 0 none, 1 counter-clockwise culled; others change nothing.
    std::int32_t SetCullMode(std::int32_t mode);
    // Bit 0 depth test, bit 1 depth writes.
    std::int32_t SetDepthMode(std::int32_t bits);
    // 0 wireframe smooth, 1 solid flat, 2 solid smooth; others change nothing.
    std::int32_t SetFillMode(std::int32_t mode);
    // Filters are stored as given (0 none, 1 nearest, 2 linear, 3 anisotropic).
    std::int32_t SetMinFilter(std::int32_t filter);
    std::int32_t SetMagFilter(std::int32_t filter);
    // Stored as given (1 wrap, 2 mirror, 3 clamp, 4 border, 5 mirror once).
    std::int32_t SetAddressMode(std::int32_t mode);

    bool blendEnabled() const { return blendEnabled_; }
    bool blendAdditive() const { return blendAdditive_; }
    CullFace cull() const { return cull_; }
    bool depthTest() const { return depthTest_; }
    bool depthWrite() const { return depthWrite_; }
    bool wireframe() const { return wireframe_; }
    bool flatShading() const { return flat_; }
    std::int32_t minFilter() const { return minFilter_; }
    std::int32_t magFilter() const { return magFilter_; }
    std::int32_t addressMode() const { return addressMode_; }

private:
    static std::int32_t FilterResult(std::int32_t filter);

    bool blendEnabled_ = true;
    // Destination factor ONE rather than one minus source alpha.
    bool blendAdditive_ = false;
    CullFace cull_ = CullFace::kCounterClockwise;
    bool depthTest_ = true;
    bool depthWrite_ = true;
    bool wireframe_ = false;
    bool flat_ = false;
    std::int32_t minFilter_ = 1;
    std::int32_t magFilter_ = 1;
    std::int32_t addressMode_ = 1;
};

}  // namespace pemrok::graphics
