#pragma once
// The batting side's bat: turns about a pivot at home plate, wound up while the
// swing key is held, and reflects a pitched ball that touches its hitting segment.

#include <cstdint>

#include "base/frame_input.h"
#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/shapes.h"
#include "graphics/render.h"
#include "match/state_values.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {

struct Ball;
struct ScoreBoard;

constexpr const char* kBatModelPath = "data/model/RDX/bat.RDX";

// The bat's stance and swing: its part of the match state.
struct BatState {
    std::int32_t stance = 1;
    Matrix4 world;
    Matrix4 rotation;
    Matrix4 scale;
    Matrix4 translation;
    float swingFactor = 3.8f;
    float swingStep = 0.02f;
    float progress = 0;
    float baseAngle = 86.3f;
    float angle = 86.3f;
    float power = 0;
    Vector3 position{-10.0f, 0.0f, -103.0f};
    Vector3 tip;
    Vector3 tipWorld;
    Capsule segment{{-10.0f, 0.0f, -103.0f}, {-10.0f, 0.0f, -103.0f}, 1.1f};
};

struct Bat : BatState {
    Bat() = default;
    Bat(const Bat&) = delete;
    Bat& operator=(const Bat&) = delete;
    ~Bat();

    // Loads the model (it must have a bone 1, the far end of the hitting segment),
    // takes ownership of the texture and loads the two sounds through the kit.
    void Load(graphics::ImagePtr texture, sound::ISoundKit* sounds,
              const char* modelPath = kBatModelPath);
    // One match frame, right after the ball's update; a hit draws its sideways
    // deviation from `random`.
    void Update(Ball& ball, const input::KeyMasks& keys, ScoreBoard& board,
                std::int32_t battingSide, RandomGenerator& random);
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix);
    // Stance 1 (right-handed, box 1) or 2 (left-handed), as the stance keys set it;
    // progress and power are kept.
    void TakeStance(std::int32_t newStance);
    // Rebuilds world from progress, the stance's angles and the position.
    void UpdateMatrix();
    // One of a frame's sub-steps: wind up while the swing key is held, swing back
    // otherwise.
    void SwingStep(const input::KeyMasks& keys, std::int32_t battingSide);
    // Reflects a pitched ball that touches the hitting segment.
    void ContactStep(Ball& ball, RandomGenerator& random);

    graphics::ImagePtr texture;
    Model3D model;
    sound::ISoundKit* soundKit = nullptr;
    sound::OwnedSound swingSound;
    sound::OwnedSound hitSound;
};

// The bat's scaling, turned by `angle` about y and placed at `position`: its world
// matrix (the bat's update and the timing cue's sweep share it).
Matrix4 BatScale();
Matrix4 BatWorld(const Vector3& position, float angle);

// True when the ball touches the bat's face side along the segment; direction is
// then mirrored in the face's plane.
bool BatHitsBall(const Sphere& ball, const Capsule& segment, Vector3& direction);

}  // namespace pemrok::baseball
