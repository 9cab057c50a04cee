#pragma once
// The umpire's steps over the score board: outs, the end of the match, the change
// of sides, the count of a pitch, the verdict on a batted ball, the lamps and the
// runs. UpdateRules runs them once a frame in their fixed order; the pending flags
// of the board carry judgements between them and the other steps of the frame.

#include <cstdint>

#include "match/score_board.h"

namespace pemrok::baseball {

struct Ball;
struct Bat;
struct FieldMap;
struct Basket;
struct BasketGroup;
struct PlayerGroup;

// One frame of the rules, after the figures' update. battingSide, halfInning and
// matchResult belong to the match and may be changed here.
void UpdateRules(Ball& ball, Bat& bat, BattingSide& battingSide, ScoreBoard& board,
                 FieldMap& fieldMap, BasketGroup& baskets, PlayerGroup& players,
                 HalfInning& halfInning, MatchResult& matchResult);

// Counts a pending out; the third one starts the change of sides.
void ProcessOut(ScoreBoard& board, Ball& ball, Bat& bat);
// The result the third out of this half gives (0 while the match goes on); sets
// gameOver with any other result.
MatchResult CheckMatchEnd(ScoreBoard& board, BattingSide battingSide);
// Rebuilds the baskets, empties the bases and, once the fade is complete, swaps the
// sides and moves the half inning on.
void ChangeSides(ScoreBoard& board, BasketGroup& baskets, PlayerGroup& players,
                 BattingSide& battingSide, HalfInning& halfInning);
// One step of the change-of-sides fade; true once it is complete. Every call is a step.
bool ChangeFadeStep(ScoreBoard& board);
// Every frame with the ball in the pitcher's hand.
void ResetForNewPitch(ScoreBoard& board);
// Counts the pitch that reached the judge box as a strike, a ball, a walk or a third strike.
void JudgePitch(ScoreBoard& board, Ball& ball);
// The verdict on the batted ball, asked once per basket.
void JudgeBattedBall(ScoreBoard& board, BasketGroup& baskets, const FieldMap& fieldMap, Ball& ball);
void JudgeBattedBallAt(ScoreBoard& board, const Basket& basket, const FieldMap& fieldMap,
                       const Ball& ball);
// Whether the ball in play has had its call: it is dead, an out waits to be counted,
// or a hit, home run or foul is on the screen. The first call is the only one: the
// verdict, the foul test and a struck runner all leave a ball that has had it.
bool CallMade(const Ball& ball, const ScoreBoard& board);
// A batted ball lying still inside the infield, not after a foul.
bool BallAtRestInInfield(const Ball& ball, const ScoreBoard& board);
// Lights the lamps of the counted strikes, balls and outs and splits the runs into digits.
void UpdateLamps(ScoreBoard& board);
// Adds the pending runs to the batting side, at most 99.
void AddRuns(ScoreBoard& board, BattingSide battingSide);
// One step of the announcement's blink; true after three blinks.
bool ResultBlinkStep(ScoreBoard& board, float step);
// One step of the home-run banner; true after three passes.
bool BannerStep(ScoreBoard& board);
// Strikes and balls back to none (outs stay).
void ClearCount(ScoreBoard& board);
// Everything of a half inning back to its start, the bat in box 1.
void ResetForNewHalf(ScoreBoard& board, Ball& ball, Bat& bat);

}  // namespace pemrok::baseball
