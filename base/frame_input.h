#pragma once
// The whole input of one frame, as one value: the game's keys as bits, the mouse in
// back-buffer coordinates, this frame's wheel notches and F1. Whatever feeds the game
// (the keyboard and mouse, a script, the bot) makes one of these a frame; the scenes
// read nothing else.

#include <cstdint>

namespace pemrok::input {

// Bits of the game's 27 keys (see actions.h): down now, down since this frame, up
// since this frame.
struct KeyMasks {
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;
    std::uint32_t held = 0;
};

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
};

struct FrameInput {
    KeyMasks keys;
    MouseInput mouse;
    // The frame-rate display key.
    bool f1 = false;
    // Esc, down now and down since this frame: it pauses a match and goes on.
    bool escapeHeld = false;
    bool escapePressed = false;
};

// The masks for `held` keys (or buttons) after `previousHeld`.
KeyMasks NextMasks(std::uint32_t previousHeld, std::uint32_t held);

}  // namespace pemrok::input
