/*
 * Turns pad states into the same input the keyboard and mouse give. Once a frame MergePads
 * compares each side's sample with the previous frame's SideInput to find presses, a change of
 * device and a lost pad, moves the side's cursor with StepPadPointer, adds the held actions from
 * PadActionBits and then rebuilds the key masks. Nothing is kept here between frames, so
 * `previous` has to be the last frame's input after its own merge.
 */
#include "base/pad_mapping.h"

#include <algorithm>
#include <cstdlib>

namespace pemrok::input {
namespace {

std::int16_t Axis(const PadState& pad, PadAxis axis) {
    return pad.axes[static_cast<std::size_t>(axis)];
}

bool Button(const PadState& pad, PadButton button) {
    return (pad.buttons & PadButtonBit(button)) != 0;
}

// A stick axis as -1..1 with the dead zone cut out, so that movement starts from 0
// at its edge.
float StickTilt(std::int16_t value) {
    const int v = value;
    if (v > -kStickDeadZone && v < kStickDeadZone) return 0.0f;
    const float range = 32767.0f - kStickDeadZone;
    // Rescales what is left beyond the dead zone: 8000 gives 0, 20000 gives 12000 / 24767, about
    // 0.48, and 32767 gives 1.
    const float tilt = (std::abs(v) - kStickDeadZone) / range;
    // An axis at -32768 comes to 24768 / 24767, just over 1, hence the cap.
    return std::min(tilt, 1.0f) * (v < 0 ? -1.0f : 1.0f);
}

}  // namespace

bool PadControlDown(const PadState& pad, PadControl control) {
    switch (control) {
        case PadControl::A:
            return Button(pad, PadButton::A);
        case PadControl::B:
            return Button(pad, PadButton::B);
        case PadControl::X:
            return Button(pad, PadButton::X);
        case PadControl::Y:
            return Button(pad, PadButton::Y);
        case PadControl::Back:
            return Button(pad, PadButton::Back);
        case PadControl::Start:
            return Button(pad, PadButton::Start);
        case PadControl::LeftShoulder:
            return Button(pad, PadButton::LeftShoulder);
        case PadControl::RightShoulder:
            return Button(pad, PadButton::RightShoulder);
        case PadControl::DpadUp:
            return Button(pad, PadButton::DpadUp);
        case PadControl::DpadLeft:
            return Button(pad, PadButton::DpadLeft);
        case PadControl::DpadRight:
            return Button(pad, PadButton::DpadRight);
        case PadControl::LeftStickLeft:
            return Axis(pad, PadAxis::LeftX) <= -kStickDeadZone;
        case PadControl::LeftStickRight:
            return Axis(pad, PadAxis::LeftX) >= kStickDeadZone;
        case PadControl::LeftTrigger:
            return Axis(pad, PadAxis::LeftTrigger) >= kTriggerThreshold;
        case PadControl::RightTrigger:
            return Axis(pad, PadAxis::RightTrigger) >= kTriggerThreshold;
    }
    return false;
}

std::uint32_t PadActionBits(int side, const PadState& pad) {
    std::uint32_t bits = 0;
    // Bindings may share a control or an action: the right trigger sets both Throw and Swing, and
    // Left is set by the stick or the D-pad.
    for (const PadBinding& binding : kPadBindings) {
        if (PadControlDown(pad, binding.control)) bits |= ActionBit(side, binding.action);
    }
    return bits;
}

bool PadInUse(const PadState& pad) {
    if (pad.buttons != 0) return true;
    // These four axes are measured against the dead zone; the triggers have their own threshold
    // and are tested below.
    for (int i = 0; i < 4; ++i) {
        if (StickTilt(pad.axes[static_cast<std::size_t>(i)]) != 0.0f) return true;
    }
    return PadControlDown(pad, PadControl::LeftTrigger) ||
           PadControlDown(pad, PadControl::RightTrigger);
}

bool StickClickPressed(const FrameInput& input, PadButton stickButton) {
    const bool left = stickButton == PadButton::LeftStick;
    const PadAxis x = left ? PadAxis::LeftX : PadAxis::RightX;
    const PadAxis y = left ? PadAxis::LeftY : PadAxis::RightY;
    for (const SideInput& side : input.sides) {
        // A side that fails either test does not end the search, so the other side's click still
        // counts.
        if ((side.padPressed & PadButtonBit(stickButton)) == 0) continue;
        if (StickTilt(Axis(side.pad, x)) == 0.0f && StickTilt(Axis(side.pad, y)) == 0.0f) {
            return true;
        }
    }
    return false;
}

MouseInput StepPadPointer(const MouseInput& previous, const PadState& before, const PadState& now) {
    MouseInput pointer;
    pointer.x = std::clamp(previous.x + kPadCursorSpeed * StickTilt(Axis(now, PadAxis::RightX)),
                           0.0f, kPictureWidth - 1);
    pointer.y = std::clamp(previous.y + kPadCursorSpeed * StickTilt(Axis(now, PadAxis::RightY)),
                           0.0f, kPictureHeight - 1);
    pointer.onPicture = true;
    const std::uint32_t pressed = PadButtonsPressed(before, now);
    // The grip has no flag of its own: the left button bit in the previous pointer's held mask
    // remembers it from frame to frame.
    bool grabbing = (previous.held & kMouseLeft) != 0;
    if (pressed & PadButtonBit(PadButton::A)) grabbing = !grabbing;
    // Going in or out of placement mode lets go of whatever was held.
    if (pressed & PadButtonBit(PadButton::Back)) grabbing = false;
    std::uint32_t held = grabbing ? kMouseLeft : 0;
    if (Button(now, PadButton::Y)) held |= kMouseRight;
    // The first A thus gives a left press, the frames after it only held, and the second A a
    // release, as a dragging mouse would.
    const KeyMasks masks = NextMasks(previous.held, held);
    pointer.held = masks.held;
    pointer.pressed = masks.pressed;
    pointer.released = masks.released;
    // A shoulder held turns a held basket as one wheel notch does, every frame (both
    // held cancel out); let go, a turn of no notches stops it (as a wheel message of
    // less than a notch does).
    int notches = 0;
    if (Button(now, PadButton::RightShoulder)) ++notches;
    if (Button(now, PadButton::LeftShoulder)) --notches;
    const std::uint32_t shoulders =
        PadButtonBit(PadButton::LeftShoulder) | PadButtonBit(PadButton::RightShoulder);
    pointer.wheel = static_cast<std::int16_t>(notches);
    // Looking at `before` as well keeps this true for one frame after the shoulder is let go, with
    // a wheel of 0.
    pointer.wheelTurned = (now.buttons & shoulders) != 0 || (before.buttons & shoulders) != 0;
    return pointer;
}

std::uint32_t SideKeyBits(int side) {
    std::uint32_t bits = 0;
    for (int a = 0; a < kActionCount; ++a) bits |= ActionBit(side, static_cast<Action>(a));
    return bits;
}

void MergePads(FrameInput& input, const FrameInput& previous, const PadSamples& pads) {
    // Read before the pads are mixed in, so that a pad's own action is not taken for a key of the
    // side.
    const std::uint32_t keyboardPressed = input.keys.pressed;
    std::uint32_t held = input.keys.held;
    for (int i = 0; i < 2; ++i) {
        const int side = i + 1;
        const PadSample& sample = pads[static_cast<std::size_t>(i)];
        const SideInput& before = previous.sides[static_cast<std::size_t>(i)];
        SideInput& now = input.sides[static_cast<std::size_t>(i)];
        now.hasPad = sample.present;
        // An absent pad becomes an empty state, so actions it held are released rather than stuck.
        now.pad = sample.present ? sample.state : PadState{};
        const bool keysUsed = (keyboardPressed & SideKeyBits(side)) != 0;
        // Once set, the flag carries over from frame to frame until a pad is present or a key is
        // used. A removal in this very frame sets it even if a key went down too.
        now.padLost = !sample.present && (sample.removed || (before.padLost && !keysUsed));
        const std::uint32_t pressed = PadButtonsPressed(before.pad, now.pad);
        // A stick or trigger counts only as the pad goes from idle to in use. One kept tilted
        // would otherwise take the side back from the keyboard every frame.
        const bool padUsed = pressed != 0 || (PadInUse(now.pad) && !PadInUse(before.pad));
        now.keysPressed = keysUsed;
        now.padUsed = now.hasPad && padUsed;
        now.padPressed = pressed;
        now.lastUsed = before.lastUsed;
        if (!now.hasPad || keysUsed) now.lastUsed = Device::Keyboard;
        // Comes after the keyboard's line, so the pad wins when both are used in the same frame.
        if (now.hasPad && padUsed) now.lastUsed = Device::Pad;
        now.pointer = StepPadPointer(before.pointer, before.pad, now.pad);
        held |= PadActionBits(side, now.pad);
        if (pressed & PadButtonBit(PadButton::Start)) input.pauseRequested = true;
        // Only Start: A is the speed-1 key, which picks the computer's strength on the
        // title.
        if (pressed & PadButtonBit(PadButton::Start)) input.padConfirmPressed = true;
        if (now.pad.buttons != 0) input.padButtonHeld = true;
    }
    // Presses are worked out again from the combined mask: a key pressed while the pad already
    // holds the same action is no new press. With a `previous` lacking the pad's bits, a held
    // button would count as pressed every frame.
    input.keys = NextMasks(previous.keys.held, held);
}

std::string PadTableMarkdown() {
    std::string table = "| Action | Pad |\n|---|---|\n";
    for (int a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        std::string controls;
        for (const PadBinding& binding : kPadBindings) {
            if (binding.action != action) continue;
            if (!controls.empty()) controls += ", ";
            controls += binding.name;
        }
        std::string label(ActionLabel(action));
        // Each speed has its own row here, so the label for the whole range is replaced: Speed3
        // has the value 2 and becomes "Pitch speed 3".
        if (a <= static_cast<int>(Action::Speed5)) label = "Pitch speed " + std::to_string(a + 1);
        table += "| " + label + " | " + controls + " |\n";
    }
    return table;
}

}  // namespace pemrok::input
