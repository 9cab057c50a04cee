#pragma once
// The figures standing on the field: the pitcher and the three runners. Each has a
// place, a size and a turn, a shared model and texture, and its matrices.

#include <cstdint>

#include "base/frame_input.h"
#include "base/vector_math.h"
#include "geometry/model.h"
#include "graphics/render.h"
#include "match/state_values.h"

namespace pemrok::baseball {

struct Ball;
struct ScoreBoard;

// Every figure sinks by this much a frame; the field contact stands it up again.
constexpr float kFigureFallSpeed = 0.098f;

// Where a figure stands and how it is turned: the part of the match state every figure has.
struct FigureState {
    Vector3 position;
    Vector3 scale;
    float angle = 0;
    float angularSpeed = 0;
    Flag active = false;
    Matrix4 world;
    Matrix4 rotation;
    Matrix4 scaling;
    Matrix4 translation;
};

class PlayerBase : public FigureState {
public:
    PlayerBase(Vector3 position, Vector3 scale, float angle, float angularSpeed, Model3D* model,
               graphics::IImage* texture);
    PlayerBase(const PlayerBase&) = delete;
    PlayerBase& operator=(const PlayerBase&) = delete;
    virtual ~PlayerBase() = default;

    // Rebuilds the world matrix from the figure's place, size and turn.
    virtual void UpdateTransform() {}
    // One frame of the figure; battingSide is 1 or 2.
    virtual void Update(const input::KeyMasks& keys, Ball& ball, ScoreBoard& board,
                        std::int32_t battingSide);
    virtual void Draw(graphics::IRender& renderer, const Matrix4& screen) = 0;
    // Pushes the ball out of the figure's box (the match never asks for it).
    virtual void PushBall(Ball& ball);
    virtual void SetSpeed(float value) = 0;

    Model3D* model = nullptr;
    graphics::IImage* texture = nullptr;
    // Runner: a runner is on this base. Pitcher: always true.
};

}  // namespace pemrok::baseball
