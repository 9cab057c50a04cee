#pragma once
// The renderer for runs without pictures: it draws nothing, but its images have
// the sizes real ones would have, it fails where the real one fails, and its state
// setters answer exactly as the OpenGL renderer's do.

#include "graphics/render.h"
#include "graphics/render_state.h"

namespace pemrok::graphics {

class NullRender : public IRender {
public:
    // The window, when given, sets the back buffer size; otherwise 640 x 480.
    void Init(system::Window* window, std::uint8_t fullscreen) override;
    void SetViewport(const RectI& rect) override;
    void GetViewport(RectI& rect) override;
    void Clear(Color32) override {}
    std::int32_t Present(system::Window*, const RectI&) override { return 0; }
    bool BeginScene() override;
    void EndScene() override { inScene_ = false; }
    void PlotPixel(std::int32_t, std::int32_t, Color32) override {}
    ImagePtr CreateRenderTexture(std::int32_t width, std::int32_t height) override;
    ImagePtr LoadImage(const char* path) override;
    void SetTexture(IImage*) override {}
    void SetRenderTarget(IImage* image) override;
    // Kept only to complete the interface: nothing is ever lost here.
    void SetDeviceListener(IDeviceListener*) override {}
    void CopyBackBuffer(IImage*) override {}
    void ClearDepth() override {}
    void DrawLinesTL(const VertexTL*, const std::uint16_t*, std::int32_t, std::int32_t) override {}
    void DrawLinesT(const VertexT*, const std::uint16_t*, std::int32_t, std::int32_t) override {}
    void DrawLinesL(const VertexL*, const std::uint16_t*, std::int32_t, std::int32_t) override {}
    void DrawTrianglesTL(const VertexTL*, const std::uint16_t*, std::int32_t,
                         std::int32_t) override {}
    void DrawTrianglesT(const VertexT*, const std::uint16_t*, std::int32_t, std::int32_t) override {
    }
    void DrawTrianglesL(const VertexL*, const std::uint16_t*, std::int32_t, std::int32_t) override {
    }
    void DrawNumber(std::int32_t, std::int32_t, const char*, float, Color32) override {}
    void DrawText(std::int32_t, std::int32_t, const char*, Color32) override {}
    // Resolves the face as the real renderer does, so a missing font fails here too.
    void SetFont(const FontDesc& font) override;
    std::int32_t SetBlendMode(std::int32_t mode) override { return state_.SetBlendMode(mode); }
    std::int32_t SetCullMode(std::int32_t mode) override { return state_.SetCullMode(mode); }
    std::int32_t SetDepthMode(std::int32_t bits) override { return state_.SetDepthMode(bits); }
    std::int32_t SetFillMode(std::int32_t mode) override { return state_.SetFillMode(mode); }
    std::int32_t SetMinFilter(std::int32_t filter) override { return state_.SetMinFilter(filter); }
    std::int32_t SetMagFilter(std::int32_t filter) override { return state_.SetMagFilter(filter); }
    std::int32_t SetAddressMode(std::int32_t mode) override { return state_.SetAddressMode(mode); }

private:
    std::int32_t backWidth_ = 640, backHeight_ = 480;
    std::int32_t targetWidth_ = 640, targetHeight_ = 480;
    RectI viewport_{0, 0, 640, 480};
    RenderState state_;
    bool inScene_ = false;
};

}  // namespace pemrok::graphics
