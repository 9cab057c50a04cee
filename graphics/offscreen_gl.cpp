#include "graphics/offscreen_gl.h"

#include <SDL.h>

#include <string>

#include "base/exception.h"

namespace pemrok::graphics {

OffscreenGL::~OffscreenGL() {
    render_.reset();
    window_.reset();
    if (videoHeld_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<OffscreenGL> CreateOffscreenGL() {
    std::unique_ptr<OffscreenGL> offscreen(new OffscreenGL());
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // The override outranks an SDL_VIDEODRIVER in the environment; it is lifted
        // again so that a later real window still gets a real driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (failed != 0) {
            system::Throw(std::string("オフスクリーン描画の初期化に失敗\n") + SDL_GetError());
        }
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        system::Throw(std::string("オフスクリーン描画の初期化に失敗\n") + SDL_GetError());
    }
    offscreen->videoHeld_ = true;
    offscreen->window_ = std::make_unique<system::Window>();
    offscreen->window_->Create(640, 480);
    offscreen->render_ = std::make_unique<GLRender>();
    offscreen->render_->Init(offscreen->window_.get(), 0);
    return offscreen;
}

}  // namespace pemrok::graphics
