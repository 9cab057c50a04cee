// yorutemu_pacing: the real game (window, steady clock, frame pacer, title scene)
// watched for a fixed number of presented frames, then ended as a closed window
// ends it. Prints the frame periods against the pacer's 4266/256 ms.
//   yorutemu_pacing [FRAMES=1024]   (run where data/ is; the window needs the focus)
// With PACING_DUMP=FILE it also writes each frame's arrival at the pacer and its start.

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/game.h"
#include "app/platform.h"
#include "base/exception.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kPeriodMs = 4266.0 / 256.0;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Stamps every presented frame; one more stamp than periods wanted. Also stamps when
// the pacer lets each frame start: the waiting alone, without the drawing and the
// presenting that follow it.
class FrameStamps : public pemrok::IFrameObserver {
public:
    explicit FrameStamps(std::size_t periods) : wanted_(periods + 1) {
        stamps_.reserve(wanted_);
        starts_.reserve(wanted_ + 1);
    }
    void FrameWaiting() override { waits_.push_back(Clock::now()); }
    void FrameStarted() override { starts_.push_back(Clock::now()); }
    bool FramePresented() override {
        stamps_.push_back(Clock::now());
        return stamps_.size() < wanted_;
    }
    const std::vector<Clock::time_point>& stamps() const { return stamps_; }
    const std::vector<Clock::time_point>& starts() const { return starts_; }
    const std::vector<Clock::time_point>& waits() const { return waits_; }

private:
    std::size_t wanted_;
    std::vector<Clock::time_point> stamps_;
    std::vector<Clock::time_point> starts_;
    std::vector<Clock::time_point> waits_;
};

// How late the pacer let each frame start after its deadline. Frame i is due a
// period after frame i-1 was due. When the pacer was only reached after that (frame
// i-1's update, drawing and presenting, and frame i's input, took longer), it gives
// the lost time up and paces from the clock: such a frame is counted apart, the
// work's lateness, not the waiting's. The first
// frame's deadline is taken as its start, so the figures are shifted by the earliest
// start found (never more than the pacer's millisecond).
void PrintStarts(const std::vector<Clock::time_point>& starts,
                 const std::vector<Clock::time_point>& waits) {
    const std::size_t frames = std::min(starts.size(), waits.size());
    if (frames < 2) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(kPeriodMs));
    Clock::time_point due = starts[0];
    std::vector<double> lateness;
    std::size_t restarts = 0;
    for (std::size_t i = 1; i < frames; ++i) {
        due += period;
        if (waits[i] > due) {
            ++restarts;
            due = starts[i];
            continue;
        }
        lateness.push_back(Milliseconds(starts[i] - due));
    }
    if (lateness.empty()) return;
    std::printf("pacing starts: mean period %.4f ms\n",
                Milliseconds(starts[frames - 1] - starts[0]) / static_cast<double>(frames - 1));
    const auto first = std::min_element(lateness.begin(), lateness.end());
    const double earliest = std::min(0.0, *first);
    // Earlier than due can only be the measurement's own start: the first frame's
    // deadline is not its start. More than a millisecond early would be a fault.
    std::printf("pacing starts: earliest %.3f ms against the schedule (frame %td)\n", *first,
                first - lateness.begin() + 1);
    std::size_t over1 = 0, over2 = 0;
    double worst = 0;
    for (double& late : lateness) {
        late -= earliest;
        if (late > 1) ++over1;
        if (late > 2) ++over2;
        worst = std::max(worst, late);
    }
    std::printf(
        "pacing starts after their deadline: %zu frames waited, more than 1 ms late %zu, "
        "more than 2 ms late %zu, worst %.3f ms; %zu frames whose pacer was reached after "
        "the deadline\n",
        lateness.size(), over1, over2, worst, restarts);
}

void PrintFigures(const std::vector<Clock::time_point>& stamps) {
    const std::size_t periods = stamps.size() - 1;
    double low = 1e300, high = 0, worst = 0;
    std::size_t worstAt = 0, late = 0;
    std::vector<double> sorted;
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        const double period = Milliseconds(stamps[i] - stamps[i - 1]);
        sorted.push_back(period);
        // The pacer works in whole milliseconds, so up to 1 ms either way is its own grain.
        if (period > kPeriodMs + 1) ++late;
        if (period < low) low = period;
        if (period > high) high = period;
        const double deviation = period > kPeriodMs ? period - kPeriodMs : kPeriodMs - period;
        if (deviation > worst) {
            worst = deviation;
            worstAt = i;
        }
    }
    const double total = Milliseconds(stamps.back() - stamps.front());
    const double expected = static_cast<double>(periods) * kPeriodMs;
    std::printf("pacing frames %zu\n", periods);
    std::printf("pacing mean period %.4f ms (target %.4f ms)\n", total / periods, kPeriodMs);
    std::sort(sorted.begin(), sorted.end());
    std::printf("pacing median %.3f ms  min %.3f ms  max %.3f ms\n", sorted[sorted.size() / 2], low,
                high);
    std::printf("pacing frames more than 1 ms late %zu\n", late);
    std::printf("pacing worst deviation %.3f ms (frame %zu)\n", worst, worstAt);
    std::printf("pacing drift %+.3f ms over %.3f ms\n", total - expected, expected);
}

// One line a frame: when it reached the pacer and when the pacer let it start, in
// microseconds of the steady clock, for looking at a run frame by frame.
void WriteStamps(const char* path, const FrameStamps& stamps) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "yorutemu_pacing: cannot write %s\n", path);
        return;
    }
    const auto micros = [](Clock::time_point t) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count());
    };
    const std::size_t frames = std::min(stamps.starts().size(), stamps.waits().size());
    for (std::size_t i = 0; i < frames; ++i)
        std::fprintf(file, "%lld %lld\n", micros(stamps.waits()[i]), micros(stamps.starts()[i]));
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    long periods = 1024;
    if (argc > 1) periods = std::strtol(argv[1], nullptr, 10);
    if (argc > 2 || periods < 1) {
        std::fprintf(stderr, "usage: yorutemu_pacing [FRAMES]\n");
        return 2;
    }
    FrameStamps stamps(static_cast<std::size_t>(periods));
    pemrok::Game game;
    game.SetFrameObserver(&stamps);
    int status = 0;
    try {
        status = game.Run();
    } catch (const pemrok::system::Exception& exception) {
        std::fprintf(stderr, "%s\n", exception.Message().c_str());
        return pemrok::platform::kFatalExitStatus;
    }
    // Fewer stamps means the loop ended another way (the window was closed).
    if (status != 0 || stamps.stamps().size() != static_cast<std::size_t>(periods) + 1) {
        std::fprintf(stderr, "yorutemu_pacing: the game ended after %zu frames with status %d\n",
                     stamps.stamps().size(), status);
        return 1;
    }
    if (const char* dump = std::getenv("PACING_DUMP")) WriteStamps(dump, stamps);
    PrintFigures(stamps.stamps());
    PrintStarts(stamps.starts(), stamps.waits());
    return 0;
}
