// The worker thread the match scene loads on: suspended until resumed, its result
// visible once it reports finished, and a destroyed holder waits for it.

#include "base/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace pemrok::thread {
namespace {

// Fills a vector that the creating thread reads once the worker has finished.
class Filler : public IThreadRunnable {
public:
    std::int32_t Run() override {
        started.store(true);
        for (int i = 0; i < 1000; ++i) values.push_back(i);
        return static_cast<std::int32_t>(values.size());
    }
    std::atomic<bool> started{false};
    std::vector<int> values;
};

TEST(WorkerThread, WaitsForResumeThenRunsAndPublishesItsResult) {
    Filler filler;
    WorkerThread worker;
    ASSERT_TRUE(worker.Create(&filler));
    EXPECT_TRUE(worker.HasThread());
    EXPECT_FALSE(filler.started.load());
    EXPECT_FALSE(worker.Finished());
    worker.Resume();
    while (!worker.Finished()) {
    }
    EXPECT_EQ(worker.ExitCode(), 1000);
    ASSERT_EQ(filler.values.size(), 1000u);
    EXPECT_EQ(filler.values.back(), 999);
    worker.Join();
    EXPECT_FALSE(worker.HasThread());
}

TEST(WorkerThread, DestroyedBeforeResumeStillRunsToTheEnd) {
    Filler filler;
    {
        WorkerThread worker;
        ASSERT_TRUE(worker.Create(&filler));
    }
    EXPECT_TRUE(filler.started.load());
    EXPECT_EQ(filler.values.size(), 1000u);
}

TEST(WorkerThread, RunHereRunsOnTheCallingThread) {
    Filler filler;
    WorkerThread worker;
    worker.RunHere(&filler);
    EXPECT_FALSE(worker.HasThread());
    EXPECT_TRUE(worker.Finished());
    EXPECT_EQ(worker.ExitCode(), 1000);
}

}  // namespace
}  // namespace pemrok::thread
