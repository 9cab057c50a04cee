/*
 * Cuts one machine's frame input down to the part its side may send, and rebuilds a single frame
 * input from both sides' parts. Keys and buttons travel as held bits only; Merged works out
 * presses and releases by comparing a frame's parts with those of the frame before. A remote part
 * that merely repeats the last one therefore adds no new press.
 */
#include "net/side_input.h"

#include "base/actions.h"

namespace pemrok::net {

namespace {

// Bit i stands for entry i of the key table, so an entry at index 3 with side 0 adds 1 << 3 = 8.
constexpr std::uint32_t kNoSideKeys = [] {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < input::kGameKeys.size(); ++i) {
        if (input::kGameKeys[i].side == 0) bits |= 1u << i;
    }
    return bits;
}();

std::size_t SideIndex(int side) {
    return side == 2 ? 1 : 0;
}

}  // namespace

std::uint32_t SendableKeys(int side) {
    return input::SideBits(side) | kNoSideKeys;
}

SideInput FromFrameInput(const input::FrameInput& local, int side) {
    SideInput out;
    out.keys = local.keys.held & SendableKeys(side);
    out.mouseX = local.mouse.x;
    out.mouseY = local.mouse.y;
    out.mouseButtons = static_cast<std::uint8_t>(
        (local.mouse.held & (input::kMouseLeft | input::kMouseMiddle | input::kMouseRight)) |
        (local.mouse.onPicture ? kMouseOnPicture : 0) |
        (local.mouse.wheelTurned ? kMouseWheelTurned : 0));
    out.wheel = local.mouse.wheel;
    return out;
}

input::FrameInput StepInput::Merged(int mouseSide) const {
    // Each side's keys are masked again: a peer cannot press the other side's keys.
    const auto held = [](const SidesInput& sides) {
        return (sides[0].keys & SendableKeys(1)) | (sides[1].keys & SendableKeys(2));
    };
    input::FrameInput frame;
    frame.keys = input::NextMasks(held(previous), held(current));
    const SideInput& now = current[SideIndex(mouseSide)];
    const SideInput& before = previous[SideIndex(mouseSide)];
    const std::uint32_t buttons = input::kMouseLeft | input::kMouseMiddle | input::kMouseRight;
    // The two flag bits are masked off first, so that a cursor leaving the picture does not count
    // as a button released.
    const input::KeyMasks mouse =
        input::NextMasks(before.mouseButtons & buttons, now.mouseButtons & buttons);
    frame.mouse.x = now.mouseX;
    frame.mouse.y = now.mouseY;
    frame.mouse.onPicture = (now.mouseButtons & kMouseOnPicture) != 0;
    frame.mouse.pressed = mouse.pressed;
    frame.mouse.released = mouse.released;
    frame.mouse.held = mouse.held;
    frame.mouse.wheel = now.wheel;
    frame.mouse.wheelTurned = (now.mouseButtons & kMouseWheelTurned) != 0;
    return frame;
}

}  // namespace pemrok::net
