#pragma once
// One side's part of a frame's input, as it travels between the two machines, and the
// merge of both sides' parts into the frame input the game's update reads.

#include <array>
#include <cstdint>

#include "base/frame_input.h"

namespace pemrok::net {

// Bit of SideInput::mouseButtons set while the cursor is on the drawn picture (the
// input::kMouse* button bits sit above it).
constexpr std::uint8_t kMouseOnPicture = 0x01;
// Bit of SideInput::mouseButtons set when a wheel message came in the frame, even one
// of less than a notch.
constexpr std::uint8_t kMouseWheelTurned = 0x02;
constexpr std::uint8_t kMouseButtonBits = kMouseOnPicture | kMouseWheelTurned | input::kMouseLeft |
                                          input::kMouseMiddle | input::kMouseRight;

struct SideInput {
    // Held key bits: the side's cluster (input::SideBits) and the keys of no side.
    std::uint32_t keys = 0;
    // The cursor in back-buffer pixels, for the placement of the baskets.
    float mouseX = 0, mouseY = 0;
    // Held mouse buttons (input::kMouse*), kMouseOnPicture and kMouseWheelTurned.
    std::uint8_t mouseButtons = 0;
    // Wheel notches turned during the frame.
    std::int16_t wheel = 0;

    bool operator==(const SideInput&) const = default;
};

// Both sides' parts of one frame, side 1 first.
using SidesInput = std::array<SideInput, 2>;

// The key bits a side may send: its own cluster and the keys of no side (Enter,
// Space, Esc, Q), which either player may press.
std::uint32_t SendableKeys(int side);

// What a machine playing `side` sends of its local frame input.
SideInput FromFrameInput(const input::FrameInput& local, int side);

// One frame of the game as the session steps it.
struct StepInput {
    std::int32_t frame = 0;
    SidesInput current{};
    // The frame before's parts (all released before frame 0), for pressed/released.
    SidesInput previous{};
    // True while the session re-runs a frame after a late remote input: the game
    // should not play sounds or start effects that the first run already started.
    bool resimulating = false;

    // The single frame input of both sides: the keys of both clusters, the mouse of
    // `mouseSide` (the side that may place the baskets).
    input::FrameInput Merged(int mouseSide) const;
};

}  // namespace pemrok::net
