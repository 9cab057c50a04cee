#pragma once
// What a practice session and the timing cue put over the match view: the cue under
// the score and the tally in the bottom-left corner, each on a dark plate. Drawing
// only; the caller sets the depth mode.

#include "graphics/render.h"
#include "match/practice.h"
#include "match/swing_timing.h"

namespace pemrok::baseball {

// The timing cue's place: under the score, above the stands, clear of the batter's
// cue and the insets.
constexpr RectI kSwingCueRect{230, 188, 410, 216};
// The tally's place: the bottom-left corner, where the play seldom goes.
constexpr RectI kTallyRect{6, 390, 250, 474};

void DrawSwingCue(graphics::IRender& renderer, const SwingCue& cue);
// Batting practice: pitches, contacts, the hits by kind, fouls, outs, the best run.
void DrawBattingTally(graphics::IRender& renderer, const PracticeTally& tally);
// Pitching practice: pitches, strikes, balls, hits, outs, fouls.
void DrawPitchingTally(graphics::IRender& renderer, const PracticeTally& tally);

}  // namespace pemrok::baseball
