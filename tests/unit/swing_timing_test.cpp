// The timing cue's window against the game's own bat (its model, its update): the
// release frames that meet a pitch, the call on releases around them, and a check
// that the real bat, let go at those frames, meets the ball exactly when the window
// says so.

#include "match/swing_timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/actions.h"
#include "match/ball.h"
#include "match/bat.h"
#include "match/score_board.h"
#include "match/swing_watch.h"

namespace pemrok::baseball {
namespace {

const std::uint32_t kSide1Swing = input::ActionBit(1, input::Action::Swing);

// A pitch at `x` across, from the pitcher's hand towards the plate at `speed` a
// frame, at the height a pitch flies, as the bat sees it each frame: up to the frame
// it reaches the judge box behind the plate (the pitch is called then), or
// `frames` frames for a pitch off the plate.
std::vector<Sphere> StraightPitch(float speed, float x, int frames = 200) {
    const Ball ball;
    std::vector<Sphere> path;
    Vector3 p{x, 1.4432f, -40.48f};
    for (int f = 0; f < frames; ++f) {
        path.push_back({p, 1.5f});
        if (AxisBoxOverlapsSphere(ball.judgeBox, path.back())) break;
        p.z -= speed;
    }
    return path;
}

class SwingTiming : public testing::Test {
protected:
    void SetUp() override {
        bat.Load(nullptr, nullptr);
        board.changeColour = 0xFFFFFFFF;  // no change of sides: the bat moves
        Ball ball;
        RandomGenerator random;
        for (int f = 0; f < 20; ++f) bat.Update(ball, Held(kSide1Swing), board, 1, random);
        wound = bat.progress;
    }

    // The frame at which the game's bat, wound fully in stance 1 before the pitch and
    // let go at `release`, meets the pitch; -1 when it never does.
    int RealContactFrame(const std::vector<Sphere>& path, int release) {
        Bat real;
        real.Load(nullptr, nullptr);
        Ball ball;
        RandomGenerator random;
        for (int f = 0; f < 20; ++f) real.Update(ball, Held(kSide1Swing), board, 1, random);
        EXPECT_EQ(real.progress, wound);
        for (int f = 0; f < static_cast<int>(path.size()); ++f) {
            ball.state = kBallPitched;
            ball.position = path[f].center;
            ball.sphere = path[f];
            ball.direction = {0, 0, -1};
            ball.speed = 1;
            real.Update(ball, Held(f < release ? kSide1Swing : 0), board, 1, random);
            if (ball.state == kBallBatted) return f;
        }
        return -1;
    }

    static input::KeyMasks Held(std::uint32_t mask) {
        input::KeyMasks keys;
        keys.held = mask;
        return keys;
    }

    // The bat wound fully (as far as its steps go) in stance 1.
    Bat bat;
    ScoreBoard board;
    float wound = 0;
};

TEST_F(SwingTiming, TheWindowIsWhereTheGamesBatMeetsThePitch) {
    for (const float speed : {0.75f, 1.12f, 1.5f, 1.85f}) {
        for (const float x : {-3.5f, -0.587f, 1.5f}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << " x " << x);
            const std::vector<Sphere> path = StraightPitch(speed, x);
            const ReleaseWindow window = FindReleaseWindow(path, PoseOf(bat), wound);
            ASSERT_FALSE(window.Empty());
            EXPECT_GT(window.first, 10) << "well into the pitch";
            // Each release meets the ball at the frame the game's bat does, or misses
            // it as the game's bat does.
            for (int release = window.first - 3; release <= window.last + 3; ++release) {
                const int frame = SweepContactFrame(path, PoseOf(bat), wound, release);
                EXPECT_EQ(RealContactFrame(path, release), frame) << "release " << release;
                const bool inside = release >= window.first && release <= window.last;
                if (!inside) {
                    EXPECT_EQ(frame, -1) << "release " << release;
                }
            }
            EXPECT_GE(SweepContactFrame(path, PoseOf(bat), wound, window.first), 0);
            EXPECT_GE(SweepContactFrame(path, PoseOf(bat), wound, window.last), 0);
        }
    }
}

TEST_F(SwingTiming, FasterPitchesGiveEarlierAndNarrowerWindows) {
    const ReleaseWindow slow = FindReleaseWindow(StraightPitch(0.75f, -0.587f), PoseOf(bat), wound);
    const ReleaseWindow fast = FindReleaseWindow(StraightPitch(1.85f, -0.587f), PoseOf(bat), wound);
    ASSERT_FALSE(slow.Empty());
    ASSERT_FALSE(fast.Empty());
    EXPECT_LT(fast.first, slow.first);
    EXPECT_LE(fast.last - fast.first, slow.last - slow.first);
}

TEST_F(SwingTiming, ReleasesAroundTheWindowAreCalledByTheirDistance) {
    const std::vector<Sphere> path = StraightPitch(1.12f, -0.587f);
    const ReleaseWindow w = FindReleaseWindow(path, PoseOf(bat), wound);
    ASSERT_FALSE(w.Empty());
    struct Case {
        int release;
        SwingCall call;
        int frames;
        const char* text;
    };
    const Case cases[] = {
        {w.first - 5, SwingCall::Early, 5, "早い 5F"},
        {w.first - 1, SwingCall::Early, 1, "早い 1F"},
        {w.first, SwingCall::OnTime, 0, "ぴったり"},
        {(w.first + w.last) / 2, SwingCall::OnTime, 0, "ぴったり"},
        {w.last, SwingCall::OnTime, 0, "ぴったり"},
        {w.last + 3, SwingCall::Late, 3, "遅い 3F"},
        {-1, SwingCall::NoSwing, 0, "スイングなし"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "release " << c.release);
        const SwingCue cue = JudgeRelease(w, c.release);
        EXPECT_EQ(cue.call, c.call);
        EXPECT_EQ(cue.frames, c.frames);
        EXPECT_EQ(SwingCueText(cue), c.text);
    }
}

TEST_F(SwingTiming, APitchFarOffThePlateIsOutOfReach) {
    const std::vector<Sphere> wide = StraightPitch(1.12f, 40.0f, 110);
    const ReleaseWindow window = FindReleaseWindow(wide, PoseOf(bat), wound);
    EXPECT_TRUE(window.Empty());
    EXPECT_EQ(JudgeRelease(window, 40).call, SwingCall::OutOfReach);
    EXPECT_EQ(JudgeRelease(window, -1).call, SwingCall::NoSwing);
}

TEST_F(SwingTiming, TheSegmentMatchesTheBatsOwnAtEveryWindUp) {
    for (const float progress : {0.0f, 0.3f, 0.77f, 1.0f}) {
        bat.progress = progress;
        bat.UpdateMatrix();
        const Vector4 end = Vec3TransformPoint(bat.tip, bat.world);
        const Capsule segment = BatSegmentAt(PoseOf(bat), progress);
        EXPECT_EQ(segment.end.x, end.x);
        EXPECT_EQ(segment.end.y, end.y);
        EXPECT_EQ(segment.end.z, end.z);
        EXPECT_EQ(segment.start.x, bat.position.x);
    }
}

// The watch over a pitch frame by frame: it records the path as the bat sees it and
// judges the release when the pitch ends, or waits for a swing still wound.
TEST_F(SwingTiming, TheWatchJudgesEachPitchOnce) {
    const std::vector<Sphere> path = StraightPitch(1.12f, -0.587f);
    const int n = static_cast<int>(path.size());
    const ReleaseWindow w = FindReleaseWindow(path, PoseOf(bat), wound);
    ASSERT_FALSE(w.Empty());
    struct Case {
        int release;  // -1: never let go; 1000: held past the pitch's end
        SwingCall call;
        int frames;
    };
    const Case cases[] = {{w.first - 4, SwingCall::Early, 4},
                          {w.first, SwingCall::OnTime, 0},
                          {-1, SwingCall::NoSwing, 0},
                          {n + 2, SwingCall::Late, n + 2 - w.last},
                          {1000, SwingCall::NoSwing, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "release " << c.release);
        SwingWatch watch;
        Ball ball;
        // Wound up before the pitch unless it is never let go.
        const bool windsUp = c.release != -1;
        if (windsUp) WatchSwing(watch, ball, bat, Held(kSide1Swing), 1);
        for (int f = 0; f < n + kLateReleaseFrames + 5; ++f) {
            // The pitch ends at the path's end (called), the ball back in hand.
            ball.state = f < n ? kBallPitched : kBallHeld;
            if (f < n) ball.sphere = path[f];
            const bool held = windsUp && f < c.release;
            WatchSwing(watch, ball, bat, Held(held ? kSide1Swing : 0), 1);
        }
        EXPECT_EQ(watch.judged, 1);
        EXPECT_EQ(watch.cue.call, c.call);
        EXPECT_EQ(watch.cue.frames, c.frames);
    }
}

}  // namespace
}  // namespace pemrok::baseball
