#pragma once
// The bases and their advances: three fixed runner figures that are shown or
// hidden. A pending judgement of the score board rewrites all three at once and
// hands the runs that cross the plate back to the board.

#include <cstddef>

namespace pemrok::baseball {

struct Ball;
struct PlayerGroup;
struct ScoreBoard;

// Acts on the board's pending walk, single or extra bases; at most once a frame,
// since it consumes what it acts on.
void JudgeStep(PlayerGroup& group, ScoreBoard& board, Ball& ball);
// The four batted advances: rewrite the bases, set the runs pending, the ball dead.
void AdvanceSingle(PlayerGroup& group, Ball& ball, ScoreBoard& board);
void AdvanceDouble(PlayerGroup& group, Ball& ball, ScoreBoard& board);
void AdvanceTriple(PlayerGroup& group, Ball& ball, ScoreBoard& board);
void AdvanceHomeRun(PlayerGroup& group, Ball& ball, ScoreBoard& board);
// Sets the first empty base from depth (0 first .. 2 third) upwards to value; false
// when every base from depth on is occupied.
bool ForceAdvance(PlayerGroup& group, std::size_t depth, bool value);
// Every runner off his base.
void ClearBases(PlayerGroup& group);
// The occupancy as one number 0..7 for the base diagram.
void ComputeBaseCode(PlayerGroup& group);
// Whether a runner is on base 0 (first), 1 or 2.
bool BaseOccupied(const PlayerGroup& group, std::size_t base);

}  // namespace pemrok::baseball
