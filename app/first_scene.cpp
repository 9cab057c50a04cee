/*
 * Makes the title the opening scene and hands it the renderer, sound, input, match choice and view
 * size.
 */
#include "app/first_scene.h"

#include "scenes/title.h"

namespace pemrok {

std::unique_ptr<game::SceneBase> MakeFirstScene(graphics::IRender* renderer,
                                                const input::FrameInput* input,
                                                sound::ISoundKit* sound, std::int32_t viewWidth,
                                                std::int32_t viewHeight,
                                                game::MatchChoice* choice) {
    // The context is filled by position, with sound ahead of input, unlike the parameter list
    // above.
    return std::make_unique<scen::Title>(
        game::SceneContext{renderer, sound, input, choice, viewWidth, viewHeight});
}

}  // namespace pemrok
