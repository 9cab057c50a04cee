// Whose keys the key help shows to the player alone against the computer: the cluster
// he pressed last, or his pad once he used it.

#include <gtest/gtest.h>

#include "match/key_help.h"

namespace {

using pemrok::baseball::HelpDevice;
using pemrok::baseball::NextHelpDevice;
namespace in = pemrok::input;

struct Case {
    const char* what;
    HelpDevice before;
    bool left, right, pad1, pad2;  // this frame: keys of a cluster pressed, a pad used
    HelpDevice after;
};

TEST(HelpDevice, TheClusterOrPadUsedLast) {
    const Case cases[] = {
        {"at the start, nothing", HelpDevice::LeftKeys, false, false, false, false,
         HelpDevice::LeftKeys},
        {"the right cluster", HelpDevice::LeftKeys, false, true, false, false,
         HelpDevice::RightKeys},
        {"stays right with nothing pressed", HelpDevice::RightKeys, false, false, false, false,
         HelpDevice::RightKeys},
        {"back to the left", HelpDevice::RightKeys, true, false, false, false,
         HelpDevice::LeftKeys},
        {"a pad on slot 1", HelpDevice::RightKeys, false, false, true, false, HelpDevice::Pad},
        {"a pad on slot 2", HelpDevice::LeftKeys, false, false, false, true, HelpDevice::Pad},
        {"stays on the pad", HelpDevice::Pad, false, false, false, false, HelpDevice::Pad},
        {"keys after the pad", HelpDevice::Pad, false, true, false, false, HelpDevice::RightKeys},
        {"keys and pad at once: the keys", HelpDevice::Pad, true, false, true, false,
         HelpDevice::LeftKeys},
    };
    for (const Case& c : cases) {
        in::FrameInput input;
        input.sides[0].keysPressed = c.left;
        input.sides[1].keysPressed = c.right;
        input.sides[0].padUsed = c.pad1;
        input.sides[1].padUsed = c.pad2;
        EXPECT_EQ(NextHelpDevice(c.before, input), c.after) << c.what;
    }
}

}  // namespace
