/*
 * Checks how a ball moves, steers, rolls, meets the judge box and is drawn. The movement tests set
 * a state, speed and direction, call Update with the held keys and the batting side, and compare
 * the ball's fields with numbers worked out by hand. The drawing tests load a small model with a
 * counted image as its texture, run one Update and read back the texture changes and draws that a
 * recording renderer kept. The image's counter shows when the ball lets go of a texture.
 */
#include "match/ball.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/exception.h"
#include "field_test_support.h"
#include "geometry/rdx_reader.h"

namespace pemrok::baseball {
namespace {

using field_test::RecordingRender;

input::KeyMasks Held(std::uint32_t mask) {
    input::KeyMasks keys;
    keys.held = mask;
    return keys;
}

// Puts the ball at (0, 1.6, 0) whatever the state, so a test that needs another place must set it
// after this call. The target and the sphere are left as they were; the sphere catches up in
// Update.
void Prepare(Ball& ball, BallState state, float speed, Vector3 direction) {
    ball.state = state;
    ball.speed = speed;
    ball.direction = direction;
    ball.position = {0.0f, 1.6f, 0.0f};
}

TEST(BallTest, SpeedAboveMaximumIsUsedOnceThenCutTo245) {
    Ball ball;
    Prepare(ball, kBallBatted, 3.0f, {0, 0, 1});
    // The move uses the speed as it stood before the limit, so z grows by the full 3.0 and only
    // the next frame travels 2.45, ending at 5.45.
    ball.Update({}, 2);
    EXPECT_FLOAT_EQ(ball.position.z, 3.0f);
    EXPECT_FLOAT_EQ(ball.speed, 2.45f);
    ball.Update({}, 2);
    EXPECT_FLOAT_EQ(ball.position.z, 3.0f + 2.45f);
    EXPECT_FLOAT_EQ(ball.speed, 2.45f);
}

TEST(BallTest, HasNoFrictionOfItsOwnAndSinksEveryFrame) {
    Ball ball;
    Prepare(ball, kBallBatted, 1.25f, {0, 0, 1});
    for (int i = 0; i < 3; ++i) {
        ball.Update({}, 2);
    }
    EXPECT_FLOAT_EQ(ball.speed, 1.25f);
    EXPECT_FLOAT_EQ(ball.position.z, 3.75f);
    // Each frame takes off the same 1.6 * 0.098 = 0.1568, so three frames leave 1.1296. A drop in
    // proportion to the current height would leave about 1.174 and fail here.
    EXPECT_NEAR(ball.position.y, 1.6f - 3 * 1.6f * 0.098f, 1e-5f);
    // The sphere follows the move.
    EXPECT_FLOAT_EQ(ball.sphere.center.z, ball.position.z);
}

TEST(BallTest, HeldBallGoesBackToTheHandAndDropsItsSpeed) {
    Ball ball;
    Prepare(ball, kBallHeld, 2.0f, {1, 0, 0});
    // Non-zero roll values are planted so that the zeros below prove a reset and not just the
    // starting state.
    ball.rollAngle = 3.0f;
    ball.rollFactor = 5.0f;
    ball.Update({}, 2);
    EXPECT_FLOAT_EQ(ball.speed, 0.0f);
    EXPECT_FLOAT_EQ(ball.rollAngle, 0.0f);
    EXPECT_FLOAT_EQ(ball.rollFactor, 0.0f);
    EXPECT_FLOAT_EQ(ball.position.x, 0.1444f);
    EXPECT_FLOAT_EQ(ball.position.y, 1.0f);
    EXPECT_FLOAT_EQ(ball.position.z, -40.48f);
}

TEST(BallTest, DeadBallStandsStill) {
    Ball ball;
    Prepare(ball, kBallDead, 2.0f, {1, 0, 0});
    ball.Update({}, 2);
    EXPECT_FLOAT_EQ(ball.position.x, 0.0f);
    EXPECT_FLOAT_EQ(ball.position.y, 1.6f);
    // The speed survives, so it is the state that stops the ball. The height stays too: a dead
    // ball does not sink.
    EXPECT_FLOAT_EQ(ball.speed, 2.0f);
}

TEST(BallTest, PitchedBallHeadsForTheTargetOnTheLevel) {
    Ball ball;
    Prepare(ball, kBallPitched, 2.0f, {0, 0, 0});
    ball.position = {0.0f, 1.0f, 0.0f};
    ball.target = {0.0f, 4.0f, -4.0f};  // 3 up, 4 ahead: direction (0, 0.6, -0.8)
    // The zero direction from Prepare is replaced by the one from position to target: (0, 3, -4) /
    // 5. With the height removed the ball covers 0.8 * 2.0 = 1.6 along z, less than its speed.
    ball.Update({}, 2);
    // The height component is dropped after normalising, not renormalised.
    EXPECT_FLOAT_EQ(ball.direction.y, 0.0f);
    EXPECT_NEAR(ball.direction.z, -0.8f, 1e-6f);
    EXPECT_NEAR(ball.position.z, -1.6f, 1e-5f);
}

// The keys that count belong to the side that is not batting: with battingSide 2 bits 7 and 9
// steer, with battingSide 1 bits 19 and 21. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct SteerCase {
    const char* name;
    std::int32_t battingSide;
    std::uint32_t held;
    float delta;
};

class BallSteerTest : public testing::TestWithParam<SteerCase> {};

TEST_P(BallSteerTest, MovesTheTargetSideways) {
    const SteerCase& c = GetParam();
    Ball ball;
    Prepare(ball, kBallPitched, 1.0f, {0, 0, -1});
    // Read from the ball instead of being written as a number, so the test does not depend on the
    // default target.
    const float before = ball.target.x;
    ball.Update(Held(c.held), c.battingSide);
    EXPECT_NEAR(ball.target.x, before + c.delta, 1e-6f);
}

// Two keys of the same side cancel, +0.35 - 0.35 = 0, and the other side's keys have no effect.
INSTANTIATE_TEST_SUITE_P(
    Keys, BallSteerTest,
    testing::Values(SteerCase{"Side1PitchesD", 2, 1u << 9, 0.35f},
                    SteerCase{"Side1PitchesA", 2, 1u << 7, -0.35f},
                    SteerCase{"Side1PitchesBoth", 2, (1u << 9) | (1u << 7), 0.0f},
                    SteerCase{"Side1PitchesOtherSidesKeys", 2, (1u << 19) | (1u << 21), 0.0f},
                    SteerCase{"Side2PitchesBit19", 1, 1u << 19, -0.35f},
                    SteerCase{"Side2PitchesBit21", 1, 1u << 21, 0.35f},
                    SteerCase{"Side2PitchesBoth", 1, (1u << 19) | (1u << 21), 0.0f},
                    SteerCase{"Side2PitchesOtherSidesKeys", 1, (1u << 9) | (1u << 7), 0.0f}),
    [](const testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

TEST(BallTest, SteeringWorksAfterThePitchButNotInTheHand) {
    Ball batted;
    Prepare(batted, kBallBatted, 1.0f, {0, 0, 1});
    const float before = batted.target.x;
    batted.Update(Held(1u << 9), 2);
    EXPECT_NEAR(batted.target.x, before + 0.35f, 1e-6f);

    Ball held;
    Prepare(held, kBallHeld, 0.0f, {0, 0, 0});
    held.Update(Held(1u << 9), 2);
    // Comparing with the batted ball's value works because both balls start with the same default
    // target.
    EXPECT_FLOAT_EQ(held.target.x, before);
}

// The angle added is factor * direction / (2 * pi * 1.5), where the factor is 2.45 / speed, so a
// slower ball gets a larger one. The limit of 1 applies to the product with the direction and not
// to the factor itself: the backward ball keeps its full -4.9.
TEST(BallTest, RollsByRollFactorTimesDirectionLimitedToOne) {
    Ball slow;
    Prepare(slow, kBallBatted, 2.45f, {0, 0, 1});
    slow.Update({}, 2);
    // roll factor = 2.45 / 2.45 = 1, so one full unit of roll.
    EXPECT_NEAR(slow.rollAngle, 1.0f / (2.0f * 3.14159265f * 1.5f), 1e-6f);

    Ball fast;
    Prepare(fast, kBallBatted, 0.5f, {0, 0, 1});
    fast.Update({}, 2);  // roll factor 4.9, limited to 1
    EXPECT_NEAR(fast.rollAngle, 1.0f / (2.0f * 3.14159265f * 1.5f), 1e-6f);

    Ball back;
    Prepare(back, kBallBatted, 0.5f, {0, 0, -1});
    back.Update({}, 2);  // no lower limit
    EXPECT_NEAR(back.rollAngle, -4.9f / (2.0f * 3.14159265f * 1.5f), 1e-5f);
}

TEST(BallTest, ReachesTheJudgeBoxOnlyWhenPitched) {
    Ball ball;
    // The sphere is set directly and Update is not called, so the result rests on the sphere and
    // the state, not on position. With radius 1.5, a gap of 1.2 touches and one of 1.6 does not.
    ball.sphere = {{20.0f, 3.0f, -108.0f}, 1.5f};  // 1.2 from the box's face
    ball.state = kBallPitched;
    EXPECT_TRUE(ball.ReachedJudgeBox());
    ball.state = kBallBatted;
    EXPECT_FALSE(ball.ReachedJudgeBox());
    ball.state = kBallPitched;
    ball.sphere.center.z = -107.6f;  // 1.6 from the face
    EXPECT_FALSE(ball.ReachedJudgeBox());
}

TEST(BallTest, NormalizeDirectionLeavesAZeroDirectionFinite) {
    Ball ball;
    ball.direction = {0, 0, 0};
    // The result is both returned and stored in the ball, so the checks look at each. A plain
    // division by the zero length would give NaN.
    const Vector3 d = ball.NormalizeDirection();
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_EQ(d.z, 0.0f);
    EXPECT_FALSE(std::isnan(ball.direction.x));

    ball.direction = {3, 0, 4};
    const Vector3 unit = ball.NormalizeDirection();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(ball.direction.z, 0.8f);
}

// A one-triangle ball model for the drawing tests.
class BallDrawTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = field_test::WriteTempFile(
            "ball.RDX", field_test::RdxText({{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}},
                                             {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}}},
                                            {}));
        ball.Load(std::make_unique<field_test::CountedImage>(&destroyed), path.c_str());
        ball.state = kBallBatted;
        // One frame is run before drawing, so the shadow test must read the ball's position
        // afterwards instead of assuming the starting one.
        ball.Update({}, 2);
    }
    // Declared before the ball because members are destroyed in reverse order: the image writes to
    // this counter when the ball releases it.
    int destroyed = 0;
    // The second texture's count: a member, since the ball still holds it when the
    // test body has returned.
    int second = 0;
    Ball ball;
    RecordingRender render;
};

TEST_F(BallDrawTest, DrawsShadowsThenTheTexturedBall) {
    ball.Draw(render, MatrixIdentity());
    const auto draws = render.Draws();
    ASSERT_EQ(draws.size(), 4u);  // two shadows, two ball objects
    for (int i = 0; i < 2; ++i) {
        // The shadow colour is checked on each vertex, since a draw carries its colours per
        // vertex.
        for (Color32 c : draws[i]->colours) EXPECT_EQ(c, 0x45000000u);
    }
    for (int i = 2; i < 4; ++i) {
        for (Color32 c : draws[i]->colours) EXPECT_EQ(c, 0xFF808080u);
    }
    // Texture none, two shadows, texture, object 0, none, object 1, none: only the
    // first object is textured.
    ASSERT_EQ(render.events.size(), 8u);
    EXPECT_EQ(render.events[0].texture, nullptr);
    EXPECT_EQ(render.events[3].texture, ball.texture.get());
    EXPECT_TRUE(render.events[4].isDraw);
    EXPECT_EQ(render.events[5].texture, nullptr);
    EXPECT_TRUE(render.events[6].isDraw);
    EXPECT_EQ(render.events[7].texture, nullptr);
}

TEST_F(BallDrawTest, ShadowLiesOnTheGroundShiftedByHeight) {
    ball.Draw(render, MatrixIdentity());
    const auto draws = render.Draws();
    // Vertex (0, 1, 0) of the unscaled model at the ball's place: height h = y - 0.5 + 1,
    // flattened and moved by h - 2 along x and z.
    const float h = ball.position.y - 0.5f + 1.0f;
    EXPECT_NEAR(draws[0]->vertices[0].x, ball.position.x + h - 2.0f, 1e-4f);
    EXPECT_NEAR(draws[0]->vertices[0].y, 0.0f, 1e-6f);
    EXPECT_NEAR(draws[0]->vertices[0].z, ball.position.z + h - 2.0f, 1e-4f);
}

TEST_F(BallDrawTest, HiddenBallShowsOnlyItsShadow) {
    ball.hidden = 1;
    ball.Draw(render, MatrixIdentity());
    const auto draws = render.Draws();
    // Hiding removes the two ball objects but leaves both shadow draws.
    ASSERT_EQ(draws.size(), 2u);
    for (const auto* d : draws) {
        for (Color32 c : d->colours) EXPECT_EQ(c, 0x45000000u);
    }
}

TEST_F(BallDrawTest, HeldBallIsNotDrawn) {
    ball.state = kBallHeld;
    ball.Draw(render, MatrixIdentity());
    // Not even a texture change is recorded, so a held ball leaves the renderer's state untouched.
    EXPECT_TRUE(render.events.empty());
}

TEST_F(BallDrawTest, NewTextureReplacesAndDestroysTheOld) {
    const std::string path = field_test::WriteTempFile(
        "ball2.RDX", field_test::RdxText({{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}}}, {}));
    ball.Load(std::make_unique<field_test::CountedImage>(&second), path.c_str());
    EXPECT_EQ(destroyed, 1);
    // The new image must still be alive here, which is why its counter has to outlive the ball.
    EXPECT_EQ(second, 0);
}

TEST(BallLoadTest, MissingModelFailsButTheTextureIsStillOwned) {
    int destroyed = 0;
    {
        Ball ball;
        EXPECT_THROW(
            ball.Load(std::make_unique<field_test::CountedImage>(&destroyed), "no/such/ball.RDX"),
            system::Exception);
    }
    // Read after the block, when the ball is gone too: 1 means the image was destroyed exactly
    // once, neither leaked nor freed twice.
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace pemrok::baseball
