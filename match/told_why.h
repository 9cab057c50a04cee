#pragma once
// The line that tells a batter why a play ended as it did: a pitch that runs into a
// bat at rest stops dead and is out (rules.cpp: a batted ball at rest in the
// infield). The first few times in a match a line over the field says so, with the
// key that swings, for a few seconds. Its value is saved with the match.

#include <cstdint>

#include "match/state_values.h"

namespace pemrok::baseball {

struct Ball;
struct ScoreBoard;

// How many times a match tells it, and for how many frames each time.
constexpr std::int32_t kToldWhyLimit = 3;
constexpr std::int32_t kToldWhyFrames = 240;

struct ToldWhy {
    // The ball in play came off a bat at rest (no swing, so no power): it stopped dead.
    Flag restingBatContact = false;
    std::int32_t told = 0;
    // Frames the line still shows.
    std::int32_t frames = 0;
};

// One match frame, after the step: `before` is the ball's state before it. A pitch
// that turned into a batted ball with no speed is remembered until the ball is back
// in the pitcher's hand; its out call starts the line (the first kToldWhyLimit
// times). `tellBatter` false (the computer bats) only lets the call pass.
void StepToldWhy(ToldWhy& toldWhy, std::int32_t before, const Ball& ball, const ScoreBoard& board,
                 bool tellBatter);

}  // namespace pemrok::baseball
