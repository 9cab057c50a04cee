// Balls rolled over the generated board with the game's own ball and field map: every
// one stays on the board and comes to rest, whichever way and however fast it leaves
// the plate. A ball that slips through the fence falls forever and never ends its play.
#include <gtest/gtest.h>

#include <cmath>

#include "app/input.h"
#include "match/ball.h"
#include "match/field_map.h"

namespace {

using namespace pemrok;
using namespace pemrok::baseball;

constexpr float kPi = 3.14159265f;
constexpr int kFrameLimit = 6000;

struct Start {
    Vector3 position;
    float speed;
};

TEST(BoardPlay, EveryBallStaysOnTheBoardAndComesToRest) {
    FieldMap map;
    map.Load(nullptr, nullptr, nullptr);
    const input::KeyMasks keys{};
    const Start starts[] = {
        {{0, 1.6f, -97}, 2.45f},  {{0, 1.6f, -97}, 1.6f},    {{4, 1.6f, -100}, 2.45f},
        {{-4, 1.6f, -100}, 2.2f}, {{-12, 1.6f, -118}, 2.3f}, {{12, 1.6f, -118}, 2.3f},
    };
    constexpr int kDirections = 180;
    int checked = 0;
    for (const Start& start : starts) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 2 * kPi * i / kDirections;
            Ball ball;
            ball.state = kBallBatted;
            ball.position = start.position;
            ball.direction = {std::sin(a), 0, std::cos(a)};
            ball.speed = start.speed;
            int frame = 0;
            for (; frame < kFrameLimit && ball.speed > 0; ++frame) {
                ball.Update(keys, 2);
                map.ResolveContacts(nullptr, nullptr, nullptr, &ball);
                ball.sphere = {ball.position, ball.radius};
            }
            const Vector3 p = ball.position;
            const std::string what = "from (" + std::to_string(start.position.x) + ", " +
                                     std::to_string(start.position.z) + ") at " +
                                     std::to_string(a) + " rad, speed " +
                                     std::to_string(start.speed);
            EXPECT_LT(frame, kFrameLimit)
                << what << ": still rolling at (" << p.x << ", " << p.y << ", " << p.z << ")";
            EXPECT_GT(p.y, 0.5f) << what << ": fell off the board at " << p.x << ", " << p.z;
            EXPECT_LT(std::hypot(p.x, p.z), 130.0f) << what << ": left the board";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6 * kDirections);
}

}  // namespace
