/*
 * Replays a bat's swing against a recorded ball path to learn which release frames would have
 * touched the ball, then grades the player's release against them. FindReleaseWindow runs
 * SweepContactFrame once for each path frame, and that places the bat through BatSegmentAt at each
 * sub-step. JudgeRelease needs only the resulting window, and its cue can then be turned into a
 * name or a line to read. Nothing is kept between calls.
 */
#include "match/swing_timing.h"

#include "match/bat.h"

namespace pemrok::baseball {
namespace {

// The bat's update moves it in this many steps a frame.
constexpr int kSubSteps = 4;

}  // namespace

Capsule BatSegmentAt(const BatPose& pose, float progress) {
    // Linear in the wind-up: progress 0 gives baseAngle, progress 1 gives baseAngle + swingFactor.
    // Only the tip goes through the matrix; the capsule's other end is the pose position itself.
    const float angle = progress * pose.swingFactor + pose.baseAngle;
    const Matrix4 world = BatWorld(pose.position, angle);
    const Vector4 end = Vec3TransformPoint(pose.tip, world);
    return {pose.position, {end.x, end.y, end.z}, pose.radius};
}

std::int32_t SweepContactFrame(std::span<const Sphere> path, const BatPose& pose, float wound,
                               std::int32_t release) {
    if (release < 0) return -1;
    float progress = wound;
    for (std::size_t frame = static_cast<std::size_t>(release); frame < path.size(); ++frame) {
        // The ball stays at path[frame] for all the sub-steps. From a wind-up of 1 with a
        // swingStep of 0.1, the release frame tests about 1, 0.9, 0.8 and 0.7, and the next frame
        // goes on from 0.6.
        for (int step = 0; step < kSubSteps; ++step) {
            // Back at rest the swing is over; a ball that meets the resting bat was not
            // met by this swing.
            if (!(progress > 0)) return -1;
            // As in the bat's update: the segment is placed from the wind-up before the
            // step, then the step swings it back.
            const Capsule segment = BatSegmentAt(pose, progress);
            const float next = progress - pose.swingStep;
            // Stopping at exactly 0 lets the check at the top of the loop end the swing, so the
            // resting position is not tested.
            progress = next > 0 ? next : 0;
            Vector3 direction{0, 0, 1};
            if (BatHitsBall(path[frame], segment, direction)) {
                return static_cast<std::int32_t>(frame);
            }
        }
    }
    return -1;
}

ReleaseWindow FindReleaseWindow(std::span<const Sphere> path, const BatPose& pose, float wound) {
    ReleaseWindow window;
    for (std::int32_t release = 0; release < static_cast<std::int32_t>(path.size()); ++release) {
        if (SweepContactFrame(path, pose, wound, release) < 0) continue;
        // Misses between two hits do not split the window: hits at 30, 31 and 33 give 30 to 33.
        if (window.first < 0) window.first = release;
        window.last = release;
    }
    return window;
}

SwingCue JudgeRelease(const ReleaseWindow& window, std::int32_t release) {
    if (release < 0) return {SwingCall::NoSwing, 0};
    // Must come before the comparisons: an empty window has last = -1, so any real release would
    // count as late. With a window of 30 to 33, release 25 is early by 5 and 36 is late by 3.
    if (window.Empty()) return {SwingCall::OutOfReach, 0};
    if (release < window.first) return {SwingCall::Early, window.first - release};
    if (release > window.last) return {SwingCall::Late, release - window.last};
    return {SwingCall::OnTime, 0};
}

const char* SwingCallName(SwingCall call) {
    switch (call) {
        case SwingCall::None:
            return "none";
        case SwingCall::NoSwing:
            return "no_swing";
        case SwingCall::Early:
            return "early";
        case SwingCall::OnTime:
            return "on_time";
        case SwingCall::Late:
            return "late";
        case SwingCall::OutOfReach:
            return "out_of_reach";
    }
    return "";
}

std::string SwingCueText(const SwingCue& cue) {
    switch (cue.call) {
        case SwingCall::None:
            return "";
        case SwingCall::NoSwing:
            return "スイングなし";
        case SwingCall::Early:
            return "早い " + std::to_string(cue.frames) + "F";
        case SwingCall::OnTime:
            return "ぴったり";
        case SwingCall::Late:
            return "遅い " + std::to_string(cue.frames) + "F";
        case SwingCall::OutOfReach:
            return "届かない";
    }
    return "";
}

}  // namespace pemrok::baseball
