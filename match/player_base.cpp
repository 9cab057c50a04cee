/*
 * Stores what a figure is built from, keeping only bare pointers to its shared model and texture,
 * and starts its matrices as identity. The default Update and PushBall do nothing, for derived
 * figures to override.
 */
#include "match/player_base.h"

namespace pemrok::baseball {

PlayerBase::PlayerBase(Vector3 position, Vector3 scale, float angle, float angularSpeed,
                       Model3D* model, graphics::IImage* texture)
    : model(model), texture(texture) {
    this->position = position;
    this->scale = scale;
    this->angle = angle;
    this->angularSpeed = angularSpeed;
    world = MatrixIdentity();
    rotation = MatrixIdentity();
    scaling = MatrixIdentity();
    translation = MatrixIdentity();
}

void PlayerBase::Update(const input::KeyMasks&, Ball&, ScoreBoard&, std::int32_t) {}

void PlayerBase::PushBall(Ball&) {}

}  // namespace pemrok::baseball
