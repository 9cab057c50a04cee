#pragma once
// Watches each pitch for the timing cue: the ball's path as the bat sees it, the
// frame the swing key was let go and the bat's wind-up then. When the pitch is over
// (batted, called, or a short wait for a swing still wound) it judges the release
// and keeps the cue on show for a second. Plain data, saved with the match.

#include <cstdint>

#include "base/frame_input.h"
#include "geometry/shapes.h"
#include "match/state_values.h"
#include "match/swing_timing.h"

namespace pemrok::baseball {

struct Ball;
struct Bat;

// The frames of a pitch kept (the slowest pitch takes under 100 to the plate).
constexpr std::int32_t kWatchedPathFrames = 160;
// Frames a swing still wound when the pitch ended may yet be let go, as late.
constexpr std::int32_t kLateReleaseFrames = 20;
// Frames a cue stays on show: about a second.
constexpr std::int32_t kCueShowFrames = 60;

struct SwingWatch {
    Sphere path[kWatchedPathFrames];
    std::int32_t pathFrames = 0;
    // Frames since the pitch's first watched frame (counts on through the late wait).
    std::int32_t frame = 0;
    Flag watching = false;
    // Frames waited for a late release after the pitch; -1 when not waiting.
    std::int32_t lateWait = -1;
    Flag swingHeld = false;  // the swing key, last frame
    std::int32_t release = -1;
    float releaseProgress = 0;
    BatPose releasePose;
    // The last judged pitch: its release (-1: none), window and call, how long the
    // call is still shown, and how many pitches were judged.
    std::int32_t judgedRelease = -1;
    ReleaseWindow window;
    SwingCue cue;
    std::int32_t showFrames = 0;
    std::int32_t judged = 0;
};

// One match frame, after the ball's update and before the bat's (the bat meets the
// ball where the ball is then). `keys` are the frame's keys as the bat reads them.
void WatchSwing(SwingWatch& watch, const Ball& ball, const Bat& bat, const input::KeyMasks& keys,
                std::int32_t battingSide);

// The pose the bat stands in now.
BatPose PoseOf(const Bat& bat);

}  // namespace pemrok::baseball
