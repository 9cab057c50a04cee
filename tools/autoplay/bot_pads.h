#pragma once
// The bot playing through two virtual pads instead of the keyboard and mouse: each
// frame the keys it holds become the buttons and triggers of its side's pad (pad 1
// side 1, pad 2 side 2, by the layout's table), and its cursor, buttons and wheel in
// placement become the placing side's right stick, A, Y and shoulders, steering that
// pad's own pointer towards the bot's cursor. A pad has no key of no side: the bot's
// Q (which cuts a follow shot short) becomes side 1's hide trigger, which cuts it as
// any game key but the throw does.

#include <array>
#include <cstdint>

#include "base/frame_input.h"
#include "bot.h"
#include "virtual_pads.h"

namespace autoplay {

// What one frame of the bot does on the two pads.
struct BotPadFrame {
    std::array<std::uint32_t, 2> buttons{};             // by SDL button number
    std::array<std::array<std::int32_t, 6>, 2> axes{};  // SDL axis order
};

class BotPads {
public:
    // The pads of the two sides, `pointers` the game's pad pointers of the last frame.
    BotPadFrame Convert(const BotInput& bot, const pemrok::input::FrameInput& last);

private:
    // The side placing the baskets: the last whose placement key the bot pressed.
    int placingSide_ = 0;
    bool placementKeyHeld_[2] = {false, false};
    // A is pressed for one frame to toggle the grab; then let go.
    bool aPressedLastFrame_ = false;
    // The way a held basket turns (1 away, -1 towards, 0 still), from the bot's last
    // wheel turn until it lets go.
    int turning_ = 0;
};

// Plugs pads 1 and 2 (side 1, then side 2) and holds `frame` on them.
void HoldBotPads(VirtualPads& pads, const BotPadFrame& frame, bool& plugged);

}  // namespace autoplay
