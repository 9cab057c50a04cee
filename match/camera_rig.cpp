/*
 * Chooses the main camera's shot once a frame from the ball's state and, for a dead ball, from the
 * announcement. The follow shots close in by a fraction of the remaining distance, let the call
 * play out and then set the ball back to held. That state brings back the broadcast view on the
 * next Step and refills the counters. Placement mode bypasses all of this, and the runners' insets
 * have cameras of their own.
 */
#include "match/camera_rig.h"

#include <cmath>
#include <numbers>

#include "base/actions.h"
#include "geometry/shapes.h"
#include "match/ball.h"
#include "match/field_map.h"
#include "match/players.h"
#include "match/rules.h"

namespace pemrok::baseball {
namespace {

constexpr float kFreeStep = 1.5f;
constexpr float kBlinkStep = 0.08f;

struct FreeKeys {
    std::uint32_t back, forward, right, left;
};

// The fielding side steers the free view with its pitcher's keys: hide backs away,
// throw goes forward, the slides go sideways.
FreeKeys FreeKeysFor(BattingSide battingSide) {
    using input::Action;
    const int side = input::FieldingSide(battingSide);
    return {input::ActionBit(side, Action::Hide), input::ActionBit(side, Action::Throw),
            input::ActionBit(side, Action::Right), input::ActionBit(side, Action::Left)};
}

// With row vectors the view's columns are the camera's axes, column 0 being right. They date from
// the last Refresh, so changes to eye or target since then do not show.
Vector3 RightOf(const Camera& camera) {
    return {camera.view.m[0][0], camera.view.m[1][0], camera.view.m[2][0]};
}

Vector3 UpOf(const Camera& camera) {
    return {camera.view.m[0][1], camera.view.m[1][1], camera.view.m[2][1]};
}

// Where the eye stands relative to the ball.
struct Offset {
    Vector3 v;
    float d;
    Vector3 u;
};

Offset OffsetFrom(const Camera& camera, const Ball& ball) {
    Offset o;
    o.v = camera.eye - ball.position;
    o.d = Vec3Length(o.v);
    // An eye exactly on the ball has no direction; u is then zero instead of a division by zero.
    o.u = o.d != 0 ? o.v * (1.0f / o.d) : Vector3{};
    return o;
}

void SetUpInset(Camera& camera, const RectI& rect, Vector3 eye, Vector3 target) {
    camera.eye = eye;
    camera.target = target;
    camera.near = 10;
    camera.far = 100000;
    camera.projection = MatrixPerspective(2.3110533f, 2, 10, 100000);
    camera.width = std::abs(rect.right - rect.left);
    camera.height = std::abs(rect.bottom - rect.top);
    camera.viewport = MatrixViewport(rect.left, rect.top, rect.right, rect.bottom);
    camera.dirty = true;
}

void DrawInset(PlayerBase& figure, graphics::IRender& renderer, FieldMap& fieldMap, Camera& camera,
               const RectI& rect) {
    renderer.SetViewport(rect);
    renderer.Clear(0);
    renderer.ClearDepth();
    camera.Refresh();
    fieldMap.Draw(renderer, camera.screen);
    camera.Refresh();
    figure.Draw(renderer, camera.screen);
}

}  // namespace

void CameraRig::SetupInsets() {
    rectA = layout::kFirstRunnerInset;
    rectB = layout::kThirdRunnerInset;
    SetUpInset(insetA, rectA, {0, 8, -45}, {39, 3, -40});
    SetUpInset(insetB, rectB, {0, 8, -40}, {-44, 3, -48});
    followCounter = kFollowFrames;
}

void CameraRig::Step(bool placementMode, ScoreBoard& scoreBoard, Camera& camera, Ball& ball,
                     const input::KeyMasks& keys, BattingSide battingSide) {
    // Returns before the ball's state is looked at, so no shot advances and no call finishes in
    // placement mode.
    if (placementMode) {
        StepFreeView(camera, keys, battingSide);
        return;
    }
    switch (ball.state) {
        case kBallHeld:
        case kBallPitched:
            camera.near = 6.2699f;
            camera.far = 10000;
            camera.projection = MatrixPerspective(2.6666f, 2, 6.2699f, 10000);
            camera.eye = {0, 9.6f, -180};
            camera.target = {0, 0.5f, 180};
            camera.dirty = true;
            // Refilled on every held or pitched frame, so each dead ball after them starts with
            // the full wait and a fresh foul limit.
            followCounter = kFollowFrames;
            foulShotFrames = 0;
            break;
        case kBallBatted:
            camera.SetProjection(6.6665f, 5, 5, 10000);
            ball.NormalizeDirection();
            camera.target = ball.position;
            // From the far side of the centre line.
            camera.eye =
                IsOnPositiveXSide(ball.position) ? Vector3{-65, 180, -160} : Vector3{65, 180, -160};
            camera.dirty = true;
            break;
        case kBallDead:
            // A held key outside the keep bits cuts the shot short, but a keep bit held with it
            // blocks that. The shot below still runs for this frame; the held ball takes effect at
            // the next Step.
            if (keys.held != 0 && (keys.held & input::kFollowShotKeepBits) == 0) {
                ball.state = kBallHeld;
            }
            switch (scoreBoard.announcement) {
                case kAnnounceHit:
                    HitShot(scoreBoard, camera, ball);
                    break;
                case kAnnounceOut:
                    // A strike-out is called with the view behind the plate held still.
                    if (scoreBoard.strikeOutCall) {
                        FinishStep(scoreBoard, ball);
                    } else {
                        OutShot(scoreBoard, camera, ball);
                    }
                    break;
                case kAnnounceFoul:
                    FoulShot(scoreBoard, camera, ball);
                    break;
                case kAnnounceHomeRun:
                    HomeRunShot(scoreBoard, camera, ball);
                    break;
                default:
                    // A walk returns the ball by the rules alone.
                    break;
            }
            break;
        default:
            break;
    }
}

void CameraRig::StepFreeView(Camera& camera, const input::KeyMasks& keys, BattingSide battingSide) {
    const FreeKeys k = FreeKeysFor(battingSide);
    const Vector3 up = UpOf(camera);
    const Vector3 right = RightOf(camera);
    if (keys.held & k.back) {
        // Limits are checked before moving, so one step may overshoot and the next press pulls it
        // back. Once this view is up, the camera's up axis lies almost along -z: a step of 1.5
        // moves z by about 1.5 and y by only 0.05. The y range of -2 to 3 therefore bounds z as
        // well, to about 100 steps.
        if (freePosition.y <= -2) {
            freePosition.y = -2;
        } else {
            freePosition = freePosition - up * kFreeStep;
        }
    } else if (keys.held & k.forward) {
        if (freePosition.y >= 3) {
            freePosition.y = 3;
        } else {
            freePosition = freePosition + up * kFreeStep;
        }
    }
    if (keys.held & k.right) {
        // Seen from this view right points to -x, hence the lower limit for the right key.
        if (freePosition.x <= -80) {
            freePosition.x = -80;
        } else {
            freePosition = freePosition + right * kFreeStep;
        }
    } else if (keys.held & k.left) {
        if (freePosition.x >= 70) {
            freePosition.x = 70;
        } else {
            freePosition = freePosition - right * kFreeStep;
        }
    }
    camera.near = 23;
    camera.far = 10000;
    camera.projection = MatrixPerspective(2.6666f, 2, 23, 10000);
    camera.target = {freePosition.x, freePosition.y, freePosition.z - 40};
    // The 40 between eye and target in z keeps the look direction from being parallel to the up
    // vector {0, 1, 0} in Refresh, which would leave the view without a right axis.
    camera.eye = {freePosition.x, freePosition.y + 1200, freePosition.z};
    camera.dirty = true;
}

void CameraRig::FinishStep(ScoreBoard& scoreBoard, Ball& ball) {
    if (!ResultBlinkStep(scoreBoard, kBlinkStep)) return;
    // Past the blinking, 80 calls count this down to 0 and the next one returns the ball.
    if (followCounter != 0) {
        --followCounter;
    } else {
        ball.state = kBallHeld;
    }
}

void CameraRig::HitShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball) {
    const Offset o = OffsetFrom(camera, ball);
    if (o.d > 80) {
        // Covers a fiftieth of the distance each frame: from 200 away it moves 4, from 100 it
        // moves 2. The height loses a further 1 while the eye is over 6 above the ball.
        camera.eye = camera.eye - o.u * (o.d / 50);
        if (o.v.y > 6) camera.eye.y -= 1;
        camera.dirty = true;
    } else {
        FinishStep(scoreBoard, ball);
    }
}

void CameraRig::OutShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball) {
    const Offset o = OffsetFrom(camera, ball);
    if (o.v.y > 30.5f) camera.eye.y -= 0.3f;
    if (o.d > 120.5f) {
        camera.eye = camera.eye - o.u * (o.d / 30);
    } else {
        const float turn = 1.0f / (40.0f * std::numbers::pi_v<float>);
        // Turns about 0.008 a frame round the y axis through the field's origin, not round the
        // ball, so the view circles while the call finishes.
        Vec3RotateAxis({0, 1, 0}, camera.eye, IsOnPositiveXSide(ball.position) ? turn : -turn);
        FinishStep(scoreBoard, ball);
    }
    camera.dirty = true;
}

void CameraRig::FoulShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball) {
    const Offset o = OffsetFrom(camera, ball);
    Vec3RotateAxis(UpOf(camera), camera.eye, IsOnPositiveXSide(ball.position) ? 0.01f : -0.01f);
    camera.eye = camera.eye - o.v * (1.0f / 50);
    if (o.v.y > 2.5f) camera.eye.y -= 0.3f;
    camera.dirty = true;
    if (foulShotFrames < kFoulShotFrameLimit) ++foulShotFrames;
    // The counter stops at its limit, so from then on each frame finishes the call whatever the
    // distance.
    if (o.d < 50.5f || foulShotFrames >= kFoulShotFrameLimit) FinishStep(scoreBoard, ball);
}

void CameraRig::HomeRunShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball) {
    const Offset o = OffsetFrom(camera, ball);
    if (o.d > 140) {
        // Follows the ball while closing in, so the tilt below starts from its last place. From y
        // = 0 the point passes 50 after 101 frames, and only then does the banner run.
        savedPoint = ball.position;
        if (o.v.y > 6) camera.eye.y -= 1;
        camera.eye = camera.eye - o.u * (o.d / 50);
        camera.dirty = true;
    } else if (savedPoint.y <= 50) {
        // The view tilts up after the ball, over the stands.
        savedPoint.y += 0.5f;
        camera.target = savedPoint;
        camera.dirty = true;
    } else if (BannerStep(scoreBoard)) {
        ball.state = kBallHeld;
    }
}

void CameraRig::DrawInsets(PlayerGroup& figures, graphics::IRender& renderer, FieldMap& fieldMap,
                           const Ball& ball) {
    if (ball.state != kBallHeld && ball.state != kBallPitched) return;
    const RectI whole{0, 0, 640, 480};
    // The size is tested first, since a group without this runner must not be indexed.
    if (figures.figures.size() > kFirstBaseRunner && figures.figures[kFirstBaseRunner]->active) {
        DrawInset(*figures.figures[kFirstBaseRunner], renderer, fieldMap, insetA, rectA);
    }
    // Gives the whole picture back, or later drawing would keep the inset's viewport.
    renderer.SetViewport(whole);
    if (figures.figures.size() > kThirdBaseRunner && figures.figures[kThirdBaseRunner]->active) {
        DrawInset(*figures.figures[kThirdBaseRunner], renderer, fieldMap, insetB, rectB);
    }
    renderer.SetViewport(whole);
}

}  // namespace pemrok::baseball
