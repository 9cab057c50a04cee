#include "bot_pads.h"

#include <algorithm>
#include <cmath>

#include "base/actions.h"
#include "base/pad_mapping.h"

namespace autoplay {
namespace {

namespace in = pemrok::input;

constexpr int kTriggerAxis[2] = {4, 5};  // left, right trigger in SDL's order
constexpr int kRightX = 2, kRightY = 3;

std::uint32_t Bit(in::PadButton button) {
    return 1u << static_cast<int>(button);
}

// The first control of the layout that does `action` (the D-pad before the stick).
in::PadControl ControlFor(in::Action action) {
    for (const in::PadBinding& binding : in::kPadBindings) {
        if (binding.action == action) return binding.control;
    }
    return in::PadControl::Start;
}

void Press(in::PadControl control, std::uint32_t& buttons, std::array<std::int32_t, 6>& axes) {
    switch (control) {
        case in::PadControl::A:
            buttons |= Bit(in::PadButton::A);
            break;
        case in::PadControl::B:
            buttons |= Bit(in::PadButton::B);
            break;
        case in::PadControl::X:
            buttons |= Bit(in::PadButton::X);
            break;
        case in::PadControl::Y:
            buttons |= Bit(in::PadButton::Y);
            break;
        case in::PadControl::Back:
            buttons |= Bit(in::PadButton::Back);
            break;
        case in::PadControl::Start:
            buttons |= Bit(in::PadButton::Start);
            break;
        case in::PadControl::LeftShoulder:
            buttons |= Bit(in::PadButton::LeftShoulder);
            break;
        case in::PadControl::RightShoulder:
            buttons |= Bit(in::PadButton::RightShoulder);
            break;
        case in::PadControl::DpadUp:
            buttons |= Bit(in::PadButton::DpadUp);
            break;
        case in::PadControl::DpadLeft:
            buttons |= Bit(in::PadButton::DpadLeft);
            break;
        case in::PadControl::DpadRight:
            buttons |= Bit(in::PadButton::DpadRight);
            break;
        case in::PadControl::LeftStickLeft:
            axes[0] = -32768;
            break;
        case in::PadControl::LeftStickRight:
            axes[0] = 32767;
            break;
        case in::PadControl::LeftTrigger:
            axes[kTriggerAxis[0]] = 32767;
            break;
        case in::PadControl::RightTrigger:
            axes[kTriggerAxis[1]] = 32767;
            break;
    }
}

// The stick value that moves the pad's pointer `delta` pixels this frame (at most a
// full tilt's step).
std::int32_t StickFor(float delta) {
    const float tilt = std::clamp(delta / in::kPadCursorSpeed, -1.0f, 1.0f);
    if (std::abs(tilt) < 0.02f) return 0;
    const float value = in::kStickDeadZone + std::abs(tilt) * (32767.0f - in::kStickDeadZone);
    return static_cast<std::int32_t>(std::lround(tilt < 0 ? -value : value));
}

}  // namespace

BotPadFrame BotPads::Convert(const BotInput& bot, const in::FrameInput& last) {
    BotPadFrame frame;
    for (auto& axes : frame.axes) axes = {0, 0, 0, 0, -32768, -32768};
    bool leftButton = false, rightButton = false;
    bool placementKey[2] = {false, false};
    for (const std::uint8_t code : bot.keys) {
        if (code == in::kVkLButton) leftButton = true;
        if (code == in::kVkRButton) rightButton = true;
        // Q cuts a follow shot short; on a pad any game key but the throw does, and
        // the hide trigger does nothing else while the ball is not in flight.
        if (code == 'Q') Press(in::PadControl::LeftTrigger, frame.buttons[0], frame.axes[0]);
        for (const in::GameKey& key : in::kGameKeys) {
            if (key.virtualKey != code || key.side == 0) continue;
            const std::size_t pad = key.side == 2 ? 1 : 0;
            if (key.action == in::Action::Placement) placementKey[pad] = true;
            Press(ControlFor(key.action), frame.buttons[pad], frame.axes[pad]);
        }
    }
    for (int pad = 0; pad < 2; ++pad) {
        if (placementKey[pad] && !placementKeyHeld_[pad]) placingSide_ = pad + 1;
        placementKeyHeld_[pad] = placementKey[pad];
    }
    if (placingSide_ == 0) return frame;

    // The placing side's pad steers its own pointer to where the bot points.
    const std::size_t pad = static_cast<std::size_t>(placingSide_ - 1);
    const in::MouseInput& pointer = in::SideOf(last, placingSide_).pointer;
    frame.axes[pad][kRightX] = StickFor(bot.x - pointer.x);
    frame.axes[pad][kRightY] = StickFor(bot.y - pointer.y);
    // A toggles the grab: pressed for a frame when the bot's button and the pointer's
    // hold differ, then let go before it may toggle again.
    const bool holding = (pointer.held & in::kMouseLeft) != 0;
    const bool pressA = leftButton != holding && !aPressedLastFrame_;
    if (pressA) frame.buttons[pad] |= Bit(in::PadButton::A);
    aPressedLastFrame_ = pressA;
    if (rightButton) frame.buttons[pad] |= Bit(in::PadButton::Y);
    // A wheel turn keeps a held basket turning until it is let go or the wheel turns
    // again; a shoulder turns it only while held, so the shoulder of the last turn's
    // way (a notch away: the right) stays down as long as the turn lasts.
    if (!bot.wheels.empty()) {
        std::int32_t wheel = 0;
        for (std::int32_t notches : bot.wheels) wheel += notches;
        turning_ = wheel > 0 ? 1 : (wheel < 0 ? -1 : 0);
    }
    if (!leftButton) turning_ = 0;
    if (turning_ > 0) frame.buttons[pad] |= Bit(in::PadButton::RightShoulder);
    if (turning_ < 0) frame.buttons[pad] |= Bit(in::PadButton::LeftShoulder);
    return frame;
}

void HoldBotPads(VirtualPads& pads, const BotPadFrame& frame, bool& plugged) {
    if (!plugged) {
        pads.Plug(1);
        pads.Plug(2);
        plugged = true;
    }
    for (int pad = 1; pad <= 2; ++pad) {
        const auto i = static_cast<std::size_t>(pad - 1);
        pads.HoldButtons(pad, frame.buttons[i]);
        for (int axis = 0; axis < 6; ++axis) {
            pads.SetAxis(pad, axis, frame.axes[i][static_cast<std::size_t>(axis)]);
        }
    }
}

}  // namespace autoplay
