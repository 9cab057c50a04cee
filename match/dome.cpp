#include "match/dome.h"

#include "geometry/rdx_reader.h"

namespace pemrok::baseball {
namespace {

constexpr float kDomeScale = 130.0f;

}  // namespace

Dome::~Dome() = default;

void Dome::Load(graphics::ImagePtr newTexture, const char* modelPath) {
    // Own the texture first, so that it is freed even when the model fails to
    // load.
    texture = std::move(newTexture);
    LoadModel(model, modelPath);
    position = {0.0f, -10.0f, 0.0f};
    angle = 0;
    spin = 0.0003f;
    world = Matrix4{};
    world.m[0][0] = kDomeScale;
    world.m[1][1] = kDomeScale;
    world.m[2][2] = kDomeScale;
    world.m[3][3] = 1.0f;
    // Scale and offset go into the mesh; the world matrix then only turns it.
    // Until the first turn the world still holds the scale, as the first match
    // view shows.
    const Matrix4 placement = world * MatrixTranslation(position);
    for (Object3D& object : model.objects) {
        TransformObject(placement, MatrixIdentity(), object);
        NormalizeObjectNormals(object);
        BakeObject(object);
    }
}

void Dome::Turn() {
    angle -= spin;
    world = MatrixRotationY(angle);
}

void Dome::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    for (Object3D& object : model.objects) {
        renderer.SetTexture(texture.get());
        TransformObject(world, screenMatrix, object);
        DrawObject(renderer, object);
    }
    renderer.SetTexture(nullptr);
}

}  // namespace pemrok::baseball
