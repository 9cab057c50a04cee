// Basket placement with a real mouse state, frame by frame in the match's order:
// the free top view, the mouse pick, the baskets' update, then the placement step.

#include "match/placement_cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/input.h"
#include "geometry/rdx_reader.h"
#include "match/ball.h"
#include "match/baskets.h"
#include "match/camera.h"
#include "match/camera_rig.h"
#include "match/score_board.h"
#include "rules_test_support.h"

namespace {

using namespace pemrok;
using namespace pemrok::baseball;

struct Placement {
    Placement() {
        LoadModelFromText(baskets.model, rules_test::BasketRdx(), "basket");
        SetUpBaskets(baskets);
        camera.width = 640;
        camera.height = 480;
        camera.viewport = MatrixViewport(0, 0, 640, 480);
        Frame(320, 240, 0);
    }

    // One placement frame with the cursor at (x, y), these buttons down and the wheel
    // turned by `wheel` notches in it (a message of less than a notch: `turned` with 0).
    void Frame(float x, float y, std::uint32_t buttons, std::int16_t wheel = 0,
               bool turned = false) {
        mouse.x = x;
        mouse.y = y;
        mouse.pressed = buttons & ~mouse.held;
        mouse.released = mouse.held & ~buttons;
        mouse.held = buttons;
        mouse.wheel = wheel;
        mouse.wheelTurned = turned || wheel != 0;
        rig.Step(true, board, camera, ball, keys, 2);
        camera.Refresh();
        cursor.Track(mouse, camera.eye, camera.screen);
        UpdateBaskets(baskets, board, ball, random);
        cursor.PlacementStep(mouse, camera, baskets);
    }

    // Centres the free view over a point of the ground.
    void Look(Vector3 at) {
        rig.freePosition = {at.x, 1, at.z};
        Frame(320, 240, 0);
    }

    // Where a point of the ground shows on the screen.
    Vector3 ScreenOf(Vector3 world) const {
        const Vector4 p = Vec3TransformPoint(world, camera.screen);
        return {p.x / p.w, p.y / p.w, 0};
    }
    // The screen point of a basket's back box centre, where a click grabs it.
    Vector3 GrabPoint(int i) const { return ScreenOf(baskets.baskets[i]->backBox.center); }
    Basket& At(int i) { return *baskets.baskets[i]; }
    // Moves the cursor onto a basket, then presses the left button there.
    Vector3 Grab(int i) {
        const Vector3 at = GrabPoint(i);
        Frame(at.x, at.y, 0);
        Frame(at.x, at.y, input::kMouseLeft);
        return at;
    }

    CameraRig rig;
    ScoreBoard board;
    Camera camera;
    Ball ball;
    RandomGenerator random;
    input::KeyMasks keys;
    input::MouseInput mouse;
    BasketGroup baskets;
    PlacementCursor cursor;
};

float DistanceXZ(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(PlacementStep, ADragMovesTheBasketWithTheCursorOverTheGround) {
    Placement p;
    const int b = 5;  // the deep centre basket, range 30
    p.Look(p.At(b).position);
    const Vector3 grab = p.Grab(b);
    ASSERT_TRUE(p.At(b).grabbed);
    ASSERT_TRUE(p.cursor.grabbing);
    const Vector3 start = p.At(b).position;
    const Vector3 startOnScreen = p.ScreenOf(start);
    for (int step = 1; step <= 4; ++step) {
        p.Frame(grab.x + 6 * step, grab.y + 3 * step, input::kMouseLeft);
    }
    const Vector3 moved = p.ScreenOf(p.At(b).position);
    // The basket's foot followed the cursor on the screen (24, 12 pixels).
    EXPECT_NEAR(moved.x - startOnScreen.x, 24, 1.5);
    EXPECT_NEAR(moved.y - startOnScreen.y, 12, 1.5);
    EXPECT_FLOAT_EQ(p.At(b).position.y, 0);
    EXPECT_GT(DistanceXZ(p.At(b).position, start), 1);
    // Every other basket stayed.
    for (int i = 0; i < kBasketCount; ++i) {
        if (i == b) continue;
        EXPECT_FLOAT_EQ(p.At(i).position.x, p.At(i).startPosition.x) << i;
        EXPECT_FALSE(p.At(i).grabbed) << i;
    }
}

TEST(PlacementStep, ADragStopsAtTheEdgeOfTheRange) {
    Placement p;
    for (int b : {0, 5}) {
        p.Look(p.At(b).position);
        const Vector3 grab = p.Grab(b);
        ASSERT_TRUE(p.At(b).grabbed) << b;
        EXPECT_FLOAT_EQ(p.At(b).position.x, p.At(b).startPosition.x)
            << "a press alone moves nothing";
        Vector3 last = p.At(b).position;
        int stillFrames = 0;
        for (int step = 1; step <= 200; ++step) {
            p.Frame(grab.x - 2 * step, grab.y, input::kMouseLeft);
            const Vector3 now = p.At(b).position;
            stillFrames = DistanceXZ(now, last) == 0 ? stillFrames + 1 : 0;
            last = now;
        }
        const float range = p.At(b).rangeRadius;
        const float travelled = DistanceXZ(last, p.At(b).startPosition);
        EXPECT_GT(stillFrames, 50) << "basket " << b << " stopped";
        EXPECT_GT(travelled, range - 3) << "basket " << b;
        EXPECT_LT(travelled, range + 3 + 2 * p.At(b).backBox.halfExtent.x + 2) << "basket " << b;
        p.Frame(grab.x, grab.y, 0);
    }
}

TEST(PlacementStep, AClickThatMissesEveryBasketMovesNothing) {
    Placement p;
    // The far corner of the screen shows bare ground.
    p.Frame(5, 5, 0);
    p.Frame(5, 5, input::kMouseLeft);
    for (int step = 1; step <= 30; ++step) p.Frame(5 + 10 * step, 5 + 8 * step, input::kMouseLeft);
    EXPECT_FALSE(p.cursor.grabbing);
    for (int i = 0; i < kBasketCount; ++i) {
        EXPECT_FLOAT_EQ(p.At(i).position.x, p.At(i).startPosition.x) << i;
        EXPECT_FLOAT_EQ(p.At(i).position.z, p.At(i).startPosition.z) << i;
        EXPECT_FALSE(p.At(i).grabbed) << i;
    }
}

TEST(PlacementStep, TheWheelTurnsAGrabbedBasketUntilTheButtonIsReleased) {
    Placement p;
    const int b = 1;
    const float angle0 = p.At(b).angle;
    // Turning the wheel with nothing held turns nothing and is forgotten.
    p.Frame(5, 5, 0, 3);
    EXPECT_EQ(p.cursor.wheel, 0);
    EXPECT_FLOAT_EQ(p.At(b).angle, angle0);

    const Vector3 grab = p.Grab(b);
    p.Frame(grab.x, grab.y, input::kMouseLeft, 2);
    EXPECT_FLOAT_EQ(p.At(b).angularSpeed, 0.05f);
    for (int i = 0; i < 10; ++i) p.Frame(grab.x, grab.y, input::kMouseLeft);
    // The basket's own update turns it by the speed each frame.
    EXPECT_NEAR(p.At(b).angle - angle0, 0.05f * 10, 1e-4);
    p.Frame(grab.x, grab.y, 0);
    EXPECT_EQ(p.cursor.wheel, 0);
    EXPECT_FLOAT_EQ(p.At(b).angularSpeed, 0);
    EXPECT_FALSE(p.At(b).grabbed);
    const float reached = p.At(b).angle;
    for (int i = 0; i < 10; ++i) p.Frame(grab.x, grab.y, 0);
    EXPECT_FLOAT_EQ(p.At(b).angle, reached);
}

TEST(PlacementStep, TheRightButtonPutsEveryBasketBack) {
    Placement p;
    for (int b : {1, 4}) {
        const Vector3 grab = p.Grab(b);
        for (int step = 1; step <= 5; ++step) {
            p.Frame(grab.x + 4 * step, grab.y, input::kMouseLeft);
        }
        p.Frame(grab.x + 20, grab.y, 0);
        ASSERT_GT(DistanceXZ(p.At(b).position, p.At(b).startPosition), 1) << b;
    }
    // Right button while dragging basket 2.
    const Vector3 grab = p.Grab(2);
    p.Frame(grab.x + 4, grab.y, input::kMouseLeft);
    p.Frame(grab.x + 8, grab.y, input::kMouseLeft | input::kMouseRight);
    ASSERT_EQ(p.baskets.baskets.size(), static_cast<std::size_t>(kBasketCount));
    Placement fresh;
    for (int i = 0; i < kBasketCount; ++i) {
        EXPECT_FLOAT_EQ(p.At(i).position.x, fresh.At(i).position.x) << i;
        EXPECT_FLOAT_EQ(p.At(i).position.z, fresh.At(i).position.z) << i;
        EXPECT_FLOAT_EQ(p.At(i).angle, fresh.At(i).angle) << i;
    }
    // The grab itself lasts until the left button is let go.
    EXPECT_TRUE(p.cursor.grabbing);
    p.Frame(grab.x + 8, grab.y, 0);
    EXPECT_FALSE(p.cursor.grabbing);
}

TEST(PlacementCursor, VisibleOnlyInFramesWithAPlacementStep) {
    Placement p;
    EXPECT_TRUE(p.cursor.visible);
    p.cursor.Hide();
    EXPECT_FALSE(p.cursor.visible);
}

// Every wheel message sets the turn, one of less than a notch (a precise wheel, a
// touchpad) too: it sets 0, which stops a grabbed basket turning. A frame without a
// message leaves the turn as it was.
TEST(PlacementStep, AWheelMessageOfLessThanANotchStopsTheTurning) {
    struct Case {
        const char* name;
        std::int16_t notches;
        bool turned;
        float speed;  // the basket's angular speed afterwards
    } cases[] = {
        {"no message", 0, false, 0.05f},
        {"less than a notch", 0, true, 0.0f},
        {"a notch back", -1, true, -0.025f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Placement p;
        const int b = 2;
        const Vector3 grab = p.Grab(b);
        p.Frame(grab.x, grab.y, input::kMouseLeft, 2);
        ASSERT_FLOAT_EQ(p.At(b).angularSpeed, 0.05f);
        p.Frame(grab.x, grab.y, input::kMouseLeft, c.notches, c.turned);
        EXPECT_FLOAT_EQ(p.At(b).angularSpeed, c.speed);
        EXPECT_TRUE(p.At(b).grabbed);
        // It lasts over the frames that follow without a message.
        const float angle = p.At(b).angle;
        for (int i = 0; i < 5; ++i) p.Frame(grab.x, grab.y, input::kMouseLeft);
        EXPECT_NEAR(p.At(b).angle - angle, c.speed * 5, 1e-4);
    }
}

}  // namespace
