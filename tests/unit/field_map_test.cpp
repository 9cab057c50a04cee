/*
 * Loads a small board file into the map and checks what the map makes of it: world-space faces,
 * area boxes, pitch calls, contacts and drawing. Most tests place the ball, call AreaCode,
 * CallPitch or ResolveContacts, and read the outcome from the ball, the score board and the map's
 * own flags, which are changed in place. State carries over between calls: a called pitch stays
 * called until it is cleared, and standing probes remember their answers until another board is
 * loaded. The last tests cover a map with no board loaded and board files that are too short.
 */
#include "match/field_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/exception.h"
#include "field_test_support.h"
#include "match/ball.h"
#include "match/bat.h"
#include "match/player_base.h"
#include "match/score_board.h"
#include "match/stadium.h"

namespace pemrok::baseball {
namespace {

using field_test::BoardBones;
using field_test::BoardObjects;
using field_test::CountedImage;
using field_test::MeshData;
using field_test::RdxText;
using field_test::RecordingRender;
using field_test::RecordingSoundKit;
using field_test::WriteTempFile;

// Gives each test a freshly loaded map with its own ball, bat and score board, so flags set by one
// test do not reach the next.
class FieldMapTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = WriteTempFile("board.RDX", RdxText(BoardObjects(), BoardBones()));
        map.Load(std::make_unique<CountedImage>(&destroyed),
                 std::make_unique<CountedImage>(&destroyed), &sounds, path.c_str());
    }

    // Position and sphere are set together, because changing the position alone would leave the
    // sphere at the old centre. The direction is untouched; tests that depend on it set it
    // afterwards.
    void PlaceBall(Vector3 position, BallState state, float speed) {
        ball.position = position;
        ball.sphere = {position, ball.radius};
        ball.state = state;
        ball.speed = speed;
    }

    // The counter and the sound kit are declared before the map. Members are destroyed in reverse
    // order, so both still exist while the map and its images are being destroyed.
    int destroyed = 0;
    RecordingSoundKit sounds;
    FieldMap map;
    Ball ball;
    Bat bat;
    ScoreBoard board;
};

TEST_F(FieldMapTest, BakesTheBoardIntoWorldSpace) {
    const Vector3 p = map.model.objects[0].vertices[0].position;
    EXPECT_FLOAT_EQ(p.x, -120.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, -156.0f);
    const Vector3 n = map.model.objects[0].vertices[0].normal;
    // The normal keeps length 1 although the positions are scaled.
    EXPECT_FLOAT_EQ(n.y, 1.0f);
    EXPECT_FLOAT_EQ(map.position.z, 4.0f);
    ASSERT_EQ(sounds.loaded.size(), 1u);
    EXPECT_EQ(sounds.loaded[0], "data/se/foul.wav");
}

TEST_F(FieldMapTest, AreasComeFromBonesScaledWithoutTheOffset) {
    // The map's own z offset of 4 is not added to areas; with it this centre would be at 104.
    // Indices run one behind the area numbers, so areas[9] is area 10.
    EXPECT_FLOAT_EQ(map.areas[0].center.z, 100.0f);
    EXPECT_FLOAT_EQ(map.areas[9].center.z, 1000.0f);
    EXPECT_FLOAT_EQ(map.areas[9].halfExtent.z, 19.7f);
    // Axis 2 of area 10 is (sin t, 0, cos t) with t = -28 degrees.
    EXPECT_NEAR(map.areas[9].axis[2].x, std::sin(-0.4886922f), 1e-6f);
    // The sign matters: with axis 0 as (cos t, 0, -sin t), its product with axis 2 is cos t sin t
    // - sin t cos t = 0, so the two stay perpendicular.
    EXPECT_NEAR(map.areas[9].axis[0].z, -std::sin(-0.4886922f), 1e-6f);
}

// The test board's areas lie along z, so z alone picks the area while x and y stay 0.
struct AreaCase {
    const char* name;
    float z;
    std::int32_t code;
};

class FieldMapAreaTest : public FieldMapTest, public testing::WithParamInterface<AreaCase> {};

// Areas are tried in order and the first one touched decides. At z = 100 the ball is in areas 1
// and 2, and the result is the code of area 1.
TEST_P(FieldMapAreaTest, CodeOfTheFirstAreaTouched) {
    PlaceBall({0, 0, GetParam().z}, kBallBatted, 0);
    EXPECT_EQ(map.AreaCode(ball), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, FieldMapAreaTest,
    testing::Values(AreaCase{"Areas1And2OverlapArea1Wins", 100, kAreaDouble},
                    AreaCase{"NoArea", 200, kAreaNone}, AreaCase{"Area3", 300, kAreaTriple},
                    AreaCase{"Area4", 400, kAreaOut}, AreaCase{"Area5", 500, kAreaHomeRun},
                    AreaCase{"Area6", 600, kAreaHomeRun}, AreaCase{"Area7", 700, kAreaOut},
                    AreaCase{"Area8", 800, kAreaTriple}, AreaCase{"Area9", 900, kAreaSingle},
                    AreaCase{"Area10", 1000, kAreaDouble}),
    [](const testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST_F(FieldMapTest, AreaIsTurnedByItsYawAndUsesTheFullBall) {
    const float t = -0.4886922f;  // area 10
    const Vector3 along{std::sin(t), 0.0f, std::cos(t)};
    const Vector3 center{0, 0, 1000};
    // The box reaches 19.7 from its centre and the ball's radius is 1.5, so contact ends at 21.2
    // along the axis: 19.7 + 1.4 = 21.1 touches, 19.7 + 1.6 = 21.3 does not.
    PlaceBall(center + along * (19.7f + 1.4f), kBallBatted, 0);
    EXPECT_EQ(map.AreaCode(ball), kAreaDouble);
    PlaceBall(center + along * (19.7f + 1.6f), kBallBatted, 0);
    EXPECT_EQ(map.AreaCode(ball), kAreaNone);
    // Along the mirrored yaw the end of the box is not there.
    const Vector3 mirrored{-std::sin(t), 0.0f, std::cos(t)};
    // At 20.7 from the centre the ball would touch a box turned the other way. The two directions
    // are 56 degrees apart, which puts it about 17.2 to the side of the real box, out of reach.
    PlaceBall(center + mirrored * (19.7f + 1.0f), kBallBatted, 0);
    EXPECT_EQ(map.AreaCode(ball), kAreaNone);
}

TEST_F(FieldMapTest, ZoneStrikeIsCalledOncePerPitch) {
    PlaceBall({-1.05f, 3.0f, -105.0f}, kBallPitched, 1.0f);
    map.CallPitch(ball, bat, board);
    EXPECT_TRUE(board.pitchIsStrike);
    EXPECT_TRUE(map.pitchCalled);
    // The result is cleared by hand, so a second call that judged the same pitch again would set
    // it and be noticed.
    board.pitchIsStrike = false;
    map.CallPitch(ball, bat, board);
    EXPECT_FALSE(board.pitchIsStrike);
    // Reaching the judge box afterwards changes nothing.
    PlaceBall({-1.05f, 3.0f, -109.0f}, kBallPitched, 1.0f);
    // Confirms the ball really is where the judge box would call it; otherwise the two
    // expectations below could hold merely because it had not arrived.
    ASSERT_TRUE(ball.ReachedJudgeBox());
    map.CallPitch(ball, bat, board);
    EXPECT_FALSE(board.pitchIsStrike);
    EXPECT_FALSE(board.pitchIsBall);
}

TEST_F(FieldMapTest, HalfTheBallMustTouchTheZone) {
    // The zone's near face is at z = -104.5; half the ball reaches 0.75.
    PlaceBall({-1.05f, 3.0f, -103.8f}, kBallPitched, 1.0f);
    map.CallPitch(ball, bat, board);
    EXPECT_TRUE(board.pitchIsStrike);

    // A second map is needed because the first has already called its pitch and would ignore
    // another. This one has no board loaded, which shows that the strike zone does not come from
    // the file.
    FieldMap other;
    ScoreBoard fresh;
    PlaceBall({-1.05f, 3.0f, -103.7f}, kBallPitched, 1.0f);
    other.CallPitch(ball, bat, fresh);
    EXPECT_FALSE(fresh.pitchIsStrike);
    EXPECT_FALSE(other.pitchCalled);
}

// A pitch that reached the judge box without touching the zone; only the bat's progress decides
// between ball and strike.
struct JudgeCase {
    const char* name;
    float progress;
    bool strike;
    bool ball;
};

class FieldMapJudgeTest : public FieldMapTest, public testing::WithParamInterface<JudgeCase> {};

TEST_P(FieldMapJudgeTest, JudgeBoxCallDependsOnTheBat) {
    bat.progress = GetParam().progress;
    board.pitchIsBall = !GetParam().ball;  // must be overwritten when the bat moved
    // At x = 20 the ball is well to the side of the strike zone, so the zone call cannot decide
    // the pitch first.
    PlaceBall({20.0f, 3.0f, -109.0f}, kBallPitched, 1.0f);
    map.CallPitch(ball, bat, board);
    EXPECT_EQ(board.pitchIsStrike, GetParam().strike);
    EXPECT_EQ(board.pitchIsBall, GetParam().ball);
    // The judge-box call does not mark the pitch as called.
    EXPECT_FALSE(map.pitchCalled);
}

INSTANTIATE_TEST_SUITE_P(Bat, FieldMapJudgeTest,
                         testing::Values(JudgeCase{"AtRestIsABall", 0.0f, false, true},
                                         JudgeCase{"SwungIsAStrike", 0.3f, true, false}),
                         [](const testing::TestParamInfo<JudgeCase>& info) {
                             return info.param.name;
                         });

TEST_F(FieldMapTest, HeldBallOrAChangeClearsTheCallAndTheFoul) {
    // Both flags are raised by hand, so the expectations hold only if the call really clears them.
    map.pitchCalled = true;
    map.foul = true;
    PlaceBall({0, 1, 0}, kBallPitched, 1.0f);
    // The ball is still in the pitched state here, so the pending change alone must cause the
    // clearing. The second half swaps this round: no change pending, but a held ball.
    board.changePending = true;
    map.CallPitch(ball, bat, board);
    EXPECT_FALSE(map.pitchCalled);
    EXPECT_FALSE(map.foul);

    map.pitchCalled = true;
    map.foul = true;
    board.changePending = false;
    ball.state = kBallHeld;
    map.CallPitch(ball, bat, board);
    EXPECT_FALSE(map.pitchCalled);
    EXPECT_FALSE(map.foul);
}

TEST_F(FieldMapTest, BattedBallIsNotCalled) {
    // The same spot counts as a strike for a pitched ball; only the state differs.
    PlaceBall({-1.05f, 3.0f, -105.0f}, kBallBatted, 1.0f);
    map.CallPitch(ball, bat, board);
    EXPECT_FALSE(board.pitchIsStrike);
    EXPECT_FALSE(map.pitchCalled);
}

// Two separate effects of ground contact: lifted means raised to the resting height of 1.6,
// friction means some speed is lost.
struct GroundCase {
    const char* name;
    BallState state;
    float y;
    float speed;
    bool lifted;
    bool friction;
};

class FieldMapGroundTest : public FieldMapTest, public testing::WithParamInterface<GroundCase> {};

TEST_P(FieldMapGroundTest, FrictionOnlyOnTheGroundAndFromState2) {
    const GroundCase& c = GetParam();
    PlaceBall({0, c.y, 0}, c.state, c.speed);
    // The arguments are figure, fixture, score board and ball. A null figure or fixture is
    // skipped, so only the ball is settled here.
    map.ResolveContacts(nullptr, nullptr, &board, &ball);
    EXPECT_FLOAT_EQ(ball.position.y, c.lifted ? 1.6f : c.y);
    // One contact costs 1.6 x 0.098 x 0.065 = 0.010192 of speed, so 1.0 becomes about 0.98981. A
    // ball at rest stays at 0 and does not go negative.
    const float expected = c.friction ? c.speed - 1.6f * 0.098f * 0.065f : c.speed;
    EXPECT_FLOAT_EQ(ball.speed, expected);
}

// A ball at y = 1.6 exactly already counts as in the air, so a ball just lifted to its resting
// height is not in contact again at that height. A pitched ball is lifted but keeps its speed.
INSTANTIATE_TEST_SUITE_P(
    States, FieldMapGroundTest,
    testing::Values(GroundCase{"BattedOnTheGround", kBallBatted, 1.0f, 1.0f, true, true},
                    GroundCase{"DeadOnTheGround", kBallDead, 1.0f, 1.0f, true, true},
                    GroundCase{"PitchedOnTheGround", kBallPitched, 1.0f, 1.0f, true, false},
                    GroundCase{"BattedAtRest", kBallBatted, 1.0f, 0.0f, true, false},
                    GroundCase{"BattedInTheAir", kBallBatted, 1.6f, 1.0f, false, false}),
    [](const testing::TestParamInfo<GroundCase>& info) { return info.param.name; });

TEST_F(FieldMapTest, FenceSendsTheBallBackTowardsTheOriginAtHalfSpeed) {
    // The height of 1.6 keeps the ball off the ground, so friction does not mix into the expected
    // speed.
    PlaceBall({-89.9f, 1.6f, 10.0f}, kBallBatted, 2.0f);
    ball.direction = {-1, 0, 0};
    map.ResolveContacts(nullptr, nullptr, &board, &ball);
    EXPECT_FLOAT_EQ(ball.speed, 1.0f);
    // The new direction is the vector from (-90, 1.6, 10) to the origin, not a mirror image of the
    // old one, and it is left at its full length.
    EXPECT_NEAR(ball.direction.x, 90.0f, 1e-4f);
    EXPECT_NEAR(ball.direction.y, -1.6f, 1e-4f);
    EXPECT_NEAR(ball.direction.z, -10.0f, 1e-4f);
    // The next update levels and normalises it: the ball rolls back onto the board.
    ball.Update({}, 2);
    EXPECT_GT(ball.position.x, -89.9f);

    // Just 0.4 further in, the fence is out of reach and both speed and direction stay as they
    // were.
    PlaceBall({-89.5f, 1.6f, 10.0f}, kBallBatted, 2.0f);
    ball.direction = {-1, 0, 0};
    map.ResolveContacts(nullptr, nullptr, &board, &ball);
    EXPECT_FLOAT_EQ(ball.speed, 2.0f);
    EXPECT_EQ(ball.direction.x, -1.0f);
}

TEST_F(FieldMapTest, FenceAfterFrictionOnTheGround) {
    PlaceBall({-89.9f, 1.0f, 10.0f}, kBallBatted, 2.0f);
    map.ResolveContacts(nullptr, nullptr, &board, &ball);
    // The order shows in the result: friction first gives (2 - 0.010192) / 2 = 0.994904, while
    // halving first would give 1 - 0.010192 = 0.989808.
    EXPECT_FLOAT_EQ(ball.speed, (2.0f - 1.6f * 0.098f * 0.065f) * 0.5f);
}

// Start and expected position of the ball; equal values mean that the wall must not act on it.
struct WallCase {
    const char* name;
    Vector3 start;
    Vector3 expected;
};

class FieldMapWallTest : public FieldMapTest, public testing::WithParamInterface<WallCase> {};

TEST_P(FieldMapWallTest, BallIsPushedOutOfWalls2And4) {
    // The height of 5 keeps ground contact out of the test, and the remaining speed rules out a
    // foul call, which needs a stopped ball.
    PlaceBall(GetParam().start, kBallBatted, 0.5f);
    map.ResolveContacts(nullptr, nullptr, &board, &ball);
    EXPECT_NEAR(ball.position.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(ball.position.y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(ball.position.z, GetParam().expected.z, 1e-4f);
}

// Wall 4 stands at x = 60, so a ball of radius 1.5 is put back to 58.5, while one at 58.4 is not
// touching. The wall pushes one way only: a ball already behind wall 2 stays there, as does one
// past the side edge of wall 4.
INSTANTIATE_TEST_SUITE_P(Walls, FieldMapWallTest,
                         testing::Values(WallCase{"Wall2", {10, 5, 83}, {10, 5, 82.5f}},
                                         WallCase{"Wall4", {59, 5, 0}, {58.5f, 5, 0}},
                                         WallCase{"BehindWall2", {10, 5, 84.5f}, {10, 5, 84.5f}},
                                         WallCase{"Wall4OutOfReach", {58.4f, 5, 0}, {58.4f, 5, 0}},
                                         WallCase{"BesideWall4", {59, 5, 50}, {59, 5, 50}}),
                         [](const testing::TestParamInfo<WallCase>& info) {
                             return info.param.name;
                         });

struct FoulCase {
    const char* name;
    float x;
    BallState state;
    float speed;
    std::int32_t strikes;
    bool foul;
    std::int32_t strikesAfter;
};

class FieldMapFoulTest : public FieldMapTest, public testing::WithParamInterface<FoulCase> {};

// A foul needs a batted ball that has stopped beyond one of the foul planes. The call then makes
// the ball dead, and a dead ball is not a foul, so the same hit cannot add a strike twice.
TEST_P(FieldMapFoulTest, StoppedBattedBallBehindAFoulPlane) {
    const FoulCase& c = GetParam();
    board.strikes = c.strikes;
    PlaceBall({c.x, 5.0f, 0.0f}, c.state, c.speed);
    map.ResolveContacts(nullptr, nullptr, &board, &ball);
    EXPECT_EQ(map.foul, c.foul);
    EXPECT_EQ(board.strikes, c.strikesAfter);
    EXPECT_EQ(ball.state, c.foul ? kBallDead : c.state);
    EXPECT_EQ(board.announcement, c.foul ? kAnnounceFoul : kAnnounceNothing);
    EXPECT_EQ(sounds.Plays("data/se/foul.wav"), c.foul ? 1 : 0);
}

// A foul adds a strike only up to two: 0 becomes 1, 1 becomes 2, and 2 stays 2, so a foul is not a
// strikeout.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMapFoulTest,
    testing::Values(FoulCase{"LeftNoStrikes", -40, kBallBatted, 0, 0, true, 1},
                    FoulCase{"RightOneStrike", 40, kBallBatted, 0, 1, true, 2},
                    FoulCase{"TwoStrikesStay", -40, kBallBatted, 0, 2, true, 2},
                    FoulCase{"StillRolling", -40, kBallBatted, 0.5f, 0, false, 0},
                    FoulCase{"FairBall", 0, kBallBatted, 0, 0, false, 0},
                    FoulCase{"PitchedBall", -40, kBallPitched, 0, 0, false, 0},
                    FoulCase{"DeadBall", -40, kBallDead, 0, 0, false, 0}),
    [](const testing::TestParamInfo<FoulCase>& info) { return info.param.name; });

// The downward probe reaches 0.5 and a fixture found within it is set to y = 0.5. From 0.3 the
// ground is found and the fixture rises; from 0.7 it is not, and the fixture stays instead of
// being pulled down.
TEST_F(FieldMapTest, FixturesStandOnTheGroundWithinReach) {
    Base low({0, 0.3f, 0}, {4, 3, 4}, 0, nullptr, nullptr);
    map.ResolveContacts(nullptr, &low, &board, nullptr);
    EXPECT_FLOAT_EQ(low.position.y, 0.5f);

    Base high({0, 0.7f, 0}, {4, 3, 4}, 0, nullptr, nullptr);
    map.ResolveContacts(nullptr, &high, &board, nullptr);
    EXPECT_FLOAT_EQ(high.position.y, 0.7f);
}

// A figure that only stands: the map reads nothing of it but its position.
class StandingFigure : public PlayerBase {
public:
    explicit StandingFigure(Vector3 position)
        : PlayerBase(position, {1, 1, 1}, 0, 0, nullptr, nullptr) {}
    void Draw(graphics::IRender&, const Matrix4&) override {}
    void SetSpeed(float) override {}
};

TEST_F(FieldMapTest, StandingObjectsKeepClearOfTheOuterWall) {
    // At a height of 10 the ground is out of reach, so only the wall can move these two.
    Base fixture({-89.7f, 10.0f, 0}, {4, 3, 4}, 0, nullptr, nullptr);
    StandingFigure figure({-89.7f, 10.0f, 0});
    map.ResolveContacts(&figure, &fixture, &board, nullptr);
    // The same starting point gives two results: the fixture is moved 0.45 away from the wall, the
    // figure only 0.2.
    EXPECT_NEAR(fixture.position.x, -89.25f, 1e-5f);
    EXPECT_NEAR(figure.position.x, -89.5f, 1e-5f);
    EXPECT_FLOAT_EQ(figure.position.y, 10.0f);
}

TEST_F(FieldMapTest, FigureStandsHalfAUnitUpAndTheBallIsLeftAlone) {
    StandingFigure figure({5, 0.2f, 5});
    // At y = 1 this ball would be lifted to 1.6 and slowed if it were passed in. The call gets a
    // null ball, so it must stay as placed.
    PlaceBall({0, 1.0f, 0}, kBallBatted, 1.0f);
    map.ResolveContacts(&figure, nullptr, &board, nullptr);
    EXPECT_FLOAT_EQ(figure.position.y, 0.5f);
    EXPECT_FLOAT_EQ(ball.position.y, 1.0f);
    EXPECT_FLOAT_EQ(ball.speed, 1.0f);
}

// The standing probes remember their answers: asked again from the same point, the
// map must answer as a fresh search of the faces does.
TEST_F(FieldMapTest, StandingAnswersAgainAsAFreshSearchDoes) {
    // The reference answer, worked out from the faces each time. The ground comes first and the
    // wall probe starts from the raised point; swapping the two would probe the wall at a
    // different height.
    const auto fresh = [&](Vector3 p, float wallOffset) {
        Vector3 hit, normal;
        if (ProbeFaces(map.model.objects[kGroundObject], map.facePlanes[kGroundObject], p,
                       {0, -1, 0}, 0.5f, hit, normal)) {
            p = {hit.x, hit.y + 0.5f, hit.z};
        }
        if (ProbeFaces(map.model.objects[kOuterWallObject], map.facePlanes[kOuterWallObject], p,
                       {-1, 0, 0}, 0.5f, hit, normal)) {
            p = {hit.x + wallOffset, hit.y, hit.z};
        }
        return p;
    };
    // On the ground, above its reach, by the outer wall, beyond the board.
    const Vector3 starts[] = {{5, 0.2f, 5}, {0, 0.7f, 0}, {-89.7f, 0.3f, 10}, {500, 0.2f, 0}};
    // The first round lets the map store its answers and the second asks for them again from the
    // same points.
    for (int round = 0; round < 2; ++round) {
        for (const Vector3& start : starts) {
            // Both offsets are asked from one point, so a remembered answer that already included
            // the first offset would be wrong for the second.
            for (float offset : {0.45f, 0.2f}) {
                // SettleStanding moves the point it is given, so each try works on a copy.
                Vector3 p = start;
                map.SettleStanding(p, offset);
                const Vector3 expected = fresh(start, offset);
                // Exact equality is required: a remembered answer may not differ from a fresh one
                // even by rounding.
                EXPECT_EQ(p.x, expected.x) << "round " << round << " from x " << start.x;
                EXPECT_EQ(p.y, expected.y) << "round " << round << " from x " << start.x;
                EXPECT_EQ(p.z, expected.z) << "round " << round << " from x " << start.x;
            }
        }
    }
}

TEST_F(FieldMapTest, StandingAnswersAreForgottenWhenAnotherBoardLoads) {
    Base before({0, 0.3f, 0}, {4, 3, 4}, 0, nullptr, nullptr);
    map.ResolveContacts(nullptr, &before, &board, nullptr);
    // Makes sure the first board has given its answer for this point before it is replaced.
    ASSERT_FLOAT_EQ(before.position.y, 0.5f);

    // The same board with its ground raised to y = 0.2 (the map scales y by 30).
    std::vector<MeshData> raised = BoardObjects();
    // All corners rise by the same amount, so the ground stays level: 0.2 / 30 in the file becomes
    // 0.2 in the world.
    for (Vector3& corner : raised[kGroundObject].positions) corner.y = 0.2f / 30.0f;
    const std::string path = WriteTempFile("raised.RDX", RdxText(raised, BoardBones()));
    map.Load(std::make_unique<CountedImage>(&destroyed), std::make_unique<CountedImage>(&destroyed),
             &sounds, path.c_str());

    // It has to be the same starting point, or no remembered answer could be involved. The new
    // ground gives 0.2 + 0.5 = 0.7; a leftover answer would give 0.5.
    Base after({0, 0.3f, 0}, {4, 3, 4}, 0, nullptr, nullptr);
    map.ResolveContacts(nullptr, &after, &board, nullptr);
    EXPECT_NEAR(after.position.y, 0.7f, 1e-5f);
}

TEST_F(FieldMapTest, DrawsGroundAndWallsButNotTheFoulPlanes) {
    RecordingRender render;
    map.Draw(render, MatrixIdentity());
    const auto draws = render.Draws();
    // Five objects make up the board and four are drawn. The foul planes have four faces, so a
    // triangle count of 2 in each draw shows that they are the object left out.
    ASSERT_EQ(draws.size(), 4u);
    for (const auto* d : draws) EXPECT_EQ(d->triangleCount, 2);  // object 3 has 4
    // Four draws and two texture changes: the ground texture is set before the first draw, and the
    // wall texture once for the three walls after it.
    ASSERT_EQ(render.events.size(), 6u);
    EXPECT_EQ(render.events[0].texture, map.groundTexture.get());
    EXPECT_EQ(render.events[2].texture, map.wallTexture.get());
    // Wall 4 is the last one drawn.
    EXPECT_FLOAT_EQ(draws[3]->vertices[0].x, 60.0f);
}

TEST(FieldMapUnloadedTest, LeavesEverythingAlone) {
    FieldMap map;
    ScoreBoard board;
    Ball ball;
    ball.position = {1, 2, 3};
    ball.state = kBallBatted;
    // With a ground loaded this fixture would rise to 0.5; without one it must stay at 0.3, and
    // neither contacts nor drawing may fail on the missing objects.
    Base fixture({0, 0.3f, 0}, {4, 3, 4}, 0, nullptr, nullptr);
    map.ResolveContacts(nullptr, &fixture, &board, &ball);
    EXPECT_FLOAT_EQ(ball.position.y, 2.0f);
    EXPECT_FLOAT_EQ(fixture.position.y, 0.3f);
    RecordingRender render;
    map.Draw(render, MatrixIdentity());
    EXPECT_TRUE(render.events.empty());
}

// How many objects, foul faces and bones the file keeps, and the word the message must contain for
// whichever is short.
struct ShortBoardCase {
    const char* name;
    int objects;
    int foulFaces;
    int bones;
    const char* missing;
};

class FieldMapShortBoardTest : public testing::TestWithParam<ShortBoardCase> {};

TEST_P(FieldMapShortBoardTest, IsRefusedWithTheFileAndWhatIsMissing) {
    const ShortBoardCase& c = GetParam();
    std::vector<MeshData> objects = BoardObjects();
    objects.resize(c.objects);
    // The foul planes are the object at index 3, so the faces are cut only if that object is still
    // there after the resize above.
    if (c.objects > 3) objects[3].faces.resize(c.foulFaces);
    std::vector<Vector3> bones = BoardBones();
    bones.resize(c.bones);
    const std::string path = WriteTempFile("short.RDX", RdxText(objects, bones));
    // The counter lives outside the inner block, so it can be read after the map is gone.
    int destroyed = 0;
    {
        FieldMap map;
        try {
            map.Load(std::make_unique<CountedImage>(&destroyed),
                     std::make_unique<CountedImage>(&destroyed), nullptr, path.c_str());
            // Reached only when Load accepts the short board, which would otherwise let the test
            // pass without checking a message.
            ADD_FAILURE() << "no exception";
        } catch (const system::Exception& e) {
            EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.missing), std::string::npos) << e.Message();
        }
    }
    // Both images were handed over before the board was refused, so each must be destroyed exactly
    // once: a lower count would be a leak.
    EXPECT_EQ(destroyed, 2);
}

// Each row falls short in one place only. A complete board has 5 objects, 4 foul faces and 11
// bones, so 4, 3 and 10 are each one below what is needed.
INSTANTIATE_TEST_SUITE_P(Boards, FieldMapShortBoardTest,
                         testing::Values(ShortBoardCase{"FourObjects", 4, 4, 11, "オブジェクト"},
                                         ShortBoardCase{"ThreeFoulFaces", 5, 3, 11, "面"},
                                         ShortBoardCase{"TenBones", 5, 4, 10, "ボーン"},
                                         ShortBoardCase{"NoBones", 5, 4, 0, "ボーン"}),
                         [](const testing::TestParamInfo<ShortBoardCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace pemrok::baseball
