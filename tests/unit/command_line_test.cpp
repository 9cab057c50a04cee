// The game's command line: --help and --version, and a clear refusal of anything else.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pemrok::system::CommandLine;
using pemrok::system::ParseCommandLine;
using pemrok::system::UsageError;

struct Case {
    std::vector<std::string_view> arguments;
    bool help = false;
    bool version = false;
    std::optional<std::string> error;  // the whole message when the line is refused
};

TEST(CommandLine, ReadsEachLineOrSaysWhatIsWrong) {
    const Case cases[] = {
        {{}, false, false, std::nullopt},
        {{"--help"}, true, false, std::nullopt},
        {{"--version"}, false, true, std::nullopt},
        {{"--version", "--help"}, true, true, std::nullopt},
        {{"--help", "--help"}, true, false, std::nullopt},
        {{"--bogus"}, false, false, "unknown option \"--bogus\""},
        {{"--help", "--bogus"}, false, false, "unknown option \"--bogus\""},
        {{"--host=4000"}, false, false, "unknown option \"--host=4000\""},
        {{"-h"}, false, false, "unknown option \"-h\""},
        {{"-"}, false, false, "unknown option \"-\""},
        {{"--"}, false, false, "unknown option \"--\""},
        {{"save.txt"}, false, false, "unexpected argument \"save.txt\""},
        {{""}, false, false, "unexpected argument \"\""},
        {{"--version", "extra"}, false, false, "unexpected argument \"extra\""},
        {{"--help=yes"}, false, false, "--help takes no value"},
        {{"--version="}, false, false, "--version takes no value"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (std::string_view a : c.arguments) line += " [" + std::string(a) + "]";
        SCOPED_TRACE(line);
        if (c.error) {
            try {
                ParseCommandLine(c.arguments);
                ADD_FAILURE() << "accepted";
            } catch (const UsageError& error) {
                EXPECT_EQ(std::string(error.what()), *c.error);
            }
            continue;
        }
        const CommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.help, c.help);
        EXPECT_EQ(parsed.version, c.version);
    }
}

TEST(CommandLine, UsageTextNamesEveryOptionAndWhereThePitchGoes) {
    const std::string text = pemrok::system::UsageText();
    EXPECT_EQ(text.rfind("usage: yorutemu", 0), 0u);
    for (const char* part : {"  --help ", "  --version ", "$XDG_DATA_HOME/yorutemu/",
                             "~/.local/share/yorutemu/", "Exit status: 0"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
