#pragma once
// Wall-clock time of the match scene's Load(), and how much of it went in its
// pauses: the scene manager reports the load, the scene's pauses are taken over
// by ones that sleep as the scene's own do and time each sleep.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "match/baseball_scene.h"
#include "scenes/scene.h"

namespace autoplay {

class LoadTiming : public pemrok::game::ISceneLoadObserver, public pemrok::baseball::ILoadPauses {
public:
    using Clock = std::chrono::steady_clock;

    void LoadBegins(pemrok::game::SceneBase& scene) override;
    void LoadEnded(pemrok::game::SceneBase& scene) override;
    void Pause(std::int32_t milliseconds) override;

    // One line a match load: its wall time, the pauses' share (and what they asked
    // for), the rest, and the CPU time the loading thread used, which a busy machine
    // stretches far less than the wall time.
    void Print(std::FILE* out) const;

private:
    struct Load {
        std::int64_t totalNs = 0;
        std::int64_t pausedNs = 0;
        std::int32_t askedMs = 0;
        std::int64_t cpuNs = 0;
    };

    bool inMatchLoad_ = false;
    Clock::time_point begun_;
    std::int64_t cpuBegun_ = 0;
    Load current_;
    std::vector<Load> loads_;
};

}  // namespace autoplay
