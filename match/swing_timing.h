#pragma once
// How well a swing was timed, worked out from the ball's path and the bat's sweep:
// the release frames at which letting the swing key go would have met the ball, and
// where the player's release fell against them. Pure functions of their arguments.

#include <cstdint>
#include <span>
#include <string>

#include "base/vector_math.h"
#include "geometry/shapes.h"

namespace pemrok::baseball {

// The bat as it stands in its box: what fixes where its hitting segment lies at a
// given wind-up (Bat's fields of the same names).
struct BatPose {
    Vector3 position;
    float baseAngle = 0;
    float swingFactor = 0;
    Vector3 tip;
    float swingStep = 0;
    float radius = 0;
};

// The hitting segment at `progress` of the wind-up (0 at rest, 1 fully wound), as the
// bat's own update places it.
Capsule BatSegmentAt(const BatPose& pose, float progress);

// The release frames (indices into the path) whose swing meets the ball: from first
// to last; both -1 when no release would.
struct ReleaseWindow {
    std::int32_t first = -1;
    std::int32_t last = -1;
    bool Empty() const { return first < 0; }
};

// The frame at which a swing let go at frame `release`, from the wind-up `wound`,
// touches the ball on its path (the ball's sphere each frame as the bat sees it)
// while the bat swings back, sub-step by sub-step as the bat moves; -1 if it never
// does.
std::int32_t SweepContactFrame(std::span<const Sphere> path, const BatPose& pose, float wound,
                               std::int32_t release);

// Every release frame of the path tried in turn.
ReleaseWindow FindReleaseWindow(std::span<const Sphere> path, const BatPose& pose, float wound);

enum class SwingCall : std::int32_t {
    None = 0,        // nothing judged yet
    NoSwing = 1,     // the swing key was not let go while the pitch came
    Early = 2,       // let go `frames` before the window
    OnTime = 3,      // let go inside the window
    Late = 4,        // let go `frames` after the window
    OutOfReach = 5,  // no release would have met this pitch
};

struct SwingCue {
    SwingCall call = SwingCall::None;
    std::int32_t frames = 0;
};

// The call on a release (-1: none) against the window. A release between the first
// and last frames of the window counts as on time.
SwingCue JudgeRelease(const ReleaseWindow& window, std::int32_t release);

// "none", "no_swing", "early", "on_time", "late", "out_of_reach".
const char* SwingCallName(SwingCall call);

// What the batter reads: "早い 5F", "遅い 3F", "ぴったり", "スイングなし", "届かない";
// empty for None.
std::string SwingCueText(const SwingCue& cue);

}  // namespace pemrok::baseball
