#pragma once
// The game: owns the window, the renderer, the sound kit and the frame, sets them
// up in order and runs the paced loop until the window is destroyed.

#include <cstdint>

#include "app/application.h"
#include "app/game_frame.h"
#include "app/platform.h"
#include "app/window.h"
#include "app/window_events.h"

namespace pemrok {

// Told after every presented frame, on the loop's thread; measuring tools watch the
// real loop through it. Returning false ends the loop as closing the window does.
class IFrameObserver {
public:
    virtual ~IFrameObserver() = default;
    virtual bool FramePresented() = 0;
};

class Game : public system::Application, public system::IPaintEvent {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Background, scenes, renderer, window, in that order.
    ~Game();

    // Initialises, loops, ends the sound kit; 0 when the window has been closed.
    std::int32_t Run() override;
    // Shows the last finished frame, scaled to the window.
    void Paint(void* deviceContext) override;
    // Not owned; null (the default) watches nothing.
    void SetFrameObserver(IFrameObserver* observer) { observer_ = observer; }

private:
    void Initialise();
    void Loop();

    system::Window* window_ = nullptr;
    graphics::IRender* renderer_ = nullptr;
    sound::ISoundKit* sound_ = nullptr;
    platform::SteadyClock clock_;
    platform::SdlInputSource input_{nullptr};
    GameFrame frame_{&clock_};
    std::int32_t clientWidth_ = 0, clientHeight_ = 0;
    std::int32_t viewWidth_ = 0, viewHeight_ = 0;
    IFrameObserver* observer_ = nullptr;
};

}  // namespace pemrok
