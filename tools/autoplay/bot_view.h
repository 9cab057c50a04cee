#pragma once
// What a player could see after a frame: the scene, the ball, the count and whose
// turn it is, and in placement mode where the baskets are on the screen. The bot
// reads nothing else.

#include <cstdint>
#include <string>
#include <vector>

#include "base/vector_math.h"
#include "scenes/scene.h"
#include "scenes/state_report.h"

namespace autoplay {

struct ScreenPoint {
    float x = 0, y = 0;
};

struct BotView {
    std::string scene;        // "title", "match", "winner" or empty
    bool starting = false;    // title: the match is on its way
    bool matchPhase = false;  // match: past the loading screen
    std::int32_t ball = -1;   // BallState, -1 outside the match phase
    pemrok::Vector3 ballPosition;
    float ballSpeed = 0;
    std::int32_t batting = 2;
    std::int32_t strikes = 0;
    std::int32_t balls = 0;
    std::int32_t outs = 0;
    std::int32_t announcement = 0;
    std::int32_t result = 0;
    bool placement = false;
    bool changePending = false;
    float pitcherX = 0;
    std::int32_t stance = 1;
    // Placement mode only: the back of each basket on the screen, in list order.
    std::vector<ScreenPoint> baskets;
};

// Reads the view from the frame's state report and, in placement mode, projects the
// baskets through the match camera (read only).
BotView ReadBotView(const pemrok::game::StateReport& report, const pemrok::game::SceneBase* scene);

// A numeric field of the report, or `fallback` when it is absent or not a number.
double ReportNumber(const pemrok::game::StateReport& report, const std::string& name,
                    double fallback);

}  // namespace autoplay
