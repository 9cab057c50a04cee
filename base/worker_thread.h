#pragma once
// A worker thread that is created suspended and resumed later, and the interface of
// what it runs. The match scene builds its objects on one while it shows its loading
// screen.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace pemrok::thread {

// Work run on a thread of its own; Run()'s result is the thread's exit code.
class IThreadRunnable {
public:
    virtual ~IThreadRunnable() = default;
    virtual std::int32_t Run() = 0;
};

class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Waits for a running thread.
    ~WorkerThread();

    // Creates the thread suspended; false when no thread could be created.
    bool Create(IThreadRunnable* runnable);
    // Lets a created thread run.
    void Resume();
    // Blocks until the thread (if any) has ended.
    void Join();
    bool HasThread() const { return thread_.joinable(); }
    // True once Run() has returned.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    std::int32_t ExitCode() const { return exitCode_; }

    // Runs the runnable on the calling thread instead (when no thread could be created).
    void RunHere(IThreadRunnable* runnable);

private:
    static void Entry(WorkerThread* holder);

    IThreadRunnable* runnable_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable resumed_;
    bool resumeRequested_ = false;
    std::atomic<bool> finished_{false};
    std::int32_t exitCode_ = 0;
};

}  // namespace pemrok::thread
