#pragma once
// The sound operations the game needs. Every call is safe from any thread (the
// match loader loads sounds while the main thread plays). A failed load gives a
// negative handle, which every other operation accepts and ignores.

#include <cstdint>

namespace pemrok::sound {

using SoundHandle = std::int32_t;

constexpr std::int32_t kPlayOnce = 1;
constexpr std::int32_t kPlayLoop = 3;

class ISoundKit {
public:
    virtual ~ISoundKit() = default;
    // Negative when no audio output can be had.
    virtual std::int32_t Init() = 0;
    // Stops and frees every sound.
    virtual void End() = 0;
    // Decodes a WAV or MP3 file with `voices` voices of its own.
    virtual SoundHandle Load(const char* path, std::int32_t voices) = 0;
    // type kPlayOnce or kPlayLoop; fromStart restarts a voice still playing.
    virtual void Play(SoundHandle sound, std::int32_t type, std::int32_t fromStart) = 0;
    virtual void Stop(SoundHandle sound) = 0;
    // 0..255; above 255 counts as 255.
    virtual void SetVolume(std::int32_t volume, SoundHandle sound) = 0;
    // Holds every playing voice where it is (true) or lets them all go on (false).
    virtual void PauseAll(bool paused) = 0;
    // Gives back what the sound's load took (its voices), for later loads to reuse; the
    // handle means nothing afterwards. A loop stops at once; a one-shot still sounding
    // plays to its end first (a scene's last call outlives the scene), and only then
    // are its voices reused. Whoever loaded a sound releases it when done with it, so a
    // long session does not grow with every scene.
    virtual void Release(SoundHandle sound) = 0;
};

// Plays `sound` once from its start; nothing without a kit. A failed load's handle is
// passed on like any other: the kit ignores it (and a recording kit logs the attempt).
inline void PlayOnce(ISoundKit* kit, SoundHandle sound) {
    if (kit != nullptr) kit->Play(sound, kPlayOnce, 1);
}

}  // namespace pemrok::sound
