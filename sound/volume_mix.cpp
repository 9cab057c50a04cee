/*
 * Keeps, for each loaded sound, its kind and the volume the game last asked for, and sends the
 * wrapped kit the scaled result. Load enters a track, SetVolume and SetVolumes rescale through
 * Apply, and Release and End drop tracks. The mutex guards the tracks and levels together.
 */
#include "sound/volume_mix.h"

#include <algorithm>
#include <cstring>

namespace pemrok::sound {

bool IsMusicPath(const char* path) {
    if (path == nullptr) return false;
    // The music folder, wherever the data tree lies.
    return std::strstr(path, "/bgm/") != nullptr || std::strncmp(path, "bgm/", 4) == 0;
}

// Clamping comes first, so the result stays within 0..255: 255 at 50 % is (12750 + 50) / 100 =
// 128.
std::int32_t ScaledVolume(std::int32_t gameVolume, std::int32_t percent, bool muted) {
    if (muted) return 0;
    const std::int32_t game = std::clamp(gameVolume, 0, 255);
    const std::int32_t level = std::clamp(percent, 0, 100);
    // Rounded to the nearest step, so 100 % leaves every volume exactly as the game set it.
    return (game * level + 50) / 100;
}

void VolumeMix::End() {
    {
        std::lock_guard lock(mutex_);
        tracks_.clear();
    }
    kit_->End();
}

SoundHandle VolumeMix::Load(const char* path, std::int32_t voices) {
    const SoundHandle sound = kit_->Load(path, voices);
    if (sound < 0) return sound;
    std::lock_guard lock(mutex_);
    Track& track = tracks_[sound];
    track = Track{IsMusicPath(path), 255};
    // A sound loads at full volume; below 100 % (or muted) it needs its level now.
    const std::int32_t percent = track.music ? volumes_.music : volumes_.effects;
    if (percent != 100 || volumes_.muted) Apply(sound, track);
    return sound;
}

void VolumeMix::SetVolume(std::int32_t volume, SoundHandle sound) {
    std::lock_guard lock(mutex_);
    const auto it = tracks_.find(sound);
    if (it == tracks_.end()) {
        kit_->SetVolume(volume, sound);
        return;
    }
    // The unscaled volume is stored, so level changes do not compound: 200 plays at 100 under 50
    // %, then at 50 under 25 %.
    it->second.gameVolume = std::clamp(volume, 0, 255);
    Apply(sound, it->second);
}

// The track goes before the kit frees the handle; the other way round, a load on another thread
// given the same number could lose its new track.
void VolumeMix::Release(SoundHandle sound) {
    {
        std::lock_guard lock(mutex_);
        tracks_.erase(sound);
    }
    kit_->Release(sound);
}

void VolumeMix::SetVolumes(const Volumes& volumes) {
    std::lock_guard lock(mutex_);
    volumes_ = volumes;
    for (const auto& [sound, track] : tracks_) Apply(sound, track);
}

Volumes VolumeMix::GetVolumes() const {
    std::lock_guard lock(mutex_);
    return volumes_;
}

void VolumeMix::ToggleMute() {
    Volumes volumes = GetVolumes();
    volumes.muted = !volumes.muted;
    SetVolumes(volumes);
}

// Reads the levels, so the caller must hold the mutex.
void VolumeMix::Apply(SoundHandle sound, const Track& track) {
    const std::int32_t percent = track.music ? volumes_.music : volumes_.effects;
    kit_->SetVolume(ScaledVolume(track.gameVolume, percent, volumes_.muted), sound);
}

}  // namespace pemrok::sound
