#pragma once
// Frame pacing at 4266/256 ms a frame and the frames-per-second counter.

#include <cstdint>
#include <string>

#include "app/platform.h"

namespace pemrok::system {

struct FrameTimer {
    // Frame length in 1/256 ms.
    std::uint32_t period = 0;
    // Frames drawn in the last completed second.
    std::int32_t fps = 0;
    std::int32_t framesThisSecond = 0;
    // Clock value (ms) at which the current one-second window began.
    std::uint32_t secondStart = 0;
};

// The pacer's deadline: a 24-bit fixed-point time, bits 8..23 a millisecond count
// modulo 65536 and bits 0..7 the 1/256 ms. There is one for the process.
class FrameDeadline {
public:
    std::uint32_t value = 0;
    void Reset() { value = 0; }
};

extern FrameDeadline processFrameDeadline;

// Waits (a coarse sleep, then short ones) until the clock has passed the next deadline. A deadline
// already past, or implausibly far ahead, restarts pacing from the clock.
void PaceFrame(std::uint32_t period, platform::IClock& clock, FrameDeadline& deadline);

// Counts a drawn frame; once a second of clock time has gone by, the count of the
// second before becomes fps. Returns the text "FPS=<fps>".
std::string CountFrame(FrameTimer& timer, std::uint32_t now);

}  // namespace pemrok::system
