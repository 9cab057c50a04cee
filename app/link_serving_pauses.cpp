#include "app/link_serving_pauses.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace pemrok {

namespace {

// The link is served at least this often during a pause.
constexpr std::chrono::milliseconds kServeInterval{5};

}  // namespace

void LinkServingPauses::Pause(std::int32_t milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        serve_();
        const Clock::duration left = end - Clock::now();
        if (left <= Clock::duration::zero()) break;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, kServeInterval));
    } while (Clock::now() < end);
}

}  // namespace pemrok
