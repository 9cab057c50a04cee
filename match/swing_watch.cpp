#include "match/swing_watch.h"

#include <span>

#include "base/actions.h"
#include "match/ball.h"
#include "match/bat.h"

namespace pemrok::baseball {
namespace {

void Judge(SwingWatch& watch) {
    const std::span<const Sphere> path(watch.path, static_cast<std::size_t>(watch.pathFrames));
    watch.window = watch.release >= 0
                       ? FindReleaseWindow(path, watch.releasePose, watch.releaseProgress)
                       : ReleaseWindow{};
    watch.cue = JudgeRelease(watch.window, watch.release);
    watch.judgedRelease = watch.release;
    watch.showFrames = kCueShowFrames;
    watch.judged += 1;
    watch.lateWait = -1;
}

// The swing key let go this frame, from the wind-up the bat has before its update.
void Release(SwingWatch& watch, const Bat& bat) {
    watch.release = watch.frame;
    watch.releaseProgress = bat.progress;
    watch.releasePose = PoseOf(bat);
}

}  // namespace

BatPose PoseOf(const Bat& bat) {
    return {bat.position, bat.baseAngle, bat.swingFactor,
            bat.tip,      bat.swingStep, bat.segment.radius};
}

void WatchSwing(SwingWatch& watch, const Ball& ball, const Bat& bat, const input::KeyMasks& keys,
                std::int32_t battingSide) {
    const std::uint32_t swingBit = input::ActionBit(battingSide == 1 ? 1 : 2, input::Action::Swing);
    const bool held = (keys.held & swingBit) != 0;
    const bool letGo = watch.swingHeld && !held;
    watch.swingHeld = held;
    if (watch.showFrames > 0) watch.showFrames -= 1;

    if (ball.state == kBallPitched) {
        if (!watch.watching) {
            // A new pitch (a late wait still running for the last one ends here).
            if (watch.lateWait >= 0) Judge(watch);
            watch.watching = true;
            watch.pathFrames = 0;
            watch.frame = 0;
            watch.release = -1;
        } else {
            watch.frame += 1;
        }
        if (watch.pathFrames < kWatchedPathFrames) watch.path[watch.pathFrames++] = ball.sphere;
        // The last release before the ball is met or passes is the swing.
        if (letGo) Release(watch, bat);
        return;
    }
    if (watch.watching) {
        // The pitch ended last frame: met by the bat, called, or dead.
        watch.watching = false;
        watch.frame += 1;
        if (ball.state == kBallBatted || watch.release >= 0 || !(held || letGo)) {
            Judge(watch);
        } else if (letGo) {
            Release(watch, bat);
            Judge(watch);
        } else {
            watch.lateWait = 0;
        }
        return;
    }
    if (watch.lateWait < 0) return;
    watch.frame += 1;
    watch.lateWait += 1;
    if (letGo) {
        Release(watch, bat);
        Judge(watch);
    } else if (watch.lateWait > kLateReleaseFrames || !held) {
        Judge(watch);
    }
}

}  // namespace pemrok::baseball
