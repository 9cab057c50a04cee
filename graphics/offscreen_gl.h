#pragma once
// An OpenGL renderer that needs no display: SDL's offscreen video driver (EGL,
// Mesa's software rasteriser when no GPU is there) under a hidden 640 x 480 window.
// For the headless driver and the renderer tests.

#include <memory>

#include "app/window.h"
#include "graphics/gl_render.h"

namespace pemrok::graphics {

class OffscreenGL {
public:
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;
    // The renderer goes first, then the window, then this object's hold on SDL video.
    ~OffscreenGL();

    system::Window& window() { return *window_; }
    GLRender& render() { return *render_; }

private:
    friend std::unique_ptr<OffscreenGL> CreateOffscreenGL();
    OffscreenGL() = default;

    bool videoHeld_ = false;
    std::unique_ptr<system::Window> window_;
    std::unique_ptr<GLRender> render_;
};

// Starts SDL video on the offscreen driver (unless video is already running, which
// is then shared), creates the window and an initialised GLRender on it.
// Throws Exception when no OpenGL 3.3 core context can be had.
std::unique_ptr<OffscreenGL> CreateOffscreenGL();

}  // namespace pemrok::graphics
