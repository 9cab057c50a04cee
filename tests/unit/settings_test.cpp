// The settings file: what is read from good, broken and out-of-range text, and a
// round trip through the file.

#include "base/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace st = pemrok::settings;

// One text with the settings it must give and the number of problems it must report. A value that
// is refused leaves its default in place, so the expected settings of a bad text show just the
// lines that were accepted.
struct ParseCase {
    const char* name;
    const char* text;
    st::Settings expected;
    std::size_t problems;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsParse : public testing::TestWithParam<ParseCase> {};

// Some fields are compared one by one first so that a failure names the field; the comparison of
// the whole struct then covers the remaining ones. The message guards against an empty list, since
// front() on an empty vector is undefined.
TEST_P(SettingsParse, ValuesAndProblems) {
    const ParseCase& c = GetParam();
    std::vector<std::string> problems;
    const st::Settings got = st::Parse(c.text, problems);
    EXPECT_EQ(got.windowWidth, c.expected.windowWidth);
    EXPECT_EQ(got.windowHeight, c.expected.windowHeight);
    EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
    EXPECT_EQ(got.keyLayout, c.expected.keyLayout);
    EXPECT_EQ(got.musicVolume, c.expected.musicVolume);
    EXPECT_EQ(got.effectsVolume, c.expected.effectsVolume);
    EXPECT_EQ(got.muted, c.expected.muted);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(problems.size(), c.problems) << (problems.empty() ? "" : problems.front());
}

// Settings are filled by position, so a field added in the middle of the struct would shift the
// values here. The later entries spell out defaults to reach the field they test: in NetInputDelay
// the first nine values are defaults and the tenth is the 0 being read. Each bad line counts as
// its own problem, even when two of them name the same key.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsParse,
    testing::Values(
        ParseCase{"Empty", "", st::Settings{}, 0},
        ParseCase{"AllSet", "window_width = 1280\nwindow_height=960\nfullscreen = 1\n",
                  st::Settings{1280, 960, 1}, 0},
        ParseCase{"CommentsAndBlanks", "# hello\n\n  window_width = 800  # wide\r\n",
                  st::Settings{800, 480, 0}, 0},
        ParseCase{"OutOfRangeIgnored", "window_width = 99999\nwindow_height = 10\nfullscreen = 7\n",
                  st::Settings{}, 3},
        ParseCase{"NotNumbers", "window_width = wide\nwindow_height = 9.5\nfullscreen =\n",
                  st::Settings{}, 3},
        ParseCase{"UnknownAndGarbage", "colour = red\n\x01\x02 garbage\nwindow_height = 600\n",
                  st::Settings{640, 600, 0}, 2},
        ParseCase{"LastValueWins", "fullscreen = 1\nfullscreen = 0\n", st::Settings{}, 0},
        ParseCase{"ComputerChoice", "cpu_level = 2\ncpu_side = 2\n",
                  st::Settings{640, 480, 0, 2, 2}, 0},
        ParseCase{"ComputerChoiceOutOfRange", "cpu_level = 3\ncpu_side = 0\n", st::Settings{}, 2},
        ParseCase{"LayoutAndSound",
                  "key_layout = 2\nmusic_volume = 40\neffects_volume = 0\nmuted = 1\n",
                  st::Settings{640, 480, 0, 1, 1, 2, 40, 0, 1}, 0},
        ParseCase{"LayoutAndSoundOutOfRange",
                  "key_layout = 3\nmusic_volume = 101\neffects_volume = -1\nmuted = 2\n",
                  st::Settings{}, 4},
        ParseCase{"NetInputDelay", "net_input_delay = 0\n",
                  st::Settings{640, 480, 0, 1, 1, 0, 100, 100, 0, 0}, 0},
        ParseCase{"NetInputDelayOutOfRange", "net_input_delay = 9\nnet_input_delay = -1\n",
                  st::Settings{}, 2},
        ParseCase{"TimingCueTwoPlayers", "timing_cue_two_players = 1\n",
                  st::Settings{640, 480, 0, 1, 1, 0, 100, 100, 0, 2, 1}, 0},
        ParseCase{"TimingCueTwoPlayersOutOfRange", "timing_cue_two_players = 2\n", st::Settings{},
                  1}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The process id in the folder name keeps test runs at the same time apart, and the first
// remove_all clears what an earlier run with the same id may have left.
TEST(SettingsFile, RoundTripMissingAndUnwritable) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("yorutemu_settings_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The "nested" folder does not exist yet, so the save further down also has to create the
    // folders on the way to the file.
    const std::string path = (dir / "nested" / "settings.conf").string();
    std::vector<std::string> problems;
    // A missing file gives the defaults and one problem that names the path.
    EXPECT_EQ(st::Load(path, problems), st::Settings{});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path), std::string::npos);

    problems.clear();
    // Each of these ten values differs from its default, so a field that was not written or not
    // read back would break the comparison.
    const st::Settings chosen{1024, 768, 1, 2, 2, 1, 35, 70, 1, 5};
    ASSERT_TRUE(st::Save(path, chosen, problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(st::Load(path, problems), chosen);
    EXPECT_TRUE(problems.empty());
    // No file of this name may be left beside the settings after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    // A folder where the file should be: the save fails and says so.
    const std::string blocked = (dir / "blocked").string();
    std::filesystem::create_directories(blocked + "/settings.conf");
    EXPECT_FALSE(st::Save(blocked + "/settings.conf", chosen, problems));
    // The count of one relies on the list having been empty just before the failed save.
    EXPECT_EQ(problems.size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
