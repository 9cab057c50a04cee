#pragma once
// The score board over the match view: count lamps, both sides' runs, the batting
// marks, the inning, the change-of-sides picture, the announcement and the
// scrolling home-run banner. The count panel keeps to the side away from the batter.

#include <cstdint>

namespace pemrok::graphics {
class IRender;
}

namespace pemrok::baseball {

struct Bat;
struct ScoreBoard;

// computerSide (1 or 2) names the sides "あなた" and "CPU"; any other value, 1P and 2P.
void DrawScoreBoard(const Bat& bat, graphics::IRender& renderer, const ScoreBoard& board,
                    std::int32_t computerSide = 0);

}  // namespace pemrok::baseball
