#include "ai/reference_bot.h"

#include "base/actions.h"

namespace pemrok::ai {
namespace {

// A key that skips a follow shot: neither side's throw key, and nothing in play uses it.
constexpr std::uint32_t kSkipKeyBit = input::KeyBit('Q');

// The bot's pitcher does not wait for a ready batter (it bats for itself or faces the
// computer, which always is); it leaves a placement it did not ask for.
constexpr Habits kBotHabits{false, true};

}  // namespace

ReferenceBot::ReferenceBot(std::uint32_t seed) : planner_(BotSkill(), kBotHabits, seed) {}

void ReferenceBot::Decide(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    frame = {};
    planner_.Observe(view);
    // Both roles may be its own, from one generator: the pitcher first. While the
    // pitcher has the mouse the batter waits.
    const std::int32_t fielding = input::FieldingSide(view.batting);
    if (Plays(fielding)) planner_.Pitch(view, fielding, frame);
    if (!planner_.Placing()) {
        if (Plays(view.batting)) planner_.Bat(view, view.batting, frame);
        SkipFollowShot(view, frame);
    }
    planner_.Finish(view, frame);
}

void ReferenceBot::SkipFollowShot(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    if (view.ball != kBallDead) {
        deadFrames_ = 0;
        return;
    }
    if (deadFrames_++ == 0)
        skipAt_ = planner_.Random().Chance(0.35) ? planner_.Random().Uniform(15, 90) : -1;
    const bool skip = skipAt_ >= 0 && deadFrames_ > skipAt_ && deadFrames_ <= skipAt_ + 3;
    // A shot that has not ended after 15 seconds wears a player's patience out.
    const bool impatient = deadFrames_ > 900 && deadFrames_ % 60 < 3;
    if (skip || impatient) frame.held |= kSkipKeyBit;
}

}  // namespace pemrok::ai
