#pragma once
// A computer player as the match scene sees it: each match frame it gets what a
// player could see on the screen and answers with the keys of its side it holds
// (and, in placement mode, a cursor of its own). It never reads the match's objects.

#include <cstdint>
#include <vector>

#include "base/vector_math.h"
#include "match/state_archive.h"

namespace pemrok::baseball {

struct ScreenPoint {
    float x = 0, y = 0;
};

// Where `point` shows in the picture through a camera's `screen` matrix; a point at
// or behind the eye shows nowhere, (-1, -1), off the picture.
inline ScreenPoint ProjectToScreen(const Vector3& point, const Matrix4& screen) {
    const Vector4 p = Vec3TransformPoint(point, screen);
    if (p.w <= 0) return {-1, -1};
    return {p.x / p.w, p.y / p.w};
}

// What the screen shows after the last frame.
struct MatchView {
    std::int32_t ball = 0;  // BallState
    Vector3 ballPosition;
    std::int32_t batting = 2;
    std::int32_t strikes = 0;
    std::int32_t balls = 0;
    std::int32_t outs = 0;
    std::int32_t announcement = 0;
    std::int32_t bases = 0;  // the base diagram's code
    std::int32_t inning = 1;
    std::int32_t runs1 = 0, runs2 = 0;
    bool placement = false;
    bool changePending = false;
    float pitcherX = 0;
    std::int32_t stance = 1;  // the batter's box the bat stands in
    // The batter has touched a batting key (a stance or the swing) since the last play
    // ended; a computer batter always is. A computer pitcher waits for it.
    bool batterReady = true;
    // In placement mode: the back of each basket on the screen, in list order.
    std::vector<ScreenPoint> baskets;
};

// The computer's part of one frame.
struct OpponentFrame {
    std::uint32_t held = 0;  // key bits of its own side only
    // Its own cursor, used for placement while its side fields.
    float cursorX = 320, cursorY = 240;
    std::uint32_t buttons = 0;  // input::kMouseLeft etc.
    std::int16_t wheel = 0;
};

class IOpponent {
public:
    virtual ~IOpponent() = default;
    virtual std::int32_t Side() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual std::uint32_t Seed() const = 0;
    // The next frame's input, from the view after the last frame.
    virtual void Decide(const MatchView& view, OpponentFrame& frame) = 0;
    // Its own state (plans, generator) saved with the match and restored with it, in
    // one fixed order; an opponent that keeps no state between frames has none.
    virtual void SaveState(StateWriter& out) const { (void)out; }
    virtual void LoadState(StateReader& in) { (void)in; }
};

}  // namespace pemrok::baseball
