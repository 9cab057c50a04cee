#pragma once
// The textured sky dome that turns slowly above the stadium.

#include "base/vector_math.h"
#include "geometry/model.h"
#include "graphics/render.h"
#include "match/state_values.h"

namespace pemrok::baseball {

constexpr const char* kDomeModelPath = "data/model/RDX/dome.RDX";

// The dome's turn: its part of the match state.
struct DomeState {
    Matrix4 world;
    Vector3 position{0.0f, -10.0f, 0.0f};
    float angle = 0;
    float spin = 0.0003f;
};

struct Dome : DomeState {
    Dome() = default;
    Dome(const Dome&) = delete;
    Dome& operator=(const Dome&) = delete;
    ~Dome();

    // Takes ownership of the texture, loads the model and bakes it into world space
    // (scaled 130, lowered by 10).
    void Load(graphics::ImagePtr newTexture, const char* modelPath = kDomeModelPath);
    // One step of the turn; once a match frame.
    void Turn();
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix);

    graphics::ImagePtr texture;
    Model3D model;
};

}  // namespace pemrok::baseball
