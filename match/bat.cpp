/*
 * Turns the bat about its pivot and lets it strike a pitched ball. Each Update rebuilds the world
 * matrix and then, unless a side change holds play, runs four sub-steps: pose from the current
 * progress, wind or unwind, move the hitting segment to that pose, test the ball. Progress drives
 * it all: it sets the angle, and while it falls back it feeds the power that scales the ball's
 * speed on contact. Load must run first, since the segment's tip comes from the model's bone 1.
 */
#include "match/bat.h"

#include <string>

#include "base/actions.h"
#include "base/exception.h"
#include "geometry/light.h"
#include "geometry/rdx_reader.h"
#include "match/ball.h"
#include "match/rules.h"
#include "match/score_board.h"

namespace pemrok::baseball {
namespace {

constexpr Vector3 kBox1Position{-10.0f, 0.0f, -103.0f};
constexpr Vector3 kBox2Position{8.0f, 0.0f, -103.0f};
constexpr float kBox1BaseAngle = 86.3f;
constexpr float kBox2BaseAngle = 180.53f;
constexpr float kSwingFactor = 3.8f;
constexpr float kSegmentRadius = 1.1f;
constexpr int kSubSteps = 4;
constexpr Color32 kShadowColour = 0x4F000000;

}  // namespace

Bat::~Bat() = default;

void Bat::Load(graphics::ImagePtr newTexture, sound::ISoundKit* sounds, const char* modelPath) {
    // Own the texture first, so that it is freed even when the model is refused.
    texture = std::move(newTexture);
    LoadModel(model, modelPath);
    // Bone 1 is the far end of the hitting segment; without it the bat cannot
    // hit.
    if (model.BoneCount() < 2) {
        system::Throw(std::string("バットのモデルにボーン1がありません: ") + modelPath);
    }
    soundKit = sounds;
    if (soundKit != nullptr) {
        swingSound = sound::OwnedSound::Load(soundKit, "data/se/swing.mp3", 3);
        hitSound = sound::OwnedSound::Load(soundKit, "data/se/hitting.wav", 3);
    }
    stance = 1;
    swingFactor = kSwingFactor;
    swingStep = 0.02f;
    progress = 0;
    baseAngle = kBox1BaseAngle;
    power = 0;
    position = kBox1Position;
    tip = {model.bones[1].x, model.bones[1].y, model.bones[1].z};
    segment.radius = kSegmentRadius;
    // The first match view is drawn before the first update, so the matrices and
    // the segment are made ready here.
    UpdateMatrix();
    const Vector4 end = Vec3TransformPoint(tip, world);
    tipWorld = {end.x, end.y, end.z};
    segment.start = position;
    segment.end = tipWorld;
}

void Bat::UpdateMatrix() {
    // Progress 0.5 gives 0.5 * 3.8 + 86.3 = 88.2 in stance 1. Stance 2 has a negative factor and
    // so turns the other way: 180.53 - 1.9 = 178.63.
    angle = progress * swingFactor + baseAngle;
    rotation = MatrixRotationY(angle);
    scale = BatScale();
    translation = MatrixTranslation(position);
    // Vectors are rows here, so the left factor acts first: scale, turn about the model's origin,
    // then move to the box. With the translation earlier, the turn would swing the whole bat round
    // the field's origin.
    world = scale * rotation * translation;
}

Matrix4 BatScale() {
    Matrix4 scale{};
    scale.m[0][0] = 11.5f;
    scale.m[1][1] = 10.0f;
    scale.m[2][2] = 11.5f;
    scale.m[3][3] = 1.0f;
    return scale;
}

Matrix4 BatWorld(const Vector3& position, float angle) {
    return BatScale() * MatrixRotationY(angle) * MatrixTranslation(position);
}

// Any value but 2 means stance 1. Only the segment's start moves at once; world and the segment's
// end follow in a later Update.
void Bat::TakeStance(std::int32_t newStance) {
    if (newStance == 2) {
        stance = 2;
        baseAngle = kBox2BaseAngle;
        swingFactor = -kSwingFactor;
        position = kBox2Position;
    } else {
        stance = 1;
        baseAngle = kBox1BaseAngle;
        swingFactor = kSwingFactor;
        position = kBox1Position;
    }
    segment.start = position;
}

void Bat::Update(Ball& ball, const input::KeyMasks& keys, ScoreBoard& board,
                 std::int32_t battingSide, RandomGenerator& random) {
    UpdateMatrix();
    // While the sides change (or after the match) the bat stands still.
    if (!ChangeFadeStep(board)) {
        return;
    }
    // Sub-steps keep a fast bat from passing through the ball between frames.
    for (int i = 0; i < kSubSteps; ++i) {
        UpdateMatrix();
        // The pose was built before this step, so the segment tested below matches world, not the
        // progress just changed here.
        SwingStep(keys, battingSide);
        const Vector4 end = Vec3TransformPoint(tip, world);
        tipWorld = {end.x, end.y, end.z};
        segment.start = position;
        segment.end = tipWorld;
        ContactStep(ball, random);
    }

    const int side = battingSide == 1 ? 1 : 2;
    const std::uint32_t box1 = input::ActionBit(side, input::Action::Stance1);
    const std::uint32_t box2 = input::ActionBit(side, input::Action::Stance2);
    // Stance keys act after the contact tests, so the jump to the other box cannot hit the ball in
    // this frame. Stance 2 wins when both keys are pressed.
    if (keys.pressed & box2) {
        TakeStance(2);
    } else if (keys.pressed & box1) {
        TakeStance(1);
    }
}

void Bat::SwingStep(const input::KeyMasks& keys, std::int32_t battingSide) {
    const std::uint32_t swing = input::ActionBit(battingSide == 1 ? 1 : 2, input::Action::Swing);
    if (keys.held & swing) {
        power = 0.5f;
        const float p = progress + swingStep;
        // A step past 1 is dropped, so progress stays within 0 to 1. At 0.02 a sub-step a full
        // wind-up takes about 50 sub-steps, some 13 frames.
        if (p <= 1) {
            progress = p;
        }
        return;
    }
    // Swinging back: the power alternates, growing with how far the bat is still
    // wound.
    if (power > 1.5f) {
        power = 1.5f;
    } else {
        power += progress;
    }
    const float p = progress - swingStep;
    if (p > 0) {
        progress = p;
        sound::PlayOnce(soundKit, swingSound.get());
    } else {
        progress = 0;
    }
}

void Bat::ContactStep(Ball& ball, RandomGenerator& random) {
    if (ball.state != kBallPitched) {
        return;
    }
    Vector3 d = ball.NormalizeDirection();
    if (!BatHitsBall(ball.sphere, segment, d)) {
        return;
    }
    ball.hidden = 0;
    sound::PlayOnce(soundKit, hitSound.get());
    const float r = 2.0f * random.NextUnit() - 1.0f;
    ball.rollFactor = -ball.rollFactor;
    ball.direction = {d.x + r, d.y, d.z};
    // Leaving the pitched state makes the remaining sub-steps return at once, so a pitch is struck
    // at most once.
    ball.state = kBallBatted;
    ball.speed = power * ball.speed;
}

bool BatHitsBall(const Sphere& ball, const Capsule& segment, Vector3& direction) {
    Vector3 closest;
    Vector3 push;
    if (!CapsuleHitsSphere(segment, ball, closest, push)) {
        return false;
    }
    // Only a ball alongside the segment, not beyond its ends.
    const Vector3 e = segment.end - segment.start;
    const float length = Vec3Length(e);
    Vector3 u;
    Vec3DivScalar(u, e, length);
    const float t = Vec3Dot(u, ball.center - segment.start);
    if (!(t >= 0 && t <= length)) {
        return false;
    }
    // Only a ball on the face side of the bat, nearer than the two radii.
    const Vector3 n{-u.z, 0.0f, u.x};
    const float h = ball.radius + segment.radius;
    const float f = Vec3Dot(n, ball.center) - Vec3Dot(n, segment.start) - h;
    if (!(f >= -h && f < 0)) {
        return false;
    }
    const Matrix4 mirror = MatrixAxisScale({0, 1, 0}, {1, 1, -1}, n);
    const Vector3 v = direction;
    direction = {v.x * mirror.m[0][0] + v.y * mirror.m[1][0] + v.z * mirror.m[2][0],
                 v.x * mirror.m[0][1] + v.y * mirror.m[1][1] + v.z * mirror.m[2][1],
                 v.x * mirror.m[0][2] + v.y * mirror.m[1][2] + v.z * mirror.m[2][2]};
    return true;
}

void Bat::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    const game::PointLight3D light({1.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.00001f);
    const ColorF ambient{1.0f, 1.0f, 1.0f, 1.0f};
    renderer.SetTexture(texture.get());
    for (Object3D& object : model.objects) {
        TransformObject(world, screenMatrix, object);
        LightObject(ambient, object, light);
        DrawObject(renderer, object);
    }
    renderer.SetTexture(nullptr);
    // The shadow reuses the mesh objects and overwrites their colours, so it comes after the lit
    // pass; with the texture unset it is drawn in the plain shadow colour.
    const Matrix4 shadowWorld = MatrixFlattenToGround() * world;
    for (Object3D& object : model.objects) {
        SetModelColours(object, kShadowColour);
        TransformObject(shadowWorld, screenMatrix, object);
        DrawObject(renderer, object);
    }
}

}  // namespace pemrok::baseball
