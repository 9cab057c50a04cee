/*
 * Derives key presses and releases by comparing two frames' held bits, keeping no state.
 */
#include "base/frame_input.h"

namespace pemrok::input {

KeyMasks NextMasks(std::uint32_t previousHeld, std::uint32_t held) {
    KeyMasks masks;
    masks.held = held;
    masks.pressed = held & ~previousHeld;
    masks.released = previousHeld & ~held;
    return masks;
}

}  // namespace pemrok::input
