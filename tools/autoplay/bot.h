#pragma once
// The driver's player: starts matches on the title, plays them with the reference
// bot and leaves the result screen, holding keys (and the mouse in placement mode)
// frame by frame from what the screen shows. Its choices and errors come from the
// bot's own generator; the game's own random numbers are left alone.

#include <cstdint>
#include <vector>

#include "ai/reference_bot.h"
#include "bot_view.h"

namespace autoplay {

// The input the bot holds for the next frame.
struct BotInput {
    std::vector<std::uint8_t> keys;  // virtual-key codes, mouse buttons included
    float x = 320, y = 240;          // cursor
    std::vector<std::int32_t> wheels;
};

class Bot {
public:
    explicit Bot(std::uint32_t seed) : match_(seed) {}
    // Against the computer: the match is started with the computer key, and the bot
    // plays only `side` (0: neither; the computers play both).
    void PlayAgainstComputer(std::int32_t side) {
        againstComputer_ = true;
        match_.PlayOnly(side);
    }

    // The input for the next frame, from the view after the last one.
    void Decide(const BotView& view, BotInput& input);

private:
    void Title(const BotView& view, BotInput& input);
    void Winner(BotInput& input);

    pemrok::ai::ReferenceBot match_;
    bool againstComputer_ = false;
    bool haveLast_ = false;
    BotScreen lastScreen_ = BotScreen::Other;
    int sceneFrames_ = 0;  // frames since the screen changed
    int waitFrames_ = -1;  // title and result screen: frames until the key
};

// The keys, mouse button and wheel of a planner's frame as the driver holds them.
void ToBotInput(const pemrok::baseball::OpponentFrame& frame, BotInput& input);

}  // namespace autoplay
