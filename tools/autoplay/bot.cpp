/*
 * Picks the keys, cursor and wheel turns for the next frame from the view of the last one. Decide
 * empties the key and wheel lists, then the title, the result screen or the match planner appends
 * to them. Both menu screens time their key with frame counters that restart when the screen
 * changes.
 */
#include "bot.h"

#include "base/actions.h"

namespace autoplay {
namespace {

namespace in = pemrok::input;

}  // namespace

void ToBotInput(const pemrok::baseball::OpponentFrame& frame, BotInput& input) {
    for (std::size_t i = 0; i < in::kGameKeys.size(); ++i) {
        // Bit i stands for kGameKeys[i]: held = 5 appends entries 0 and 2.
        if ((frame.held & (1u << i)) != 0) input.keys.push_back(in::kGameKeys[i].virtualKey);
    }
    if ((frame.buttons & in::kMouseLeft) != 0) input.keys.push_back(in::kVkLButton);
    if (frame.wheel != 0) input.wheels.push_back(frame.wheel);
}

void Bot::Decide(const BotView& view, BotInput& input) {
    input.keys.clear();
    input.wheels.clear();
    if (!haveLast_ || view.screen != lastScreen_) {
        sceneFrames_ = 0;
        // -1 means no wait is drawn yet, so each visit to a menu screen draws its own.
        waitFrames_ = -1;
    } else {
        ++sceneFrames_;
    }
    if (view.screen == BotScreen::Title) {
        Title(view, input);
    } else if (view.screen == BotScreen::Winner) {
        Winner(input);
    } else if (view.matchPhase) {
        pemrok::baseball::OpponentFrame frame;
        match_.Decide(view.match, frame);
        ToBotInput(frame, input);
    }
    // Out of the match phase the next one starts afresh.
    if (!view.matchPhase) match_.LeaveMatch();
    input.x = match_.Cursor().x;
    input.y = match_.Cursor().y;
    lastScreen_ = view.screen;
    haveLast_ = true;
}

void Bot::Title(const BotView& view, BotInput& input) {
    if (view.starting) return;
    if (waitFrames_ < 0) waitFrames_ = match_.Random().Uniform(20, 90);
    // A wait of 20 holds the key on scene frames 20 and 21, and not again until the screen
    // changes.
    if (sceneFrames_ >= waitFrames_ && sceneFrames_ < waitFrames_ + 2) {
        input.keys.push_back(againstComputer_ ? 'X' : 'Z');
    }
}

void Bot::Winner(BotInput& input) {
    if (waitFrames_ < 0) waitFrames_ = match_.Random().Uniform(90, 240);
    if (sceneFrames_ >= waitFrames_ && sceneFrames_ < waitFrames_ + 2) {
        const std::uint8_t keys[] = {'Z', 'Q', in::kVkOem3, 'W'};
        // Drawn anew on each of the two frames, so the key may differ between them.
        input.keys.push_back(keys[match_.Random().Uniform(0, 3)]);
    }
}

}  // namespace autoplay
