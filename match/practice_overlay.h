#pragma once
// What a practice session and the timing cue put over the match view: the cue under
// the score and the tally in the top-left corner, each on a dark plate. Drawing
// only; the caller sets the depth mode.

#include "graphics/render.h"
#include "match/practice.h"
#include "match/swing_timing.h"

namespace pemrok::baseball {

// The timing cue's place: under the score, above the stands, clear of the batter's
// cue and the insets; while the camera follows a batted ball (and the insets and
// the attacking sign are away), the top-right corner.
constexpr RectI kSwingCueRect{230, 188, 410, 216};
constexpr RectI kSwingCueFollowRect{452, 8, 632, 36};
// The tally's place: the top-left corner of the sky. The count's lamps take a bottom
// corner and the batter stands by the other; the insets there show only runners on
// base as a pitch comes, and practice clears the bases before every pitch.
constexpr RectI kTallyRect{6, 6, 242, 118};

void DrawSwingCue(graphics::IRender& renderer, const SwingCue& cue, bool following);
// Batting practice: pitches, contacts, the hits by kind, fouls, outs, the best run.
void DrawBattingTally(graphics::IRender& renderer, const PracticeTally& tally);
// Pitching practice: pitches, strikes, balls, hits, outs, fouls.
void DrawPitchingTally(graphics::IRender& renderer, const PracticeTally& tally);

}  // namespace pemrok::baseball
