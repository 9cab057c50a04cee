#pragma once
// The player's music and effects volumes and the mute over any sound kit. The game
// sets a sound's own volume (a fade, a quieter crowd); this kit passes every call on
// and scales that volume by the player's level for the sound's kind, so the game's
// own volumes keep their meaning and a change of level reaches sounds already
// playing. Music is whatever is loaded from the music folder.

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "sound/sound_kit.h"

namespace pemrok::sound {

struct Volumes {
    std::int32_t music = 100;    // percent
    std::int32_t effects = 100;  // percent
    bool muted = false;
    bool operator==(const Volumes&) const = default;
};

// Whether the file at `path` is music (its own level) rather than an effect.
bool IsMusicPath(const char* path);

// The volume a sound of the game's volume `gameVolume` (0..255) plays at under
// `percent`; muted gives 0.
std::int32_t ScaledVolume(std::int32_t gameVolume, std::int32_t percent, bool muted);

class VolumeMix : public ISoundKit {
public:
    // `kit` is not owned and outlives this.
    VolumeMix(ISoundKit* kit, const Volumes& volumes) : kit_(kit), volumes_(volumes) {}

    std::int32_t Init() override { return kit_->Init(); }
    void End() override;
    SoundHandle Load(const char* path, std::int32_t voices) override;
    void Play(SoundHandle sound, std::int32_t type, std::int32_t fromStart) override {
        kit_->Play(sound, type, fromStart);
    }
    void Stop(SoundHandle sound) override { kit_->Stop(sound); }
    void SetVolume(std::int32_t volume, SoundHandle sound) override;
    void PauseAll(bool paused) override { kit_->PauseAll(paused); }
    void Release(SoundHandle sound) override;

    // New levels, applied at once to every sound loaded.
    void SetVolumes(const Volumes& volumes);
    Volumes GetVolumes() const;
    void ToggleMute();

private:
    struct Track {
        bool music = false;
        std::int32_t gameVolume = 255;
    };
    void Apply(SoundHandle sound, const Track& track);

    ISoundKit* kit_;
    // Loads come from the match loader's thread too.
    mutable std::mutex mutex_;
    Volumes volumes_;
    std::unordered_map<SoundHandle, Track> tracks_;
};

}  // namespace pemrok::sound
