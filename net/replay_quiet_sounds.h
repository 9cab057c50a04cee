#pragma once
// A sound kit in front of the match's own that can be told to keep quiet: while the
// session steps frames again after a late remote input, the sounds those frames start
// already played on the first run, so their Play calls are swallowed. Loads and
// releases always pass through.
//
// What lasts of the calls (the loops left playing, the volumes, the pause) belongs to
// the frames that made them, and a rollback can undo those frames: a match end stepped
// on a wrong guess stopped the music, and the frames stepped again do not end the
// match. So the kit keeps what the frames as last stepped say should last (Lasting(),
// saved and restored with each snapshot of the match), and what it has actually told
// the kit. Quiet calls change only the former; Settle() then makes the kit follow it,
// once the frames stepped again are done, so a stop undone starts its loop again and a
// loop no longer started stops. Counts what it passed and swallowed, for the tests.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "sound/sound_kit.h"

namespace pemrok::net {

// What the sound calls of the frames so far leave behind. One-shot sounds are not in
// it: heard once, they are done.
struct LastingSounds {
    struct Sound {
        bool looping = false;
        std::int32_t volume = -1;  // -1: never set
        bool operator==(const Sound&) const = default;
    };
    std::map<sound::SoundHandle, Sound> sounds;
    bool paused = false;
    bool operator==(const LastingSounds&) const = default;

    // As bytes, for a snapshot kept on this machine (never sent).
    std::vector<std::uint8_t> Save() const;
    // Throws std::invalid_argument for bytes Save did not write.
    static LastingSounds Load(std::span<const std::uint8_t> bytes);
};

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
    void Stop(sound::SoundHandle sound) override;
    void SetVolume(std::int32_t volume, sound::SoundHandle sound) override;
    void PauseAll(bool paused) override;
    void Release(sound::SoundHandle sound) override;

    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool Quiet() const { return quiet_; }

    // What the frames as last stepped leave behind, and putting back what a snapshot
    // held (the kit is not told until Settle).
    LastingSounds Lasting() const;
    void RestoreLasting(LastingSounds lasting);
    // Tells the kit what it must do to match Lasting(): starts loops that should play
    // and stops those that should not, sets volumes, holds or lets go the voices.
    void Settle();

    std::int64_t PlaysPassed() const { return passed_; }
    std::int64_t PlaysSwallowed() const { return swallowed_; }

private:
    sound::ISoundKit* kit_;
    // Loads come from the match loader's thread; the counters are read anywhere.
    std::atomic<bool> quiet_ = false;
    std::atomic<std::int64_t> passed_ = 0;
    std::atomic<std::int64_t> swallowed_ = 0;
    mutable std::mutex mutex_;
    LastingSounds wanted_;  // as the frames last stepped left it
    LastingSounds told_;    // as the calls passed to the kit left it
};

}  // namespace pemrok::net
