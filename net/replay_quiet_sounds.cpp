#include "net/replay_quiet_sounds.h"

namespace pemrok::net {

void ReplayQuietSounds::Play(sound::SoundHandle sound, std::int32_t type, std::int32_t fromStart) {
    if (quiet_) {
        ++swallowed_;
        return;
    }
    ++passed_;
    kit_->Play(sound, type, fromStart);
}

}  // namespace pemrok::net
