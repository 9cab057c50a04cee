#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame_timer.h"

namespace {

using pemrok::system::FrameDeadline;
using pemrok::system::PaceFrame;

constexpr std::uint32_t kPeriod = 4266;

// A clock that moves only when slept on or told to.
class FakeClock : public pemrok::platform::IClock {
public:
    explicit FakeClock(std::uint32_t start) : now(start) {}
    std::uint32_t Milliseconds() override { return now; }
    void Sleep1() override { ++now; }
    std::uint32_t now;
};

// Runs frames with `work` ms spent in each before pacing; returns the clock after each wait.
std::vector<std::uint32_t> RunFrames(FakeClock& clock, FrameDeadline& deadline, int frames,
                                     std::uint32_t work) {
    std::vector<std::uint32_t> ends;
    for (int i = 0; i < frames; ++i) {
        clock.now += work;
        PaceFrame(kPeriod, clock, deadline);
        ends.push_back(clock.now);
    }
    return ends;
}

TEST(FramePacer, TwoHundredFiftySixFramesTake4266Milliseconds) {
    for (std::uint32_t work : {0u, 5u, 15u}) {
        SCOPED_TRACE(work);
        FakeClock clock(1000);
        FrameDeadline deadline;
        const auto ends = RunFrames(clock, deadline, 257, work);
        const std::int64_t total = static_cast<std::int64_t>(ends[256]) - ends[0];
        EXPECT_NEAR(total, 4266, 1);
        // The fraction carries: frames alternate between 16 and 17 ms.
        for (int i = 1; i < 257; ++i) {
            const std::uint32_t length = ends[i] - ends[i - 1];
            EXPECT_TRUE(length == 16 || length == 17) << "frame " << i << ": " << length;
        }
    }
}

TEST(FramePacer, TheProcessDeadlineResets) {
    pemrok::system::processFrameDeadline.value = 0x123456;
    pemrok::system::processFrameDeadline.Reset();
    EXPECT_EQ(pemrok::system::processFrameDeadline.value, 0u);
}

TEST(FramePacer, ALateFrameIsNotFollowedByShorterFrames) {
    FakeClock clock(5000);
    FrameDeadline deadline;
    RunFrames(clock, deadline, 10, 0);
    // A 50 ms stall: the deadline restarts from the clock, waiting only for the next tick.
    clock.now += 50;
    const std::uint32_t stalled = clock.now;
    PaceFrame(kPeriod, clock, deadline);
    EXPECT_EQ(clock.now, stalled + 1);
    EXPECT_EQ(deadline.value >> 8, stalled & 0xFFFFu);
    const auto ends = RunFrames(clock, deadline, 4, 0);
    std::uint32_t previous = stalled + 1;
    for (std::uint32_t end : ends) {
        EXPECT_GE(end - previous, 16u);
        previous = end;
    }
}

// The pacer counts milliseconds modulo 65536: across the wrap (every 65.5 s) the frames
// keep their length; none starts early because a deadline past the wrap looked behind.
TEST(FramePacer, FramesKeepTheirLengthAcrossThe16BitWrap) {
    for (std::uint32_t work : {0u, 5u, 15u}) {
        SCOPED_TRACE(std::to_string(work) + " ms work");
        FakeClock clock(65536u * 3 - 100);
        FrameDeadline deadline;
        const auto ends = RunFrames(clock, deadline, 40, work);
        for (std::size_t i = 1; i < ends.size(); ++i) {
            const std::uint32_t length = ends[i] - ends[i - 1];
            EXPECT_TRUE(length == 16 || length == 17) << "frame " << i << ": " << length;
        }
        EXPECT_LT(deadline.value, 1u << 24);
        ASSERT_GT(ends.back(), 65536u * 3);
    }
}

TEST(FramePacer, AStaleDeadlineAfterAPauseWaitsAtMostOnePeriod) {
    // After a pause the 16-bit clock can sit just before or well after the old deadline.
    struct Case {
        const char* name;
        std::uint32_t pause;
    };
    for (const Case& c : {Case{"deadline looks 10 s ahead", 65536 - 10000},
                          Case{"deadline 1 s behind", 1000}, Case{"deadline 40 s behind", 40000}}) {
        SCOPED_TRACE(c.name);
        FakeClock clock(20000);
        FrameDeadline deadline;
        RunFrames(clock, deadline, 5, 0);
        clock.now += c.pause;
        const std::uint32_t before = clock.now;
        PaceFrame(kPeriod, clock, deadline);
        EXPECT_GE(clock.now - before, 1u);
        EXPECT_LE(clock.now - before, 17u);
    }
}

// A clock with microseconds whose sleeps overshoot by the scheduler's slack.
class FineClock : public pemrok::platform::IClock {
public:
    FineClock(std::uint64_t startMicroseconds, std::uint32_t overshoot)
        : now(startMicroseconds), overshoot(overshoot) {}
    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(now / 1000); }
    void Sleep1() override { now += 1000 + overshoot; }
    void SleepMicroseconds(std::uint32_t microseconds) override { now += microseconds + overshoot; }
    bool Microseconds(std::uint64_t& microseconds) override {
        microseconds = now;
        return true;
    }
    std::uint64_t now;
    std::uint32_t overshoot;
};

// With microseconds the wait ends at the deadline itself (never before it), within a
// fine sleep and the slack after it, and the deadlines keep 256 frames in 4266 ms.
TEST(FramePacer, AFineClockWakesAtTheDeadlineNotAtTheEndOfItsMillisecond) {
    // The second start is 1 s before the millisecond count wraps at 65536 (twice).
    for (std::uint64_t start : {std::uint64_t{7'000'123}, std::uint64_t{131'072'000 - 1'000'123}})
        for (std::uint32_t overshoot : {0u, 60u, 400u}) {
            for (std::uint32_t workMicroseconds : {0u, 3700u, 15900u}) {
                SCOPED_TRACE(std::to_string(start) + " us start, " + std::to_string(overshoot) +
                             " us slack, " + std::to_string(workMicroseconds) + " us work");
                FineClock clock(start, overshoot);
                FrameDeadline deadline;
                std::vector<std::uint64_t> ends;
                std::uint32_t worst = 0;
                for (int i = 0; i < 257; ++i) {
                    clock.now += workMicroseconds;
                    PaceFrame(kPeriod, clock, deadline);
                    ends.push_back(clock.now);
                    if (i == 0) continue;  // the first deadline starts from the clock
                    const auto now256 =
                        static_cast<std::uint32_t>(clock.now * 256 / 1000) & 0xFFFFFFu;
                    const std::uint32_t late = (now256 - deadline.value) & 0xFFFFFFu;
                    ASSERT_LT(late, 0x800000u) << "frame " << i << " woke before its deadline";
                    worst = std::max(worst, late * 1000 / 256);
                }
                EXPECT_LE(worst, 200 + overshoot + 8);
                EXPECT_NEAR(static_cast<double>(ends[256] - ends[0]), 4'266'000.0, 1000.0);
                // No frame shorter than a period less the pacer's grain (none run early).
                for (std::size_t i = 2; i < ends.size(); ++i)
                    EXPECT_GE(ends[i] - ends[i - 1], 15'600u) << "frame " << i;
            }
        }
}

TEST(FpsCounter, CountsTheFramesOfTheLastCompletedSecond) {
    pemrok::system::FrameTimer timer;
    timer.secondStart = 500;
    std::string text;
    // 60 frames inside the first second, then the clock passes secondStart + 1000.
    for (int i = 0; i < 60; ++i) text = pemrok::system::CountFrame(timer, 500 + i * 16);
    EXPECT_EQ(text, "FPS=0");
    EXPECT_EQ(pemrok::system::CountFrame(timer, 1500), "FPS=60");
    EXPECT_EQ(timer.secondStart, 1500u);
    EXPECT_EQ(timer.framesThisSecond, 1);
    // After a stall the window catches up by one second a frame, showing 1 meanwhile.
    EXPECT_EQ(pemrok::system::CountFrame(timer, 5600), "FPS=1");
    EXPECT_EQ(pemrok::system::CountFrame(timer, 5616), "FPS=1");
    EXPECT_EQ(timer.secondStart, 3500u);
}

}  // namespace
