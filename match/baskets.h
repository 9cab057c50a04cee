#pragma once
// The seven fielding baskets: a ball that drops into a basket's pocket is caught,
// one that strikes its body bounces off at half speed, one that strikes a wing is
// deflected towards the basket's back. Rebuilt at their starting places at every
// change of sides.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/shapes.h"
#include "graphics/render.h"
#include "match/state_values.h"

namespace pemrok::baseball {

struct Ball;
struct ScoreBoard;

constexpr const char* kBasketModelPath = "data/model/RDX/basket.RDX";
constexpr const char* kBasketImagePath = "data/graphic/basket.png";
// Bones 1 to 4 of the model mark the wings, the back and the pocket.
constexpr std::int32_t kBasketBoneCount = 5;
constexpr std::int32_t kBasketCount = 7;

// A bone of the basket model and where the basket's world matrix puts it.
struct BonePoint {
    Vector3 local;
    Vector3 world;
};

// A basket's place, turn, grip and boxes: its part of the match state.
struct BasketState {
    Vector3 position;
    Vector3 startPosition;
    Matrix4 footprint;
    float rangeRadius = 0;
    Vector3 size;
    float angle = 0;
    float angularSpeed = 0;
    Flag grabbed = false;
    Flag underCursor = false;
    Flag caught = false;
    Sphere pickSphere;
    Matrix4 world;
    Matrix4 rotation;
    Matrix4 rotation90;
    Matrix4 scaling;
    Matrix4 translation;
    BonePoint bonePoints[4];
    float fallSpeed = 0.098f;
    OrientedBox bodyBox;
    OrientedBox wingBox1;
    OrientedBox wingBox2;
    OrientedBox pocketBox;
    OrientedBox backBox;
    Sphere ballCopy;
};

struct Basket : BasketState {
    Basket(Vector3 position, Vector3 size, float angle, float rangeRadius, Model3D* model,
           graphics::IImage* texture, float fallSpeed);

    Model3D* model = nullptr;
    graphics::IImage* texture = nullptr;  // the group's
    // The pick ray of this frame's placement step meets the back box: a press now
    // would take hold of the basket. Cleared by every update; drawn as a glow.
    // Bones 1, 2, 3 and 4: wing 1, wing 2, back, pocket.
};

struct BasketGroup {
    BasketGroup() = default;
    BasketGroup(const BasketGroup&) = delete;
    BasketGroup& operator=(const BasketGroup&) = delete;
    ~BasketGroup();

    std::vector<std::unique_ptr<Basket>> baskets;
    Model3D model;
    graphics::ImagePtr texture;
    // Some basket holds the ball this frame.
    Flag caught = false;
};

// Loads the basket model; a model without bones 1 to 4 is rejected with an
// Exception naming the file.
void LoadBasketModel(BasketGroup& group, const std::string& path = kBasketModelPath);
// Throws when the model lacks bones 1 to 4; source names it in the message.
void CheckBasketModel(const Model3D& model, const std::string& source);
// Replaces (and destroys) the texture held before.
void SetBasketTexture(BasketGroup& group, graphics::ImagePtr texture);

// The seven baskets at their starting places.
void SetUpBaskets(BasketGroup& group);
// Matrices, bone points and boxes of a basket from its place and turn.
void SetUpBasket(Basket& basket);
void DestroyBaskets(BasketGroup& group);
// Once a frame, before the ball moves.
// A wing deflection draws its sideways spread from `random`.
void UpdateBaskets(BasketGroup& group, ScoreBoard& board, Ball& ball, RandomGenerator& random);
void UpdateBasket(Basket& basket, Ball& ball, ScoreBoard& board, RandomGenerator& random);
// The catch, the bounce off the body and the wing deflection; a resting batted ball
// next to a basket that has not caught it reports a single.
void CatchBall(Basket& basket, Ball& ball, ScoreBoard& board, RandomGenerator& random);
// The world points of the four bones from the current world matrix.
void UpdateBonePoints(Basket& basket);
// The five contact boxes from the bone points and the matrices.
void BuildBasketBoxes(Basket& basket);
void DrawBaskets(graphics::IRender& renderer, BasketGroup& group, const Matrix4& screen);

}  // namespace pemrok::baseball
