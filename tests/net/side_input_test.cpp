// One side's input as sent, and both sides merged into the frame input the game reads.

#include "net/side_input.h"

#include <gtest/gtest.h>

#include "base/actions.h"

namespace {

using namespace pemrok;
using namespace pemrok::net;
using input::Action;
using input::ActionBit;

TEST(NetSideInput, SentKeysAreTheSidesOwnAndThoseOfNoSide) {
    input::FrameInput local;
    local.keys.held =
        ActionBit(1, Action::Throw) | ActionBit(2, Action::Throw) | input::kPauseKeyBit;
    local.mouse = {
        100.5f, 200.25f, false, input::kMouseLeft, 0, input::kMouseLeft | input::kMouseRight, -2};
    const SideInput one = FromFrameInput(local, 1);
    EXPECT_EQ(one.keys, ActionBit(1, Action::Throw) | input::kPauseKeyBit);
    const SideInput two = FromFrameInput(local, 2);
    EXPECT_EQ(two.keys, ActionBit(2, Action::Throw) | input::kPauseKeyBit);
    EXPECT_EQ(one.mouseX, 100.5f);
    EXPECT_EQ(one.mouseY, 200.25f);
    EXPECT_EQ(one.mouseButtons, input::kMouseLeft | input::kMouseRight);  // not on the picture
    EXPECT_EQ(one.wheel, -2);
}

TEST(NetSideInput, MergedKeysPressesAndTheChosenSidesMouse) {
    StepInput step;
    step.previous[0].keys = ActionBit(1, Action::Left);
    step.current[0].keys = ActionBit(1, Action::Right);
    // Side 2 claims a key of side 1: the merge keeps it out.
    step.current[1].keys = ActionBit(2, Action::Swing) | ActionBit(1, Action::Throw);
    step.previous[1] = {0, 1, 2, kMouseOnPicture | input::kMouseLeft, 0};
    step.current[1] = {step.current[1].keys, 30, 40, kMouseOnPicture | input::kMouseRight, 1};
    step.current[0].mouseX = 600;

    const input::FrameInput merged = step.Merged(2);
    EXPECT_EQ(merged.keys.held, ActionBit(1, Action::Right) | ActionBit(2, Action::Swing));
    EXPECT_EQ(merged.keys.pressed, ActionBit(1, Action::Right) | ActionBit(2, Action::Swing));
    EXPECT_EQ(merged.keys.released, ActionBit(1, Action::Left));
    EXPECT_EQ(merged.mouse.x, 30);
    EXPECT_EQ(merged.mouse.y, 40);
    EXPECT_TRUE(merged.mouse.onPicture);
    EXPECT_EQ(merged.mouse.held, input::kMouseRight);
    EXPECT_EQ(merged.mouse.pressed, input::kMouseRight);
    EXPECT_EQ(merged.mouse.released, input::kMouseLeft);
    EXPECT_EQ(merged.mouse.wheel, 1);

    const input::FrameInput sideOne = step.Merged(1);
    EXPECT_EQ(sideOne.mouse.x, 600);
    EXPECT_FALSE(sideOne.mouse.onPicture);
    EXPECT_EQ(sideOne.keys.held, merged.keys.held);
}

// A wheel message of less than a notch travels as the turned bit with no notches, and
// comes out of the merge as the same turn.
TEST(NetSideInput, AWheelTurnOfLessThanANotchCrossesTheLink) {
    struct Case {
        std::int16_t notches;
        bool turned;
    } cases[] = {{0, false}, {0, true}, {-2, true}};
    for (const Case& c : cases) {
        input::FrameInput local;
        local.mouse.wheel = c.notches;
        local.mouse.wheelTurned = c.turned;
        StepInput step;
        step.current[1] = FromFrameInput(local, 2);
        EXPECT_EQ((step.current[1].mouseButtons & kMouseWheelTurned) != 0, c.turned);
        const input::FrameInput merged = step.Merged(2);
        EXPECT_EQ(merged.mouse.wheel, c.notches);
        EXPECT_EQ(merged.mouse.wheelTurned, c.turned);
    }
}

}  // namespace
