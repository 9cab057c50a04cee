#pragma once
// The OpenGL images: a texture loaded from a file, and a texture that can also be
// drawn into through its own framebuffer with a 16-bit depth buffer.
// Both live in the global namespace, as the renderer's image classes always have.

#include <cstdint>

#include "graphics/render.h"

namespace pemrok::graphics {
class GLRender;
}

// A picture file's texture (type 9999). Owns the texture name; tells its renderer
// when it goes, so that a bound or targeted image is never used after its death.
class GLTexture : public pemrok::graphics::IImage {
public:
    GLTexture(pemrok::graphics::GLRender* owner, unsigned int texture, std::int32_t width,
              std::int32_t height);
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;
    ~GLTexture() override;

    std::int32_t GetWidth() const override { return width_; }
    std::int32_t GetHeight() const override { return height_; }
    std::int32_t GetTypeId() const override { return pemrok::graphics::kLoadedImageTypeId; }

    unsigned int texture() const { return texture_; }
    // Every texel has alpha 255 (known for pictures from files; never assumed for
    // targets, whose content changes).
    bool opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // The renderer's context is gone: its names are no longer ours to delete.
    virtual void Orphan();

protected:
    pemrok::graphics::GLRender* owner_;

private:
    unsigned int texture_;
    std::int32_t width_;
    std::int32_t height_;
    bool opaque_ = false;
};

// A render target (type 9998): the texture plus its framebuffer and depth buffer.
class GLRenderTexture : public GLTexture {
public:
    GLRenderTexture(pemrok::graphics::GLRender* owner, unsigned int texture, std::int32_t width,
                    std::int32_t height);
    ~GLRenderTexture() override;

    std::int32_t GetTypeId() const override { return pemrok::graphics::kRenderTextureTypeId; }

    // Takes ownership of the framebuffer and the depth renderbuffer.
    void Attach(unsigned int framebuffer, unsigned int depth);
    unsigned int framebuffer() const { return framebuffer_; }
    void Orphan() override;

private:
    unsigned int framebuffer_ = 0;
    unsigned int depth_ = 0;
};
