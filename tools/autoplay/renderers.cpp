/*
 * Supplies the driver's drawing backends behind one interface, picked by a flag when the renderer
 * is made. The null one takes the game's frames but has no picture to save. The OpenGL one
 * presents into an offscreen context, waits for the drawing to end, and can save the back buffer.
 */
#include "renderers.h"

#include "graphics/gl_api.h"
#include "graphics/null_render.h"
#include "graphics/offscreen_gl.h"
#include "graphics/screenshot.h"
#include "options.h"

namespace autoplay {
namespace {

class NullRenderer : public Renderer {
public:
    NullRenderer() { render_.Init(nullptr, 0); }
    // The pointer stays owned by this object, so the renderer must outlive whatever draws through
    // it.
    pemrok::graphics::IRender* Render() override { return &render_; }
    void Present() override { render_.Present(nullptr, {0, 0, 640, 480}); }
    void Shoot(const std::string&) override { throw UsageError("--shot needs --render gl"); }

private:
    pemrok::graphics::NullRender render_;
};

class GlRenderer : public Renderer {
public:
    GlRenderer() : offscreen_(pemrok::graphics::CreateOffscreenGL()) {}
    pemrok::graphics::IRender* Render() override { return &offscreen_->render(); }
    void Present() override {
        offscreen_->render().Present(nullptr, {0, 0, 640, 480});
        // The software rasteriser may still be at work after the swap.
        glFinish();
    }
    void Shoot(const std::string& path) override {
        if (!pemrok::graphics::WritePng(path, offscreen_->render().CaptureBackBuffer())) {
            throw UsageError("cannot write the picture " + path);
        }
    }

private:
    std::unique_ptr<pemrok::graphics::OffscreenGL> offscreen_;
};

}  // namespace

std::unique_ptr<Renderer> MakeRenderer(bool gl) {
    if (gl) return std::make_unique<GlRenderer>();
    return std::make_unique<NullRenderer>();
}

}  // namespace autoplay
