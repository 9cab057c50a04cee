// The field map on the generated board: areas, the infield, foul ground and the fence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "match/ball.h"
#include "match/field_map.h"
#include "match/score_board.h"

namespace pemrok::baseball {
namespace {

// The generated board of the game's data (the asset tests run where data/ is).
class RealBoardTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test reads a map that was not
    // loaded. The model path is relative, so the working directory must be the one that holds
    // data/.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kFieldMapModelPath))
            << "no " << kFieldMapModelPath << " (run the asset generator)";
        map.Load(nullptr, nullptr, nullptr);
    }
    // The sphere moves with the position so that the two agree. The direction stays as it was, so
    // a test that needs the ball to travel sets it afterwards.
    void Roll(Vector3 position, float speed) {
        ball.position = position;
        ball.sphere = {position, ball.radius};
        ball.state = kBallBatted;
        ball.speed = speed;
    }
    FieldMap map;
    Ball ball;
    ScoreBoard board;
};

TEST_F(RealBoardTest, EveryAreaCentreGivesItsOwnCode) {
    for (int k = 0; k < kFieldAreaCount; ++k) {
        Roll(map.areas[k].center, 0);
        EXPECT_EQ(map.AreaCode(ball), kFieldAreaTable[k].code) << "area " << k + 1;
    }
}

TEST_F(RealBoardTest, InfieldIsGroundWithoutAreas) {
    // The balls start at height 1.0, below the 1.6 expected afterwards, so the check passes only
    // if ResolveContacts lifts them.
    for (Vector3 p :
         {Vector3{0.1444f, 1.0f, -40.48f}, Vector3{0, 1.0f, -90}, Vector3{0, 1.0f, 0}}) {
        Roll(p, 0);
        map.ResolveContacts(nullptr, nullptr, &board, &ball);
        EXPECT_NEAR(ball.position.y, 1.6f, 1e-4f) << p.z;
        EXPECT_EQ(map.AreaCode(ball), kAreaNone) << p.z;
        EXPECT_FALSE(map.foul) << p.z;
    }
}

TEST_F(RealBoardTest, StoppedBallsOutsideTheLinesAreFoul) {
    for (float x : {-60.0f, 60.0f}) {
        // Each ball is a new play: no call yet.
        map.foul = false;
        board.announcement = kAnnounceNothing;
        Roll({x, 1.6f, -60}, 0);
        map.ResolveContacts(nullptr, nullptr, &board, &ball);
        EXPECT_TRUE(map.foul) << x;
        EXPECT_EQ(ball.state, kBallDead);
    }
}

TEST_F(RealBoardTest, FenceTurnsARollingBallBack) {
    for (float yaw : {0.0f, 0.5f, -0.5f}) {
        Roll({0, 1.6f, -60}, 2.45f);
        // A unit vector with yaw 0 along +z; 0.5 gives about (0.48, 0, 0.88), so a negative z
        // later means the ball was turned.
        ball.direction = {std::sin(yaw), 0, std::cos(yaw)};
        float farthest = 0;
        bool turned = false;
        for (int frame = 0; frame < 400; ++frame) {
            map.ResolveContacts(nullptr, nullptr, &board, &ball);
            ball.Update({}, 2);
            // The maximum is kept, not the last distance, because a ball that passed the limit
            // could be back inside it by the last frame.
            farthest = std::max(farthest, std::hypot(ball.position.x, ball.position.z));
            turned = turned || ball.direction.z < 0;
        }
        EXPECT_TRUE(turned) << yaw;
        EXPECT_LT(farthest, 116.0f) << yaw;
        EXPECT_EQ(ball.speed, 0.0f) << yaw;
    }
}

}  // namespace
}  // namespace pemrok::baseball
