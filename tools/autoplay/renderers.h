#pragma once
// The driver's two ways of drawing: nothing at all, or OpenGL into an offscreen
// context whose back buffer can be saved as a picture.

#include <memory>
#include <string>

#include "graphics/render.h"

namespace autoplay {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Initialised, with the back buffer 640 x 480.
    virtual pemrok::graphics::IRender* Render() = 0;
    // Ends a frame as the game does, by presenting it; waits until it is drawn.
    virtual void Present() = 0;
    // Writes the back buffer as a PNG file; throws UsageError when it cannot.
    virtual void Shoot(const std::string& path) = 0;
};

std::unique_ptr<Renderer> MakeRenderer(bool gl);

}  // namespace autoplay
