// The camera rig frame by frame: its views by ball state, the follow shots that hand
// the ball back to the pitcher, the keys that skip them, and the free top view.

#include "match/camera_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "match/ball.h"
#include "match/camera.h"
#include "match/rules.h"
#include "match/score_board.h"

namespace {

using namespace pemrok;
using namespace pemrok::baseball;

constexpr std::uint32_t Key(int bit) {
    return 1u << bit;
}

// A rig after the loading thread's set-up, its camera in the batted-ball view of a
// ball that has just died at `at`.
struct Shot {
    explicit Shot(std::int32_t announcement, Vector3 at) {
        rig.SetupInsets();
        ball.position = at;
        ball.direction = {0, 0, 1};
        ball.state = kBallBatted;
        Step();
        camera.Refresh();
        ball.state = kBallDead;
        board.announcement = announcement;
    }
    void Step() { rig.Step(false, board, camera, ball, keys, 2); }
    // One match frame as far as the rig is concerned: its step, then the refresh.
    void Frame() {
        Step();
        camera.Refresh();
    }
    float Distance() const { return Vec3Length(camera.eye - ball.position); }

    CameraRig rig;
    ScoreBoard board;
    Camera camera;
    Ball ball;
    input::KeyMasks keys;
};

// Frames until the ball is back in the pitcher's hand (or the limit).
struct Timeline {
    int arrived = -1;               // first frame after which the camera had stopped moving in
    int thirdBlink = -1;            // frame in which the third blink ended
    int handedBack = -1;            // frame in which the ball's state became 0
    int finishStepsAfterBlink = 0;  // frames after the third blink with the camera arrived
};

Timeline RunShot(Shot& shot, const std::function<bool(const Shot&)>& arrivedTest,
                 int limit = 5000) {
    Timeline t;
    for (int frame = 1; frame <= limit; ++frame) {
        const bool before = arrivedTest(shot);
        const std::int32_t blinks = shot.board.blinkCount;
        const Color32 colour = shot.board.resultColour;
        shot.Frame();
        if (!before) {
            // The blink does not move while the camera is still on its way.
            EXPECT_EQ(shot.board.blinkCount, blinks) << "frame " << frame;
            EXPECT_EQ(shot.board.resultColour, colour) << "frame " << frame;
        } else if (t.arrived < 0) {
            t.arrived = frame;
        }
        if (t.thirdBlink > 0 && before) ++t.finishStepsAfterBlink;
        if (blinks < 3 && shot.board.blinkCount == 3) t.thirdBlink = frame;
        if (shot.ball.state == kBallHeld) {
            t.handedBack = frame;
            return t;
        }
    }
    return t;
}

TEST(CameraRigSetup, InsetsLookAtFirstAndThirdBase) {
    CameraRig rig;
    rig.SetupInsets();
    EXPECT_EQ(rig.followCounter, 80);
    EXPECT_EQ(rig.rectA.left, 450);
    EXPECT_EQ(rig.rectA.bottom, 130);
    EXPECT_EQ(rig.rectB.left, 10);
    EXPECT_EQ(rig.rectB.right, 190);
    EXPECT_EQ(rig.insetA.width, 180);
    EXPECT_EQ(rig.insetA.height, 120);
    EXPECT_FLOAT_EQ(rig.insetA.target.x, 39);
    EXPECT_FLOAT_EQ(rig.insetB.target.x, -44);
    // The viewport maps the inset's clip space onto its rectangle.
    rig.insetA.Refresh();
    const Vector4 centre = Vec3TransformPoint(rig.insetA.target, rig.insetA.screen);
    EXPECT_NEAR(centre.x / centre.w, 540, 0.5);
    EXPECT_NEAR(centre.y / centre.w, 70, 0.5);
}

TEST(CameraRigViews, HeldAndPitchedBallShowTheBroadcastView) {
    for (BallState state : {kBallHeld, kBallPitched}) {
        Shot shot(kAnnounceNothing, {5, 1, 5});
        shot.ball.state = state;
        shot.rig.followCounter = 3;
        shot.Frame();
        EXPECT_FLOAT_EQ(shot.camera.eye.y, 9.6f);
        EXPECT_FLOAT_EQ(shot.camera.eye.z, -180);
        EXPECT_FLOAT_EQ(shot.camera.target.z, 180);
        EXPECT_FLOAT_EQ(shot.camera.near, 6.2699f);
        EXPECT_EQ(shot.rig.followCounter, 80);
    }
}

TEST(CameraRigViews, BattedViewJumpsSidesWhenTheBallCrossesTheCentreLine) {
    struct Case {
        float x;
        float eyeX;
    } cases[] = {{-20, 65}, {-0.001f, 65}, {0, 65}, {0.001f, -65}, {30, -65}};
    CameraRig rig;
    ScoreBoard board;
    Camera camera;
    Ball ball;
    input::KeyMasks keys;
    ball.state = kBallBatted;
    ball.direction = {3, 0, 4};
    for (const Case& c : cases) {
        ball.position = {c.x, 1, 60};
        rig.Step(false, board, camera, ball, keys, 2);
        EXPECT_FLOAT_EQ(camera.eye.x, c.eyeX) << "ball x " << c.x;
        EXPECT_FLOAT_EQ(camera.eye.y, 180);
        EXPECT_FLOAT_EQ(camera.eye.z, -160);
        EXPECT_FLOAT_EQ(camera.target.x, c.x);
        EXPECT_TRUE(camera.dirty);
    }
    EXPECT_FLOAT_EQ(Vec3Length(ball.direction), 1.0f);
}

// Hit, out and foul shots: the camera moves in, the announcement blinks three times,
// and the ball goes back 80 frames after the third blink.
struct ShotCase {
    const char* name;
    std::int32_t announcement;
    Vector3 at;
    std::function<bool(const Shot&)> arrived;
};

class FollowShotTable : public ::testing::TestWithParam<ShotCase> {};

TEST_P(FollowShotTable, EndsEightyFramesAfterTheThirdBlink) {
    const ShotCase& c = GetParam();
    Shot shot(c.announcement, c.at);
    const Timeline t = RunShot(shot, c.arrived);
    ASSERT_GT(t.arrived, 1) << "the camera had a way to go";
    ASSERT_GT(t.thirdBlink, t.arrived);
    ASSERT_GT(t.handedBack, 0);
    // 80 finish steps count the counter down, the 81st hands the ball back. The out
    // shot's circling can carry the eye out of range for a frame or two, and such
    // frames take no finish step.
    EXPECT_EQ(t.finishStepsAfterBlink, 81);
    if (c.announcement != kAnnounceOut) {
        EXPECT_EQ(t.handedBack - t.thirdBlink, 81);
    }
    EXPECT_EQ(shot.rig.followCounter, 0);
    // Each blink falls to nothing and climbs back in steps of 0.08.
    EXPECT_GE(t.thirdBlink - t.arrived + 1, 3 * 2 * 12);
    EXPECT_LE(t.thirdBlink - t.arrived + 1, 3 * 2 * 14);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, FollowShotTable,
    ::testing::Values(ShotCase{"hit",
                               kAnnounceHit,
                               {40, 1, 120},
                               [](const Shot& s) { return s.Distance() <= 80; }},
                      ShotCase{"out",
                               kAnnounceOut,
                               {-30, 1, 150},
                               [](const Shot& s) { return s.Distance() <= 120.5f; }},
                      ShotCase{"foul",
                               kAnnounceFoul,
                               {90, 1, 40},
                               [](const Shot& s) { return s.Distance() < 50.5f; }}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST(FollowShots, HitShotMovesTheEyeStraightAtTheBallAndKeepsTheTarget) {
    Shot shot(kAnnounceHit, {40, 1, 120});
    const Vector3 target = shot.camera.target;
    const Vector3 before = shot.camera.eye;
    const Vector3 v = before - shot.ball.position;
    const float d = Vec3Length(v);
    shot.Frame();
    const Vector3 expected = before - v * (1.0f / d) * (d / 50) - Vector3{0, 1, 0};
    EXPECT_NEAR(shot.camera.eye.x, expected.x, 1e-3);
    EXPECT_NEAR(shot.camera.eye.y, expected.y, 1e-3);
    EXPECT_NEAR(shot.camera.eye.z, expected.z, 1e-3);
    EXPECT_FLOAT_EQ(shot.camera.target.x, target.x);
    EXPECT_FLOAT_EQ(shot.camera.target.z, target.z);
}

TEST(FollowShots, OutShotCirclesAboutTheVerticalTowardsTheBallsSide) {
    for (float side : {-1.0f, 1.0f}) {
        Shot shot(kAnnounceOut, {20 * side, 1, 0});
        shot.camera.eye = {0, 20, -100};
        const Vector3 a = shot.camera.eye;
        shot.Frame();
        const Vector3 b = shot.camera.eye;
        // Signed turn from a to b about +y.
        const float turned = std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z);
        EXPECT_NEAR(turned, side / (40 * 3.14159265f), 1e-5) << "side " << side;
        EXPECT_NEAR(std::hypot(b.x, b.z), std::hypot(a.x, a.z), 1e-3);
        EXPECT_FLOAT_EQ(b.y, 20);
    }
}

TEST(FollowShots, HomeRunShotTiltsUpAndEndsWithTheBannersThirdPass) {
    Shot shot(kAnnounceHomeRun, {10, 5, 230});
    shot.rig.followCounter = 80;
    int passes = 0;
    int lastBannerX = shot.board.bannerX;
    int handedBack = -1;
    bool tilted = false;
    for (int frame = 1; frame <= 5000 && handedBack < 0; ++frame) {
        shot.Frame();
        if (shot.board.bannerX > lastBannerX) ++passes;
        lastBannerX = shot.board.bannerX;
        tilted = tilted || shot.rig.savedPoint.y > 50;
        if (shot.ball.state == kBallHeld) handedBack = frame;
    }
    ASSERT_GT(handedBack, 0);
    EXPECT_TRUE(tilted);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(shot.board.blinkCount, 3);
    EXPECT_FLOAT_EQ(shot.camera.target.y, shot.rig.savedPoint.y);
    // The home-run shot never touches the follow counter.
    EXPECT_EQ(shot.rig.followCounter, 80);
    // It ends in the first frame after the third pass.
    Shot again(kAnnounceHomeRun, {10, 5, 230});
    for (int frame = 1; frame < handedBack; ++frame) again.Frame();
    EXPECT_EQ(again.ball.state, kBallDead);
    EXPECT_EQ(again.board.blinkCount, 3);
}

// A foul far to the side of the centre line (where two computers' match stood still):
// the view passes within reach, the call blinks, but the shot's turn about the field's
// centre carries the view back out and holds it there before the follow frames are
// counted down. The shot runs its limit, then finishes the call as any shot does.
TEST(FollowShots, AFoulShotThatNeverClosesInEndsAtItsLimit) {
    // Followed while it rolled, the ball sat a little lower than it lies dead.
    Shot shot(kAnnounceFoul, {23.4652081f, 1.44319999f, -122.737793f});
    shot.ball.position.y = 1.6f;
    int handedBack = -1;
    for (int frame = 1; frame <= kFoulShotFrameLimit + 400; ++frame) {
        shot.Frame();
        if (frame == kFoulShotFrameLimit - 1) {
            // Stuck: out of reach, the count-down halfway, nothing left to move it.
            ASSERT_EQ(shot.ball.state, kBallDead);
            EXPECT_GE(shot.Distance(), 50.5f);
            EXPECT_GT(shot.rig.followCounter, 0);
            EXPECT_LT(shot.rig.followCounter, kFollowFrames);
        }
        if (shot.ball.state == kBallHeld) {
            handedBack = frame;
            break;
        }
    }
    ASSERT_GE(handedBack, kFoulShotFrameLimit);
    EXPECT_LE(handedBack, kFoulShotFrameLimit + kFollowFrames + 1);
    EXPECT_EQ(shot.board.blinkCount, 3);
    EXPECT_EQ(shot.rig.followCounter, 0);
    // The next pitch starts the count again.
    shot.Frame();
    EXPECT_EQ(shot.rig.foulShotFrames, 0);
}

TEST(FollowShots, WalkHasNoShot) {
    Shot shot(kAnnounceWalk, {10, 1, 10});
    const Vector3 eye = shot.camera.eye;
    for (int i = 0; i < 300; ++i) shot.Frame();
    EXPECT_EQ(shot.ball.state, kBallDead);
    EXPECT_FLOAT_EQ(shot.camera.eye.x, eye.x);
    EXPECT_FLOAT_EQ(shot.camera.eye.z, eye.z);
}

TEST(FollowShots, AnyHeldKeyButTheTwoWSkipsTheShotAfterThisFramesStep) {
    struct Case {
        std::uint32_t held;
        bool skipped;
    } cases[] = {
        {0, false},
        {Key(6), false},   // W
        {Key(18), false},  // @, W of the right cluster
        {Key(6) | Key(18), false},
        {Key(6) | Key(10), false},  // W among them
        {Key(10), true},            // Z
        {Key(25), true},            // left Ctrl
        {Key(0), true},             // Q
        {Key(19) | Key(20), true},
    };
    for (const Case& c : cases) {
        Shot shot(kAnnounceHit, {40, 1, 120});
        shot.keys.held = c.held;
        const Vector3 eye = shot.camera.eye;
        shot.Step();
        EXPECT_EQ(shot.ball.state, c.skipped ? kBallHeld : kBallDead) << std::hex << c.held;
        // The shot still runs in the frame that skips it.
        EXPECT_NE(shot.camera.eye.z, eye.z) << std::hex << c.held;
    }
}

TEST(FreeView, FieldingSidesKeysSteerAndTheLimitsHold) {
    struct Case {
        BattingSide batting;
        std::uint32_t held;
        // which way free x and free y go: -1, 0 or +1
        int dx, dy;
    } cases[] = {
        {2, Key(9), -1, 0},            // D: screen right is world -x
        {2, Key(7), +1, 0},            // A
        {2, Key(6), 0, +1},            // W
        {2, Key(8), 0, -1},            // S
        {1, Key(21), -1, 0},           // ]
        {1, Key(19), +1, 0},           // ;
        {1, Key(18), 0, +1},           // @
        {1, Key(20), 0, -1},           // :
        {2, Key(21) | Key(18), 0, 0},  // the batting side's keys do nothing
    };
    for (const Case& c : cases) {
        CameraRig rig;
        ScoreBoard board;
        Camera camera;
        Ball ball;
        input::KeyMasks keys;
        // The view matrix the free view steers by is the one of its own last frame.
        rig.Step(true, board, camera, ball, keys, c.batting);
        camera.Refresh();
        keys.held = c.held;
        const Vector3 start = rig.freePosition;
        rig.Step(true, board, camera, ball, keys, c.batting);
        camera.Refresh();
        const Vector3 moved = rig.freePosition - start;
        auto sign = [](float f) { return f > 1e-4f ? 1 : (f < -1e-4f ? -1 : 0); };
        EXPECT_EQ(sign(moved.x), c.dx) << "keys " << std::hex << c.held;
        EXPECT_EQ(sign(moved.y), c.dy) << "keys " << std::hex << c.held;
        EXPECT_FLOAT_EQ(camera.eye.y, rig.freePosition.y + 1200);
        EXPECT_FLOAT_EQ(camera.target.z, rig.freePosition.z - 40);
        EXPECT_FLOAT_EQ(camera.near, 23);
    }

    // Held long enough, every direction stops at its limit.
    struct Limit {
        std::uint32_t held;
        std::function<float(const Vector3&)> read;
        float limit;
    } limits[] = {
        {Key(9), [](const Vector3& p) { return p.x; }, -80},
        {Key(7), [](const Vector3& p) { return p.x; }, 70},
        {Key(6), [](const Vector3& p) { return p.y; }, 3},
        {Key(8), [](const Vector3& p) { return p.y; }, -2},
    };
    for (const Limit& l : limits) {
        CameraRig rig;
        ScoreBoard board;
        Camera camera;
        Ball ball;
        input::KeyMasks keys;
        keys.held = l.held;
        for (int i = 0; i < 2000; ++i) {
            rig.Step(true, board, camera, ball, keys, 2);
            camera.Refresh();
        }
        EXPECT_FLOAT_EQ(l.read(rig.freePosition), l.limit) << std::hex << l.held;
    }
}

TEST(FreeView, LeavingPlacementModeRestoresTheBroadcastView) {
    CameraRig rig;
    ScoreBoard board;
    Camera camera;
    Ball ball;
    input::KeyMasks keys;
    rig.Step(true, board, camera, ball, keys, 2);
    EXPECT_FLOAT_EQ(camera.eye.y, 1201);
    rig.Step(false, board, camera, ball, keys, 2);
    EXPECT_FLOAT_EQ(camera.eye.y, 9.6f);
    EXPECT_FLOAT_EQ(camera.eye.z, -180);
}

}  // namespace
