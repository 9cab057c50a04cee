#include "app/first_scene.h"

#include "scenes/title.h"

namespace pemrok {

game::SceneBase* MakeFirstScene(graphics::IRender* renderer, input::KeyConfig* keys,
                                input::MouseState* mouse, sound::ISoundKit* sound,
                                std::int32_t viewWidth, std::int32_t viewHeight) {
    return new scen::Title(mouse, viewWidth, renderer, keys, viewHeight, sound);
}

}  // namespace pemrok
