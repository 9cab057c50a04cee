/*
 * Load notes which handles belong to cue sounds, Play looks the handle up and shakes the pads
 * after passing the play on, and Release forgets the entry. The mutex guards the map alone, so the
 * sound kit and the pads are called without it held.
 */
#include "app/rumble_sounds.h"

namespace pemrok::platform {

sound::SoundHandle RumbleSounds::Load(const char* path, std::int32_t voices) {
    const sound::SoundHandle handle = kit_->Load(path, voices);
    if (handle < 0) return handle;  // every failed load shares its handle
    for (const RumbleCue& cue : kRumbleCues) {
        if (cue.soundPath == path) {
            const std::lock_guard<std::mutex> lock(mutex_);
            cues_[handle] = &cue;
        }
    }
    return handle;
}

void RumbleSounds::Play(sound::SoundHandle sound, std::int32_t type, std::int32_t fromStart) {
    kit_->Play(sound, type, fromStart);
    const RumbleCue* cue = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = cues_.find(sound);
        if (it != cues_.end()) cue = it->second;
    }
    if (cue != nullptr) rumble_->Rumble(cue->strength, cue->milliseconds);
}

void RumbleSounds::Release(sound::SoundHandle sound) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The entry goes before the handle does: if the kit gave the same number to a load on
        // another thread, a later erase would drop the new entry.
        cues_.erase(sound);
    }
    kit_->Release(sound);
}

}  // namespace pemrok::platform
