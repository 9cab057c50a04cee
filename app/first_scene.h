#pragma once
// The scene the game starts with, built with what every scene receives.

#include <cstdint>
#include <memory>

#include "app/input.h"
#include "base/match_choice.h"
#include "scenes/scene.h"
#include "sound/sound_kit.h"

namespace pemrok {

std::unique_ptr<game::SceneBase> MakeFirstScene(graphics::IRender* renderer,
                                                const input::FrameInput* input,
                                                sound::ISoundKit* sound, std::int32_t viewWidth,
                                                std::int32_t viewHeight,
                                                game::MatchChoice* choice = nullptr);

}  // namespace pemrok
