#pragma once
// The whole input of one frame, as one value: the game's keys as bits, the mouse in
// back-buffer coordinates, this frame's wheel notches and F1. Whatever feeds the game
// (the keyboard and mouse, a script, the bot) makes one of these a frame; the scenes
// read nothing else.

#include <array>
#include <cstdint>

#include "base/pad_state.h"

namespace pemrok::input {

// Bits of the game's 27 keys (see actions.h): down now, down since this frame, up
// since this frame.
struct KeyMasks {
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;
    std::uint32_t held = 0;
};

// Bits of the arrow keys' masks. The arrows steer the screens between matches only (the
// title's menu, the how-to-play pages); they are kept apart from the game's keys, which a match,
// its recordings and the network carry.
constexpr std::uint32_t kArrowUp = 0x1;
constexpr std::uint32_t kArrowDown = 0x2;
constexpr std::uint32_t kArrowLeft = 0x4;
constexpr std::uint32_t kArrowRight = 0x8;

// Mouse button bits of MouseInput's masks.
constexpr std::uint32_t kMouseLeft = 0x10;
constexpr std::uint32_t kMouseMiddle = 0x20;
constexpr std::uint32_t kMouseRight = 0x40;

// Back-buffer size: the picture the game draws, whatever the window's size.
constexpr float kPictureWidth = 640.0f;
constexpr float kPictureHeight = 480.0f;

struct MouseInput {
    // The cursor in back-buffer pixels; may lie outside 0..640 x 0..480.
    float x = 0, y = 0;
    // False while the cursor is outside the drawn picture (on a black bar, or off
    // the window): a press there takes hold of nothing.
    bool onPicture = true;
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;
    std::uint32_t held = 0;
    // Whole wheel notches turned during this frame (away from the user positive).
    std::int16_t wheel = 0;
    // A wheel message came this frame, even one of less than a notch (wheel 0): a
    // basket being turned stops.
    bool wheelTurned = false;
};

// The wheel messages gathered between two frames: the last one's whole notches, and
// whether there was any.
struct WheelTurn {
    std::int16_t notches = 0;
    bool turned = false;
};

// What a side last played with; the key help shows that device's buttons.
enum class Device : std::uint8_t { Keyboard, Pad };

// One side's part beyond its key bits (which already hold its pad's actions).
struct SideInput {
    bool hasPad = false;
    // The pad this side played with was pulled out and none has taken its place: the
    // match waits. Cleared when a pad takes the side or the side's keys are used.
    bool padLost = false;
    Device lastUsed = Device::Keyboard;
    // This frame's events: a key of the side's cluster went down on the keyboard (not
    // through its pad); the pad was used (a button went down, or it came into use);
    // the pad's buttons that went down (bits 1 << PadButton).
    bool keysPressed = false;
    bool padUsed = false;
    std::uint32_t padPressed = 0;
    // The pad's buttons and axes this frame (all released without a pad).
    PadState pad;
    // The side's own pointer (its pad's cursor), used for placement instead of the
    // mouse while the side plays with its pad.
    MouseInput pointer{kPictureWidth / 2, kPictureHeight / 2};
};

struct FrameInput {
    KeyMasks keys;
    // The arrow keys (kArrowUp ...).
    KeyMasks arrows;
    MouseInput mouse;
    // The frame-rate display key.
    bool f1 = false;
    // Index 0 side 1, index 1 side 2.
    std::array<SideInput, 2> sides;
    // Start went down on a side's pad: asks the match to pause.
    bool pauseRequested = false;
    // Start went down on a side's pad: the title's start (as Z).
    bool padConfirmPressed = false;
    // Some button of a side's pad is down: leaves the result screen.
    bool padButtonHeld = false;
};

inline const SideInput& SideOf(const FrameInput& input, int side) {
    return input.sides[side == 2 ? 1 : 0];
}

// The pointer `side` places its baskets with: its own while it plays with its pad,
// else the shared mouse.
inline const MouseInput& PlacementPointer(const FrameInput& input, int side) {
    const SideInput& s = SideOf(input, side);
    return s.hasPad && s.lastUsed == Device::Pad ? s.pointer : input.mouse;
}

// Whether `button` went down this frame on either side's pad.
inline bool AnyPadPressed(const FrameInput& input, PadButton button) {
    const std::uint32_t bit = 1u << static_cast<int>(button);
    return ((input.sides[0].padPressed | input.sides[1].padPressed) & bit) != 0;
}

// The first side (1 or 2) whose pad was lost, 0 for none.
inline int SideWithLostPad(const FrameInput& input) {
    if (input.sides[0].padLost) return 1;
    if (input.sides[1].padLost) return 2;
    return 0;
}

// The masks for `held` keys (or buttons) after `previousHeld`.
KeyMasks NextMasks(std::uint32_t previousHeld, std::uint32_t held);

}  // namespace pemrok::input
