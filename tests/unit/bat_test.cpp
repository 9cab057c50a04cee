#include "match/bat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/exception.h"
#include "field_test_support.h"
#include "match/ball.h"
#include "match/score_board.h"

namespace pemrok::baseball {
namespace {

using field_test::CountedImage;
using field_test::RdxText;
using field_test::RecordingRender;
using field_test::RecordingSoundKit;
using field_test::WriteTempFile;

// Side 2's keys sit 12 bits above side 1's: swing is bit 12 or 24, and the stance keys are bits 10
// and 11 or 22 and 23.
constexpr std::uint32_t kSide1Swing = 1u << 12;

// Held and pressed are separate masks, and the bat reads them for different things: winding up
// follows the held mask, changing stance the pressed one. Each helper fills one and leaves the
// other at its default.
input::KeyMasks Held(std::uint32_t mask) {
    input::KeyMasks keys;
    keys.held = mask;
    return keys;
}

input::KeyMasks Pressed(std::uint32_t mask) {
    input::KeyMasks keys;
    keys.pressed = mask;
    return keys;
}

// A bat whose model has a far end at (1, 0, 0), loaded from a file, and a score board
// whose change fade is complete.
class BatTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = WriteTempFile(
            "bat.RDX",
            RdxText({{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}}}}, {{0, 0, 0}, {1, 0, 0}}));
        // The second bone in the file, index 1, becomes bat.tip. The bat takes over the image, and
        // the counter tells when that image is destroyed.
        bat.Load(std::make_unique<CountedImage>(&destroyed), &sounds, path.c_str());
        board.changeColour = 0xFFFFFFFF;
    }

    // A pitched ball on the face side of the resting bat, 6 along the segment and 1.5 off
    // it, heading straight at the face.
    void PlaceBallAtFace(float speed) {
        // The matrix has to be current before the tip is transformed, or the ball would be placed
        // beside a stale pose.
        bat.UpdateMatrix();
        const Vector4 end = Vec3TransformPoint(bat.tip, bat.world);
        const Vector3 e = Vector3{end.x, end.y, end.z} - bat.position;
        Vector3 u = e;
        Vec3Normalize(u);
        // A quarter turn of the bat's axis in the ground plane: an axis of (1, 0, 0) gives a face
        // of (0, 0, 1). Swapping the signs would put the ball behind the bat, where it is not hit.
        face = {-u.z, 0.0f, u.x};
        ball.position = bat.position + u * 6.0f + face * 1.5f;
        ball.sphere = {ball.position, 1.5f};
        ball.direction = face * -1.0f;
        ball.speed = speed;
        ball.state = kBallPitched;
        // Hidden and rollFactor get values that a contact visibly changes: it clears the first and
        // flips the sign of the second.
        ball.hidden = 1;
        ball.rollFactor = 0.7f;
    }

    // Members are destroyed in reverse order, so the counter and the sound kit, declared before
    // the bat, are still there when the bat and its image go.
    int destroyed = 0;
    RecordingSoundKit sounds;
    Bat bat;
    Ball ball;
    RandomGenerator random;
    ScoreBoard board;
    Vector3 face;
};

TEST_F(BatTest, LoadSetsTheBox1RestPose) {
    EXPECT_EQ(bat.stance, 1);
    EXPECT_FLOAT_EQ(bat.baseAngle, 86.3f);
    EXPECT_FLOAT_EQ(bat.swingFactor, 3.8f);
    EXPECT_FLOAT_EQ(bat.swingStep, 0.02f);
    EXPECT_FLOAT_EQ(bat.position.x, -10.0f);
    EXPECT_FLOAT_EQ(bat.position.z, -103.0f);
    EXPECT_FLOAT_EQ(bat.tip.x, 1.0f);
    EXPECT_FLOAT_EQ(bat.segment.radius, 1.1f);
    ASSERT_EQ(sounds.loaded.size(), 2u);
    EXPECT_EQ(sounds.loaded[0], "data/se/swing.mp3");
    EXPECT_EQ(sounds.loaded[1], "data/se/hitting.wav");
}

// One Update makes four sub-steps of 0.02, so 12 frames give 0.96 and the 13th reaches the top
// after two more. The expected value is summed in the same float steps, since 50 additions of
// 0.02f need not give exactly 1. Holding the key longer changes nothing.
TEST_F(BatTest, FiftySubStepsWindTheBatFullyUp) {
    float expected = 0;
    for (int i = 0; i < 50; ++i) expected += 0.02f;
    for (int frame = 0; frame < 12; ++frame) bat.Update(ball, Held(kSide1Swing), board, 1, random);
    EXPECT_NEAR(bat.progress, 0.96f, 1e-5f);  // 48 sub-steps
    bat.Update(ball, Held(kSide1Swing), board, 1, random);
    EXPECT_FLOAT_EQ(bat.progress, expected);
    EXPECT_GT(bat.progress, 0.99999f);
    EXPECT_LE(bat.progress, 1.0f);
    for (int frame = 0; frame < 7; ++frame) bat.Update(ball, Held(kSide1Swing), board, 1, random);
    EXPECT_FLOAT_EQ(bat.progress, expected);
    EXPECT_FLOAT_EQ(bat.power, 0.5f);
    EXPECT_FLOAT_EQ(bat.angle, 86.3f + expected * 3.8f);
    EXPECT_EQ(sounds.Plays("data/se/swing.mp3"), 0);
}

TEST_F(BatTest, OnlyTheBattingSidesSwingKeyWindsTheBat) {
    bat.Update(ball, Held(1u << 24), board, 1, random);
    EXPECT_FLOAT_EQ(bat.progress, 0.0f);
    bat.Update(ball, Held(1u << 24), board, 2, random);
    EXPECT_NEAR(bat.progress, 0.08f, 1e-6f);
}

// Single sub-steps are needed here, as a whole Update makes four and would show only every fourth
// power. The higher values are 1.5 plus the progress before the step: the second step starts at
// 0.98 and gives 2.48, the fourth at 0.94 and gives 2.44.
TEST_F(BatTest, ReleasedPowerAlternatesBetweenOneAndAHalfAndMore) {
    for (int i = 0; i < 50; ++i) bat.SwingStep(Held(kSide1Swing), 1);
    const float expected[] = {1.5f, 2.48f, 1.5f, 2.44f, 1.5f, 2.40f, 1.5f, 2.36f};
    for (float power : expected) {
        bat.SwingStep({}, 1);
        EXPECT_NEAR(bat.power, power, 1e-5f);
    }
    EXPECT_NEAR(bat.progress, 1.0f - 8 * 0.02f, 1e-5f);
    EXPECT_EQ(sounds.Plays("data/se/swing.mp3"), 8);
}

TEST_F(BatTest, SwungBatComesBackToRestWithPowerOneAndAHalf) {
    for (int i = 0; i < 50; ++i) bat.SwingStep(Held(kSide1Swing), 1);
    // 13 frames offer 52 sub-steps for a way back of about 50, so the bat arrives and stops at
    // exactly 0. Power then stays at 1.5 instead of dropping back to its value before the first
    // swing.
    for (int frame = 0; frame < 13; ++frame) bat.Update(ball, {}, board, 1, random);
    EXPECT_EQ(bat.progress, 0.0f);
    EXPECT_FLOAT_EQ(bat.power, 1.5f);
    bat.Update(ball, {}, board, 1, random);
    EXPECT_EQ(bat.progress, 0.0f);
    EXPECT_FLOAT_EQ(bat.power, 1.5f);
    // The swing sound restarts at every returning sub-step.
    EXPECT_GE(sounds.Plays("data/se/swing.mp3"), 49);
    EXPECT_LE(sounds.Plays("data/se/swing.mp3"), 50);
}

// Contact multiplies the ball's speed by the bat's power, which is 0 until the first swing. The
// ball still counts as batted, but 1.8 * 0 leaves it lying where it was met.
TEST_F(BatTest, BatNeverSwungHitsWithNoPower) {
    PlaceBallAtFace(1.8f);
    const Vector3 before = ball.position;
    bat.Update(ball, {}, board, 1, random);
    EXPECT_EQ(ball.state, kBallBatted);
    EXPECT_EQ(ball.speed, 0.0f);
    ball.Update({}, 1);
    EXPECT_FLOAT_EQ(ball.position.x, before.x);
    EXPECT_FLOAT_EQ(ball.position.z, before.z);
}

TEST_F(BatTest, ContactReflectsTheBallWithARandomSidewaysDeviation) {
    PlaceBallAtFace(1.8f);
    bat.power = 0.5f;  // the swing key still held
    // Resetting before and after the draw lets the test learn the value that the contact will use.
    // A unit value of 0.75, for example, makes r 0.5. The deviation is added to x alone, and the
    // direction is not normalized afterwards.
    ResetRandom();
    const float r = 2.0f * RandomUnit() - 1.0f;
    ResetRandom();
    bat.ContactStep(ball, random);
    EXPECT_EQ(ball.state, kBallBatted);
    EXPECT_FLOAT_EQ(ball.speed, 0.9f);
    EXPECT_EQ(ball.hidden, 0);
    EXPECT_FLOAT_EQ(ball.rollFactor, -0.7f);
    EXPECT_NEAR(ball.direction.x, face.x + r, 1e-5f);
    EXPECT_NEAR(ball.direction.y, 0.0f, 1e-6f);
    EXPECT_NEAR(ball.direction.z, face.z, 1e-5f);
    EXPECT_EQ(sounds.Plays("data/se/hitting.wav"), 1);
}

TEST_F(BatTest, BattedBallIsNotHitASecondTime) {
    PlaceBallAtFace(1.8f);
    ball.state = kBallBatted;
    const Vector3 direction = ball.direction;
    // With this power a second hit would show as a speed of 3.6.
    bat.power = 2.0f;
    bat.ContactStep(ball, random);
    EXPECT_FLOAT_EQ(ball.speed, 1.8f);
    EXPECT_FLOAT_EQ(ball.direction.x, direction.x);
    EXPECT_EQ(sounds.Plays("data/se/hitting.wav"), 0);
}

struct HitCase {
    const char* name;
    Vector3 center;
    bool hit;
};

class BatHitsBallTest : public testing::TestWithParam<HitCase> {};

// Segment along +x from the origin: the face normal is +z, the two radii add to 2.6
// and the capsule test alone reaches 1.65 + 1.5 = 3.15.
TEST_P(BatHitsBallTest, HitsOnlyAlongsideAndOnTheFaceSide) {
    const HitCase& c = GetParam();
    const Capsule segment{{0, 0, 0}, {10, 0, 0}, 1.1f};
    Vector3 direction{0.6f, 0.0f, -0.8f};
    // BatHitsBall takes the direction by reference: a hit mirrors it about the face normal,
    // turning z from -0.8 to 0.8, and a miss must leave it alone.
    EXPECT_EQ(BatHitsBall({c.center, 1.5f}, segment, direction), c.hit);
    if (c.hit) {
        EXPECT_NEAR(direction.x, 0.6f, 1e-6f);
        EXPECT_NEAR(direction.y, 0.0f, 1e-6f);
        EXPECT_NEAR(direction.z, 0.8f, 1e-6f);
    } else {
        EXPECT_EQ(direction.z, -0.8f);
    }
}

// 2.5 lies inside the summed radii of 2.6. 2.8 lies outside them yet within the 3.15 of the
// capsule test, so it shows that the narrower limit decides. The two end cases are near enough to
// touch the rounded ends but not alongside the segment.
INSTANTIATE_TEST_SUITE_P(Cases, BatHitsBallTest,
                         testing::Values(HitCase{"FaceSide", {5, 0, 1.5f}, true},
                                         HitCase{"FaceSideNearTheReach", {5, 0, 2.5f}, true},
                                         HitCase{"FaceSideBeyondTheRadii", {5, 0, 2.8f}, false},
                                         HitCase{"BackSide", {5, 0, -1.5f}, false},
                                         HitCase{"PastTheEnd", {11, 0, 1.0f}, false},
                                         HitCase{"BeforeTheStart", {-0.5f, 0, 1.0f}, false},
                                         HitCase{"OutOfReach", {5, 0, 3.5f}, false}),
                         [](const testing::TestParamInfo<HitCase>& info) {
                             return info.param.name;
                         });

struct StanceCase {
    const char* name;
    std::int32_t battingSide;
    std::int32_t start;
    std::uint32_t pressed;
    std::int32_t expected;
};

// BatTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BatStanceTest : public BatTest, public testing::WithParamInterface<StanceCase> {};

TEST_P(BatStanceTest, StanceKeysPickTheBox) {
    const StanceCase& c = GetParam();
    bat.TakeStance(c.start);
    bat.Update(ball, Pressed(c.pressed), board, c.battingSide, random);
    EXPECT_EQ(bat.stance, c.expected);
    EXPECT_FLOAT_EQ(bat.position.x, c.expected == 2 ? 8.0f : -10.0f);
    EXPECT_FLOAT_EQ(bat.baseAngle, c.expected == 2 ? 180.53f : 86.3f);
    EXPECT_FLOAT_EQ(bat.swingFactor, c.expected == 2 ? -3.8f : 3.8f);
    // The contact segment has to move with the bat in the same update, or the ball would be tested
    // against the old box.
    EXPECT_FLOAT_EQ(bat.segment.start.x, bat.position.x);
}

// With both stance keys pressed, box 2 wins from either box. The other side's keys leave the
// stance as it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, BatStanceTest,
    testing::Values(StanceCase{"Side1X", 1, 1, 1u << 11, 2},
                    StanceCase{"Side1Z", 1, 2, 1u << 10, 1},
                    StanceCase{"Side1BothFromBox1", 1, 1, (1u << 10) | (1u << 11), 2},
                    StanceCase{"Side1BothFromBox2", 1, 2, (1u << 10) | (1u << 11), 2},
                    StanceCase{"Side2Bit23", 2, 1, 1u << 23, 2},
                    StanceCase{"Side2Bit22", 2, 2, 1u << 22, 1},
                    StanceCase{"Side1PressesSide2Key", 1, 1, 1u << 23, 1},
                    StanceCase{"Side2PressesSide1Key", 2, 2, 1u << 10, 2}),
    [](const testing::TestParamInfo<StanceCase>& info) { return info.param.name; });

TEST_F(BatTest, HeldStanceKeyDoesNotCount) {
    bat.Update(ball, Held(1u << 11), board, 1, random);
    EXPECT_EQ(bat.stance, 1);
}

TEST_F(BatTest, TakingAStanceKeepsProgressAndPower) {
    bat.progress = 0.5f;
    bat.power = 2.2f;
    bat.TakeStance(2);
    EXPECT_FLOAT_EQ(bat.progress, 0.5f);
    EXPECT_FLOAT_EQ(bat.power, 2.2f);
    bat.TakeStance(1);
    EXPECT_EQ(bat.stance, 1);
    EXPECT_FLOAT_EQ(bat.position.x, -10.0f);
}

// Neither a stance key nor the swing key gets through during the fade. Its alpha rises by one per
// update, here from 0xAF to 0xB1 in two.
TEST_F(BatTest, StandsStillWhileTheSidesChange) {
    board.changeColour = 0xAFFFFFFF;
    bat.Update(ball, Pressed(1u << 11), board, 1, random);
    bat.Update(ball, Held(kSide1Swing), board, 1, random);
    EXPECT_EQ(bat.stance, 1);
    EXPECT_EQ(bat.progress, 0.0f);
    // Each update is one step of the change fade.
    EXPECT_EQ(board.changeColour >> 24, 0xB1u);
}

TEST_F(BatTest, DrawsLitThenAPermanentShadow) {
    RecordingRender render;
    bat.UpdateMatrix();
    bat.Draw(render, MatrixIdentity());
    const auto draws = render.Draws();
    ASSERT_EQ(draws.size(), 2u);
    for (Color32 c : draws[0]->colours) EXPECT_EQ(c, 0xFFFFFFFFu);
    for (Color32 c : draws[1]->colours) EXPECT_EQ(c, 0x4F000000u);
    for (const auto& v : draws[1]->vertices) EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    // The shadow colour is written into the model's own vertices and is still there after Draw
    // returns.
    for (const ModelVertex& v : bat.model.objects[0].vertices) EXPECT_EQ(v.colour, 0x4F000000u);
    ASSERT_EQ(render.events.size(), 4u);
    EXPECT_EQ(render.events[0].texture, bat.texture.get());
    EXPECT_EQ(render.events[2].texture, nullptr);
}

struct BoneCase {
    const char* name;
    int bones;
};

class BatModelTest : public testing::TestWithParam<BoneCase> {};

// The tip is read from bone 1, so a model with no bones or only bone 0 has to fail with a message
// naming the file and the bones.
TEST_P(BatModelTest, ModelWithoutBone1IsRefused) {
    std::vector<Vector3> bones(GetParam().bones, Vector3{1, 0, 0});
    const std::string path = WriteTempFile(
        "short.RDX", RdxText({{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}}}}, bones));
    int destroyed = 0;
    {
        // The inner scope ends the bat's life before the counter is read: even after a failed load
        // the image must be destroyed exactly once.
        Bat bat;
        try {
            bat.Load(std::make_unique<CountedImage>(&destroyed), nullptr, path.c_str());
            ADD_FAILURE() << "no exception";
        } catch (const system::Exception& e) {
            EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("ボーン"), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(Bones, BatModelTest,
                         testing::Values(BoneCase{"None", 0}, BoneCase{"OnlyBone0", 1}),
                         [](const testing::TestParamInfo<BoneCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace pemrok::baseball
