/*
 * Sets up the bases and stands, draws them and lets the bases act on the ball. StadiumGroup makes
 * them from a fixed table and then updates and draws them in the table's order. LoadTextures has
 * to run before Build, since the fixtures keep plain pointers to the group's textures and models.
 * Each frame Update settles a fixture on the ground, moves it and tests it against the ball; Draw
 * uses the world matrix left by that update.
 */
#include "match/stadium.h"

#include <iterator>

#include "match/ball.h"
#include "match/field_map.h"
#include "match/score_board.h"

namespace pemrok::baseball {
namespace {

// One row of the fixture table.
struct FixtureRow {
    bool isBase;
    Vector3 position;
    Vector3 scale;
    float yaw;  // radians
};

// Yaws are radians, so 10 is one full turn and about 3.72 more, not ten degrees.
constexpr FixtureRow kFixtures[] = {
    {true, {43.0f, 1.0f, -45.0f}, {4.0f, 3.0f, 4.0f}, 10.0f},
    {true, {0.0f, 1.0f, -10.0f}, {4.0f, 3.0f, 4.0f}, 40.0f},
    {true, {-46.0f, 1.0f, -45.0f}, {4.0f, 3.0f, 4.0f}, -10.0f},
    {false, {85.0f, 7.0f, -85.0f}, {20.0f, 30.0f, 20.0f}, -38.61f},
    {false, {-85.0f, 7.0f, -80.0f}, {20.0f, 30.0f, 20.0f}, -36.79f},
};

// Adding or removing a row without changing kFixtureCount stops the build here.
static_assert(std::size(kFixtures) == kFixtureCount);

// Rise per unit of ball speed: at speed 0.5 the ball is lifted 0.9 and shifted 0.5 along both x
// and z.
constexpr float kBaseHopRise = 1.8f;

}  // namespace

StadiumBase::StadiumBase(Vector3 position, Vector3 scale, float yaw, Model3D* model,
                         graphics::IImage* texture)
    : model(model), texture(texture) {
    this->position = position;
    this->scale = scale;
    this->yaw = yaw;
}

// Scaling after the turn would skew a turned model if x and z were scaled differently; the rows of
// the table scale both alike.
void StadiumBase::RebuildWorld() {
    scaleMatrix = Matrix4{};
    scaleMatrix.m[0][0] = scale.x;
    scaleMatrix.m[1][1] = scale.y;
    scaleMatrix.m[2][2] = scale.z;
    scaleMatrix.m[3][3] = 1.0f;
    rotation = MatrixRotationY(yaw);
    translation = MatrixTranslation(position);
    // Turned first, then scaled along the world axes, then moved.
    world = rotation * scaleMatrix * translation;
}

void StadiumBase::DrawFirstObject(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    if (model == nullptr || model->objects.empty()) {
        return;
    }
    Object3D& object = model->objects[0];
    // Fixtures of one kind share a model, so the object is transformed for this fixture right
    // before it is drawn.
    TransformObject(world, screenMatrix, object);
    renderer.SetTexture(texture);
    DrawObject(renderer, object);
    renderer.SetTexture(nullptr);
}

Base::Base(Vector3 position, Vector3 scale, float yaw, Model3D* model, graphics::IImage* texture)
    : StadiumBase(position, scale, yaw, model, texture) {
    // The box axes below are the rows of this matrix, so it is needed before the first
    // RebuildWorld.
    rotation = MatrixRotationY(yaw);
    box.center = position;
    // Half sizes: a scale of 4, 3, 4 gives a box 4 wide, 0.9 high and 4 deep.
    box.halfExtent = {scale.x * 0.5f, scale.y * 0.15f, scale.z * 0.5f};
    for (int k = 0; k < 3; ++k) {
        box.axis[k] = {rotation.m[k][0], rotation.m[k][1], rotation.m[k][2]};
    }
}

void Base::UpdateTransform() {
    RebuildWorld();
}

void Base::Update() {
    // Sinks a little every frame; the field map's ground contact holds it up.
    position.y -= fallStep;
    // Runs after the sinking, so the matrix that is drawn includes this frame's fall.
    UpdateTransform();
}

void Base::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    DrawFirstObject(renderer, screenMatrix);
}

void Base::HitBall(Ball& ball) {
    const float s = ball.speed;
    Vector3 push;
    if (OrientedBoxPushSphere(box, ball.sphere, push)) {
        // The hop grows with the ball's speed; a ball at rest is not moved.
        ball.position = ball.position + Vector3{s, kBaseHopRise * s, s};
    }
    ball.fallFactor = 1.6f;
}

void Auditorium::UpdateTransform() {
    RebuildWorld();
}

void Auditorium::Update() {
    UpdateTransform();
}

void Auditorium::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    DrawFirstObject(renderer, screenMatrix);
}

// The group calls this for every fixture; the stands leave the ball as it is.
void Auditorium::HitBall(Ball&) {}

StadiumGroup::~StadiumGroup() {
    // Destroys the fixtures while the textures and models they point to still exist.
    fixtures.clear();
}

void StadiumGroup::LoadTextures(graphics::IRender& renderer) {
    baseTexture = renderer.LoadImage(kBaseImagePath);
    standsTexture = renderer.LoadImage(kStandsImagePath);
}

// Appends to the list without clearing it, so a second call would double the fixtures.
void StadiumGroup::Build() {
    for (const FixtureRow& row : kFixtures) {
        if (row.isBase) {
            fixtures.push_back(std::make_unique<Base>(row.position, row.scale, row.yaw, &baseModel,
                                                      baseTexture.get()));
        } else {
            fixtures.push_back(std::make_unique<Auditorium>(row.position, row.scale, row.yaw,
                                                            &standsModel, standsTexture.get()));
        }
    }
    // Gives every fixture a valid world matrix, so that Draw can be called before the first
    // Update.
    for (const auto& fixture : fixtures) {
        fixture->UpdateTransform();
    }
}

void StadiumGroup::Update(FieldMap& fieldMap, ScoreBoard& board, Ball& ball) {
    for (const auto& fixture : fixtures) {
        // Comes before the fixture's own update, so the ground contact works on the height left by
        // the last frame's sinking.
        fieldMap.ResolveContacts(nullptr, fixture.get(), &board, nullptr);
        fixture->Update();
        fixture->HitBall(ball);
    }
}

void StadiumGroup::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    for (const auto& fixture : fixtures) {
        fixture->Draw(renderer, screenMatrix);
    }
    renderer.SetTexture(nullptr);
}

}  // namespace pemrok::baseball
