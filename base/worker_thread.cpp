/*
 * Holds a new thread at a gate until Resume, then runs the runnable, which is only pointed to and
 * must outlive the run.
 */
#include "base/worker_thread.h"

#include <system_error>

namespace pemrok::thread {

WorkerThread::~WorkerThread() {
    // A thread that was never resumed would wait forever: let it run to its end.
    Resume();
    Join();
}

bool WorkerThread::Create(IThreadRunnable* runnable) {
    runnable_ = runnable;
    try {
        thread_ = std::thread(&WorkerThread::Entry, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void WorkerThread::Resume() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        resumeRequested_ = true;
    }
    resumed_.notify_all();
}

void WorkerThread::Join() {
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::RunHere(IThreadRunnable* runnable) {
    runnable_ = runnable;
    exitCode_ = runnable_->Run();
    finished_.store(true, std::memory_order_release);
}

void WorkerThread::Entry(WorkerThread* holder) {
    {
        std::unique_lock<std::mutex> lock(holder->mutex_);
        // Waiting on the flag covers a Resume that came before this point, and spurious wake-ups.
        holder->resumed_.wait(lock, [holder] { return holder->resumeRequested_; });
    }
    holder->exitCode_ = holder->runnable_->Run();
    // Pairs with the acquire in Finished(): a caller that sees true also sees exitCode_ and what
    // Run() wrote.
    holder->finished_.store(true, std::memory_order_release);
}

}  // namespace pemrok::thread
