#include "app/process_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/exit_settings.h"

namespace pemrok::platform {
namespace {

struct EndState {
    // The first SIGTERM or SIGINT that came; 0 before.
    std::atomic<int> signal{0};
    // The signal handler writes a byte into it; the watchdog waits on the other end.
    int pipe[2] = {-1, -1};
    ExitSettings* settings = nullptr;
    std::mutex wakeMutex;
    void (*wake)() = nullptr;
};

// Made once and never destroyed: the watchdog and Xlib's handler may use it while
// exit() runs the static destructors.
EndState* state = nullptr;
std::atomic<bool> ending{false};

// Async-signal-safe: an atomic and write(2) only.
void OnEndSignal(int number) {
    int none = 0;
    if (!state->signal.compare_exchange_strong(none, number)) return;
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(state->pipe[1], &byte, 1);
    errno = savedErrno;
}

void Watch() {
    char byte = 0;
    while (read(state->pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    {
        const std::lock_guard<std::mutex> lock(state->wakeMutex);
        if (state->wake != nullptr) state->wake();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kEndGraceMilliseconds));
    // The loop did not end in time (or exit() is stuck after it): end here.
    const int number = state->signal.load();
    char message[128];
    std::snprintf(message, sizeof message, "yorutemu: still running %d ms after %s; ending now\n",
                  kEndGraceMilliseconds, number == SIGINT ? "SIGINT" : "SIGTERM");
    EndNow(128 + number, message);
}

}  // namespace

void CatchEndSignals(ExitSettings* settings) {
    if (state != nullptr) return;
    auto* made = new EndState;
    made->settings = settings;
    if (pipe2(made->pipe, O_CLOEXEC) != 0) {
        // The signals keep their default: they end the game without writing the settings.
        std::perror("yorutemu: no pipe for the end signals");
        delete made;
        return;
    }
    state = made;
    std::thread(Watch).detach();
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Other threads' reads and writes go on undisturbed.
    action.sa_flags = SA_RESTART;
    // Also over an ignored SIGINT, which a shell without job control gives the
    // programs it starts in the background: SIGINT always ends the game.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A write to a connection the other end closed (the X server's, when it ends)
    // fails instead of killing the process, so that the loss is seen and handled.
    signal(SIGPIPE, SIG_IGN);
}

bool EndRequested() {
    return state != nullptr && state->signal.load() != 0;
}

void SetLoopWake(void (*wake)()) {
    if (state == nullptr) return;
    const std::lock_guard<std::mutex> lock(state->wakeMutex);
    state->wake = wake;
}

void EndNow(int status, const char* message) {
    if (ending.exchange(true)) {
        for (;;) pause();
    }
    std::fputs(message, stderr);
    if (state != nullptr && state->settings != nullptr) {
        std::vector<std::string> problems;
        state->settings->WriteOnce(problems);
        for (const std::string& problem : problems)
            std::fprintf(stderr, "yorutemu: %s\n", problem.c_str());
    }
    std::_Exit(status);
}

}  // namespace pemrok::platform
