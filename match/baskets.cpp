/*
 * Places the seven fielding baskets, moves and turns them each frame, and lets them act on the
 * ball. The group owns the baskets, while each basket only points at the group's one model and
 * texture, so both have to be in the group before the baskets are made. Each frame a basket
 * derives its contact boxes from its matrices, tests the ball against them, and only then turns
 * and rebuilds the matrices for the next frame. A contact changes the ball's speed and direction
 * but never its position; a catch is a speed of zero plus a flag that stays set until the basket
 * is set up again.
 */
#include "match/baskets.h"

#include "base/exception.h"
#include "geometry/rdx_reader.h"
#include "match/ball.h"
#include "match/score_board.h"

namespace pemrok::baseball {

namespace {

// Has no height because the baskets start at y = 0; rangeRadius sizes both the footprint and, with
// 3 added, the pick sphere.
struct BasketPlace {
    float x, z;
    Vector3 size;
    float angle;
    float rangeRadius;
};

constexpr BasketPlace kStartingPlaces[kBasketCount] = {
    {40, -49, {4, 9, 4}, 0.6f, 13},           {25, -25, {5.5f, 9, 5.5f}, 0.38f, 17},
    {-30, -20, {5.5f, 9, 5.5f}, -0.399f, 17}, {-40, -55, {4, 9, 4}, -0.66f, 13},
    {-60, 40, {5.5f, 9, 5.5f}, -0.419f, 26},  {0, 53, {5.5f, 9, 5.5f}, 0.09f, 30},
    {60, 49, {5.5f, 9, 5.5f}, 0.43f, 26},
};

constexpr float kQuarterTurn = 1.5707964f;
constexpr std::int32_t kAdditiveBlend = 2;
constexpr Color32 kUnderCursorGlow = 0x80FFC840;
constexpr float kWingSpeedLoss = 0.035f;

// Takes the first three rows of the matrix as the box's axes, so callers pass a pure rotation: the
// world matrix would bring its scaling into the axes as well.
OrientedBox Box(Vector3 centre, Vector3 halfExtent, const Matrix4& axes) {
    OrientedBox box;
    box.center = centre;
    box.halfExtent = halfExtent;
    for (int k = 0; k < 3; ++k) {
        box.axis[k] = {axes.m[k][0], axes.m[k][1], axes.m[k][2]};
    }
    return box;
}

void RebuildMatrices(Basket& basket) {
    basket.rotation = MatrixRotationY(basket.angle);
    basket.rotation90 = MatrixRotationY(basket.angle + kQuarterTurn);
    basket.translation = MatrixTranslation(basket.position);
    basket.scaling = MatrixScaling(basket.size.x, basket.size.y, basket.size.z);
    // Translation comes last so that it is neither turned nor scaled. Turning before scaling does
    // not skew the model as long as size.x equals size.z, as in each starting place.
    basket.world = basket.rotation * basket.scaling * basket.translation;
}

}  // namespace

Basket::Basket(Vector3 position, Vector3 size, float angle, float rangeRadius, Model3D* model,
               graphics::IImage* texture, float fallSpeed)
    : model(model), texture(texture) {
    this->position = position;
    startPosition = position;
    footprint = MatrixIdentity();
    this->rangeRadius = rangeRadius;
    this->size = size;
    this->angle = angle;
    pickSphere = {position, rangeRadius + 3};
    world = MatrixIdentity();
    rotation = MatrixIdentity();
    rotation90 = MatrixIdentity();
    scaling = MatrixIdentity();
    translation = MatrixIdentity();
    this->fallSpeed = fallSpeed;
}

BasketGroup::~BasketGroup() {
    // Members are destroyed in reverse order, which would release the texture and model first;
    // clearing here ends the baskets before what they point at.
    DestroyBaskets(*this);
}

void CheckBasketModel(const Model3D& model, const std::string& source) {
    // Bone 0 counts but is not used: a model with 4 bones ends at index 3 and lacks the pocket's
    // bone 4.
    if (model.BoneCount() < kBasketBoneCount) {
        system::Throw("バスケットのモデルにボーン1〜4がありません: " + source + " (ボーン" +
                      std::to_string(model.BoneCount()) + "個)");
    }
}

void LoadBasketModel(BasketGroup& group, const std::string& path) {
    // Checked on a copy, so that a rejected file leaves the group's model as it was.
    Model3D model;
    LoadModel(model, path);
    CheckBasketModel(model, path);
    // Moves into the same object, so the model pointers of existing baskets keep their target.
    group.model = std::move(model);
}

void SetBasketTexture(BasketGroup& group, graphics::ImagePtr texture) {
    group.texture = std::move(texture);
}

// Appends to the list, so a group that already has baskets must go through DestroyBaskets first or
// it ends up with fourteen.
void SetUpBaskets(BasketGroup& group) {
    for (const BasketPlace& place : kStartingPlaces) {
        group.baskets.push_back(
            std::make_unique<Basket>(Vector3{place.x, 0, place.z}, place.size, place.angle,
                                     place.rangeRadius, &group.model, group.texture.get(), 0.098f));
    }
    for (auto& basket : group.baskets) {
        SetUpBasket(*basket);
    }
}

// Works from the current position and angle and does not go back to startPosition. The order
// matters: matrices, then bone points, then the boxes centred on those points.
void SetUpBasket(Basket& basket) {
    basket.angularSpeed = 0;
    basket.footprint = MatrixRotationY(basket.angle) *
                       MatrixScaling(basket.rangeRadius, 0.2f, basket.rangeRadius) *
                       MatrixTranslation(basket.position);
    RebuildMatrices(basket);
    basket.grabbed = false;
    // A model short of bones leaves the missing points at the origin; the loader
    // rejects such a model before it gets here.
    for (int k = 0; k < 4; ++k) {
        const std::int32_t bone = k + 1;
        basket.bonePoints[k].local = {};
        if (basket.model != nullptr && bone < basket.model->BoneCount()) {
            const Bone3D& b = basket.model->bones[bone];
            basket.bonePoints[k].local = {b.x, b.y, b.z};
        }
    }
    UpdateBonePoints(basket);
    BuildBasketBoxes(basket);
    basket.caught = false;
}

void DestroyBaskets(BasketGroup& group) {
    group.baskets.clear();
}

void UpdateBonePoints(Basket& basket) {
    for (BonePoint& point : basket.bonePoints) {
        const Vector4 p = Vec3TransformPoint(point.local, basket.world);
        point.world = {p.x, p.y, p.z};
    }
}

void BuildBasketBoxes(Basket& basket) {
    const float sx = basket.size.x;
    const float sy = basket.size.y;
    basket.bodyBox = Box(basket.position, {1.2f * sx, 0.6f * sy, 0.25f}, basket.rotation);
    basket.wingBox1 =
        Box(basket.bonePoints[0].world, {0.35f * sx, 0.6f * sy, 0.25f}, basket.rotation90);
    basket.wingBox2 =
        Box(basket.bonePoints[1].world, {0.35f * sx, 0.6f * sy, 0.25f}, basket.rotation90);
    basket.backBox =
        Box(basket.bonePoints[2].world, {1.2f * sx, 0.6f * sy, 2.25f}, basket.rotation);
    basket.pocketBox =
        Box(basket.bonePoints[3].world, {0.7f * sx, 0.7f * sy, 1.35f}, basket.rotation);
}

void UpdateBaskets(BasketGroup& group, ScoreBoard& board, Ball& ball, RandomGenerator& random) {
    group.caught = false;
    // Goes on after a catch, since the remaining baskets still need their boxes, fall and turn
    // brought up to date.
    for (auto& basket : group.baskets) {
        UpdateBasket(*basket, ball, board, random);
        if (basket->caught) {
            group.caught = true;
        }
    }
}

void UpdateBasket(Basket& basket, Ball& ball, ScoreBoard& board, RandomGenerator& random) {
    basket.underCursor = false;
    UpdateBonePoints(basket);
    BuildBasketBoxes(basket);
    // The fall stops at the first height not above 0.5, not exactly on it: 0.55 drops to 0.452 and
    // stays there.
    if (basket.position.y > 0.5f) {
        basket.position.y -= basket.fallSpeed;
    }
    CatchBall(basket, ball, board, random);
    basket.angle += basket.angularSpeed;
    RebuildMatrices(basket);
}

void CatchBall(Basket& basket, Ball& ball, ScoreBoard& board, RandomGenerator& random) {
    basket.ballCopy = ball.sphere;
    if (ball.speed == 0) {
        // A batted ball lying still beside a basket that does not hold it is a single,
        // unless the rules or the judge step decide otherwise.
        if (!basket.caught && ball.state == kBallBatted) {
            board.singlePending = true;
        }
        return;
    }
    Vector3 push;
    // Must come before the bounce: a ball in the pocket box also touches the body box, and the
    // bounce would throw it out again. Touching the pocket box alone does nothing.
    if (OrientedBoxOverlapsSphere(basket.pocketBox, basket.ballCopy) &&
        OrientedBoxOverlapsSphere(basket.bodyBox, basket.ballCopy)) {
        ball.speed = 0;
        basket.caught = true;
    } else if (OrientedBoxPushSphere(basket.bodyBox, basket.ballCopy, push)) {
        ball.direction = Vec3Normalize(push);
        ball.speed *= 0.5f;
    } else if (OrientedBoxPushSphere(basket.wingBox1, basket.ballCopy, push) ||
               OrientedBoxPushSphere(basket.wingBox2, basket.ballCopy, push)) {
        // Towards the basket's back, spread sideways; left unnormalised on purpose.
        Vector3 back = basket.bonePoints[2].world - basket.bonePoints[0].world;
        const Vector3 d = Vec3Normalize(back);
        // A draw happens only on a wing contact, so the generator's sequence depends on the play.
        // With u = 0.5 the x direction is unchanged; u = 0.25 shifts it by -0.5.
        const float u = random.NextUnit();
        ball.direction = {d.x + 2 * u - 1, d.y, d.z};
        ball.speed -= kWingSpeedLoss;
    }
}

void DrawBaskets(graphics::IRender& renderer, BasketGroup& group, const Matrix4& screen) {
    for (auto& basket : group.baskets) {
        if (basket->model == nullptr) {
            continue;
        }
        for (Object3D& object : basket->model->objects) {
            // The baskets share the model's objects, so each object is transformed for this basket
            // right before it is drawn; transforming them all first would leave only the last
            // basket's result.
            TransformObject(basket->world, screen, object);
            renderer.SetTexture(basket->texture);
            DrawObject(renderer, object);
            // Taken off before the glow pass, which is drawn in the plain glow colour without the
            // basket's image.
            renderer.SetTexture(nullptr);
            if (basket->underCursor) {
                // The same triangles again, added on top: the basket under the cursor
                // glows, so the player sees where a press takes hold.
                const std::int32_t blend = renderer.SetBlendMode(kAdditiveBlend);
                SetScreenColours(object, kUnderCursorGlow);
                DrawObject(renderer, object);
                renderer.SetBlendMode(blend);
            }
        }
    }
    renderer.SetTexture(nullptr);
}

}  // namespace pemrok::baseball
