#pragma once
// The pitcher: slides along the rubber, takes a pitch speed, winds the arm and
// releases the ball part-way through the swing; records the flight's keys.

#include <cstdint>

#include "geometry/shapes.h"
#include "match/pitch_recorder.h"
#include "match/player_base.h"
#include "match/state_values.h"

namespace pemrok::baseball {

// The speed handed to the ball before any speed key was pressed, and after a change of sides.
constexpr float kDefaultPitchSpeed = 1.2f;
// The pitcher slides no further once past these (the test comes before the step).
constexpr float kPitcherSlideLimit = 6.5f;
constexpr float kPitcherSlideStep = 0.15f;

// Which speed key, 1 (slowest) to 5, gives this pitch speed; 0 for the speed no key
// gives (the default one before any key was pressed).
std::int32_t SpeedKeyOf(float pitchSpeed);

// The pitcher's own part of the match state: his arm, his box and the pitch speed.
struct PitcherState {
    float armStep = 0;
    float armAngle = 0;
    std::int32_t swingCounter = 59;
    std::int32_t releaseBase = 29;
    Flag winding = false;
    Flag recovering = false;
    float fallSpeed = kFigureFallSpeed;
    AxisBox box;
    float pitchSpeed = kDefaultPitchSpeed;
};

class Picher : public PlayerBase, public PitcherState {
public:
    // recorder receives the keys of every pitch's flight; it must outlive the pitcher.
    Picher(Vector3 position, Vector3 scale, float angle, float angularSpeed, Model3D* model,
           graphics::IImage* texture, float fallSpeed, PitchRecorder* recorder);

    void UpdateTransform() override;
    void Update(const input::KeyMasks& keys, Ball& ball, ScoreBoard& board,
                std::int32_t battingSide) override;
    void Draw(graphics::IRender& renderer, const Matrix4& screen) override;
    void PushBall(Ball& ball) override;
    void SetSpeed(float value) override { pitchSpeed = value; }

    PitchRecorder* recorder = nullptr;

private:
    void HoldBall(const input::KeyMasks& keys, Ball& ball, ScoreBoard& board,
                  std::int32_t battingSide);
    void FollowPitch(const input::KeyMasks& keys, Ball& ball, std::int32_t battingSide);
    void ChoosePitch(const input::KeyMasks& keys, Ball& ball, std::int32_t battingSide);
    void SwingStep(Ball& ball);
};

}  // namespace pemrok::baseball
