#pragma once
// A sound kit in front of the match's own that can be told to keep quiet: while the
// session steps frames again after a late remote input, the sounds those frames start
// already played on the first run, so their Play calls are swallowed. Everything else
// (loads, stops, volumes, the pause, releases) passes through, so the kit ends up as the frames
// left it. Counts what it passed and swallowed, for the tests.

#include <atomic>
#include <cstdint>

#include "sound/sound_kit.h"

namespace pemrok::net {

class ReplayQuietSounds : public sound::ISoundKit {
public:
    // `kit` is not owned and outlives this.
    explicit ReplayQuietSounds(sound::ISoundKit* kit) : kit_(kit) {}

    std::int32_t Init() override { return kit_->Init(); }
    void End() override { kit_->End(); }
    sound::SoundHandle Load(const char* path, std::int32_t voices) override {
        return kit_->Load(path, voices);
    }
    void Play(sound::SoundHandle sound, std::int32_t type, std::int32_t fromStart) override;
    void Stop(sound::SoundHandle sound) override { kit_->Stop(sound); }
    void SetVolume(std::int32_t volume, sound::SoundHandle sound) override {
        kit_->SetVolume(volume, sound);
    }
    void PauseAll(bool paused) override { kit_->PauseAll(paused); }
    void Release(sound::SoundHandle sound) override { kit_->Release(sound); }

    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool Quiet() const { return quiet_; }
    std::int64_t PlaysPassed() const { return passed_; }
    std::int64_t PlaysSwallowed() const { return swallowed_; }

private:
    sound::ISoundKit* kit_;
    // Loads come from the match loader's thread; the counters are read anywhere.
    std::atomic<bool> quiet_ = false;
    std::atomic<std::int64_t> passed_ = 0;
    std::atomic<std::int64_t> swallowed_ = 0;
};

}  // namespace pemrok::net
