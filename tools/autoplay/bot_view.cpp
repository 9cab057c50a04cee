/*
 * Turns the driver's current scene into a plain snapshot, finding its kind by dynamic_cast. A null
 * or unmatched scene leaves the defaults, so the screen is Other. The match view is taken in the
 * match phase alone.
 */
#include "bot_view.h"

#include "match/baseball_scene.h"
#include "scenes/title.h"
#include "scenes/winner.h"

namespace autoplay {

BotView ReadBotView(const pemrok::game::SceneBase* scene) {
    BotView view;
    if (const auto* title = dynamic_cast<const pemrok::scen::Title*>(scene)) {
        view.screen = BotScreen::Title;
        view.starting = title->Starting();
    } else if (dynamic_cast<const pemrok::scen::Winner*>(scene) != nullptr) {
        view.screen = BotScreen::Winner;
    } else if (const auto* match = dynamic_cast<const pemrok::baseball::BaseBall*>(scene)) {
        view.screen = BotScreen::Match;
        view.matchPhase = match->InMatchPhase();
        if (view.matchPhase) view.match = match->View();
    }
    return view;
}

}  // namespace autoplay
