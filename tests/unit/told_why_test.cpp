// The line telling why a pitch that ran into a bat at rest was out: it starts on the
// out call of such a pitch, lasts its frames, and only the first few times.

#include "match/told_why.h"

#include <gtest/gtest.h>

#include "match/ball.h"
#include "match/score_board.h"

namespace {

using namespace pemrok::baseball;

// One frame of a play: the ball's state before and after, its speed, and the call.
struct Frame {
    BallState before, after;
    float speed;
    bool outPending;
    std::int32_t announcement;
};

void Play(ToldWhy& told, const Frame& f, bool tellBatter = true) {
    Ball ball;
    ball.state = f.after;
    ball.speed = f.speed;
    ScoreBoard board;
    board.outPending = f.outPending;
    board.announcement = f.announcement;
    StepToldWhy(told, f.before, ball, board, tellBatter);
}

// A pitch stopped dead by the bat at rest (speed 0), judged out in the same frame.
const Frame kStoppedAndOut{kBallPitched, kBallBatted, 0.0f, true, kAnnounceNothing};
// The out counted the frame after, the ball dead while the call shows.
const Frame kOutShown{kBallBatted, kBallDead, 0.0f, false, kAnnounceOut};
const Frame kBackInHand{kBallDead, kBallHeld, 0.0f, false, kAnnounceNothing};

TEST(ToldWhy, StartsOnTheOutOfAPitchStoppedByTheBatAndRunsOut) {
    ToldWhy told;
    Play(told, kStoppedAndOut);
    EXPECT_EQ(told.told, 1);
    EXPECT_EQ(told.frames, kToldWhyFrames);
    Play(told, kOutShown);
    Play(told, kBackInHand);
    EXPECT_EQ(told.told, 1) << "one play tells once";
    for (int i = 0; i < kToldWhyFrames; ++i) Play(told, {kBallHeld, kBallHeld, 0, false, 0});
    EXPECT_EQ(told.frames, 0);
}

TEST(ToldWhy, OnlyTheFirstTimesOfAMatch) {
    ToldWhy told;
    for (int play = 1; play <= kToldWhyLimit + 2; ++play) {
        Play(told, kStoppedAndOut);
        EXPECT_EQ(told.told, std::min(play, kToldWhyLimit)) << "play " << play;
        EXPECT_EQ(told.frames > 0, play <= kToldWhyLimit) << "play " << play;
        for (int i = 0; i < kToldWhyFrames; ++i) Play(told, kBackInHand);
    }
}

TEST(ToldWhy, OtherPlaysTellNothing) {
    struct Case {
        const char* what;
        Frame frames[3];
    } cases[] = {
        {"a swung ball, out in the field",
         {{kBallPitched, kBallBatted, 1.2f, false, 0},
          {kBallBatted, kBallBatted, 0.3f, true, 0},
          {kBallBatted, kBallDead, 0, false, kAnnounceOut}}},
        {"a stopped ball judged a hit",
         {{kBallPitched, kBallBatted, 0.0f, false, 0},
          {kBallBatted, kBallBatted, 0.0f, false, kAnnounceHit},
          {kBallBatted, kBallHeld, 0, false, kAnnounceNothing}}},
        {"a strike-out",
         {{kBallHeld, kBallPitched, 1.0f, false, 0},
          {kBallPitched, kBallPitched, 1.0f, true, 0},
          {kBallPitched, kBallDead, 0, false, kAnnounceOut}}},
    };
    for (const Case& c : cases) {
        ToldWhy told;
        for (const Frame& f : c.frames) Play(told, f);
        EXPECT_EQ(told.told, 0) << c.what;
        EXPECT_EQ(told.frames, 0) << c.what;
        // A later out of another play is not taken for it.
        Play(told, kBackInHand);
        Play(told, {kBallBatted, kBallDead, 0, false, kAnnounceOut});
        EXPECT_EQ(told.told, 0) << c.what;
    }
}

TEST(ToldWhy, TheComputerBattingIsNotTold) {
    ToldWhy told;
    Play(told, kStoppedAndOut, false);
    EXPECT_EQ(told.told, 0);
    EXPECT_EQ(told.frames, 0);
    EXPECT_FALSE(told.restingBatContact);
}

}  // namespace
