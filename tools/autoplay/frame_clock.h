#pragma once
// The driver's clock: the time the game would have reached at a frame, had it run
// paced (4266/256 ms a frame), so that whatever reads the clock sees the same
// values in every run.

#include <cstdint>

#include "app/platform.h"

namespace autoplay {

class FrameClock : public pemrok::platform::IClock {
public:
    void SetFrame(std::int64_t frame) { frame_ = frame; }
    std::uint32_t Milliseconds() override {
        return static_cast<std::uint32_t>(frame_ * 4266 / 256);
    }
    // Nothing waits in headless runs.
    void Sleep1() override {}

private:
    std::int64_t frame_ = 0;
};

}  // namespace autoplay
