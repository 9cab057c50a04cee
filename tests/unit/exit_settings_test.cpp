// The settings an end writes: the last kept ones, once, whichever end comes first.

#include "app/exit_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace st = pemrok::settings;

// Process id and test name together give each test its own folder, so tests running at the same
// time do not share a settings file.
class ExitSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("yorutemu-exit-settings-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed and not created again, so a successful write has to make the
        // missing directories itself.
        fs::remove_all(folder_);
        path_ = (folder_ / "yorutemu" / "settings.conf").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    st::Settings Read() {
        std::vector<std::string> problems;
        const st::Settings settings = st::Load(path_, problems);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return settings;
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(ExitSettingsTest, WritesTheLastKeptSettingsOnce) {
    pemrok::ExitSettings exit(path_);
    st::Settings first;
    first.muted = 1;
    st::Settings last = first;
    last.windowWidth = 800;
    last.fullscreen = 1;
    exit.Keep(first);
    // The second Keep replaces the first; the file must hold this one.
    exit.Keep(last);
    std::vector<std::string> problems;
    EXPECT_TRUE(exit.WriteOnce(problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(Read(), last);

    // A later end (the watchdog after the normal end) leaves the file as it is.
    st::Settings later = last;
    later.muted = 0;
    exit.Keep(later);
    // The newer settings were kept, yet the single write is already spent: the call returns false
    // and the file still has muted = 1.
    EXPECT_FALSE(exit.WriteOnce(problems));
    EXPECT_EQ(Read(), last);
}

TEST_F(ExitSettingsTest, OneWriteWhenEndsRace) {
    pemrok::ExitSettings exit(path_);
    st::Settings kept;
    kept.cpuLevel = 2;
    exit.Keep(kept);
    // Each thread has its own slot for result and problems, so the only thing they share is the
    // object under test.
    int writes[2] = {0, 0};
    std::vector<std::string> problems[2];
    std::thread other([&] { writes[1] = exit.WriteOnce(problems[1]) ? 1 : 0; });
    writes[0] = exit.WriteOnce(problems[0]) ? 1 : 0;
    // Both results and the file are read only after the join, when neither thread can still be
    // writing. Either thread may win, so only the sum is fixed.
    other.join();
    EXPECT_EQ(writes[0] + writes[1], 1);
    EXPECT_EQ(Read(), kept);
}

TEST_F(ExitSettingsTest, NoPathWritesNothing) {
    pemrok::ExitSettings exit("");
    exit.Keep(st::Settings{});
    std::vector<std::string> problems;
    EXPECT_FALSE(exit.WriteOnce(problems));
    EXPECT_TRUE(problems.empty());
    // SetUp removed the folder and nothing in this test creates it, so finding it would mean
    // something was written.
    EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
