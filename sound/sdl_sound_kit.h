#pragma once
// The sound kit over SDL2_mixer: every sound is decoded whole into memory and owns
// a block of mixer channels, one per voice.

#include <mutex>
#include <vector>

#include "sound/sound_kit.h"

struct Mix_Chunk;

namespace pemrok::sound {

class SdlSoundKit : public ISoundKit {
public:
    SdlSoundKit() = default;
    SdlSoundKit(const SdlSoundKit&) = delete;
    SdlSoundKit& operator=(const SdlSoundKit&) = delete;
    ~SdlSoundKit() override;

    // Opens the audio device (44.1 kHz stereo) on the calling thread. Negative, with one
    // line on standard error, when no device opens; every other call is then a no-op.
    std::int32_t Init() override;
    void End() override;
    SoundHandle Load(const char* path, std::int32_t voices) override;
    void Play(SoundHandle sound, std::int32_t type, std::int32_t fromStart) override;
    void Stop(SoundHandle sound) override;
    void SetVolume(std::int32_t volume, SoundHandle sound) override;

    // Mixer channel of the sound's first voice (its voices are consecutive), or -1.
    std::int32_t FirstChannel(SoundHandle sound) const;

private:
    struct Sound {
        Mix_Chunk* chunk;
        std::int32_t firstChannel;
        std::int32_t voices;
        std::int32_t nextVoice;
    };

    Sound* Find(SoundHandle sound);
    const Sound* Find(SoundHandle sound) const;
    void EndLocked();

    mutable std::mutex mutex_;
    bool open_ = false;
    std::vector<Sound> sounds_;
    std::int32_t channelsUsed_ = 0;
};

}  // namespace pemrok::sound
