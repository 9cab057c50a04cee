// The fielding baskets: set-up, the catch in the pocket, the bounce off the body, the
// wing deflection, the single of a resting ball, the model check; with a small model
// of the test's own and with the game's generated basket model.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/exception.h"
#include "rules_test_support.h"

namespace rules_test {
namespace {

// One basket of the in-test model at the origin, facing -z: body |x| < 4.8,
// |z| < 0.25; pocket z 0.65..3.35; wing 1 at x = -6, wing 2 at x = 6; back bone at z = -2.
struct BasketBench {
    // The basket below keeps a pointer to this model, so a bench must not be copied or moved: the
    // copy's basket would still point at the first bench's model.
    Model3D model;
    ScoreBoard board;
    Ball ball;
    RandomGenerator random;
    // The zero angle keeps the basket's axes on the world axes, which lets the tests write
    // expected places as plain x and z numbers.
    Basket basket{{0, 0, 0}, {4, 9, 4}, 0, 13, &model, nullptr, 0.098f};

    BasketBench() {
        // The model has to be filled before the basket is set up, because the bone points and
        // boxes come from its bones.
        LoadModelFromText(model, BasketRdx(), "test basket");
        SetUpBasket(basket);
        // The random sequence is shared state, not part of the bench's generator object, so it is
        // restarted here to keep one test from changing the numbers of the next.
        ResetRandom();
    }

    // Sets the sphere together with the position, because these tests call CatchBall without
    // Ball::Update, which would otherwise bring the sphere along. The state becomes batted; a test
    // that needs another must change it after the throw.
    void Throw(Vector3 at, float speed, Vector3 direction = {0, 0, 1}) {
        ball.position = at;
        ball.sphere = {at, ball.radius};
        ball.state = kBallBatted;
        ball.speed = speed;
        ball.direction = direction;
    }
};

TEST(BasketSetUp, BoneWorldPointsAndBoxes) {
    BasketBench b;
    EXPECT_FLOAT_EQ(b.basket.bonePoints[0].world.x, -6);
    EXPECT_FLOAT_EQ(b.basket.bonePoints[0].world.y, 0.9f);
    EXPECT_FLOAT_EQ(b.basket.bonePoints[2].world.z, -2);
    EXPECT_FLOAT_EQ(b.basket.bonePoints[3].world.z, 2);
    EXPECT_FLOAT_EQ(b.basket.bodyBox.halfExtent.x, 4.8f);
    EXPECT_FLOAT_EQ(b.basket.bodyBox.halfExtent.y, 5.4f);
    // Half of 1.35 on each side of the bone at z = 2 gives the pocket's span of 0.65 to 3.35.
    EXPECT_FLOAT_EQ(b.basket.pocketBox.halfExtent.z, 1.35f);
    EXPECT_FLOAT_EQ(b.basket.backBox.halfExtent.z, 2.25f);
    // The wings stand a quarter turn round: their long side runs along z.
    EXPECT_NEAR(b.basket.wingBox1.axis[0].z, -1, 1e-6f);
    // With the box turned this way, halfExtent.x is measured along world z and halfExtent.z along
    // world x, so axis 2 is the one that points out sideways.
    EXPECT_NEAR(b.basket.wingBox1.axis[2].x, 1, 1e-6f);
    EXPECT_FLOAT_EQ(b.basket.pickSphere.radius, 16);
}

TEST(BasketSetUp, SevenBasketsAtTheirStartingPlaces) {
    BasketGroup group;
    LoadModelFromText(group.model, BasketRdx(), "test basket");
    SetUpBaskets(group);
    ASSERT_EQ(group.baskets.size(), 7u);
    struct Row {
        float x, z, size, angle, range;
    };
    // The rows follow the order in the group. Other tests pick baskets by index, so a changed
    // order would alter what they check.
    const Row rows[] = {{40, -49, 4, 0.6f, 13},        {25, -25, 5.5f, 0.38f, 17},
                        {-30, -20, 5.5f, -0.399f, 17}, {-40, -55, 4, -0.66f, 13},
                        {-60, 40, 5.5f, -0.419f, 26},  {0, 53, 5.5f, 0.09f, 30},
                        {60, 49, 5.5f, 0.43f, 26}};
    for (int i = 0; i < 7; ++i) {
        const Basket& k = *group.baskets[i];
        EXPECT_FLOAT_EQ(k.position.x, rows[i].x) << i;
        EXPECT_FLOAT_EQ(k.position.z, rows[i].z) << i;
        EXPECT_FLOAT_EQ(k.size.x, rows[i].size) << i;
        EXPECT_FLOAT_EQ(k.size.y, 9) << i;
        EXPECT_FLOAT_EQ(k.angle, rows[i].angle) << i;
        EXPECT_FLOAT_EQ(k.rangeRadius, rows[i].range) << i;
        EXPECT_EQ(k.model, &group.model);
        // The footprint scales a unit disc to the range and stands it at the basket.
        EXPECT_NEAR(k.footprint.m[3][0], rows[i].x, 1e-4f);
        // The length of the matrix's first row gives the scale without the turn, so this holds
        // whatever the basket's angle is.
        EXPECT_NEAR(std::hypot(k.footprint.m[0][0], k.footprint.m[0][2]), rows[i].range, 1e-3f);
        EXPECT_NEAR(k.footprint.m[1][1], 0.2f, 1e-6f);
    }
    // Empties the group's list, so pointers or references to its baskets must not be used after
    // this.
    DestroyBaskets(group);
    EXPECT_TRUE(group.baskets.empty());
}

TEST(CatchBall, InThePocketAndTouchingTheBody) {
    BasketBench b;
    // At z = 1 the centre lies in the pocket, and it is 0.75 from the body's face at 0.25, within
    // the ball's radius of 1.5. A catch needs both.
    b.Throw({0, 1, 1.0f}, 1.5f);
    CatchBall(b.basket, b.ball, b.board, b.random);
    EXPECT_TRUE(b.basket.caught);
    EXPECT_EQ(b.ball.speed, 0);
    // Lying still in the basket that holds it, it reports no single.
    CatchBall(b.basket, b.ball, b.board, b.random);
    EXPECT_FALSE(b.board.singlePending);
}

TEST(CatchBall, ThroughThePocketButClearOfTheBodyIsNotCaught) {
    BasketBench b;
    // Still inside the pocket's span, but 3.0 - 0.25 = 2.75 from the body, more than the radius,
    // so the ball flies on unchanged.
    b.Throw({0, 1, 3.0f}, 1.5f);
    CatchBall(b.basket, b.ball, b.board, b.random);
    EXPECT_FALSE(b.basket.caught);
    EXPECT_FLOAT_EQ(b.ball.speed, 1.5f);
    EXPECT_FLOAT_EQ(b.ball.direction.z, 1);
}

TEST(CatchBall, BouncesOffTheBodyAtHalfSpeed) {
    BasketBench b;
    // The ball is 0.75 in front of the face at z = -0.25 and reaches only to z = 0.5, short of the
    // pocket at 0.65, so the body alone acts on it.
    b.Throw({0, 1, -1.0f}, 2.0f);
    CatchBall(b.basket, b.ball, b.board, b.random);
    EXPECT_FALSE(b.basket.caught);
    EXPECT_FLOAT_EQ(b.ball.speed, 1.0f);
    // Away from the body, along the push.
    EXPECT_NEAR(b.ball.direction.x, 0, 1e-6f);
    EXPECT_NEAR(b.ball.direction.y, 0, 1e-6f);
    EXPECT_NEAR(b.ball.direction.z, -1, 1e-6f);
}

TEST(CatchBall, ACentreInsideTheBodyIsNotPushed) {
    BasketBench b;
    // Without this the ball at z = -0.1 would reach to 1.4, into the pocket, while touching the
    // body, and would be caught before the bounce could be judged.
    b.basket.bonePoints[3].local = {0, 0.1f, 3};  // the pocket well out of the way
    // Changing a bone's local place has no effect until both steps are repeated, in this order:
    // the boxes are built from the bones' world points.
    UpdateBonePoints(b.basket);
    BuildBasketBoxes(b.basket);
    b.Throw({0, 1, -0.1f}, 2.0f);
    CatchBall(b.basket, b.ball, b.board, b.random);
    EXPECT_FLOAT_EQ(b.ball.speed, 2.0f);
    EXPECT_FLOAT_EQ(b.ball.direction.z, 1);
}

// The spread of 2u - 1 is added to x after normalising and the sum is not normalised again. As 6 /
// sqrt(40) is about 0.949, x can run from about -0.051 up to 1.949 while z stays at -0.316.
TEST(CatchBall, WingDeflectsTowardsTheBackWithASidewaysSpread) {
    for (int wing = 0; wing < 2; ++wing) {
        SCOPED_TRACE(wing);
        BasketBench b;
        // The sequence is restarted twice: once to read the first number, then again so that
        // CatchBall draws that same number and the expected x can be computed.
        ResetRandom();
        const float u = RandomUnit();
        ResetRandom();
        // From x = 7 the ball reaches in to 5.5, which touches the wing at 6 but stays clear of
        // the body's edge at 4.8.
        b.Throw({wing == 0 ? -7.0f : 7.0f, 0.9f, 0}, 1.0f);
        CatchBall(b.basket, b.ball, b.board, b.random);
        // d = normalised(back - wing 1) = (6, 0, -2) / sqrt(40), whichever wing is hit.
        const float n = std::sqrt(40.0f);
        EXPECT_NEAR(b.ball.direction.x, 6 / n + 2 * u - 1, 1e-5f);
        EXPECT_NEAR(b.ball.direction.y, 0, 1e-6f);
        EXPECT_NEAR(b.ball.direction.z, -2 / n, 1e-5f);
        EXPECT_NEAR(b.ball.speed, 0.965f, 1e-6f);
        EXPECT_FALSE(b.basket.caught);
    }
}

TEST(CatchBall, WingHitOnASlowBallLeavesANegativeSpeed) {
    BasketBench b;
    b.Throw({-7.0f, 0.9f, 0}, 0.02f);
    CatchBall(b.basket, b.ball, b.board, b.random);
    // The wing takes off a fixed 0.035 instead of a share of the speed: 1.0 becomes 0.965 in the
    // test above, and 0.02 becomes -0.015 here, with no stop at zero.
    EXPECT_NEAR(b.ball.speed, -0.015f, 1e-6f);
}

TEST(CatchBall, RestingBattedBallReportsASingleOnlyFromABasketThatDoesNotHoldIt) {
    struct Case {
        BallState state;
        bool caught;
        bool single;
    };
    for (const Case& c : {Case{kBallBatted, false, true}, Case{kBallBatted, true, false},
                          Case{kBallPitched, false, false}, Case{kBallDead, false, false}}) {
        BasketBench b;
        // Far from all the boxes and at speed 0, so the outcome depends only on the state and the
        // caught flag.
        b.Throw({50, 1, 50}, 0);
        // Must come after Throw, which sets the state to batted.
        b.ball.state = c.state;
        b.basket.caught = c.caught;
        CatchBall(b.basket, b.ball, b.board, b.random);
        EXPECT_EQ(b.board.singlePending, c.single) << c.state << " " << c.caught;
    }
}

TEST(UpdateBaskets, GroupFlagFollowsTheBasketsAndHighBasketsSink) {
    BasketGroup group;
    LoadModelFromText(group.model, BasketRdx(), "test basket");
    SetUpBaskets(group);
    ScoreBoard board;
    Ball ball;
    RandomGenerator random;
    ball.state = kBallBatted;
    ball.speed = 0;
    // Out of reach of the baskets, so no catch or bounce changes the flags set by hand below.
    ball.sphere = {{500, 1, 500}, 1.5f};
    group.baskets[3]->caught = true;
    group.baskets[5]->position.y = 0.6f;
    group.baskets[6]->angularSpeed = 0.1f;
    UpdateBaskets(group, board, ball, random);
    EXPECT_TRUE(group.caught);
    // The six that do not hold the resting ball each report a single.
    EXPECT_TRUE(board.singlePending);
    // The height is compared with 0.5 before 0.098 is taken off: 0.6 becomes 0.502, which is still
    // above, so one more step brings it to 0.404, below the limit.
    EXPECT_NEAR(group.baskets[5]->position.y, 0.502f, 1e-6f);
    UpdateBaskets(group, board, ball, random);
    EXPECT_NEAR(group.baskets[5]->position.y, 0.404f, 1e-6f);
    UpdateBaskets(group, board, ball, random);
    EXPECT_NEAR(group.baskets[5]->position.y, 0.404f, 1e-6f);  // at or below 0.5 it stays
    // The angle grows by angularSpeed on each update, and three have run by now: 3 * 0.1 = 0.3.
    EXPECT_NEAR(group.baskets[6]->angle, 0.43f + 0.3f, 1e-6f);
    group.baskets[3]->caught = false;
    UpdateBaskets(group, board, ball, random);
    // The group's flag is worked out afresh on each update, so it drops as soon as no basket holds
    // the ball.
    EXPECT_FALSE(group.caught);
}

// Only the basket that holds the ball keeps the single from being reported.
TEST(UpdateBaskets, NoSingleWhenTheOnlyBasketHoldsTheBall) {
    BasketGroup group;
    LoadModelFromText(group.model, BasketRdx(), "test basket");
    SetUpBaskets(group);
    // The other six would each see a resting ball that they do not hold and report the single, so
    // they are removed.
    group.baskets.resize(1);
    group.baskets[0]->caught = true;
    ScoreBoard board;
    Ball ball;
    RandomGenerator random;
    ball.state = kBallBatted;
    ball.speed = 0;
    UpdateBaskets(group, board, ball, random);
    EXPECT_FALSE(board.singlePending);
    EXPECT_TRUE(group.caught);
}

TEST(DrawBaskets, EachObjectTexturedThenUnboundAndOnceMoreAtTheEnd) {
    // Declared first: the group destroys its texture after the test's last line.
    int destroyed = 0;
    BasketGroup group;
    LoadModelFromText(group.model, BasketRdx(), "test basket");
    // Set before the baskets are set up, so that they are drawn with it; the group owns the image.
    SetBasketTexture(group, std::make_unique<field_test::CountedImage>(&destroyed));
    SetUpBaskets(group);
    field_test::RecordingRender render;
    DrawBaskets(render, group, MatrixIdentity());
    // Each of the seven baskets gives three events, bind, draw and unbind, and one last unbind
    // follows: 22 in all.
    ASSERT_EQ(render.events.size(), 7u * 3 + 1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(render.events[3 * i].texture, group.texture.get());
        EXPECT_TRUE(render.events[3 * i + 1].isDraw);
        EXPECT_EQ(render.events[3 * i + 2].texture, nullptr);
    }
    EXPECT_EQ(render.events.back().texture, nullptr);
    // Replacing the texture with null makes the group release the image at once, which the counter
    // shows.
    SetBasketTexture(group, nullptr);
    EXPECT_EQ(destroyed, 1);
}

TEST(BasketModel, FewerThanFiveBonesIsRejectedNamingTheFile) {
    // Bones 1 to 4 are needed, counted from 0, so five is the smallest number that will do; 4 is
    // the case just below it.
    for (int bones : {0, 2, 4}) {
        SCOPED_TRACE(bones);
        const std::string path = field_test::WriteTempFile("short.RDX", BasketRdx(bones));
        BasketGroup group;
        // A good model is loaded first, so that the bone count of 5 after the failure shows that
        // the failed load replaced nothing.
        LoadModelFromText(group.model, BasketRdx(), "kept");
        try {
            LoadBasketModel(group, path);
            ADD_FAILURE() << "a model with " << bones << " bones was accepted";
        } catch (const system::Exception& e) {
            EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("ボーン1〜4"), std::string::npos) << e.Message();
        }
        // The model held before is kept.
        EXPECT_EQ(group.model.BoneCount(), 5);
    }
    const std::string good = field_test::WriteTempFile("good.RDX", BasketRdx(5));
    BasketGroup group;
    EXPECT_NO_THROW(LoadBasketModel(group, good));
    // Exactly five bones are accepted, which fixes the limit from the other side.
    EXPECT_EQ(group.model.BoneCount(), 5);
    EXPECT_THROW(LoadBasketModel(group, good + ".missing"), system::Exception);
}

// The generated model of the game's data.
class GameBasketModel : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = std::string(YORUTEMU_SOURCE_DIR) + "/" + kBasketModelPath;
        // Skipping in SetUp keeps the test body from running. Without the generated file these
        // tests are reported as skipped, not failed.
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no generated " << path;
        LoadBasketModel(group, path);
        SetUpBaskets(group);
    }

    // The direction is world +z for each basket, whatever its angle. The tests reuse one ball for
    // the whole group, so each field that CatchBall changes is set again here.
    void Throw(Vector3 at, float speed) {
        ball.position = at;
        ball.sphere = {at, ball.radius};
        ball.state = kBallBatted;
        ball.speed = speed;
        ball.direction = {0, 0, 1};
    }

    BasketGroup group;
    ScoreBoard board;
    Ball ball;
    RandomGenerator random;
};

TEST_F(GameBasketModel, CatchesABallInEachPocket) {
    for (auto& basket : group.baskets) {
        // Since a catch also needs contact with the body, this shows that in the generated model
        // the pocket's centre lies close enough to it at each basket's size.
        Throw(basket->pocketBox.center + Vector3{0, 1.0f, 0}, 2.0f);
        CatchBall(*basket, ball, board, random);
        EXPECT_TRUE(basket->caught) << basket->position.x << " " << basket->position.z;
        EXPECT_EQ(ball.speed, 0);
    }
}

TEST_F(GameBasketModel, WingsDeflectABallFromTheSideTowardsTheBack) {
    for (auto& basket : group.baskets) {
        for (const OrientedBox* wing : {&basket->wingBox1, &basket->wingBox2}) {
            // Outside the wing, on the side away from the body.
            const Vector3 out = wing->center - basket->position;
            // The wing's axis 2 may point towards the body or away from it. The sign of its
            // product with the line from basket to wing picks the outer side, and 1.0 beyond the
            // face is still within the ball's radius.
            const float side = Vec3Dot(out, wing->axis[2]) > 0 ? 1.0f : -1.0f;
            Throw(wing->center + wing->axis[2] * (side * (wing->halfExtent.z + 1.0f)) +
                      Vector3{0, 1.0f, 0},
                  1.0f);
            CatchBall(*basket, ball, board, random);
            EXPECT_FALSE(basket->caught);
            EXPECT_NEAR(ball.speed, 0.965f, 1e-6f) << basket->position.x;
            // The back lies along the basket's +z axis.
            EXPECT_GT(Vec3Dot(ball.direction, basket->bodyBox.axis[2]), 0) << basket->position.x;
        }
    }
}

TEST_F(GameBasketModel, LargeBasketsBounceABallOffTheirBackAtHalfSpeed) {
    for (auto& basket : group.baskets) {
        // Leaves out the two baskets of size 4 and keeps the five of size 5.5.
        if (basket->size.x < 5) continue;
        const OrientedBox& body = basket->bodyBox;
        // 1.3 from the face is just within the radius of 1.5, so the ball touches the body from
        // its +z side.
        Throw(body.center + body.axis[2] * (body.halfExtent.z + 1.3f) + Vector3{0, 1.0f, 0}, 2.0f);
        CatchBall(*basket, ball, board, random);
        EXPECT_FALSE(basket->caught) << basket->position.x;
        EXPECT_FLOAT_EQ(ball.speed, 1.0f);
        // The ball leaves along the basket's own axis and not along its flight: these baskets are
        // turned, so an unchanged world +z direction would miss 1 by more than the tolerance.
        EXPECT_NEAR(Vec3Dot(ball.direction, body.axis[2]), 1, 1e-4f);
    }
}

}  // namespace
}  // namespace rules_test
