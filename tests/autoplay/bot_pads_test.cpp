// The bot's keys and cursor as two pads: each key of a side on its pad's control of
// the same action, the placing side's stick steering its pointer, A pressed once a
// change of grab.

#include "tools/autoplay/bot_pads.h"

#include <gtest/gtest.h>

#include "base/actions.h"
#include "base/pad_mapping.h"

namespace {

namespace in = pemrok::input;
using in::Action;
using in::PadButton;

std::uint32_t Bit(PadButton b) {
    return 1u << static_cast<int>(b);
}

// The pad state the converted frame gives `pad` (0 or 1).
in::PadState StateOf(const autoplay::BotPadFrame& frame, int pad) {
    in::PadState state;
    state.buttons = frame.buttons[static_cast<std::size_t>(pad)];
    for (int a = 0; a < 6; ++a) {
        const std::int32_t v =
            frame.axes[static_cast<std::size_t>(pad)][static_cast<std::size_t>(a)];
        // Triggers rest at -32768 on the virtual pad; SDL reads them from 0.
        state.axes[static_cast<std::size_t>(a)] =
            static_cast<std::int16_t>(a >= 4 ? (v + 32768) / 2 : v);
    }
    return state;
}

TEST(BotPads, EachKeyBecomesItsSidesPadDoingTheSameAction) {
    for (const in::GameKey& key : in::kGameKeys) {
        if (key.side == 0) continue;
        SCOPED_TRACE(std::string(key.usCap));
        autoplay::BotPads pads;
        autoplay::BotInput bot;
        bot.keys = {key.virtualKey};
        const autoplay::BotPadFrame frame = pads.Convert(bot, {});
        const int own = key.side - 1;
        // The pad's action bits hold exactly this key's action for its side.
        const std::uint32_t bits = in::PadActionBits(key.side, StateOf(frame, own));
        EXPECT_NE(bits & in::ActionBit(key.side, key.action), 0u);
        // Throw and swing share the right trigger, the one role-dependent control.
        EXPECT_EQ(
            bits &
                ~(in::ActionBit(key.side, Action::Throw) | in::ActionBit(key.side, Action::Swing)) &
                ~in::ActionBit(key.side, key.action),
            0u);
        EXPECT_EQ(in::PadActionBits(3 - key.side, StateOf(frame, 1 - own)), 0u)
            << "the other pad stays at rest";
    }
}

TEST(BotPads, PlacementSteersThePlacingSidesPointerAndTogglesTheGrabOnce) {
    autoplay::BotPads pads;
    autoplay::BotInput bot;
    in::FrameInput last;
    last.sides[1].pointer.x = 320;
    last.sides[1].pointer.y = 240;
    // Side 2's placement key names the placing side.
    bot.keys = {in::kVkRControl};
    pads.Convert(bot, last);
    bot.keys = {};
    bot.x = 500;  // far right: full tilt
    bot.y = 236;  // 4 pixels up: a part tilt
    autoplay::BotPadFrame frame = pads.Convert(bot, last);
    EXPECT_EQ(frame.axes[1][2], 32767);
    EXPECT_LT(frame.axes[1][3], -in::kStickDeadZone);
    EXPECT_GT(frame.axes[1][3], -32767);
    EXPECT_EQ(frame.axes[0][2], 0) << "side 1's pad does not steer";
    // The bot holds the left button while the pointer holds nothing: A once, then let go.
    bot.keys = {in::kVkLButton};
    frame = pads.Convert(bot, last);
    EXPECT_NE(frame.buttons[1] & Bit(PadButton::A), 0u);
    frame = pads.Convert(bot, last);
    EXPECT_EQ(frame.buttons[1] & Bit(PadButton::A), 0u);
    // Once the pointer holds, nothing more; letting the button go presses A again.
    last.sides[1].pointer.held = in::kMouseLeft;
    frame = pads.Convert(bot, last);
    EXPECT_EQ(frame.buttons[1] & Bit(PadButton::A), 0u);
    bot.keys = {};
    frame = pads.Convert(bot, last);
    EXPECT_NE(frame.buttons[1] & Bit(PadButton::A), 0u);
}

}  // namespace
