#include "match/runner.h"

#include "match/ball.h"
#include "match/rules.h"
#include "match/score_board.h"

namespace pemrok::baseball {

Runner::Runner(Vector3 position, Vector3 scale, float angle, float angularSpeed, Model3D* model,
               graphics::IImage* texture, float fallSpeed)
    : PlayerBase(position, scale, angle, angularSpeed, model, texture) {
    this->fallSpeed = fallSpeed;
    active = false;
    rotation = MatrixRotationY(angle);
    RebuildBox(position);
}

void Runner::RebuildBox(Vector3 centre) {
    box.center = centre;
    box.halfExtent = {1.5f, 2.5f * scale.y, 0.25f};
    for (int k = 0; k < 3; ++k) {
        box.axis[k] = {rotation.m[k][0], rotation.m[k][1], rotation.m[k][2]};
    }
}

void Runner::UpdateTransform() {
    angle += angularSpeed;
    rotation = MatrixRotationY(angle);
    scaling = MatrixScaling(scale.x, scale.y, scale.z);
    translation = MatrixTranslation(position);
    world = rotation * scaling * translation;
}

void Runner::Update(const input::KeyMasks&, Ball& ball, ScoreBoard& board, std::int32_t) {
    HitByBall(ball, board);
    UpdateTransform();
    // The figure sinks a little; the field contact of the next update stands it up
    // again. The world matrix above was built before the fall.
    position.y -= fallSpeed;
    RebuildBox({position.x, position.y, position.z - 8.0f});
}

void Runner::Draw(graphics::IRender& renderer, const Matrix4& screen) {
    if (!active) {
        return;
    }
    renderer.SetTexture(texture);
    if (model != nullptr) {
        for (Object3D& object : model->objects) {
            TransformObject(world, screen, object);
            DrawObject(renderer, object);
        }
    }
    renderer.SetTexture(nullptr);
}

void Runner::HitByBall(const Ball& ball, ScoreBoard& board) {
    // A ball that has had its call strikes no one: a dead ball lying beside a base
    // would otherwise put out the runner its own hit has just put there.
    if (!active || CallMade(ball, board)) {
        return;
    }
    Vector3 push;
    if (OrientedBoxPushSphere(box, ball.sphere, push)) {
        active = false;
        board.outPending = true;
    }
}

}  // namespace pemrok::baseball
