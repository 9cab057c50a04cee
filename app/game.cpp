#include "app/game.h"

#include <string>

#include "app/exception.h"
#include "app/mouse_wheel_event.h"
#include "graphics/gl_render.h"
#include "sound/sdl_sound_kit.h"

namespace pemrok {

Game::Game() = default;

Game::~Game() {
    delete frame_.background;
    frame_.background = nullptr;
    delete frame_.scenes.current;
    frame_.scenes.current = nullptr;
    delete frame_.scenes.pending;
    frame_.scenes.pending = nullptr;
    delete frame_.scenes.fadeIn;
    frame_.scenes.fadeIn = nullptr;
    delete frame_.scenes.fadeOut;
    frame_.scenes.fadeOut = nullptr;
    delete renderer_;
    delete window_;
    delete sound_;
}

std::int32_t Game::Run() {
    Initialise();
    Loop();
    sound_->End();
    return 0;
}

void Game::Paint(void*) {
    if (renderer_ == nullptr) return;
    renderer_->Present(window_, RectI{0, 0, viewWidth_, viewHeight_});
}

void Game::Initialise() {
    delete window_;
    window_ = new system::Window();
    clientWidth_ = viewWidth_ = 640;
    clientHeight_ = viewHeight_ = 480;
    window_->Create(clientWidth_, clientHeight_);
    // Without a display SDL can only draw into memory; the game would run unseen.
    if (const char* driver = platform::HeadlessVideoDriver()) {
        system::Throw(
            std::string("ウィンドウ作成失敗\n表示できる画面がありません (SDL video driver: ") +
            driver + ")");
    }
    window_->AddHandler(new system::DestroyEvent());
    window_->AddHandler(new system::PaintEvent(this));
    input_ = platform::SdlInputSource(window_);
    frame_.input = &input_;

    // Without an audio device the game goes on silently (the kit says so once).
    delete sound_;
    sound_ = new sound::SdlSoundKit();
    sound_->Init();
    frame_.sound = sound_;

    window_->SetIconFromFile("data/graphic/icon.png");
    frame_.timer.period = 4266;

    delete renderer_;
    renderer_ = nullptr;
    renderer_ = new graphics::GLRender();
    frame_.renderer = renderer_;
    renderer_->Init(window_, 0);
    frame_.SetUpRenderer(viewWidth_, viewHeight_);
    frame_.InstallKeys();
    window_->AddHandler(new input::MouseWheelEvent(&frame_.mouse));
    frame_.Start();
    window_->Show();
}

void Game::Loop() {
    for (;;) {
        if (!window_->PumpMessages()) break;
        if (!window_->IsActive()) {
            window_->WaitMessage();
            continue;
        }
        frame_.Poll();
        system::PaceFrame(frame_.timer.period, clock_, system::processFrameDeadline);
        frame_.Update();
        if (!frame_.Draw()) continue;
        Paint(nullptr);
        if (observer_ != nullptr && !observer_->FramePresented()) break;
    }
}

}  // namespace pemrok
