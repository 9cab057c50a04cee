/*
 * Stands in for a drawing renderer by keeping just the state that callers can query or that
 * decides whether a call fails: target size, viewport, scene flag and render modes. Images carry a
 * size and a type id but no pixels. Init sets the back buffer size that SetRenderTarget later
 * returns to, and the current target bounds what SetViewport accepts.
 */
#include "graphics/null_render.h"

#include "base/exception.h"
#include "graphics/font_face.h"
#include "graphics/image_file.h"

namespace pemrok::graphics {
namespace {

// Large enough for any picture a real device would take.
constexpr std::int32_t kMaxTextureSide = 16384;

class NullImage : public IImage {
public:
    NullImage(std::int32_t width, std::int32_t height, std::int32_t typeId)
        : width_(width), height_(height), typeId_(typeId) {}
    std::int32_t GetWidth() const override { return width_; }
    std::int32_t GetHeight() const override { return height_; }
    std::int32_t GetTypeId() const override { return typeId_; }

private:
    std::int32_t width_, height_, typeId_;
};

}  // namespace

void NullRender::Init(system::Window* /*window*/, std::uint8_t /*fullscreen*/) {
    // Nothing is shown anywhere: the back buffer is the game's 640 x 480 picture,
    // whatever window (if any) is passed.
    backWidth_ = 640;
    backHeight_ = 480;
    targetWidth_ = backWidth_;
    targetHeight_ = backHeight_;
    viewport_ = {0, 0, backWidth_, backHeight_};
    state_.Reset();
    inScene_ = false;
    // Selecting the default font resolves its file, so Init itself can fail when no face is found.
    SetFont(FontDesc{"MS GOTHIC", 12, 0, 400, false, 128, 0, 2, 0x31});
}

void NullRender::SetViewport(const RectI& rect) {
    // A rectangle outside the target is ignored and the previous viewport stays. Edges may touch
    // the target's, so right = 640 fits a 640-wide target, and an empty rectangle is accepted.
    if (rect.left < 0 || rect.top < 0 || rect.right < rect.left || rect.bottom < rect.top ||
        rect.right > targetWidth_ || rect.bottom > targetHeight_) {
        return;
    }
    viewport_ = rect;
}

void NullRender::GetViewport(RectI& rect) {
    rect = viewport_;
}

bool NullRender::BeginScene() {
    // Scenes do not nest: a second call before EndScene returns false and leaves the open scene as
    // it was.
    if (inScene_) return false;
    inScene_ = true;
    return true;
}

ImagePtr NullRender::CreateRenderTexture(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        system::Throw("RenderTexture作成失敗");
    }
    // The requested size is kept as given, without the power-of-two rounding that loaded pictures
    // get.
    return std::make_unique<NullImage>(width, height, kRenderTextureTypeId);
}

ImagePtr NullRender::LoadImage(const char* path) {
    std::int32_t width = 0, height = 0;
    ReadTextureSize(path, kMaxTextureSide, width, height);
    return std::make_unique<NullImage>(width, height, kLoadedImageTypeId);
}

void NullRender::SetRenderTarget(IImage* image) {
    // The type is checked before anything changes, so a rejected image leaves the current target
    // and viewport intact.
    if (image != nullptr && image->GetTypeId() != kRenderTextureTypeId) {
        system::Throw("RenderTextureのIDが一致しません");
    }
    targetWidth_ = image != nullptr ? image->GetWidth() : backWidth_;
    targetHeight_ = image != nullptr ? image->GetHeight() : backHeight_;
    // Each switch resets the viewport to the full new target, so a custom one must be set after
    // this call. Null selects the back buffer.
    viewport_ = {0, 0, targetWidth_, targetHeight_};
}

void NullRender::SetFont(const FontDesc& font) {
    // Only the lookup's failure matters here; the result is dropped because no text is rasterised.
    ResolveFontFile(font);
}

}  // namespace pemrok::graphics
