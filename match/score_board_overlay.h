#pragma once
// The score board over the match view: count lamps, both sides' runs, the batting
// marks, the inning, the change-of-sides picture, the announcement and the
// scrolling home-run banner. The count panel keeps to the side away from the batter.

namespace pemrok::graphics {
class IRender;
}

namespace pemrok::baseball {

struct Bat;
struct ScoreBoard;

void DrawScoreBoard(const Bat& bat, graphics::IRender& renderer, const ScoreBoard& board);

}  // namespace pemrok::baseball
