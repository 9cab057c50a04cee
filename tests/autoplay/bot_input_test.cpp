// The planner's frame as the driver's keys: each key bit becomes that key's virtual
// key (the key of no side included), the left button its mouse key, a wheel turn one
// wheel entry.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/actions.h"
#include "tools/autoplay/bot.h"

namespace {

namespace in = pemrok::input;

TEST(BotInput, EachKeyBitBecomesItsVirtualKey) {
    for (std::size_t i = 0; i < in::kGameKeys.size(); ++i) {
        SCOPED_TRACE(std::string(in::kGameKeys[i].usCap));
        pemrok::baseball::OpponentFrame frame;
        frame.held = 1u << i;
        autoplay::BotInput input;
        autoplay::ToBotInput(frame, input);
        ASSERT_EQ(input.keys.size(), 1u);
        EXPECT_EQ(input.keys[0], in::kGameKeys[i].virtualKey);
        EXPECT_TRUE(input.wheels.empty());
    }
}

TEST(BotInput, BothSidesKeysTheButtonAndTheWheelTogether) {
    pemrok::baseball::OpponentFrame frame;
    frame.held =
        in::ActionBit(1, in::Action::Right) | in::ActionBit(2, in::Action::Swing) | in::KeyBit('Q');
    frame.buttons = in::kMouseLeft;
    frame.wheel = -2;
    autoplay::BotInput input;
    autoplay::ToBotInput(frame, input);
    std::vector<std::uint8_t> keys = input.keys;
    std::sort(keys.begin(), keys.end());
    std::vector<std::uint8_t> expected = {in::KeyFor(1, in::Action::Right).virtualKey,
                                          in::KeyFor(2, in::Action::Swing).virtualKey, 'Q',
                                          in::kVkLButton};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(input.wheels, std::vector<std::int32_t>{-2});
}

}  // namespace
