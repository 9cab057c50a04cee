#pragma once
// One frame of the game without the window: poll input, update the scenes, draw
// them with the FPS text. The Game adds pacing and presenting; the headless driver
// runs the same steps from a script.

#include <cstdint>
#include <functional>

#include "app/frame_timer.h"
#include "app/input.h"
#include "app/platform.h"
#include "app/sdl_pads.h"
#include "base/match_choice.h"
#include "graphics/render.h"
#include "scenes/scene.h"
#include "sound/sound_kit.h"

namespace pemrok {

class GameFrame {
public:
    // The clock is read for the FPS counter, from construction on.
    explicit GameFrame(platform::IClock* clock);
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;
    // The background first (the members are destroyed in reverse), then the scenes.
    ~GameFrame();

    // Start-up steps, in the order the game takes them.
    void SetUpRenderer(std::int32_t viewWidth, std::int32_t viewHeight);  // viewport, font
    void InstallKeys();
    // Loads the background and makes the first scene current at once.
    void Start();

    // Makes this frame's input value from the source and the wheel notches gathered.
    void Poll();
    void Update();
    // Begin, clear, scenes, FPS text, end. False when the renderer could not begin.
    bool Draw();

    // frame, the current scene's fields and the running fade's level.
    void Report(std::int64_t frameNumber, game::StateReport& report) const;

    // Not owned; set before Start.
    graphics::IRender* renderer = nullptr;
    sound::ISoundKit* sound = nullptr;
    const input::IInputSource* inputSource = nullptr;
    // Null: no game controllers.
    platform::SdlPads* pads = nullptr;

    system::FrameTimer timer;
    game::SceneManager scenes;
    input::KeyConfig keys;
    // The whole input of the current frame; the scenes read only this.
    input::FrameInput input;
    // The wheel turn that arrived since the last Poll (the wheel handler sets it).
    input::WheelTurn wheel;
    // The title's choice of computer opponent; outlives every scene.
    game::MatchChoice choice;
    graphics::ImagePtr background;
    // Drawn over the scenes and under the FPS text when set (network play's lines).
    std::function<void(graphics::IRender&)> overlay;

private:
    platform::IClock* clock_;
    std::int32_t viewWidth_ = 0;
    std::int32_t viewHeight_ = 0;
};

}  // namespace pemrok
