#pragma once
// A sound kit that plays nothing and records every call with the frame it came in,
// for headless runs and tests. Handles follow the real kit's rules: a load succeeds
// exactly when the file exists.
//
// It also records when a released sound's voices would be free in the real kit, from
// frames alone (no clock, so two runs write the same log): a released one-shot still
// sounding is freed at the first frame (through SetFrame) at or after its last play's
// end, the file's length being read from the file; a loop, a sound not sounding or one
// whose length cannot be read is freed at its release. A pause holds the voices.

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sound/sound_kit.h"

namespace pemrok::sound {

class SilentSoundKit : public ISoundKit {
public:
    // One recorded call; the optional fields are those of its operation.
    struct Call {
        std::int64_t frame = 0;
        std::string op;    // init, end, load, play, stop, volume, pause, resume, release, freed
        std::string file;  // the sound's file; empty for an unknown handle
        SoundHandle handle = -1;
        std::optional<std::int32_t> voices;
        std::optional<std::int32_t> type;
        std::optional<std::int32_t> fromStart;
        std::optional<std::int32_t> volume;
    };

    SilentSoundKit() = default;
    SilentSoundKit(const SilentSoundKit&) = delete;
    SilentSoundKit& operator=(const SilentSoundKit&) = delete;
    ~SilentSoundKit() override;

    std::int32_t Init() override;
    void End() override;
    SoundHandle Load(const char* path, std::int32_t voices) override;
    void Play(SoundHandle sound, std::int32_t type, std::int32_t fromStart) override;
    void Stop(SoundHandle sound) override;
    void SetVolume(std::int32_t volume, SoundHandle sound) override;
    void PauseAll(bool paused) override;
    // Logged as "release"; "freed" follows when its voices would have gone silent.
    void Release(SoundHandle sound) override;
    // Loads not yet released.
    std::int32_t LiveSounds() const;

    // The frame stamped on the calls that follow; logs the released sounds freed by then.
    void SetFrame(std::int64_t frame);
    std::vector<Call> Calls() const;
    // Whether calls are kept for Calls() (the default); a long run that only needs the
    // log turns this off so that memory does not grow with every sound played.
    void KeepCalls(bool keep);
    // From now on every call is also written to the file as one line, flushed at once.
    // False when the file cannot be opened.
    bool OpenLog(const std::string& path);

    // One line, e.g. "frame=12 op=play handle=3 file=data/se/silen.wav type=1 from_start=1".
    static std::string Format(const Call& call);

private:
    // One voice as the real kit would play it.
    struct Voice {
        bool loop = false;
        std::int64_t end = 0;  // first frame it is silent (one-shots)
        bool held = false;     // sounding when the pause began
    };
    struct Loaded {
        std::string file;
        std::optional<std::int64_t> length;  // frames a play lasts, when known
        std::vector<Voice> voices;
        std::size_t nextVoice = 0;
        bool released = false;
    };

    void Record(Call call);
    bool Sounding(const Voice& voice) const;
    // The frame the released sound's last one-shot ends, or now when none sounds.
    std::int64_t FreedAt(const Loaded& sound) const;
    void RecordFreed(SoundHandle sound);
    void FreeDue();

    mutable std::mutex mutex_;
    std::int64_t frame_ = 0;
    std::int32_t loads_ = 0;
    std::int32_t releases_ = 0;
    bool paused_ = false;
    std::int64_t pausedAt_ = 0;
    std::vector<Loaded> sounds_;
    std::vector<SoundHandle> draining_;  // released, not yet freed, in release order
    std::map<std::string, std::optional<std::int64_t>> lengths_;  // by path
    std::vector<Call> calls_;
    bool keepCalls_ = true;
    std::FILE* log_ = nullptr;
};

}  // namespace pemrok::sound
