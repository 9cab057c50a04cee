#include "app/frame_timer.h"

#include <cstdio>

namespace pemrok::system {

FrameDeadline processFrameDeadline;

namespace {

constexpr std::uint32_t kFineSleepMicroseconds = 200;

// True when the deadline's millisecond is `now` or up to 32767 ms after it.
bool NotYetPassed(std::uint32_t deadline, std::uint32_t now) {
    return (deadline >> 8) - now < 0x8000u;
}

}  // namespace

void PaceFrame(std::uint32_t period, platform::IClock& clock, FrameDeadline& deadline) {
    const std::uint32_t now = clock.Milliseconds() & 0xFFFFu;
    // A deadline ahead of the clock can only be stale (after a pause), so pace from now.
    const std::uint32_t base = NotYetPassed(deadline.value, now) ? now << 8 : deadline.value;
    deadline.value = (base + period) & 0xFFFFFFu;
    // Lost time is not made up: a deadline already behind restarts from the clock.
    if (!NotYetPassed(deadline.value, now)) deadline.value = now << 8;
    // One coarse sleep to about a millisecond before the deadline passes, then short
    // ones: a sleep overshoots by the scheduler's slack, and many 1 ms sleeps add up.
    for (;;) {
        const std::uint32_t current = clock.Milliseconds() & 0xFFFFu;
        if (!NotYetPassed(deadline.value, current)) break;
        // The wait ends when the clock passes the deadline's millisecond: in more than
        // `left` and at most `left + 1` ms.
        const std::uint32_t left = ((deadline.value >> 8) - current) & 0xFFFFu;
        clock.SleepMicroseconds(left >= 2 ? (left - 1) * 1000 : kFineSleepMicroseconds);
    }
}

std::string CountFrame(FrameTimer& timer, std::uint32_t now) {
    if (now >= timer.secondStart + 1000u) {
        timer.secondStart += 1000u;
        timer.fps = timer.framesThisSecond;
        timer.framesThisSecond = 0;
    }
    ++timer.framesThisSecond;
    char text[32];
    std::snprintf(text, sizeof text, "FPS=%d", timer.fps);
    return text;
}

}  // namespace pemrok::system
