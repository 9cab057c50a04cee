#include "app/game.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/exit_settings.h"
#include "app/file_places.h"
#include "app/mouse_wheel_event.h"
#include "app/process_end.h"
#include "app/user_dirs.h"
#include "app/x11_display.h"
#include "base/exception.h"
#include "base/pad_mapping.h"
#include "base/port_number.h"
#include "graphics/gl_render.h"
#include "net/discovery.h"
#include "net/enet_transport.h"
#include "scenes/title.h"
#include "sound/sdl_sound_kit.h"

namespace pemrok {
namespace {

// The UDP port the environment variable `name` names, otherwise `fallback`: tests that
// run several pairs at once on one machine give each pair ports of its own.
std::uint16_t PortFromEnvironment(const char* name, std::uint16_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) return fallback;
    if (const std::optional<std::uint16_t> port = system::PortNumber(text)) return *port;
    std::fprintf(stderr, "yorutemu: %s=%s is not a port (1 to 65535); %u is used\n", name, text,
                 static_cast<unsigned>(fallback));
    return fallback;
}

// The port of the hosts' announcements.
std::uint16_t BeaconPort() {
    return PortFromEnvironment("YORUTEMU_BEACON_PORT", net::kBeaconPort);
}

// Takes the window's size and mode into the settings as the window goes.
class WindowLeaving : public system::IWindowEvent {
public:
    explicit WindowLeaving(Game* game) : game_(game) {}
    std::int32_t HandleMessage(system::Window&, std::uint32_t message, std::uintptr_t,
                               std::intptr_t) override {
        if (message == system::kWmDestroy) game_->CaptureWindowSettings();
        return 0;
    }

private:
    Game* game_;
};

// M mutes and unmutes every sound, wherever the game is. It is not a game key: the
// frame's update never sees it, so a match plays the same muted or not.
class MuteKey : public system::IWindowEvent {
public:
    explicit MuteKey(sound::VolumeMix* mix) : mix_(mix) {}
    std::int32_t HandleMessage(system::Window&, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t) override {
        if (message == system::kWmKeyDown && wParam == SDL_SCANCODE_M) mix_->ToggleMute();
        return 0;
    }

private:
    sound::VolumeMix* mix_;
};

[[noreturn]] void EndOnLostDisplay() {
    platform::EndNow(platform::kDisplayLostExitStatus,
                     "yorutemu: the connection to the display was lost; the game ends\n");
}

// The window, its size and mode, written into the settings.
void CaptureWindow(const system::Window& window, settings::Settings& settings) {
    settings.fullscreen = window.IsFullscreen() ? 1 : 0;
    // The size of the window a player left; a fullscreen window keeps the last one.
    if (!window.IsFullscreen()) {
        std::int32_t width = 0, height = 0;
        window.ClientSize(width, height);
        if (width >= 320 && height >= 240) {
            settings.windowWidth = width;
            settings.windowHeight = height;
        }
    }
}

}  // namespace

Game::Game() = default;

Game::~Game() {
    // Run took everything down, unless it ended by a throw (a lost display among the
    // causes). Then the window, its context and the scenes' textures are left as they
    // are: taking them down could talk to a display that is gone and wait for it
    // forever, and the process ends anyway.
    if (!windowSystemUp_) return;
    frame_.scenes.current.release();
    frame_.scenes.pending.release();
    frame_.scenes.fadeIn.release();
    frame_.scenes.fadeOut.release();
    frame_.background.release();
    netPlay_.release();
    for (std::unique_ptr<NetPlay>& play : finishedNetPlays_) play.release();
    rumbleSounds_.release();
    volumeMix_.release();
    pads_.release();
    sound_.release();
    renderer_.release();
    window_.release();
}

std::int32_t Game::Run() {
    Initialise();
    Loop();
    SaveWindowSettings();
    sound_->End();
    TearDown();
    return 0;
}

void Game::TearDown() {
    platform::SetLoopWake(nullptr);
    // The scenes before the renderer, the window and the kit they use (and before the
    // network plays, whose kit and input a match made by one borrows).
    frame_.scenes.Clear();
    frame_.overlay = nullptr;
    finishedNetPlays_.clear();
    netPlay_.reset();
    frame_.background.reset();
    frame_.renderer = nullptr;
    frame_.sound = nullptr;
    frame_.pads = nullptr;
    rumbleSounds_.reset();
    volumeMix_.reset();
    pads_.reset();
    sound_.reset();
    // The renderer before the window its context draws into; the window is destroyed
    // while window_ still names it, for the handlers that see it go.
    renderer_.reset();
    if (window_) window_->Destroy();
    window_.reset();
    windowSystemUp_ = false;
}

void Game::Paint(void*) {
    if (renderer_ == nullptr) return;
    renderer_->Present(window_.get(), RectI{0, 0, viewWidth_, viewHeight_});
}

void Game::Initialise() {
    settingsPath_ = platform::SettingsFilePath();
    std::vector<std::string> problems;
    if (!settingsPath_.empty()) settings_ = settings::Load(settingsPath_, problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "yorutemu: %s\n", problem.c_str());
    exitSettings_ = new ExitSettings(settingsPath_);
    exitSettings_->Keep(settings_);
    platform::CatchEndSignals(exitSettings_);
    // SDL would otherwise turn the signals into an SDL_QUIT event (when their handler
    // is the default one); they are the game's own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (const char* path = std::getenv("YORUTEMU_STATE_LOG"); path != nullptr && path[0] != 0) {
        stateLog_.open(path);
        if (!stateLog_) std::fprintf(stderr, "yorutemu: cannot write the state log %s\n", path);
    }

    window_ = std::make_unique<system::Window>();
    windowSystemUp_ = true;
    clientWidth_ = viewWidth_ = 640;
    clientHeight_ = viewHeight_ = 480;
    window_->Create(clientWidth_, clientHeight_);
    // Once SDL has opened its display connection and set up its own handlers.
    platform::OnDisplayLost(EndOnLostDisplay);
    platform::SetLoopWake(system::Window::WakeWait);
    // Without a display SDL can only draw into memory; the game would run unseen.
    if (const char* driver = platform::HeadlessVideoDriver()) {
        system::Throw(
            std::string("ウィンドウ作成失敗\n表示できる画面がありません (SDL video driver: ") +
            driver + ")");
    }
    // Before the destroy handler, which claims the message: the window is still whole.
    window_->AddHandler(std::make_unique<WindowLeaving>(this));
    window_->AddHandler(std::make_unique<system::DestroyEvent>());
    window_->AddHandler(std::make_unique<system::PaintEvent>(this));
    input_ = platform::SdlInputSource(window_.get());
    frame_.inputSource = &input_;

    // Without an audio device the game goes on silently (the kit says so once).
    auto mixer = std::make_unique<sound::SdlSoundKit>();
    mixer->Init();
    // For tests and for hunting a cut sound: when released sounds' channels came free.
    if (const char* path = std::getenv("YORUTEMU_SOUND_LOG"); path != nullptr && path[0] != 0) {
        if (!mixer->OpenLog(path))
            std::fprintf(stderr, "yorutemu: cannot write the sound log %s\n", path);
    }
    sound_ = std::move(mixer);
    pads_ = std::make_unique<platform::SdlPads>();
    frame_.pads = pads_.get();
    volumeMix_ = std::make_unique<sound::VolumeMix>(
        sound_.get(),
        sound::Volumes{settings_.musicVolume, settings_.effectsVolume, settings_.muted != 0});
    rumbleSounds_ = std::make_unique<platform::RumbleSounds>(volumeMix_.get(), pads_.get());
    frame_.sound = rumbleSounds_.get();

    window_->SetIconFromFile("data/graphic/icon.png");
    frame_.timer.period = 4266;

    renderer_ = std::make_unique<graphics::GLRender>();
    frame_.renderer = renderer_.get();
    renderer_->Init(window_.get(), 0);
    frame_.SetUpRenderer(viewWidth_, viewHeight_);
    frame_.InstallKeys();
    window_->AddHandler(std::make_unique<input::MouseWheelEvent>(&frame_.wheel));
    frame_.choice.cpuLevel = settings_.cpuLevel;
    frame_.choice.cpuSide = settings_.cpuSide;
    frame_.choice.timingCueInTwoPlayerMatches = settings_.timingCueTwoPlayers == 1;
    // The caps shown and the keys bound follow the keyboard unless the settings say.
    const input::KeyLayout layout = input::ResolveKeyLayout(
        static_cast<input::LayoutSetting>(settings_.keyLayout), platform::DetectKeyboardLayout());
    frame_.choice.keyCaps = layout;
    input_.SetLayout(layout);
    window_->AddHandler(std::make_unique<MuteKey>(volumeMix_.get()));
    frame_.Start();
    if (netOptions_) StartNetPlay(*netOptions_);
    ApplyWindowSettings();
    window_->Show();
}

void Game::StartNetPlay(NetPlayOptions options) {
    options.inputDelay = settings_.netInputDelay;
    options.reportDirectory = platform::UserDataFolder();
    // Only the desync test sets it: one forged input on this machine.
    if (const char* frame = std::getenv("YORUTEMU_TEST_FORGE_FRAME")) {
        options.forgeFrame = static_cast<std::int32_t>(std::strtol(frame, nullptr, 10));
    }
    // A finished network play's match may still be fading out with its input and
    // kit: it is kept until its match has left the scenes. Its port goes now.
    if (netPlay_) {
        netPlay_->ReleaseLink();
        finishedNetPlays_.push_back(std::move(netPlay_));
    }
    netPlay_ =
        std::make_unique<NetPlay>(options, net::MakeEnetTransport(),
                                  net::MakeEnetDiscovery(BeaconPort()), frame_, frame_.sound);
    frame_.overlay = [this](graphics::IRender& renderer) { netPlay_->DrawOverlay(renderer); };
}

void Game::TakeTitleOutcome() {
    const auto* title = dynamic_cast<const scen::Title*>(frame_.scenes.current.get());
    if (title == nullptr || title->Outcome() == scen::TitleOutcome::None) return;
    if (netPlay_ && netPlay_->CurrentPhase() != NetPlay::Phase::Over) return;
    NetPlayOptions options;
    options.hosting = title->Outcome() == scen::TitleOutcome::HostNetworkMatch;
    // The port a host from the title's menu waits on.
    options.port = PortFromEnvironment("YORUTEMU_NET_PORT", net::kDefaultPort);
    StartNetPlay(options);
}

void Game::ApplyWindowSettings() {
    if (settings_.windowWidth != clientWidth_ || settings_.windowHeight != clientHeight_) {
        SDL_SetWindowSize(window_->NativeHandle(), settings_.windowWidth, settings_.windowHeight);
        SDL_SetWindowPosition(window_->NativeHandle(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED);
    }
    window_->SetFullscreen(settings_.fullscreen != 0);
}

void Game::CaptureWindowSettings() {
    if (window_ == nullptr || window_->NativeHandle() == nullptr) return;
    CaptureWindow(*window_, settings_);
}

settings::Settings Game::SettingsToSave() const {
    settings::Settings settings = settings_;
    // SDL answers these from what it knows, without asking the display.
    if (window_ != nullptr && window_->NativeHandle() != nullptr) CaptureWindow(*window_, settings);
    // The title's last choice of opponent is remembered with the window.
    settings.cpuLevel = frame_.choice.cpuLevel;
    settings.cpuSide = frame_.choice.cpuSide;
    settings.muted = volumeMix_ && volumeMix_->GetVolumes().muted ? 1 : 0;
    return settings;
}

void Game::SaveWindowSettings() {
    CaptureWindowSettings();
    exitSettings_->Keep(SettingsToSave());
    std::vector<std::string> problems;
    exitSettings_->WriteOnce(problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "yorutemu: %s\n", problem.c_str());
}

void Game::LogState() {
    if (!stateLog_.is_open()) return;
    game::StateReport report;
    frame_.Report(frameNumber_, report);
    // What only the real window has: its mode and client size, and whether SDL would
    // take text.
    report.AddBool("fullscreen", window_->IsFullscreen());
    // The size the game last heard of from the window system: a test waits on it, as the
    // window manager grants a size or the fullscreen mode some frames after the request.
    std::int32_t width = 0;
    std::int32_t height = 0;
    window_->ClientSize(width, height);
    report.AddString("window_size", std::to_string(width) + "x" + std::to_string(height));
    report.AddBool("text_input", SDL_IsTextInputActive() == SDL_TRUE);
    report.AddString("key_caps", std::string(input::KeyLayoutName(frame_.choice.keyCaps)));
    // The kind of match the title last started, for tests that start one from its menu.
    report.AddString("choice_mode", game::MatchModeName(frame_.choice.mode));
    if (netPlay_) {
        static constexpr const char* kPhases[] = {"meeting", "loading", "playing", "closing",
                                                  "over"};
        report.AddString("net_phase", kPhases[static_cast<int>(netPlay_->CurrentPhase())]);
        report.AddInt("net_side", netPlay_->LocalSide());
        report.AddString("net_message", netPlay_->Message());
        if (const net::RollbackSession* session = netPlay_->Session()) {
            report.AddInt("net_confirmed", session->ConfirmedFrames());
            report.AddInt("net_rollbacks", session->Stats().rollbacks);
        }
    }
    if (volumeMix_) report.AddBool("muted", volumeMix_->GetVolumes().muted);
    stateLog_ << report.ToJson() << '\n';
    stateLog_.flush();
}

void Game::PadWindowButtons() {
    // As M and F11: the frame's update never sees them, so a match plays the same.
    if (input::StickClickPressed(frame_.input, input::kPadMuteButton) && volumeMix_) {
        volumeMix_->ToggleMute();
    }
    if (input::StickClickPressed(frame_.input, input::kPadFullscreenButton)) {
        window_->SetFullscreen(!window_->IsFullscreen());
    }
}

void Game::Loop() {
    for (;;) {
        if (!window_->PumpMessages()) break;
        // SIGTERM or SIGINT: the game ends as when its window is closed.
        if (platform::EndRequested()) break;
        exitSettings_->Keep(SettingsToSave());
        // A network peer would stall while this machine waits: the loop runs on.
        if (!window_->IsActive() && !(netPlay_ && netPlay_->KeepsLoopRunning())) {
            window_->WaitMessage();
            continue;
        }
        frame_.Poll();
        PadWindowButtons();
        if (observer_ != nullptr) observer_->FrameWaiting();
        system::PaceFrame(frame_.timer.period, clock_, system::processFrameDeadline);
        if (observer_ != nullptr) observer_->FrameStarted();
        if (netPlay_) {
            netPlay_->Update();
        } else {
            frame_.Update();
        }
        TakeTitleOutcome();
        std::erase_if(finishedNetPlays_,
                      [](const std::unique_ptr<NetPlay>& play) { return play->MatchGone(); });
        LogState();
        ++frameNumber_;
        // The title's quit question answered yes: the game ends as when its window is
        // closed, after the frame's state line.
        if (frame_.choice.quitRequested) break;
        if (!frame_.Draw()) continue;
        Paint(nullptr);
        if (observer_ != nullptr && !observer_->FramePresented()) break;
    }
}

}  // namespace pemrok
