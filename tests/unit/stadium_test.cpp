/*
 * Checks the five fixtures a stadium group builds, three bases and two stands, and a separate
 * dome: where they stand, how bases meet the ball and sink to the ground, and what is drawn in
 * which order. Models are written to temporary files and loaded through the real reader, while a
 * recording renderer keeps the events that the draw tests read back. The tests call the update,
 * contact and draw methods directly and then look at the ball, the matrices or the event list.
 * Images count their own destruction, which shows when an owner lets a texture go.
 */
#include "match/stadium.h"

#include <gtest/gtest.h>

#include <cmath>

#include "field_test_support.h"
#include "geometry/rdx_reader.h"
#include "match/ball.h"
#include "match/dome.h"
#include "match/field_map.h"
#include "match/score_board.h"

namespace pemrok::baseball {
namespace {

using field_test::BoardBones;
using field_test::BoardObjects;
using field_test::CountedImage;
using field_test::RdxText;
using field_test::RecordingRender;
using field_test::WriteTempFile;

// Drops w without dividing by it, which is enough for the turn, scale and move matrices used here.
Vector3 Transform(Vector3 p, const Matrix4& m) {
    const Vector4 v = Vec3TransformPoint(p, m);
    return {v.x, v.y, v.z};
}

// Two one-triangle objects: the fixtures draw only the first.
std::string TwoObjectModel() {
    // The second object has two triangles, so the triangle count of a draw tells which object it
    // came from.
    return RdxText({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}},
                    {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}}}},
                   {});
}

class StadiumTest : public testing::Test {
protected:
    // Models and textures are in place before Build, because the tests expect each built fixture
    // to point at the group's own.
    void SetUp() override {
        const std::string board = WriteTempFile("board.RDX", RdxText(BoardObjects(), BoardBones()));
        map.Load(std::make_unique<CountedImage>(&destroyed),
                 std::make_unique<CountedImage>(&destroyed), nullptr, board.c_str());
        const std::string model = WriteTempFile("fixture.RDX", TwoObjectModel());
        LoadModel(group.baseModel, model);
        LoadModel(group.standsModel, model);
        group.LoadTextures(render);
        group.Build();
    }

    // A ball resting on top of base 2's contact box (0, 1, -10), 1 above its top face.
    void BallOnBase2(float speed) {
        // The centre is at y 2.45 and the top face at 1.45, so a radius of 1.5 reaches 0.5 into
        // the box. Position and sphere are separate fields and have to be set together.
        ball.position = {0.0f, 1.0f + 0.45f + 1.0f, -10.0f};
        ball.sphere = {ball.position, 1.5f};
        ball.speed = speed;
        ball.state = kBallBatted;
        // Differs from the 1.6 a base writes, so a reset can be told from a value left alone.
        ball.fallFactor = 3.0f;
    }

    // Declared before the map: members are destroyed in reverse order, and the map's images hold a
    // pointer to this count.
    int destroyed = 0;
    // Has to outlive the group, whose textures are counted here when they are destroyed.
    RecordingRender render;
    FieldMap map;
    StadiumGroup group;
    Ball ball;
    ScoreBoard board;
};

TEST_F(StadiumTest, BuildsThreeBasesThenTwoStands) {
    ASSERT_EQ(group.fixtures.size(), 5u);
    const Vector3 positions[] = {
        {43, 1, -45}, {0, 1, -10}, {-46, 1, -45}, {85, 7, -85}, {-85, 7, -80}};
    const float yaws[] = {10, 40, -10, -38.61f, -36.79f};
    for (int i = 0; i < 5; ++i) {
        const StadiumBase& f = *group.fixtures[i];
        EXPECT_EQ(dynamic_cast<const Base*>(&f) != nullptr, i < 3) << i;
        EXPECT_EQ(dynamic_cast<const Auditorium*>(&f) != nullptr, i >= 3) << i;
        EXPECT_FLOAT_EQ(f.position.x, positions[i].x);
        EXPECT_FLOAT_EQ(f.position.z, positions[i].z);
        EXPECT_FLOAT_EQ(f.yaw, yaws[i]);
        EXPECT_EQ(f.model, i < 3 ? &group.baseModel : &group.standsModel);
        EXPECT_EQ(f.texture, i < 3 ? group.baseTexture.get() : group.standsTexture.get());
        // Built fixtures already have their world matrix: the origin maps to the position.
        const Vector3 origin = Transform({0, 0, 0}, f.world);
        EXPECT_FLOAT_EQ(origin.y, positions[i].y);
    }
    EXPECT_EQ(render.loadedPaths,
              (std::vector<std::string>{"data/graphic/base.png", "data/graphic/auditorium.png"}));
}

TEST_F(StadiumTest, BaseContactBoxFollowsScaleAndYaw) {
    const auto& base = dynamic_cast<const Base&>(*group.fixtures[1]);
    // Half extents: the full box is 4 by 0.9 by 4. BallOnBase2 relies on the 0.45.
    EXPECT_FLOAT_EQ(base.box.halfExtent.x, 2.0f);
    EXPECT_FLOAT_EQ(base.box.halfExtent.y, 0.45f);
    EXPECT_FLOAT_EQ(base.box.halfExtent.z, 2.0f);
    EXPECT_FLOAT_EQ(base.box.center.z, -10.0f);
    // The yaw is taken as radians, not degrees: 40 is six full turns and about 2.30 more, giving a
    // cosine near -0.667 and a sine near 0.745.
    EXPECT_NEAR(base.box.axis[0].x, std::cos(40.0f), 1e-6f);
    EXPECT_NEAR(base.box.axis[0].z, -std::sin(40.0f), 1e-6f);
    EXPECT_NEAR(base.box.axis[2].x, std::sin(40.0f), 1e-6f);
    EXPECT_FLOAT_EQ(base.fallStep, 0.098f);
}

TEST(StadiumFixtureTest, WorldTurnsThenScalesThenMoves) {
    Base base({5, 1, 2}, {1, 1, 3}, 1.5707964f, nullptr, nullptr);
    base.UpdateTransform();
    // (1, 0, 0) turned a quarter to (0, 0, -1), stretched 3 along z, then moved.
    const Vector3 p = Transform({1, 0, 0}, base.world);
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    // The uneven scale exposes the order: scaling before the turn would use the x scale of 1 and
    // end at 2 - 1 = 1 instead of -1.
    EXPECT_NEAR(p.z, 2.0f - 3.0f, 1e-5f);
}

TEST_F(StadiumTest, BaseHopIsProportionalToTheBallsSpeed) {
    auto& base = *group.fixtures[1];
    for (float speed : {0.0f, 0.5f, 2.0f}) {
        // Set afresh for each speed, since a hop moves the ball. At speed 2 it moves by (2, 3.6,
        // 2); at 0 it stays, yet the fall factor is still written.
        BallOnBase2(speed);
        const Vector3 before = ball.position;
        base.HitBall(ball);
        EXPECT_FLOAT_EQ(ball.position.x, before.x + speed);
        EXPECT_FLOAT_EQ(ball.position.y, before.y + 1.8f * speed);
        EXPECT_FLOAT_EQ(ball.position.z, before.z + speed);
        EXPECT_FLOAT_EQ(ball.fallFactor, 1.6f);
    }
}

TEST_F(StadiumTest, BaseLeavesABallItDoesNotTouchButResetsItsFallFactor) {
    BallOnBase2(2.0f);
    // Now 3 above the top face, twice the ball's radius, so there is no contact.
    ball.position.y += 2.0f;
    ball.sphere.center = ball.position;
    const Vector3 before = ball.position;
    group.fixtures[1]->HitBall(ball);
    EXPECT_FLOAT_EQ(ball.position.x, before.x);
    EXPECT_FLOAT_EQ(ball.position.y, before.y);
    EXPECT_FLOAT_EQ(ball.fallFactor, 1.6f);
}

TEST_F(StadiumTest, StandsNeverTouchTheBall) {
    BallOnBase2(2.0f);
    auto& stands = *group.fixtures[3];
    // Even with the ball at the stands' own position nothing changes, and the fall factor keeps
    // its 3.0, unlike with a base that is missed.
    ball.position = stands.position;
    ball.sphere.center = stands.position;
    stands.HitBall(ball);
    EXPECT_FLOAT_EQ(ball.position.x, stands.position.x);
    EXPECT_FLOAT_EQ(ball.fallFactor, 3.0f);
}

TEST_F(StadiumTest, BasesSinkUntilTheGroundHoldsThem) {
    // Reach of the ground probe is 0.5: from 1.0 the base sinks 0.098 a frame until it
    // is within reach, then it is held 0.5 up and drawn 0.402 up.
    const float expected[] = {0.902f, 0.804f, 0.706f, 0.608f, 0.51f, 0.412f, 0.402f, 0.402f};
    for (float y : expected) {
        group.Update(map, board, ball);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(group.fixtures[i]->position.y, y, 1e-5f) << i;
            // Row 3 holds the translation, so this shows that the matrix is rebuilt in the same
            // frame as the sinking.
            EXPECT_NEAR(group.fixtures[i]->world.m[3][1], y, 1e-5f) << i;
        }
    }
    // The stands do not sink, and at 7 up the ground does not reach them.
    EXPECT_FLOAT_EQ(group.fixtures[3]->position.y, 7.0f);
}

TEST_F(StadiumTest, BallTouchingTwoBasesIsBumpedTwice) {
    group.fixtures.clear();
    group.fixtures.push_back(
        std::make_unique<Base>(Vector3{0, 1, -10}, Vector3{4, 3, 4}, 40.0f, nullptr, nullptr));
    group.fixtures.push_back(
        std::make_unique<Base>(Vector3{0, 1, -10}, Vector3{4, 3, 4}, 40.0f, nullptr, nullptr));
    BallOnBase2(1.0f);
    const Vector3 before = ball.position;
    group.Update(map, board, ball);
    // Twice the single hop of (1, 1.8, 1). The first hop leaves the ball's position 2.8 or more
    // above the top face, beyond its radius of 1.5, yet the second base still counts as touched.
    EXPECT_FLOAT_EQ(ball.position.x, before.x + 2.0f);
    EXPECT_FLOAT_EQ(ball.position.y, before.y + 3.6f);
}

TEST_F(StadiumTest, DrawsTheFirstObjectOfEachFixture) {
    group.Draw(render, MatrixIdentity());
    const auto draws = render.Draws();
    ASSERT_EQ(draws.size(), 5u);
    for (const auto* d : draws) EXPECT_EQ(d->triangleCount, 1);
    // Three events for each fixture, texture set, draw and texture cleared, make 15; one last
    // clearing makes 16.
    ASSERT_EQ(render.events.size(), 16u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(render.events[i * 3].texture, group.fixtures[i]->texture);
        EXPECT_EQ(render.events[i * 3 + 2].texture, nullptr);
    }
    EXPECT_EQ(render.events[15].texture, nullptr);
}

TEST(StadiumGroupTest, TexturesAreReplacedAndDestroyed) {
    RecordingRender render;
    {
        StadiumGroup group;
        group.LoadTextures(render);
        group.LoadTextures(render);
        // The second load destroys the first pair; the other two go with the group at the end of
        // the scope, while the renderer is still alive.
        EXPECT_EQ(render.destroyedImages, 2);
    }
    EXPECT_EQ(render.destroyedImages, 4);
}

class DomeTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string model = WriteTempFile("dome.RDX", TwoObjectModel());
        dome.Load(std::make_unique<CountedImage>(&destroyed), model.c_str());
    }
    int destroyed = 0;
    // The second texture's count: a member, since the dome still holds it when the
    // test body has returned.
    int second = 0;
    Dome dome;
    RecordingRender render;
};

TEST_F(DomeTest, MeshIsBakedScaledAndLowered) {
    const Vector3 p = dome.model.objects[0].vertices[1].position;  // (1, 0, 0)
    // The vertex itself has changed: x is 1 * 130 and y is 0 - 10. The normal below does not show
    // the factor of 130.
    EXPECT_FLOAT_EQ(p.x, 130.0f);
    EXPECT_FLOAT_EQ(p.y, -10.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    EXPECT_FLOAT_EQ(dome.model.objects[0].vertices[1].normal.y, 1.0f);
    // Until the first turn the world matrix still holds the scale.
    EXPECT_FLOAT_EQ(dome.world.m[0][0], 130.0f);
}

TEST_F(DomeTest, TurnsBackwardsBySpinEveryFrame) {
    dome.Turn();
    dome.Turn();
    // Each turn takes off 0.0003. The matrix is then a plain rotation by the total angle, with the
    // loaded scale gone from it.
    EXPECT_FLOAT_EQ(dome.angle, -0.0006f);
    const Matrix4 expected = MatrixRotationY(-0.0006f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(dome.world.m[r][c], expected.m[r][c]);
    }
}

TEST_F(DomeTest, DrawsEveryObjectOnceWithItsTexture) {
    dome.Turn();
    dome.Draw(render, MatrixIdentity());
    const auto draws = render.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->triangleCount, 1);
    EXPECT_EQ(draws[1]->triangleCount, 2);
    // Texture and draw for each of the two objects, then a single clearing at the end: 2 * 2 + 1 =
    // 5.
    ASSERT_EQ(render.events.size(), 5u);
    EXPECT_EQ(render.events[0].texture, dome.texture.get());
    EXPECT_EQ(render.events[2].texture, dome.texture.get());
    EXPECT_EQ(render.events[4].texture, nullptr);
}

TEST_F(DomeTest, NewTextureReplacesTheOld) {
    const std::string model = WriteTempFile("dome2.RDX", TwoObjectModel());
    dome.Load(std::make_unique<CountedImage>(&second), model.c_str());
    // Loading again destroys the first texture once, while the new one stays alive in the dome.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace pemrok::baseball
