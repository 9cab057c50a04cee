/*
 * Runs the pitcher through a pitch, driven by the ball's state and by his own winding and
 * recovering flags. While the ball is held he slides and picks a speed, and the throw key starts
 * the wind-up; the swing then releases the ball, and the flight's keys are recorded until the
 * judge box. The arm step follows the ball's branch in each update, and the transform comes last
 * so that it shows this frame's position and angle.
 */
#include "match/pitcher.h"

#include "base/actions.h"
#include "match/ball.h"
#include "match/rules.h"
#include "match/score_board.h"

namespace pemrok::baseball {

namespace {

using input::Action;

constexpr float kPitchSpeeds[5] = {0.75f, 0.85f, 1.12f, 1.5f, 1.85f};

constexpr std::int32_t kWindUpStart = 59;
constexpr float kArmStep = 0.05f;
constexpr float kHomePlateTargetZ = -123.344f;

// Whether the fielding side's key for `action` is in the mask.
bool Has(std::uint32_t mask, std::int32_t battingSide, Action action) {
    return (mask & input::ActionBit(input::FieldingSide(battingSide), action)) != 0;
}

}  // namespace

// Exact comparison works because ChoosePitch copies its speeds from the same table: 1.12 gives 3,
// while the default 1.2 is not in it and gives 0.
std::int32_t SpeedKeyOf(float pitchSpeed) {
    for (std::int32_t i = 0; i < 5; ++i) {
        if (kPitchSpeeds[i] == pitchSpeed) return i + 1;
    }
    return 0;
}

Picher::Picher(Vector3 position, Vector3 scale, float angle, float angularSpeed, Model3D* model,
               graphics::IImage* texture, float fallSpeed, PitchRecorder* recorder)
    : PlayerBase(position, scale, angle, angularSpeed, model, texture), recorder(recorder) {
    this->fallSpeed = fallSpeed;
    active = true;
    // The box stays where the pitcher was built, also when he slides.
    box.center = position;
    box.halfExtent = {2.5f * scale.x, 5.0f * scale.y, 2.5f * scale.z};
}

void Picher::UpdateTransform() {
    rotation = MatrixRotationX(armAngle);
    // Drawn at five times the model's size, whatever scale holds.
    scaling = MatrixIdentity();
    scaling.m[0][0] = scaling.m[1][1] = scaling.m[2][2] = 5.0f;
    translation = MatrixTranslation(position);
    // The arm's turn comes before the translation, so the figure turns about its own origin and
    // not the field's.
    world = scaling * rotation * translation;
}

void Picher::Update(const input::KeyMasks& keys, Ball& ball, ScoreBoard& board,
                    std::int32_t battingSide) {
    if (ball.state == kBallHeld) {
        HoldBall(keys, ball, board, battingSide);
    } else if (ball.state == kBallPitched) {
        FollowPitch(keys, ball, battingSide);
    }
    // Runs in every ball state, since the arm still has to finish and return during the flight. A
    // release here comes after the branch above, so recording starts with the next frame.
    SwingStep(ball);
    UpdateTransform();
}

void Picher::HoldBall(const input::KeyMasks& keys, Ball& ball, ScoreBoard& board,
                      std::int32_t battingSide) {
    if (recorder != nullptr) {
        recorder->Rewind();
    }
    // Set before the slide below, so the held ball trails a moving pitcher by one step of 0.15.
    ball.position = {position.x, 1.0f, position.z - 0.48f};
    ball.target = {position.x, 1.4f, kHomePlateTargetZ};
    ball.direction = ball.target - position;
    ball.hidden = 0;

    // The limits are tested before the step, so the pitcher can pass them by one step.
    if (Has(keys.held, battingSide, Action::Left) && position.x > -kPitcherSlideLimit) {
        position.x -= kPitcherSlideStep;
    }
    if (Has(keys.held, battingSide, Action::Right) && position.x < kPitcherSlideLimit) {
        position.x += kPitcherSlideStep;
    }

    // ChangeFadeStep stands first and so is called on every held frame, also during the wind-up.
    // Once winding, the speed can no longer be changed, though he can still slide.
    if (ChangeFadeStep(board) && !winding) {
        ChoosePitch(keys, ball, battingSide);
    }
}

void Picher::FollowPitch(const input::KeyMasks& keys, Ball& ball, std::int32_t battingSide) {
    if (recorder != nullptr) {
        recorder->Record(keys.held);
    }
    // Set anew each flight frame, so the ball is hidden only while the key is held.
    ball.hidden = Has(keys.held, battingSide, Action::Hide) ? 1 : 0;
    if (ball.ReachedJudgeBox()) {
        position.x = 0;
        if (recorder != nullptr) {
            recorder->MarkEnd();
        }
    }
}

void Picher::ChoosePitch(const input::KeyMasks& keys, Ball& ball, std::int32_t battingSide) {
    if (recovering) {
        return;
    }
    // The lowest key wins when several are pressed at once: keys 2 and 4 together give 0.85. With
    // none pressed the last pitch's speed stays.
    for (int i = 0; i < 5; ++i) {
        if (Has(keys.pressed, battingSide, input::SpeedAction(i))) {
            pitchSpeed = kPitchSpeeds[i];
            break;
        }
    }
    if (pitchSpeed != 0) {
        ball.speed = pitchSpeed;
    }
    if (Has(keys.pressed, battingSide, Action::Throw)) {
        winding = true;
    }
}

// From the initial counter of 59 the ball leaves at 29 + 5 = 34, on the 25th step, with the arm
// near -1.25. The swing goes on until the counter reaches -1, and recovery then counts back up
// from the next frame.
void Picher::SwingStep(Ball& ball) {
    if (winding) {
        if (recovering) {
            return;
        }
        swingCounter -= 1;
        armStep = -kArmStep;
        armAngle -= kArmStep;
        if (swingCounter == releaseBase + 5) {
            ball.state = kBallPitched;
            ball.speed = pitchSpeed;
        }
        if (swingCounter < 0) {
            recovering = true;
            winding = false;
        }
    } else if (recovering) {
        swingCounter += 1;
        armStep = kArmStep;
        armAngle += kArmStep;
        if (swingCounter > kWindUpStart) {
            recovering = false;
            // Set outright, so that the sum of many 0.05 steps leaves no remainder in the resting
            // angle.
            armAngle = 0;
        }
    }
}

void Picher::Draw(graphics::IRender& renderer, const Matrix4& screen) {
    if (model == nullptr) {
        return;
    }
    for (Object3D& object : model->objects) {
        TransformObject(world, screen, object);
        renderer.SetTexture(texture);
        DrawObject(renderer, object);
        renderer.SetTexture(nullptr);
    }
}

// The box does not follow his slide, so the ball is pushed away from where he was built. Only the
// position moves here; the sphere that was tested is left as it is.
void Picher::PushBall(Ball& ball) {
    Vector3 push;
    if (AxisBoxPushSphere(box, ball.sphere, push)) {
        ball.position = ball.position + push;
    }
}

}  // namespace pemrok::baseball
