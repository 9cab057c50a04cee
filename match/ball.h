#pragma once
// The one ball of a match: moves, rolls and draws itself with a planar shadow.
// Its state is the shared signal of the match; the ball itself never judges.

#include <cstdint>

#include "base/frame_input.h"
#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/shapes.h"
#include "graphics/render.h"
#include "match/state_values.h"

namespace pemrok::baseball {

// 0 held, 1 pitched, 2 batted, 4 dead (3 is never used).
using BallState = std::int32_t;
constexpr BallState kBallHeld = 0;
constexpr BallState kBallPitched = 1;
constexpr BallState kBallBatted = 2;
constexpr BallState kBallDead = 4;

constexpr const char* kBallModelPath = "data/model/RDX/ball.RDX";

// Where the ball is and how it moves: its part of the match state.
struct BallMotion {
    Sphere sphere{{0.1444f, 1.0f, -40.48f}, 1.5f};
    AxisBox judgeBox{{-0.587f, 0.0f, -110.0f}, {35.0f, 15.0f, 0.8f}};
    Matrix4 world;
    Matrix4 rotation;
    Matrix4 scale;
    Matrix4 translation;
    float radius = 1.5f;
    Vector3 target{-0.587f, 1.4f, -110.0f};
    Vector3 position{0.1444f, 1.0f, -40.48f};
    Vector3 direction{0, 0, 0};
    float speed = 0;
    float maxSpeed = 2.45f;
    float minSpeed = 0;
    float fallStep = 0.098f;
    float fallFactor = 1.6f;
    float rollAngle = 0;
    float rollFactor = 0.2f;
    BallState state = kBallHeld;
    std::int32_t hidden = 0;
};

struct Ball : BallMotion {
    Ball() = default;
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    ~Ball();

    // Loads the model, takes ownership of the texture and puts the ball in the hand.
    void Load(graphics::ImagePtr texture, const char* modelPath = kBallModelPath);
    // One match frame; battingSide (1 or 2) decides which keys steer the target.
    void Update(const input::KeyMasks& keys, std::int32_t battingSide);
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix);
    // A pitched ball has passed the batter untouched.
    bool ReachedJudgeBox() const;
    // Normalises the direction in place and returns a copy; a zero direction is
    // reported and left as it is.
    Vector3 NormalizeDirection();

    Model3D model;
    graphics::ImagePtr texture;
};

}  // namespace pemrok::baseball
