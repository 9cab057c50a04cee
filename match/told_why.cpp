/*
 * Marks a pitch that became a batted ball with zero speed, and starts a timed message if that play
 * ends in an out. The mark lasts across frames until the out appears or the ball is held without
 * one.
 */
#include "match/told_why.h"

#include "match/ball.h"
#include "match/score_board.h"

namespace pemrok::baseball {

void StepToldWhy(ToldWhy& toldWhy, std::int32_t before, const Ball& ball, const ScoreBoard& board,
                 bool tellBatter) {
    if (toldWhy.frames > 0) --toldWhy.frames;
    if (before == kBallPitched && ball.state == kBallBatted && ball.speed == 0) {
        toldWhy.restingBatContact = true;
    }
    if (!toldWhy.restingBatContact) return;
    if (ball.state == kBallHeld && !board.outPending && board.announcement != kAnnounceOut) {
        // The play ended some other way.
        toldWhy.restingBatContact = false;
        return;
    }
    if (board.announcement != kAnnounceOut && !board.outPending) return;
    // Cleared before the limit is checked, so an announcement that stays up for many frames counts
    // once.
    toldWhy.restingBatContact = false;
    if (!tellBatter || toldWhy.told >= kToldWhyLimit) return;
    ++toldWhy.told;
    toldWhy.frames = kToldWhyFrames;
}

}  // namespace pemrok::baseball
