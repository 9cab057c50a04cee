#pragma once
// A loaded sound together with the kit that loaded it. Its owner plays it through
// get(); when the owner goes, the sound is released (its voices go back to the kit for
// later loads), so no destructor has to list the sounds its object loaded.

#include "sound/sound_kit.h"

namespace pemrok::sound {

class OwnedSound {
public:
    OwnedSound() = default;
    // Takes over `handle`, which `kit` loaded (a negative handle owns nothing).
    OwnedSound(ISoundKit* kit, SoundHandle handle) noexcept;
    // Loads through `kit`; without a kit it owns nothing.
    static OwnedSound Load(ISoundKit* kit, const char* path, std::int32_t voices);

    OwnedSound(OwnedSound&& other) noexcept;
    OwnedSound& operator=(OwnedSound&& other) noexcept;
    OwnedSound(const OwnedSound&) = delete;
    OwnedSound& operator=(const OwnedSound&) = delete;
    ~OwnedSound();

    // The handle to play; negative when nothing is owned.
    SoundHandle get() const { return handle_; }
    // Releases the sound now; the object owns nothing afterwards.
    void reset() noexcept;

private:
    ISoundKit* kit_ = nullptr;
    SoundHandle handle_ = -1;
};

}  // namespace pemrok::sound
