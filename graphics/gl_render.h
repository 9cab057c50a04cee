#pragma once
// The OpenGL 3.3 core realisation of IRender. It draws the pre-transformed screen
// vertices exactly where Direct3D 9 would: pixel centres at whole coordinates, a
// 640 x 480 back buffer that keeps its content between presents, the viewport as
// a scissor, and culling, blending and depth states with Direct3D's meanings.
//
// Every target stores its top row first, so screen y, framebuffer rows and texture
// v all run the same way; only Present flips, when it copies to the window.

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "graphics/gl_tuning.h"
#include "graphics/picture.h"
#include "graphics/render.h"
#include "graphics/render_state.h"

struct SDL_Window;
class GLTexture;
class GLRenderTexture;

namespace pemrok::graphics {

class GlyphAtlas;

class GLRender : public IRender {
public:
    GLRender();
    GLRender(const GLRender&) = delete;
    GLRender& operator=(const GLRender&) = delete;
    ~GLRender() override;

    // Creates the OpenGL context on the window (made with SDL_WINDOW_OPENGL); a null
    // window or a context below 3.3 core throws.
    void Init(system::Window* window, std::uint8_t fullscreen) override;
    void SetViewport(const RectI& rect) override;
    void GetViewport(RectI& rect) override;
    void Clear(Color32 colour) override;
    std::int32_t Present(system::Window* window, const RectI& source) override;
    bool BeginScene() override;
    void EndScene() override;
    void PlotPixel(std::int32_t x, std::int32_t y, Color32 colour) override;
    ImagePtr CreateRenderTexture(std::int32_t width, std::int32_t height) override;
    ImagePtr LoadImage(const char* path) override;
    void SetTexture(IImage* image) override;
    void SetRenderTarget(IImage* image) override;
    void SetDeviceListener(IDeviceListener* listener) override;
    void CopyBackBuffer(IImage* image) override;
    void ClearDepth() override;
    void DrawLinesTL(const VertexTL* vertices, const std::uint16_t* indices,
                     std::int32_t vertexCount, std::int32_t lineCount) override;
    void DrawLinesT(const VertexT* vertices, const std::uint16_t* indices, std::int32_t vertexCount,
                    std::int32_t lineCount) override;
    void DrawLinesL(const VertexL* vertices, const std::uint16_t* indices, std::int32_t vertexCount,
                    std::int32_t lineCount) override;
    void DrawTrianglesTL(const VertexTL* vertices, const std::uint16_t* indices,
                         std::int32_t vertexCount, std::int32_t triangleCount) override;
    void DrawTrianglesT(const VertexT* vertices, const std::uint16_t* indices,
                        std::int32_t vertexCount, std::int32_t triangleCount) override;
    void DrawTrianglesL(const VertexL* vertices, const std::uint16_t* indices,
                        std::int32_t vertexCount, std::int32_t triangleCount) override;
    void DrawNumber(std::int32_t x, std::int32_t y, const char* format, float value,
                    Color32 colour) override;
    void DrawText(std::int32_t x, std::int32_t y, const char* text, Color32 colour) override;
    void SetFont(const FontDesc& font) override;
    std::int32_t SetBlendMode(std::int32_t mode) override;
    std::int32_t SetCullMode(std::int32_t mode) override;
    std::int32_t SetDepthMode(std::int32_t bits) override;
    std::int32_t SetFillMode(std::int32_t mode) override;
    std::int32_t SetMinFilter(std::int32_t filter) override;
    std::int32_t SetMagFilter(std::int32_t filter) override;
    std::int32_t SetAddressMode(std::int32_t mode) override;

    // The back buffer, top row first, with alpha forced to opaque (screenshots).
    Picture CaptureBackBuffer();
    // A render texture's pixels as stored, alpha included; empty for other images.
    Picture ReadRenderTexture(IImage* image);
    // Called by an image of this renderer as it is destroyed.
    void ForgetImage(GLTexture* image);

private:
    enum class Format { kL, kT, kTL };
    struct GlObjects;

    void Release();
    void CreatePipeline();
    void CreateBackBuffer(std::int32_t width, std::int32_t height);
    void ApplyState();
    void SetBlendUnit(bool on);
    // Whether this draw, with the current texture and states, would blend to the
    // very pixels an unblended draw writes (the opaque-draw shortcut, gl_tuning.h).
    bool BlendChangesNothing(Format format, const void* vertices, std::int32_t vertexCount) const;
    void ApplySampler();
    void ApplyTarget();
    void ApplyScissor();
    void Draw(Format format, unsigned int mode, const void* vertices, std::int32_t vertexCount,
              const std::uint16_t* indices, std::int32_t indexCount);
    void DrawGlyphs(const VertexTL* vertices, std::int32_t quadCount);
    std::int32_t TargetWidth() const;
    std::int32_t TargetHeight() const;
    Picture ReadFramebuffer(unsigned int framebuffer, std::int32_t width, std::int32_t height);

    system::Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlObjects> gl_;
    std::int32_t backWidth_ = 0, backHeight_ = 0;
    std::int32_t maxTextureSide_ = 0;
    bool mirrorOnceSupported_ = false;
    RenderState state_;
    RectI viewport_;
    GLRenderTexture* target_ = nullptr;  // null: the back buffer
    GLTexture* texture_ = nullptr;
    bool inScene_ = false;
    bool blendUnitOn_ = false;  // OpenGL's blend enable, which Draw may drop for a draw
    gl_tuning::DrawBatches batches_;
    // Registered for completeness only: an OpenGL context is never lost the way a
    // Direct3D 9 device is (no reset is ever needed), so nothing ever calls it.
    IDeviceListener* listener_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unordered_set<GLTexture*> images_;
};

}  // namespace pemrok::graphics
