/*
 * Keeps kit_ non-null exactly while a non-negative handle is owned, so reset() need test only
 * kit_; a move empties its source, so each sound is released once.
 */
#include "sound/owned_sound.h"

#include <utility>

namespace pemrok::sound {

// handle_ is worked out from kit_, which must therefore stay declared before it.
OwnedSound::OwnedSound(ISoundKit* kit, SoundHandle handle) noexcept
    : kit_(handle >= 0 ? kit : nullptr), handle_(kit_ != nullptr ? handle : -1) {}

OwnedSound OwnedSound::Load(ISoundKit* kit, const char* path, std::int32_t voices) {
    if (kit == nullptr) return {};
    return {kit, kit->Load(path, voices)};
}

OwnedSound::OwnedSound(OwnedSound&& other) noexcept
    : kit_(std::exchange(other.kit_, nullptr)), handle_(std::exchange(other.handle_, -1)) {}

OwnedSound& OwnedSound::operator=(OwnedSound&& other) noexcept {
    // Without this test a self-move would release the sound it should keep.
    if (this != &other) {
        reset();
        kit_ = std::exchange(other.kit_, nullptr);
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

OwnedSound::~OwnedSound() {
    reset();
}

void OwnedSound::reset() noexcept {
    if (kit_ != nullptr) kit_->Release(handle_);
    kit_ = nullptr;
    handle_ = -1;
}

}  // namespace pemrok::sound
