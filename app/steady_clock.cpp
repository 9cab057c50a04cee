/*
 * Reads the time from the monotonic clock, so setting the system time does not disturb it, and
 * sleeps for at least the time asked.
 */
#include <chrono>
#include <thread>

#include "app/platform.h"

namespace pemrok::platform {

std::uint32_t SteadyClock::Milliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; an unsigned
    // difference across one wrap is still right.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool SteadyClock::Microseconds(std::uint64_t& microseconds) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    microseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    return true;
}

void SteadyClock::Sleep1() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SteadyClock::SleepMicroseconds(std::uint32_t microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

}  // namespace pemrok::platform
