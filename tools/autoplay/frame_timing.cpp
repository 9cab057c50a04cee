/*
 * Collects nanosecond laps for the parts of a frame and prints them as a table. The calls go
 * BeginFrame, EndUpdate, EndDraw, EndPresent, with Resume moving the mark past work that should
 * not count. A whole frame is the sum of its laps, so time skipped by Resume is left out of it
 * too.
 */
#include "frame_timing.h"

#include <sys/resource.h>

#include <algorithm>

namespace autoplay {
namespace {

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<std::int64_t>& sorted, double p) {
    if (sorted.empty()) return 0;
    // With 200 values, p = 99 gives index 198; the clamp below keeps p = 100 from running off the
    // end.
    std::size_t rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size()));
    if (rank >= sorted.size()) rank = sorted.size() - 1;
    return static_cast<double>(sorted[rank]);
}

// Taken by value because the sort must not reorder the recorded laps.
void PrintRow(std::FILE* out, const char* name, std::vector<std::int64_t> ns) {
    std::sort(ns.begin(), ns.end());
    if (ns.empty()) return;
    std::fprintf(out, "timing %-8s min %9.1f  median %9.1f  p99 %9.1f  max %10.1f us\n", name,
                 ns.front() / 1e3, Percentile(ns, 50) / 1e3, Percentile(ns, 99) / 1e3,
                 ns.back() / 1e3);
}

}  // namespace

std::int64_t FrameTiming::Lap() {
    const Clock::time_point now = Clock::now();
    const std::int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - mark_).count();
    // The next lap starts from this same reading, so no time is lost between two parts.
    mark_ = now;
    partSum_ += ns;
    return ns;
}

void FrameTiming::EndPresent() {
    if (!enabled_) return;
    present_.push_back(Lap());
    whole_.push_back(partSum_);
    partSum_ = 0;
    // -1 means no frame has finished yet; later frames leave the start-up time alone.
    if (firstFrameDone_ < 0) {
        firstFrameDone_ =
            std::chrono::duration_cast<std::chrono::nanoseconds>(mark_ - start_).count();
    }
}

void FrameTiming::Print(std::FILE* out) const {
    std::fprintf(out, "timing frames %zu\n", whole_.size());
    PrintRow(out, "update", update_);
    PrintRow(out, "draw", draw_);
    PrintRow(out, "present", present_);
    PrintRow(out, "frame", whole_);
    std::fprintf(out, "timing start-up to the first drawn frame %.1f ms\n", firstFrameDone_ / 1e6);
    std::fprintf(out, "timing peak resident memory %.1f MB\n", PeakResidentKilobytes() / 1024.0);
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace autoplay
