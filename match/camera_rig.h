#pragma once
// Moves the match camera by the play: the broadcast view while the ball is held or
// pitched, the high view that watches a batted ball, the follow shots that hand a
// dead ball back to the pitcher, and the free top view of placement mode. Also
// owns the two inset views of the runners on first and third base.

#include <cstdint>

#include "base/frame_input.h"
#include "base/vector_math.h"
#include "graphics/render.h"
#include "match/camera.h"
#include "match/score_board.h"
#include "match/screen_layout.h"
#include "match/state_values.h"

namespace pemrok::baseball {

struct Ball;
struct FieldMap;
struct PlayerGroup;

// Frames a hit, out or foul shot waits after the announcement has finished blinking.
constexpr std::int32_t kFollowFrames = 80;
// The longest a foul shot closes in on the ball before its call is finished anyway.
// Its turn is about the field's centre, not the ball, and for a foul far from the
// centre the view can settle just outside the distance that ends the shot: with no
// key pressed (two computers, or a player who waits) the match would stand for ever.
constexpr std::int32_t kFoulShotFrameLimit = 1800;

// An inset camera before its set-up: looking along +z from the origin, 640 x 480.
inline Camera UnsetInsetCamera() {
    Camera camera;
    camera.target = {0, 0, 1};
    camera.width = 640;
    camera.height = 480;
    return camera;
}

// The free view and the replay shots: the rig's part of the match state (the inset cameras are only
// refreshed by drawing).
struct CameraRigState {
    Vector3 freePosition{0, 1, 0};
    Vector3 savedPoint;
    RectI rectA = layout::kFirstRunnerInset;
    RectI rectB = layout::kThirdRunnerInset;
    std::int32_t followCounter = 0;
    std::int32_t foulShotFrames = 0;
};

struct CameraRig : CameraRigState {
    // Inset cameras, rectangles and the follow counter; run once on the loading thread.
    void SetupInsets();
    // First step of a match frame: places the main camera for this frame.
    void Step(bool placementMode, ScoreBoard& scoreBoard, Camera& camera, Ball& ball,
              const input::KeyMasks& keys, BattingSide battingSide);
    // The runners on first and third in their insets, while a pitch is on.
    void DrawInsets(PlayerGroup& figures, graphics::IRender& renderer, FieldMap& fieldMap,
                    const Ball& ball);

    Camera insetA = UnsetInsetCamera();
    Camera insetB = UnsetInsetCamera();
    // Frames the foul shot has run, to end one that never closes in.

private:
    void StepFreeView(Camera& camera, const input::KeyMasks& keys, BattingSide battingSide);
    void FinishStep(ScoreBoard& scoreBoard, Ball& ball);
    void HitShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball);
    void OutShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball);
    void FoulShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball);
    void HomeRunShot(ScoreBoard& scoreBoard, Camera& camera, Ball& ball);
};

}  // namespace pemrok::baseball
