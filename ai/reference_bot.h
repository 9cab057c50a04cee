#pragma once
// The reference bot's play in a match: the planner with the bot's skill and habits,
// for both sides or one, cutting a follow shot short now and then as an impatient
// player does. The headless driver plays with it (and measures the computer against
// it); the screens around the match are the driver's.

#include <cstdint>

#include "ai/planner.h"
#include "match/opponent.h"

namespace pemrok::ai {

class ReferenceBot {
public:
    explicit ReferenceBot(std::uint32_t seed);

    // Plays only `side` (0: neither; the computers play both). By default both.
    void PlayOnly(std::int32_t side) { onlySide_ = side; }

    // The next frame's input from the view after the last frame. Its keys are those
    // of both sides it plays, plus the key of no side that skips a follow shot.
    void Decide(const baseball::MatchView& view, baseball::OpponentFrame& frame);
    // Out of the match phase: the next Decide starts as at a match's start.
    void LeaveMatch() { planner_.Forget(); }

    baseball::ScreenPoint Cursor() const { return planner_.Cursor(); }
    // The same generator, for the driver's choices around the match.
    Draws& Random() { return planner_.Random(); }

private:
    bool Plays(std::int32_t side) const { return onlySide_ < 0 || onlySide_ == side; }
    void SkipFollowShot(const baseball::MatchView& view, baseball::OpponentFrame& frame);

    Planner planner_;
    std::int32_t onlySide_ = -1;  // -1: both sides
    int deadFrames_ = 0;
    int skipAt_ = -1;
};

}  // namespace pemrok::ai
