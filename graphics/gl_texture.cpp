/*
 * Ties the lifetime of OpenGL names to image objects. Destruction reports the image to its owner
 * through ForgetImage and then deletes the names. Orphan cuts both ties by zeroing the owner and
 * the names, so a later destructor makes no OpenGL call.
 */
#include "graphics/gl_texture.h"

#include "graphics/gl_api.h"
#include "graphics/gl_render.h"

GLTexture::GLTexture(pemrok::graphics::GLRender* owner, unsigned int texture, std::int32_t width,
                     std::int32_t height)
    : owner_(owner), texture_(texture), width_(width), height_(height) {}

GLTexture::~GLTexture() {
    if (owner_ != nullptr) owner_->ForgetImage(this);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void GLTexture::Orphan() {
    owner_ = nullptr;
    texture_ = 0;
}

GLRenderTexture::GLRenderTexture(pemrok::graphics::GLRender* owner, unsigned int texture,
                                 std::int32_t width, std::int32_t height)
    : GLTexture(owner, texture, width, height) {}

GLRenderTexture::~GLRenderTexture() {
    // Leave the renderer first, so it stops drawing into this framebuffer before it goes.
    if (owner_ != nullptr) {
        owner_->ForgetImage(this);
        // The base destructor runs next and would report the image again; with a null owner it
        // only deletes the texture.
        owner_ = nullptr;
    }
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
}

void GLRenderTexture::Attach(unsigned int framebuffer, unsigned int depth) {
    framebuffer_ = framebuffer;
    depth_ = depth;
}

void GLRenderTexture::Orphan() {
    // The base call drops the owner and texture name, leaving just these two.
    GLTexture::Orphan();
    framebuffer_ = depth_ = 0;
}
