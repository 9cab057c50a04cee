// The pad layout without SDL: dead zone, trigger threshold, the pointer used for
// placement, and how pads join the keyboard in a frame's input.

#include "base/pad_mapping.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace in = pemrok::input;
using in::Action;
using in::PadAxis;
using in::PadButton;

in::PadState WithAxis(PadAxis axis, std::int16_t value) {
    in::PadState pad;
    pad.axes[static_cast<std::size_t>(axis)] = value;
    return pad;
}

struct ThresholdCase {
    const char* name;
    PadAxis axis;
    std::int16_t value;
    Action action;  // Action::None: no bit at all
};

void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.name;
}

class PadThresholds : public testing::TestWithParam<ThresholdCase> {};

TEST_P(PadThresholds, AxisCountsOnlyPastItsEdge) {
    const ThresholdCase& c = GetParam();
    for (int side = 1; side <= 2; ++side) {
        const std::uint32_t expected = c.action == Action::None ? 0 : in::ActionBit(side, c.action);
        EXPECT_EQ(in::PadActionBits(side, WithAxis(c.axis, c.value)), expected) << "side " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DeadZoneAndTrigger, PadThresholds,
    testing::Values(
        ThresholdCase{"StickRestingOffCentre", PadAxis::LeftX, in::kStickDeadZone - 1,
                      Action::None},
        ThresholdCase{"StickRestingLeft", PadAxis::LeftX, -(in::kStickDeadZone - 1), Action::None},
        ThresholdCase{"StickAtDeadZoneRight", PadAxis::LeftX, in::kStickDeadZone, Action::Right},
        ThresholdCase{"StickAtDeadZoneLeft", PadAxis::LeftX, -in::kStickDeadZone, Action::Left},
        ThresholdCase{"StickFullLeft", PadAxis::LeftX, -32768, Action::Left},
        ThresholdCase{"StickUpDoesNothing", PadAxis::LeftY, -32768, Action::None},
        ThresholdCase{"RightStickIsNoAction", PadAxis::RightX, 32767, Action::None},
        ThresholdCase{"LeftTriggerResting", PadAxis::LeftTrigger, in::kTriggerThreshold - 1,
                      Action::None},
        ThresholdCase{"LeftTriggerPastThreshold", PadAxis::LeftTrigger, in::kTriggerThreshold,
                      Action::Hide}),
    [](const testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

TEST(PadMapping, RightTriggerThrowsAndSwingsForItsSide) {
    const in::PadState pad = WithAxis(PadAxis::RightTrigger, 32767);
    EXPECT_EQ(in::PadActionBits(1, pad),
              in::ActionBit(1, Action::Throw) | in::ActionBit(1, Action::Swing));
    EXPECT_EQ(in::PadActionBits(2, pad),
              in::ActionBit(2, Action::Throw) | in::ActionBit(2, Action::Swing));
}

TEST(PadMapping, StartAndTheRestOfTheButtonsHoldNoKeyBit) {
    in::PadState pad;
    pad.buttons = in::PadButtonBit(PadButton::Start) | in::PadButtonBit(PadButton::Guide) |
                  in::PadButtonBit(PadButton::LeftStick) | in::PadButtonBit(PadButton::RightStick) |
                  in::PadButtonBit(PadButton::DpadDown);
    EXPECT_EQ(in::PadActionBits(1, pad), 0u);
    EXPECT_EQ(in::PadActionBits(2, pad), 0u);
}

in::FrameInput Merged(const in::FrameInput& previous, std::uint32_t keyboardHeld,
                      const in::PadSamples& pads) {
    in::FrameInput input;
    input.keys = in::NextMasks(previous.keys.held, keyboardHeld);
    in::MergePads(input, previous, pads);
    return input;
}

TEST(PadMerge, PadAndKeyboardOfOneSideBothPress) {
    in::PadSamples pads;
    pads[0].present = true;
    pads[0].state.buttons = in::PadButtonBit(PadButton::B);  // speed 3
    const std::uint32_t keyW = in::ActionBit(1, Action::Throw);
    const in::FrameInput first = Merged({}, keyW, pads);
    EXPECT_EQ(first.keys.held, keyW | in::ActionBit(1, Action::Speed3));
    EXPECT_EQ(first.keys.pressed, first.keys.held);
    EXPECT_EQ(first.sides[0].lastUsed, in::Device::Pad);
    EXPECT_EQ(first.sides[1].lastUsed, in::Device::Keyboard);
    // The key let go, the button still down: only the key's bit is released.
    const in::FrameInput second = Merged(first, 0, pads);
    EXPECT_EQ(second.keys.held, in::ActionBit(1, Action::Speed3));
    EXPECT_EQ(second.keys.released, keyW);
    EXPECT_EQ(second.keys.pressed, 0u);
}

TEST(PadMerge, LostPadWaitsUntilAPadReturnsOrTheSidesKeysAreUsed) {
    in::PadSamples pads;
    pads[1].present = true;
    const in::FrameInput playing = Merged({}, 0, pads);
    pads[1] = {false, true, {}};
    const in::FrameInput lost = Merged(playing, 0, pads);
    EXPECT_TRUE(lost.sides[1].padLost);
    EXPECT_EQ(in::SideWithLostPad(lost), 2);
    pads[1] = {};
    // Side 1's keys do not help side 2.
    const in::FrameInput still = Merged(lost, in::ActionBit(1, Action::Throw), pads);
    EXPECT_TRUE(still.sides[1].padLost);
    const in::FrameInput byKeys = Merged(still, in::ActionBit(2, Action::Throw), pads);
    EXPECT_FALSE(byKeys.sides[1].padLost);
    pads[1].present = true;
    const in::FrameInput back = Merged(lost, 0, pads);
    EXPECT_FALSE(back.sides[1].padLost);
}

TEST(PadMerge, StartPausesAndConfirmsAnyButtonLeavesTheResult) {
    in::PadSamples pads;
    pads[1].present = true;
    pads[1].state.buttons = in::PadButtonBit(PadButton::Start);
    const in::FrameInput start = Merged({}, 0, pads);
    EXPECT_TRUE(start.pauseRequested);
    EXPECT_TRUE(start.padConfirmPressed);
    EXPECT_TRUE(start.padButtonHeld);
    EXPECT_EQ(start.sides[1].padPressed, in::PadButtonBit(PadButton::Start));
    EXPECT_EQ(start.sides[0].padPressed, 0u);
    const in::FrameInput held = Merged(start, 0, pads);
    EXPECT_FALSE(held.pauseRequested);  // a press, not a hold
    EXPECT_EQ(held.sides[1].padPressed, 0u);
    // A is side 2's first speed key, nothing more: no start on the title.
    pads[1].state.buttons = in::PadButtonBit(PadButton::A);
    const in::FrameInput a = Merged({}, 0, pads);
    EXPECT_FALSE(a.padConfirmPressed);
    EXPECT_FALSE(a.pauseRequested);
    EXPECT_EQ(a.keys.pressed, in::ActionBit(2, Action::Speed1));
    EXPECT_TRUE(held.padButtonHeld);
}

TEST(PadPointer, RightStickMovesAToggleGrabsShouldersTurn) {
    const in::MouseInput start{320, 240};
    in::PadState stick = WithAxis(PadAxis::RightX, 32767);
    stick.axes[static_cast<std::size_t>(PadAxis::RightY)] = -(in::kStickDeadZone - 1);
    const in::MouseInput moved = in::StepPadPointer(start, {}, stick);
    EXPECT_FLOAT_EQ(moved.x, 320 + in::kPadCursorSpeed);
    EXPECT_FLOAT_EQ(moved.y, 240);  // inside the dead zone

    in::PadState a;
    a.buttons = in::PadButtonBit(PadButton::A) | in::PadButtonBit(PadButton::RightShoulder);
    const in::MouseInput grab = in::StepPadPointer(moved, {}, a);
    EXPECT_EQ(grab.pressed, in::kMouseLeft);
    EXPECT_EQ(grab.wheel, 1);
    const in::MouseInput carry = in::StepPadPointer(grab, a, {});  // A let go: still held
    EXPECT_EQ(carry.held, in::kMouseLeft);
    EXPECT_EQ(carry.wheel, 0);
    EXPECT_TRUE(carry.wheelTurned) << "the shoulder let go stops the turn";
    in::PadState again;
    again.buttons = in::PadButtonBit(PadButton::A);
    const in::MouseInput drop = in::StepPadPointer(carry, {}, again);
    EXPECT_EQ(drop.released, in::kMouseLeft);
    EXPECT_EQ(drop.held, 0u);

    // The cursor stays on the picture.
    in::MouseInput edge{639, 0};
    in::PadState corner = WithAxis(PadAxis::RightX, 32767);
    corner.axes[static_cast<std::size_t>(PadAxis::RightY)] = -32768;
    edge = in::StepPadPointer(edge, {}, corner);
    EXPECT_FLOAT_EQ(edge.x, 639);
    EXPECT_FLOAT_EQ(edge.y, 0);
}

// A shoulder turns a held basket frame after frame while it is held (as one wheel
// notch does), its own way, and a turn of no notches when it is let go stops it.
TEST(PadPointer, AShoulderTurnsOnlyWhileHeld) {
    const auto shoulders = [](bool left, bool right) {
        in::PadState pad;
        if (left) pad.buttons |= in::PadButtonBit(PadButton::LeftShoulder);
        if (right) pad.buttons |= in::PadButtonBit(PadButton::RightShoulder);
        return pad;
    };
    struct Step {
        bool left, right;
        std::int16_t wheel;
        bool turned;
    } steps[] = {
        {false, false, 0, false},                           // nothing, no wheel message
        {false, true, 1, true},                             // right pressed
        {false, true, 1, true},                             // held: still turning
        {false, true, 1, true},   {false, false, 0, true},  // let go: a stop
        {false, false, 0, false},                           // and then nothing
        {true, false, -1, true},                            // left held: the other way
        {true, false, -1, true},  {true, true, 0, true},    // both: they cancel
        {false, false, 0, true},
    };
    in::MouseInput pointer{320, 240};
    in::PadState before;
    int i = 0;
    for (const Step& s : steps) {
        const in::PadState now = shoulders(s.left, s.right);
        pointer = in::StepPadPointer(pointer, before, now);
        EXPECT_EQ(pointer.wheel, s.wheel) << "step " << i;
        EXPECT_EQ(pointer.wheelTurned, s.turned) << "step " << i;
        before = now;
        ++i;
    }
}

// The frame's events of each side: its cluster's keys pressed on the keyboard, its pad
// used, the pad's buttons pressed.
TEST(PadMerge, EachSidesEventsOfTheFrame) {
    in::PadSamples pads;
    pads[0].present = true;
    const in::FrameInput idle = Merged({}, 0, pads);
    EXPECT_FALSE(idle.sides[0].padUsed);
    EXPECT_FALSE(idle.sides[0].keysPressed);

    pads[0].state.buttons = in::PadButtonBit(PadButton::Y);
    const in::FrameInput padY = Merged(idle, in::ActionBit(2, Action::Swing), pads);
    EXPECT_TRUE(padY.sides[0].padUsed);
    EXPECT_EQ(padY.sides[0].padPressed, in::PadButtonBit(PadButton::Y));
    EXPECT_FALSE(padY.sides[0].keysPressed) << "side 1's speed-4 bit came from its pad";
    EXPECT_TRUE(padY.sides[1].keysPressed);
    EXPECT_FALSE(padY.sides[1].padUsed);
    EXPECT_TRUE(in::AnyPadPressed(padY, PadButton::Y));
    EXPECT_FALSE(in::AnyPadPressed(padY, PadButton::A));

    // Held on: no new press, no new use.
    const in::FrameInput held = Merged(padY, in::ActionBit(2, Action::Swing), pads);
    EXPECT_FALSE(held.sides[0].padUsed);
    EXPECT_EQ(held.sides[0].padPressed, 0u);
    EXPECT_FALSE(held.sides[1].keysPressed);
}

TEST(PadMapping, MuteAndFullscreenButtonsHoldNoKeyBit) {
    in::PadState pad;
    pad.buttons = in::PadButtonBit(in::kPadMuteButton) | in::PadButtonBit(in::kPadFullscreenButton);
    EXPECT_EQ(in::PadActionBits(1, pad), 0u);
    EXPECT_NE(in::kPadMuteButton, in::kPadFullscreenButton);
}

// A stick's click counts only while that stick is at rest: a thumb that pushes the
// stick (sliding, steering the placement cursor) presses it in by chance.
struct StickClickCase {
    const char* name;
    PadButton button;    // the click that went down
    PadAxis axis;        // the axis tilted
    std::int16_t value;  // how far
    int side;            // 1 or 2
    bool counts;
};

TEST(PadMapping, StickClickCountsOnlyWhileThatStickRests) {
    const StickClickCase cases[] = {
        {"RightClickAtRest", PadButton::RightStick, PadAxis::RightX, 0, 1, true},
        {"RightClickInsideDeadZone", PadButton::RightStick, PadAxis::RightY, in::kStickDeadZone - 1,
         2, true},
        {"RightClickWhileSteering", PadButton::RightStick, PadAxis::RightX, 32767, 1, false},
        {"RightClickWhileSteeringUp", PadButton::RightStick, PadAxis::RightY, -32768, 2, false},
        {"RightClickWithLeftStickPushed", PadButton::RightStick, PadAxis::LeftX, 32767, 1, true},
        {"LeftClickWhileSliding", PadButton::LeftStick, PadAxis::LeftX, -32768, 2, false},
        {"LeftClickAtRest", PadButton::LeftStick, PadAxis::LeftY, 0, 1, true},
        {"LeftClickWithRightStickPushed", PadButton::LeftStick, PadAxis::RightY, 32767, 2, true},
    };
    for (const StickClickCase& c : cases) {
        in::FrameInput input;
        in::SideInput& side = input.sides[c.side - 1];
        side.hasPad = true;
        side.pad.buttons = in::PadButtonBit(c.button);
        side.pad.axes[static_cast<std::size_t>(c.axis)] = c.value;
        side.padPressed = in::PadButtonBit(c.button);
        EXPECT_EQ(in::StickClickPressed(input, c.button), c.counts) << c.name;
        // Held on from the frame before: not a new click.
        side.padPressed = 0;
        EXPECT_FALSE(in::StickClickPressed(input, c.button)) << c.name;
    }
    // The other stick's click does not count as this one's.
    in::FrameInput other;
    other.sides[0].padPressed = in::PadButtonBit(PadButton::LeftStick);
    EXPECT_FALSE(in::StickClickPressed(other, PadButton::RightStick));
}

TEST(PadMapping, ReadmeHoldsThePadTable) {
    std::ifstream readme(YORUTEMU_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << readme.rdbuf();
    EXPECT_NE(text.str().find(in::PadTableMarkdown()), std::string::npos)
        << "README.md should hold:\n"
        << in::PadTableMarkdown();
}

}  // namespace
