#pragma once
// A runner: a cut-out figure beside one base, shown while a runner is on it. A
// batted ball that touches it puts the runner out.

#include "geometry/shapes.h"
#include "match/player_base.h"
#include "match/state_values.h"

namespace pemrok::baseball {

// A runner's own part of the match state.
struct RunnerState {
    float fallSpeed = kFigureFallSpeed;
    OrientedBox box;
};

class Runner : public PlayerBase, public RunnerState {
public:
    Runner(Vector3 position, Vector3 scale, float angle, float angularSpeed, Model3D* model,
           graphics::IImage* texture, float fallSpeed);

    void UpdateTransform() override;
    void Update(const input::KeyMasks& keys, Ball& ball, ScoreBoard& board,
                std::int32_t battingSide) override;
    // Drawn only while a runner is on the base.
    void Draw(graphics::IRender& renderer, const Matrix4& screen) override;
    void SetSpeed(float) override {}
    // The runner on this base is out when the ball touches his box.
    virtual void HitByBall(const Ball& ball, ScoreBoard& board);

private:
    void RebuildBox(Vector3 centre);
};

}  // namespace pemrok::baseball
