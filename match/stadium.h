#pragma once
// The fixtures around the board: three bases a ball hops over and two stands,
// kept on the ground by the field map.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/shapes.h"
#include "graphics/render.h"
#include "match/state_values.h"

namespace pemrok::baseball {

struct Ball;
struct FieldMap;
struct ScoreBoard;

constexpr const char* kBaseModelPath = "data/model/RDX/base.RDX";
constexpr const char* kStandsModelPath = "data/model/RDX/auditorium.RDX";
constexpr const char* kBaseImagePath = "data/graphic/base.png";
constexpr const char* kStandsImagePath = "data/graphic/auditorium.png";

// A fixture: a shared model placed by position, scale and yaw.
// Where a fixture of the stadium stands: the part of the match state every fixture has.
struct FixtureState {
    Vector3 position;
    Vector3 scale;
    Matrix4 world;
    Matrix4 rotation;
    Matrix4 scaleMatrix;
    Matrix4 translation;
    float yaw = 0;
};

// The fixtures Build makes: three bases, then two stands.
constexpr std::int32_t kFixtureCount = 5;

class StadiumBase : public FixtureState {
public:
    StadiumBase(Vector3 position, Vector3 scale, float yaw, Model3D* model,
                graphics::IImage* texture);
    virtual ~StadiumBase() = default;
    virtual void UpdateTransform() = 0;
    virtual void Update() = 0;
    virtual void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) = 0;
    virtual void HitBall(Ball& ball) = 0;

    Model3D* model = nullptr;
    graphics::IImage* texture = nullptr;

protected:
    // world = rotation x scale x translation.
    void RebuildWorld();
    // Object 0 of the model with this fixture's texture.
    void DrawFirstObject(graphics::IRender& renderer, const Matrix4& screenMatrix);
};

// A base: sinks each frame onto the ground and bumps a ball that runs into it.
// A base's own part of the match state: its hop and its box.
struct BaseHopState {
    float fallStep = 0.098f;
    OrientedBox box;
};

class Base : public StadiumBase, public BaseHopState {
public:
    Base(Vector3 position, Vector3 scale, float yaw, Model3D* model, graphics::IImage* texture);
    void UpdateTransform() override;
    void Update() override;
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) override;
    void HitBall(Ball& ball) override;
};

// The stands: scenery only.
class Auditorium : public StadiumBase {
public:
    using StadiumBase::StadiumBase;
    void UpdateTransform() override;
    void Update() override;
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) override;
    void HitBall(Ball& ball) override;
};

// Owns the fixtures and the models and textures they share.
struct StadiumGroup {
    StadiumGroup() = default;
    StadiumGroup(const StadiumGroup&) = delete;
    StadiumGroup& operator=(const StadiumGroup&) = delete;
    ~StadiumGroup();

    // Loads both textures, replacing those held before.
    void LoadTextures(graphics::IRender& renderer);
    // Creates the three bases and the two stands (the models must be loaded).
    void Build();
    void Update(FieldMap& fieldMap, ScoreBoard& board, Ball& ball);
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix);

    std::vector<std::unique_ptr<StadiumBase>> fixtures;
    Model3D baseModel;
    Model3D standsModel;
    graphics::ImagePtr baseTexture;
    graphics::ImagePtr standsTexture;
};

}  // namespace pemrok::baseball
