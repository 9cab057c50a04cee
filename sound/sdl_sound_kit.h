#pragma once
// The sound kit over SDL2_mixer: every sound is decoded whole into memory and owns
// a block of mixer channels, one per voice. A file loaded again (every match loads
// its sounds anew) shares the samples decoded the first time, so a long session
// does not hold a copy of each sound per match.

#include <map>
#include <mutex>
#include <string>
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
    void PauseAll(bool paused) override;
    void Release(SoundHandle sound) override;

    // How many mixer channels the kit holds: what its loads took, less nothing (a
    // released block is kept for the next load of as many voices).
    std::int32_t ChannelsAllocated() const;
    // Mixer channel of the sound's first voice (its voices are consecutive), or -1.
    std::int32_t FirstChannel(SoundHandle sound) const;
    // How many files are held decoded.
    std::size_t DecodedFiles() const;

private:
    struct Sound {
        Mix_Chunk* chunk;  // owned by decoded_
        std::int32_t firstChannel;
        std::int32_t voices;
        std::int32_t nextVoice;
    };

    // The file's samples, decoded on its first load; null when it cannot be read.
    Mix_Chunk* Decoded(const char* path);
    Sound* Find(SoundHandle sound);
    const Sound* Find(SoundHandle sound) const;
    void EndLocked();

    mutable std::mutex mutex_;
    bool open_ = false;
    std::vector<Sound> sounds_;
    std::map<std::string, Mix_Chunk*> decoded_;  // by the path given to Load
    std::int32_t channelsUsed_ = 0;
    // Blocks of channels given back by Release, by their voice count: first channel.
    std::multimap<std::int32_t, std::int32_t> freeBlocks_;
};

}  // namespace pemrok::sound
