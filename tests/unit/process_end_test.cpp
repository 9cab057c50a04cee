// SIGTERM and SIGINT to a process whose loop never looks: the watchdog wakes the loop,
// writes the settings kept for the end and ends the process with 128 + the signal.
// Each case runs in a child process of its own (a death test).

#include "app/process_end.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exit_settings.h"

namespace {

namespace fs = std::filesystem;
namespace st = pemrok::settings;

void WriteWoken() {
    static const char text[] = "woken\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
}

// The child: settings kept, the signal raised, a loop that never ends by itself.
[[noreturn]] void StuckLoop(const std::string& path, int number) {
    auto* exit = new pemrok::ExitSettings(path);
    st::Settings kept;
    kept.muted = 1;
    kept.windowWidth = 800;
    exit->Keep(kept);
    pemrok::platform::CatchEndSignals(exit);
    pemrok::platform::SetLoopWake(WriteWoken);
    if (pemrok::platform::EndRequested()) std::_Exit(3);
    raise(number);
    if (!pemrok::platform::EndRequested()) std::_Exit(4);
    for (;;) pause();
}

struct SignalCase {
    int number;
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class WatchdogEnd : public testing::TestWithParam<SignalCase> {};

TEST_P(WatchdogEnd, WritesTheSettingsAndEndsWithTheSignalsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SignalCase c = GetParam();
    // In the working directory (the build's own): the child, which runs this test
    // again up to EXPECT_EXIT, must name the same folder.
    const fs::path folder = fs::path("process-end-") += c.name;
    fs::remove_all(folder);
    const std::string path = (folder / "settings.conf").string();
    const std::string said = std::string("woken\nyorutemu: still running ") +
                             std::to_string(pemrok::platform::kEndGraceMilliseconds) +
                             " ms after " + c.name + "; ending now";
    EXPECT_EXIT(StuckLoop(path, c.number), testing::ExitedWithCode(128 + c.number), said);
    std::vector<std::string> problems;
    const st::Settings written = st::Load(path, problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(written.muted, 1);
    EXPECT_EQ(written.windowWidth, 800);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, WatchdogEnd,
                         testing::Values(SignalCase{SIGTERM, "SIGTERM"},
                                         SignalCase{SIGINT, "SIGINT"}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
