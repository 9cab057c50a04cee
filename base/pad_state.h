#pragma once
// A game controller's buttons and axes as one value, by SDL's game-controller names.

#include <array>
#include <cstdint>

namespace pemrok::input {

// Buttons in SDL's game-controller order (SDL_CONTROLLER_BUTTON_A ...), so a
// button's bit is 1 << its SDL number.
enum class PadButton : std::uint8_t {
    A,  // bottom face button (Xbox A, PlayStation cross, Switch B)
    B,  // right face button
    X,  // left face button
    Y,  // top face button
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
constexpr int kPadButtonCount = 15;

// Axes in SDL's order; sticks -32768..32767 (down and right positive), triggers
// 0..32767.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int kPadAxisCount = 6;

struct PadState {
    std::uint32_t buttons = 0;  // bit (1 << PadButton)
    std::array<std::int16_t, kPadAxisCount> axes{};
    bool operator==(const PadState&) const = default;
};

}  // namespace pemrok::input
