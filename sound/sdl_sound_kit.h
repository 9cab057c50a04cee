#pragma once
// The sound kit over SDL2_mixer: every sound is decoded whole into memory and owns
// a block of mixer channels, one per voice. A file loaded again (every match loads
// its sounds anew) shares the samples decoded the first time, so a long session
// does not hold a copy of each sound per match.
//
// A released sound's one-shot plays sound on to their end (a scene's last call or the
// title's siren outlive the scene); its block of channels is given back to later loads
// only once every voice is silent, which a later Load checks. A released loop stops at
// once.

#include <cstdio>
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
    // Released blocks whose one-shots were still sounding when last looked at.
    std::size_t DrainingBlocks() const;
    // From now on each release and each block given back is written to the file as one
    // line with the milliseconds since the audio opened, flushed at once, e.g.
    // "ms=1234 op=release first=0 voices=3 draining=1" and "ms=6400 op=freed first=0
    // voices=3" (a freed block is seen when a later load looks for one). False when the
    // file cannot be opened.
    bool OpenLog(const std::string& path);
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
    // Moves the released blocks whose voices have all gone silent to freeBlocks_.
    void ReclaimDrained();
    void Log(const char* op, std::int32_t firstChannel, std::int32_t voices, const char* extra);

    mutable std::mutex mutex_;
    bool open_ = false;
    std::vector<Sound> sounds_;
    std::map<std::string, Mix_Chunk*> decoded_;  // by the path given to Load
    std::int32_t channelsUsed_ = 0;
    // Blocks of channels given back by Release, by their voice count: first channel.
    std::multimap<std::int32_t, std::int32_t> freeBlocks_;
    // Released blocks still playing one-shots, by first channel: voice count.
    std::map<std::int32_t, std::int32_t> drainingBlocks_;
    // Per mixer channel: whether its latest play loops (a released loop stops at once).
    std::vector<bool> looping_;
    std::FILE* log_ = nullptr;
    std::uint32_t openedAt_ = 0;  // SDL ticks when the audio opened, for the log
};

}  // namespace pemrok::sound
