#pragma once
// The render interface: everything the game draws goes through IRender, already
// transformed to screen space (pixels of the current target, y down, z in 0..1,
// rhw = 1/w). Images are IImage objects made by the renderer and owned by the caller.

#include <cstdint>
#include <memory>
#include <string>

#include "base/vector_math.h"

namespace pemrok::system {
class Window;
}

namespace pemrok::graphics {

// Coloured screen vertex (20 bytes).
struct VertexL {
    float x, y, z, rhw;
    Color32 colour;
};
// Textured screen vertex (24 bytes).
struct VertexT {
    float x, y, z, rhw;
    float u, v;
};
// Textured and coloured screen vertex (28 bytes); the model code's ScreenVertex.
struct VertexTL {
    float x, y, z, rhw;
    Color32 colour;
    float u, v;
};
static_assert(sizeof(VertexL) == 20 && sizeof(VertexT) == 24 && sizeof(VertexTL) == 28);

constexpr std::int32_t kLoadedImageTypeId = 9999;
constexpr std::int32_t kRenderTextureTypeId = 9998;

// A texture, loaded from a file or usable as a render target.
class IImage {
public:
    virtual ~IImage() = default;
    // Size of the texture as created (power-of-two for loaded files).
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    // kLoadedImageTypeId or kRenderTextureTypeId.
    virtual std::int32_t GetTypeId() const = 0;
};

// An image and who owns it: the one holding this. The renderer's image calls take a
// plain pointer, which they only use.
using ImagePtr = std::unique_ptr<IImage>;

// Notified around a device reset. Kept for interface completeness.
class IDeviceListener {
public:
    virtual ~IDeviceListener() = default;
    virtual std::int32_t OnLostDevice() = 0;
    virtual std::int32_t OnResetDevice() = 0;
};

// A font description in the terms of a GDI LOGFONT: what SetFont receives.
struct FontDesc {
    std::string face;  // UTF-8, e.g. "ＭＳ ゴシック"
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t weight = 400;
    bool italic = false;
    std::uint8_t charSet = 128;
    std::uint8_t outputPrecision = 0;
    std::uint8_t quality = 2;
    std::uint8_t pitchAndFamily = 0x31;
};

class IRender {
public:
    virtual ~IRender() = default;
    // Creates the device for the window's client area; window may be null for offscreen use.
    virtual void Init(system::Window* window, std::uint8_t fullscreen) = 0;
    virtual void SetViewport(const RectI& rect) = 0;
    virtual void GetViewport(RectI& rect) = 0;
    // Colour of the current viewport only; depth untouched.
    virtual void Clear(Color32 colour) = 0;
    virtual std::int32_t Present(system::Window* window, const RectI& source) = 0;
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void PlotPixel(std::int32_t x, std::int32_t y, Color32 colour) = 0;
    virtual ImagePtr CreateRenderTexture(std::int32_t width, std::int32_t height) = 0;
    // Throws "画像の読み込み失敗\n" + path when the file cannot be loaded.
    virtual ImagePtr LoadImage(const char* path) = 0;
    virtual void SetTexture(IImage* image) = 0;
    virtual void SetRenderTarget(IImage* image) = 0;
    virtual void SetDeviceListener(IDeviceListener* listener) = 0;
    virtual void CopyBackBuffer(IImage* image) = 0;
    virtual void ClearDepth() = 0;
    virtual void DrawLinesTL(const VertexTL* vertices, const std::uint16_t* indices,
                             std::int32_t vertexCount, std::int32_t lineCount) = 0;
    virtual void DrawLinesT(const VertexT* vertices, const std::uint16_t* indices,
                            std::int32_t vertexCount, std::int32_t lineCount) = 0;
    virtual void DrawLinesL(const VertexL* vertices, const std::uint16_t* indices,
                            std::int32_t vertexCount, std::int32_t lineCount) = 0;
    virtual void DrawTrianglesTL(const VertexTL* vertices, const std::uint16_t* indices,
                                 std::int32_t vertexCount, std::int32_t triangleCount) = 0;
    virtual void DrawTrianglesT(const VertexT* vertices, const std::uint16_t* indices,
                                std::int32_t vertexCount, std::int32_t triangleCount) = 0;
    virtual void DrawTrianglesL(const VertexL* vertices, const std::uint16_t* indices,
                                std::int32_t vertexCount, std::int32_t triangleCount) = 0;
    virtual void DrawNumber(std::int32_t x, std::int32_t y, const char* format, float value,
                            Color32 colour) = 0;
    // UTF-8 text, top-left at (x, y), one line per '\n', alpha-blended.
    virtual void DrawText(std::int32_t x, std::int32_t y, const char* text, Color32 colour) = 0;
    // Throws "Font作成に失敗" when no face can be found.
    virtual void SetFont(const FontDesc& font) = 0;
    virtual std::int32_t SetBlendMode(std::int32_t mode) = 0;
    virtual std::int32_t SetCullMode(std::int32_t mode) = 0;
    virtual std::int32_t SetDepthMode(std::int32_t bits) = 0;
    virtual std::int32_t SetFillMode(std::int32_t mode) = 0;
    virtual std::int32_t SetMinFilter(std::int32_t filter) = 0;
    virtual std::int32_t SetMagFilter(std::int32_t filter) = 0;
    virtual std::int32_t SetAddressMode(std::int32_t mode) = 0;
};

}  // namespace pemrok::graphics
