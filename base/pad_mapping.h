#pragma once
// A game controller's state and what it does: the same action bits as the keys
// (actions.h), so nothing past the input layer can tell a pad from the keyboard.
// One layout serves every pad by button position (SDL's game-controller names)
// and both sides; the platform layer only reads the pads into PadState.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/actions.h"
#include "base/frame_input.h"
#include "base/pad_state.h"

namespace pemrok::input {

constexpr std::uint32_t PadButtonBit(PadButton button) {
    return 1u << static_cast<int>(button);
}

// A stick pushed less than this far counts as centred: worn sticks rest a few
// thousand off centre.
constexpr std::int16_t kStickDeadZone = 8000;
// A trigger counts as held past a third of its travel: a light squeeze, but well
// clear of a finger merely resting on it.
constexpr std::int16_t kTriggerThreshold = 11000;

// The controls a binding can name: every button, the left stick's two sideways
// directions and the two triggers (each a button once past its threshold).
enum class PadControl : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadLeft,
    DpadRight,
    LeftStickLeft,
    LeftStickRight,
    LeftTrigger,
    RightTrigger,
};

struct PadBinding {
    PadControl control;
    Action action;
    // What the control is called in the README's table.
    std::string_view name;
};

// The layout. A pitcher picks a speed with the face buttons (bottom slowest) and the
// D-pad's up (fastest), throws with the right trigger, slides and steers with the left
// stick or the D-pad, hides the ball with the left trigger. A batter takes his box
// with the shoulder on that side and swings with the right trigger: squeezed to wind,
// let go to swing. The right trigger is thus "the action" of both roles.
inline constexpr std::array<PadBinding, 15> kPadBindings{{
    {PadControl::A, Action::Speed1, "A (bottom)"},
    {PadControl::X, Action::Speed2, "X (left)"},
    {PadControl::B, Action::Speed3, "B (right)"},
    {PadControl::Y, Action::Speed4, "Y (top)"},
    {PadControl::DpadUp, Action::Speed5, "D-pad up"},
    {PadControl::RightTrigger, Action::Throw, "right trigger"},
    {PadControl::LeftStickLeft, Action::Left, "left stick left"},
    {PadControl::DpadLeft, Action::Left, "D-pad left"},
    {PadControl::LeftStickRight, Action::Right, "left stick right"},
    {PadControl::DpadRight, Action::Right, "D-pad right"},
    {PadControl::LeftTrigger, Action::Hide, "left trigger"},
    {PadControl::LeftShoulder, Action::Stance1, "left shoulder"},
    {PadControl::RightShoulder, Action::Stance2, "right shoulder"},
    {PadControl::RightTrigger, Action::Swing, "right trigger"},
    {PadControl::Back, Action::Placement, "Back / Select / −"},
}};

// Pressing the left stick mutes and unmutes every sound (as M does), pressing the
// right stick switches the fullscreen mode (as F11 does): buttons no game action
// uses, and ones not pressed by chance with the face buttons or the D-pad.
constexpr PadButton kPadMuteButton = PadButton::LeftStick;
constexpr PadButton kPadFullscreenButton = PadButton::RightStick;

// Whether a stick's click (kPadMuteButton or kPadFullscreenButton) went down this
// frame on a side's pad while that stick stood inside its dead zone. A thumb pushing
// the stick (sliding the pitcher, steering the placement cursor) presses it in by
// chance; only a click of a stick at rest counts.
bool StickClickPressed(const FrameInput& input, PadButton stickButton);

// Whether the control is down in `pad` (sticks past the dead zone, triggers past the
// threshold).
bool PadControlDown(const PadState& pad, PadControl control);

// The action bits `pad` holds for `side` (1 or 2).
std::uint32_t PadActionBits(int side, const PadState& pad);

// Any button, a trigger past its threshold or a stick past its dead zone.
bool PadInUse(const PadState& pad);

// Buttons that went down between two states (trigger presses not included).
constexpr std::uint32_t PadButtonsPressed(const PadState& before, const PadState& now) {
    return now.buttons & ~before.buttons;
}

// Placement with a pad: the right stick moves a cursor over the picture, A takes hold
// of a basket and A again lets it go (the right thumb cannot hold A and steer the
// stick at once), Y puts the baskets back as the right mouse button does, and a
// shoulder turns a held basket while it is held (a wheel notch each frame, its way),
// stopping when it is let go.
constexpr float kPadCursorSpeed = 9.0f;  // back-buffer pixels a frame at full tilt
MouseInput StepPadPointer(const MouseInput& previous, const PadState& before, const PadState& now);

// One side's pad as the platform read it this frame.
struct PadSample {
    bool present = false;
    // Pulled out since the last sample, with no other pad taking its side.
    bool removed = false;
    PadState state;
};
using PadSamples = std::array<PadSample, 2>;  // index 0 side 1

// Every action bit of `side`.
std::uint32_t SideKeyBits(int side);

// Adds the two sides' pads to a frame's input made from the keyboard and mouse:
// their action bits join the keys' (either can press), and each side's pad state,
// pointer, last used device and lost flag, the pause request and the menu flags
// are set, all from `previous` and the samples alone.
void MergePads(FrameInput& input, const FrameInput& previous, const PadSamples& pads);

// The player's table of the layout in Markdown: one row an action, the controls that
// do it.
std::string PadTableMarkdown();

}  // namespace pemrok::input
