#pragma once
// The game: owns the window, the renderer, the sound kit and the frame, sets them
// up in order and runs the paced loop until the window is destroyed.

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_frame.h"
#include "app/net_play.h"
#include "app/platform.h"
#include "app/rumble_sounds.h"
#include "app/sdl_pads.h"
#include "app/window.h"
#include "app/window_events.h"
#include "base/settings.h"
#include "sound/volume_mix.h"

namespace pemrok {

class ExitSettings;

// Told after every presented frame, on the loop's thread; measuring tools watch the
// real loop through it. Returning false ends the loop as closing the window does.
class IFrameObserver {
public:
    virtual ~IFrameObserver() = default;
    // The frame's input is read; the pacer waits for its deadline now.
    virtual void FrameWaiting() {}
    // The pacer let the frame start: its update follows.
    virtual void FrameStarted() {}
    virtual bool FramePresented() = 0;
};

class Game : public system::IPaintEvent {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Nothing of the window system when Run has ended; see the definition.
    ~Game();

    // Initialises, loops, writes the settings and takes everything down again; 0 when
    // the window has been closed or SIGTERM or SIGINT came.
    std::int32_t Run();
    // Shows the last finished frame, scaled to the window.
    void Paint(void* deviceContext) override;
    // Not owned; null (the default) watches nothing.
    void SetFrameObserver(IFrameObserver* observer) { observer_ = observer; }
    // The window's size and mode into the settings (before the window goes).
    void CaptureWindowSettings();
    // Plays over the network from the start (before Run); the input delay comes from
    // the settings.
    void PlayOverNetwork(const NetPlayOptions& options) { netOptions_ = options; }

private:
    void Initialise();
    // Network play with these options (the input delay from the settings).
    void StartNetPlay(NetPlayOptions options);
    // Starts network play when the title's last update asked for it.
    void TakeTitleOutcome();
    void Loop();
    // The pad buttons of the window, not of the game: mute and fullscreen.
    void PadWindowButtons();
    // The window's size and mode from the settings, once the renderer has its
    // 640 x 480 back buffer; and back into the settings file at the end.
    void ApplyWindowSettings();
    void SaveWindowSettings();
    // The settings as the end would write them now.
    settings::Settings SettingsToSave() const;
    // The scenes, then the rest in the reverse of their making, window last: so that
    // nothing is left for the destructor.
    void TearDown();
    // One line of the frame's state to the state log, when one was asked for.
    void LogState();

    // Destroyed in reverse: the kit, the renderer, then the window it draws into.
    std::unique_ptr<system::Window> window_;
    std::unique_ptr<graphics::IRender> renderer_;
    std::unique_ptr<sound::ISoundKit> sound_;
    std::unique_ptr<platform::SdlPads> pads_;
    // The player's volumes and mute over sound_ (M switches the mute).
    std::unique_ptr<sound::VolumeMix> volumeMix_;
    // The kit the scenes play through: the mix with the pads' rumble.
    std::unique_ptr<platform::RumbleSounds> rumbleSounds_;
    platform::SteadyClock clock_;
    platform::SdlInputSource input_{nullptr};
    GameFrame frame_{&clock_};
    std::int32_t clientWidth_ = 0, clientHeight_ = 0;
    std::int32_t viewWidth_ = 0, viewHeight_ = 0;
    IFrameObserver* observer_ = nullptr;
    settings::Settings settings_;
    std::string settingsPath_;
    // Kept current every frame for the ends that cannot come back through the loop.
    // Never deleted: those ends may write it while exit() runs.
    ExitSettings* exitSettings_ = nullptr;
    // From the window's making until TearDown.
    bool windowSystemUp_ = false;
    // $YORUTEMU_STATE_LOG: every frame's state as a JSON line, as the headless driver
    // writes it, for tests of the real game and for finding the cause of a fault.
    std::ofstream stateLog_;
    std::int64_t frameNumber_ = 0;
    std::optional<NetPlayOptions> netOptions_;
    // Declared after the frame: the match it steps is the frame's to delete first.
    std::unique_ptr<NetPlay> netPlay_;
    std::vector<std::unique_ptr<NetPlay>> finishedNetPlays_;
};

}  // namespace pemrok
