#include "match/practice.h"

#include <algorithm>

#include "match/ball.h"
#include "match/field_map.h"
#include "match/players.h"
#include "match/rules.h"
#include "match/runners.h"
#include "match/score_board.h"

namespace pemrok::baseball {
namespace {

void CountHit(PracticeTally& tally, std::int32_t& kind) {
    kind += 1;
    tally.streak += 1;
    tally.bestStreak = std::max(tally.bestStreak, tally.streak);
}

void CountMiss(PracticeTally& tally, std::int32_t& kind) {
    kind += 1;
    tally.streak = 0;
}

}  // namespace

void StepPractice(PracticeTally& tally, ScoreBoard& board, PlayerGroup& players, const Ball& ball) {
    if (tally.lastBall == kBallHeld && ball.state == kBallPitched) tally.pitches += 1;
    if (tally.lastBall == kBallPitched && ball.state == kBallBatted) tally.contacts += 1;

    // A call is read the frame it first shows. A strike or a ball sends the ball back
    // to the pitcher; a foul also counts a strike on the board, which is not one here.
    const bool newCall = board.announcement != tally.lastAnnouncement;
    if (newCall && board.announcement == kAnnounceFoul) {
        CountMiss(tally, tally.fouls);
    } else if (newCall && board.announcement == kAnnounceHomeRun) {
        CountHit(tally, tally.homeRuns);
    } else if (newCall && board.announcement == kAnnounceHit) {
        // A hit's call comes with its kind: the area for two or three bases, a single
        // otherwise (the area of one base, or a ball at rest out of the infield).
        if (board.extraBasePending == kAreaDouble) {
            CountHit(tally, tally.doubles);
        } else if (board.extraBasePending == kAreaTriple) {
            CountHit(tally, tally.triples);
        } else {
            CountHit(tally, tally.singles);
        }
    } else if (board.announcement != kAnnounceFoul && board.strikes > 0) {
        CountMiss(tally, tally.strikes);
    } else if (board.balls > 0) {
        CountMiss(tally, tally.balls);
    }
    if (board.outs > 0) CountMiss(tally, tally.outs);

    if (board.strikes > 0 || board.balls > 0) ClearCount(board);
    if (board.outs > 0) {
        board.outs = 0;
        for (std::int32_t& lamp : board.outLamp) lamp = 0;
    }
    // Each pitch starts with the bases empty.
    if (ball.state == kBallHeld) ClearBases(players);
    tally.lastBall = ball.state;
    tally.lastAnnouncement = board.announcement;
}

}  // namespace pemrok::baseball
