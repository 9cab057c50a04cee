#pragma once
// Wall-clock cost of the driver's frames, split into update, draw and present, and
// the process's peak resident memory. For benchmarks only: nothing here feeds the
// game, whose frames never read a clock.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace autoplay {

class FrameTiming {
public:
    using Clock = std::chrono::steady_clock;

    // The process start, for the time to the first drawn frame. A disabled timing
    // keeps nothing, so long runs (soaks) do not grow with every frame.
    FrameTiming(Clock::time_point start, bool enabled) : start_(start), enabled_(enabled) {}

    void BeginFrame() { mark_ = Clock::now(); }
    void EndUpdate() {
        if (enabled_) update_.push_back(Lap());
    }
    // After work that is the driver's own (logs, the bot): not counted.
    void Resume() { mark_ = Clock::now(); }
    void EndDraw() {
        if (enabled_) draw_.push_back(Lap());
    }
    // After present: the frame is complete.
    void EndPresent();

    // The table: min, median, 99th percentile and max of each part and of the whole
    // frame, in microseconds; start-up; peak resident memory.
    void Print(std::FILE* out) const;

private:
    std::int64_t Lap();

    Clock::time_point start_;
    bool enabled_;
    Clock::time_point mark_;
    std::int64_t frameStart_ = 0;
    std::int64_t firstFrameDone_ = -1;  // ns from the start to the end of the first frame
    std::vector<std::int64_t> update_, draw_, present_, whole_;
    std::int64_t partSum_ = 0;
};

// Peak resident memory of this process in kilobytes (getrusage).
long PeakResidentKilobytes();

}  // namespace autoplay
