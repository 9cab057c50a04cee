/*
 * Times match scene loads between the observer's begin and end calls, and stands in for the
 * scene's own pauses so that their share can be told apart. LoadBegins resets the current record,
 * Pause adds to it, and LoadEnded files it for Print.
 */
#include "load_timing.h"

#include <time.h>

#include <thread>

namespace autoplay {
namespace {

std::int64_t Nanoseconds(LoadTiming::Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

// CPU time of the calling thread; the load runs on the thread that draws.
std::int64_t ThreadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

void LoadTiming::LoadBegins(pemrok::game::SceneBase& scene) {
    auto* match = dynamic_cast<pemrok::baseball::BaseBall*>(&scene);
    // For other scenes the flag is not set, so LoadEnded files nothing for them.
    if (match == nullptr) return;
    match->SetLoadPauses(this);
    inMatchLoad_ = true;
    current_ = Load{};
    // The clocks are read last, so the set-up above is not counted as part of the load.
    begun_ = Clock::now();
    cpuBegun_ = ThreadCpuNanoseconds();
}

void LoadTiming::LoadEnded(pemrok::game::SceneBase&) {
    if (!inMatchLoad_) return;
    current_.totalNs = Nanoseconds(Clock::now() - begun_);
    current_.cpuNs = ThreadCpuNanoseconds() - cpuBegun_;
    loads_.push_back(current_);
    inMatchLoad_ = false;
}

void LoadTiming::Pause(std::int32_t milliseconds) {
    // The same sleep as the scene's own pauses, so the load lasts as it would.
    const Clock::time_point before = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    // The measured sleep is added, not the requested one, since sleep_for may last longer than
    // asked.
    current_.pausedNs += Nanoseconds(Clock::now() - before);
    current_.askedMs += milliseconds;
}

void LoadTiming::Print(std::FILE* out) const {
    for (const Load& load : loads_) {
        std::fprintf(out,
                     "timing match load %.1f ms, of which pauses %.1f ms (asked %d ms); "
                     "without them %.1f ms; loading thread's CPU %.1f ms\n",
                     load.totalNs / 1e6, load.pausedNs / 1e6, load.askedMs,
                     (load.totalNs - load.pausedNs) / 1e6, load.cpuNs / 1e6);
    }
}

}  // namespace autoplay
