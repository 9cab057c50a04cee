// Where the game reads its data and writes the pitch recording: the working directory
// in the build tree; installed, the data beside the program and the recording in the
// user's XDG data directory.
#include "app/file_places.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using pemrok::system::FilePlaces;
using pemrok::system::FindFilePlaces;
using pemrok::system::InstallLayout;

// The first path is the end the program's directory must have, the second leads from that
// directory to the parent of data/. From /usr/libexec/yorutemu, going up two levels and down again
// gives /usr/share/games/yorutemu.
const InstallLayout kLayout{"libexec/yorutemu", "../../share/games/yorutemu"};

// One row of the table: the first four members are the inputs, the last three the expected result.
// Rows are filled by position, so a new member must be added at the same place in each of them.
struct Case {
    const char* what;
    std::string executable;
    std::map<std::string, std::string> environment;
    std::set<std::string> directories;  // the data/ directories that exist
    bool installed;
    // The directory that holds data/, without the data part itself; empty when the game counts as
    // not installed.
    std::string dataParent;
    // A bare file name when not installed, a full path when installed, and empty when installed
    // with no usable user directory.
    std::string pitchRecording;
};

// The environment and the directory check are passed in as functions, so the outcome depends on
// the row alone and not on the machine running the test.
TEST(FilePlaces, DecidesFromTheProgramsPlaceAndTheEnvironment) {
    // This directory exists in nearly all rows, including those that expect no installation. There
    // the program's own path must decide: /opt/y/libexec/yorutemu leads to
    // /opt/y/share/games/yorutemu/data, which the row does not list.
    const std::string usrData = "/usr/share/games/yorutemu/data";
    const Case cases[] = {
        {"build tree",
         "/work/repo/build/yorutemu",
         {{"HOME", "/home/ann"}},
         {usrData},
         false,
         "",
         "pitch_data.txt"},
        {"installed, default data home",
         "/usr/libexec/yorutemu/yorutemu",
         {{"HOME", "/home/ann"}},
         {usrData},
         true,
         "/usr/share/games/yorutemu",
         "/home/ann/.local/share/yorutemu/pitch_data.txt"},
        {"installed, XDG_DATA_HOME",
         "/usr/libexec/yorutemu/yorutemu",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/var/ann/data/"}},
         {usrData},
         true,
         "/usr/share/games/yorutemu",
         "/var/ann/data/yorutemu/pitch_data.txt"},
        {"relative XDG_DATA_HOME is ignored",
         "/usr/libexec/yorutemu/yorutemu",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}},
         {usrData},
         true,
         "/usr/share/games/yorutemu",
         "/home/ann/.local/share/yorutemu/pitch_data.txt"},
        {"empty XDG_DATA_HOME is ignored",
         "/usr/libexec/yorutemu/yorutemu",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}},
         {usrData},
         true,
         "/usr/share/games/yorutemu",
         "/home/ann/.local/share/yorutemu/pitch_data.txt"},
        {"no user directory: nothing written",
         "/usr/libexec/yorutemu/yorutemu",
         {},
         {usrData},
         true,
         "/usr/share/games/yorutemu",
         ""},
        {"relative HOME: nothing written",
         "/usr/libexec/yorutemu/yorutemu",
         {{"HOME", "ann"}},
         {usrData},
         true,
         "/usr/share/games/yorutemu",
         ""},
        {"the driver beside the game",
         "/usr/libexec/yorutemu/yorutemu-autoplay",
         {{"HOME", "/root"}},
         {usrData},
         true,
         "/usr/share/games/yorutemu",
         "/root/.local/share/yorutemu/pitch_data.txt"},
        {"a moved tree",
         "/tmp/root/usr/libexec/yorutemu/yorutemu",
         {{"HOME", "/home/ann"}},
         {"/tmp/root/usr/share/games/yorutemu/data"},
         true,
         "/tmp/root/usr/share/games/yorutemu",
         "/home/ann/.local/share/yorutemu/pitch_data.txt"},
        {"installed place without data",
         "/opt/y/libexec/yorutemu/yorutemu",
         {{"HOME", "/home/ann"}},
         {usrData},
         false,
         "",
         "pitch_data.txt"},
        {"a directory that only ends like the layout",
         "/x/mylibexec/yorutemu/yorutemu",
         {{"HOME", "/home/ann"}},
         {"/x/share/games/yorutemu/data", usrData},
         false,
         "",
         "pitch_data.txt"},
        {"no path of its own", "", {{"HOME", "/home/ann"}}, {usrData}, false, "", "pitch_data.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A set, so asking twice for the same path counts once.
        std::set<std::string> asked;
        const FilePlaces places = FindFilePlaces(
            c.executable, kLayout,
            [&](std::string_view name) -> std::optional<std::string> {
                const auto found = c.environment.find(std::string(name));
                // An unset variable gives nullopt, while one set to an empty string gives that
                // string; the table has rows for both.
                if (found == c.environment.end()) return std::nullopt;
                return found->second;
            },
            [&](const std::string& path) {
                // Recorded before the answer, so a path that does not exist counts too.
                asked.insert(path);
                // The match is on exact text, so the path must arrive with its ".." parts resolved
                // and no slash at the end.
                return c.directories.count(path) > 0;
            });
        EXPECT_EQ(places.installed, c.installed);
        EXPECT_EQ(places.dataParent, c.dataParent);
        EXPECT_EQ(places.pitchRecording, c.pitchRecording);
        // Only the one place the layout names is looked at.
        EXPECT_LE(asked.size(), 1u);
    }
}

// The variable's name and the fallback below HOME are arguments, so the rules are checked here
// with the configuration directory instead of the data one.
TEST(FilePlaces, UserBaseDirectoryFollowsTheXdgScheme) {
    struct BaseCase {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // An absolute variable wins and needs no HOME, and its path is tidied, so /c/../d becomes /d.
    // A relative one such as ./c falls back to HOME, where /h and /h/ give the same result. With
    // neither set the result is empty.
    const BaseCase cases[] = {
        {{{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}}, "/c"},
        {{{"HOME", "/h"}}, "/h/.config"},
        {{{"HOME", "/h/"}}, "/h/.config"},
        {{{"XDG_CONFIG_HOME", "./c"}, {"HOME", "/h"}}, "/h/.config"},
        {{{"XDG_CONFIG_HOME", "/c/../d"}}, "/d"},
        {{}, ""},
    };
    for (const BaseCase& c : cases) {
        const std::string found = pemrok::system::UserBaseDirectory(
            [&](std::string_view name) -> std::optional<std::string> {
                const auto it = c.environment.find(std::string(name));
                if (it == c.environment.end()) return std::nullopt;
                return it->second;
            },
            "XDG_CONFIG_HOME", ".config");
        EXPECT_EQ(found, c.expected);
    }
}

}  // namespace
