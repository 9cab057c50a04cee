#pragma once
// What the bot sees after a frame: which screen is up and, in the match phase, the
// match's own read-only view, the same one the computer opponent gets.

#include "match/opponent.h"
#include "scenes/scene.h"

namespace autoplay {

enum class BotScreen { Other, Title, Match, Winner };

struct BotView {
    BotScreen screen = BotScreen::Other;
    bool starting = false;              // title: the match is on its way
    bool matchPhase = false;            // match: past the loading screen
    pemrok::baseball::MatchView match;  // in the match phase only
};

// The view of the driver's current scene (null: none).
BotView ReadBotView(const pemrok::game::SceneBase* scene);

}  // namespace autoplay
