#include "match/ball.h"

#include <cstdio>

#include "base/actions.h"
#include "geometry/rdx_reader.h"

namespace pemrok::baseball {
namespace {

constexpr Vector3 kHandPosition{0.1444f, 1.0f, -40.48f};
constexpr float kSteerStep = 0.35f;
constexpr float kTwoPi = 6.2831855f;
constexpr Color32 kShadowColour = 0x45000000;

// Key bits of the pitching side's steering keys.

}  // namespace

Ball::~Ball() = default;

void Ball::Load(graphics::ImagePtr newTexture, const char* modelPath) {
    // Own the texture first, so that it is freed even when the model fails to
    // load.
    texture = std::move(newTexture);
    LoadModel(model, modelPath);
    position = kHandPosition;
    radius = 1.5f;
    fallStep = 0.098f;
    fallFactor = 1.6f;
}

Vector3 Ball::NormalizeDirection() {
    if (Vec3Length(direction) == 0) {
        // A zero direction has no unit form; keep it so that nothing becomes NaN.
        std::fputs("向きを取得できませんでした\n", stderr);
        return direction;
    }
    return Vec3Normalize(direction);
}

bool Ball::ReachedJudgeBox() const {
    return state == kBallPitched && AxisBoxOverlapsSphere(judgeBox, sphere);
}

void Ball::Update(const input::KeyMasks& keys, std::int32_t battingSide) {
    if (Vec3Length(direction) != 0) {
        Vec3Normalize(direction);
    }
    sphere = {position, radius};
    rotation = MatrixRotationX(rollAngle);
    scale = MatrixScaling(radius, radius, radius);
    translation = MatrixTranslation(position);
    world = rotation * scale * translation;

    if (state == kBallHeld) {
        position = kHandPosition;
        rollAngle = 0;
        rollFactor = 0;
        speed = 0;
        return;
    }
    if (speed > 0) {
        rollFactor = maxSpeed / speed;
    }

    // The fielding side steers. The two sides' steps come in opposite orders, and with
    // both keys down the order decides how the float sum rounds: it stays as it is.
    using input::Action;
    using input::ActionBit;
    if (battingSide == 2) {
        if (keys.held & ActionBit(1, Action::Right)) target.x += kSteerStep;
        if (keys.held & ActionBit(1, Action::Left)) target.x -= kSteerStep;
    } else if (battingSide == 1) {
        if (keys.held & ActionBit(2, Action::Left)) target.x -= kSteerStep;
        if (keys.held & ActionBit(2, Action::Right)) target.x += kSteerStep;
    }

    if (state == kBallPitched) {
        direction = target - position;
        Vec3Normalize(direction);
    }
    if (state != kBallPitched && state != kBallBatted) {
        return;
    }

    // The ball sinks a little every frame; the field map's ground contact lifts
    // it back.
    direction.y = 0;
    position.y -= fallFactor * fallStep;

    if (speed <= 0) {
        speed = 0;
    } else {
        position = position + direction * speed;
        sphere = {position, radius};
        if (speed >= maxSpeed) speed = maxSpeed;
        if (speed <= minSpeed) speed = minSpeed;
    }

    float roll = rollFactor * direction.z;
    if (roll > 1) roll = 1;
    rollAngle += roll / (kTwoPi * radius);
}

void Ball::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    if (state == kBallHeld) {
        return;
    }
    renderer.SetTexture(nullptr);
    // The shadow is the unscaled model slanted onto the ground.
    const Matrix4 shadowWorld = MatrixTranslation({position.x, position.y - 0.5f, position.z}) *
                                MatrixSlantToGround(radius + 0.5f);
    for (Object3D& object : model.objects) {
        TransformObject(shadowWorld, screenMatrix, object);
        SetScreenColours(object, kShadowColour);
        DrawObject(renderer, object);
    }
    renderer.SetTexture(texture.get());
    for (Object3D& object : model.objects) {
        TransformObject(world, screenMatrix, object);
        if (!hidden) {
            DrawObject(renderer, object);
        }
        renderer.SetTexture(nullptr);
    }
}

}  // namespace pemrok::baseball
