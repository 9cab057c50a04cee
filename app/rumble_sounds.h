#pragma once
// Shakes the pads when the match plays the sound of the bat meeting the ball or of a
// home run. The match knows only its sound kit; this kit passes every call on to the
// real one and watches the plays, so no match code learns that pads exist.

#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "app/sdl_pads.h"
#include "sound/sound_kit.h"

namespace pemrok::platform {

struct RumbleCue {
    std::string_view soundPath;
    float strength;
    std::uint32_t milliseconds;
};

// A short knock for the bat's contact, a longer, stronger one for a home run.
inline constexpr RumbleCue kRumbleCues[] = {
    {"data/se/hitting.wav", 0.55f, 120},
    {"data/se/homerun.wav", 1.0f, 450},
};

class RumbleSounds : public sound::ISoundKit {
public:
    RumbleSounds(sound::ISoundKit* kit, IRumble* rumble) : kit_(kit), rumble_(rumble) {}

    std::int32_t Init() override { return kit_->Init(); }
    void End() override { kit_->End(); }
    sound::SoundHandle Load(const char* path, std::int32_t voices) override;
    void Play(sound::SoundHandle sound, std::int32_t type, std::int32_t fromStart) override;
    void Stop(sound::SoundHandle sound) override { kit_->Stop(sound); }
    void SetVolume(std::int32_t volume, sound::SoundHandle sound) override {
        kit_->SetVolume(volume, sound);
    }
    void PauseAll(bool paused) override { kit_->PauseAll(paused); }
    void Release(sound::SoundHandle sound) override;

private:
    sound::ISoundKit* kit_;
    IRumble* rumble_;
    // Loads come from the match loader's thread too.
    std::mutex mutex_;
    std::unordered_map<sound::SoundHandle, const RumbleCue*> cues_;
};

}  // namespace pemrok::platform
