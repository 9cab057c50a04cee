#include "app/frame_timer.h"

#include <algorithm>
#include <cstdio>

namespace pemrok::system {

FrameDeadline processFrameDeadline;

namespace {

constexpr std::uint32_t kFineSleepMicroseconds = 200;
// How far before the deadline the coarse sleep of a clock with microseconds ends:
// more than a sleep overshoots on a busy machine.
constexpr std::uint32_t kCoarseMarginMicroseconds = 1000;

// Milliseconds from `now` to the deadline's millisecond, both counted modulo 65536:
// below 0x8000 the deadline is ahead (or now), above it already behind. The mask keeps
// this true where the count wraps between the two.
std::uint32_t MillisecondsAhead(std::uint32_t deadline, std::uint32_t now) {
    return ((deadline >> 8) - now) & 0xFFFFu;
}

// True when the deadline's millisecond is `now` or up to 32767 ms after it.
bool NotYetPassed(std::uint32_t deadline, std::uint32_t now) {
    return MillisecondsAhead(deadline, now) < 0x8000u;
}

}  // namespace

void PaceFrame(std::uint32_t period, platform::IClock& clock, FrameDeadline& deadline) {
    const std::uint32_t now = clock.Milliseconds() & 0xFFFFu;
    // A deadline a millisecond or more ahead of the clock can only be stale (after a
    // pause), so pace from now. One within the clock's millisecond is the last frame's,
    // met within that millisecond by a clock with microseconds.
    const std::uint32_t aheadMilliseconds = MillisecondsAhead(deadline.value, now);
    const bool stale = aheadMilliseconds != 0 && aheadMilliseconds < 0x8000u;
    const std::uint32_t base = stale ? now << 8 : deadline.value;
    deadline.value = (base + period) & 0xFFFFFFu;
    // Lost time is not made up: a deadline already behind restarts from the clock.
    if (!NotYetPassed(deadline.value, now)) deadline.value = now << 8;
    // One coarse sleep to about a millisecond before the deadline passes, then short
    // ones: a sleep overshoots by the scheduler's slack, and many 1 ms sleeps add up.
    for (;;) {
        const std::uint32_t current = clock.Milliseconds() & 0xFFFFu;
        if (!NotYetPassed(deadline.value, current)) break;
        std::uint64_t microseconds = 0;
        if (clock.Microseconds(microseconds)) {
            // A clock with microseconds ends the wait at the deadline itself, not at the
            // end of its millisecond: up to a millisecond sooner, the deadline unchanged.
            const auto now256 = static_cast<std::uint32_t>(microseconds * 256 / 1000) & 0xFFFFFFu;
            const std::uint32_t ahead = (deadline.value - now256) & 0xFFFFFFu;
            if (ahead == 0 || ahead >= 0x800000u) break;
            const std::uint32_t left = ahead * 1000 / 256 + 1;
            clock.SleepMicroseconds(left > kCoarseMarginMicroseconds + kFineSleepMicroseconds
                                        ? left - kCoarseMarginMicroseconds
                                        : std::min(left, kFineSleepMicroseconds));
            continue;
        }
        // The wait ends when the clock passes the deadline's millisecond: in more than
        // `left` and at most `left + 1` ms.
        const std::uint32_t left = MillisecondsAhead(deadline.value, current);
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
