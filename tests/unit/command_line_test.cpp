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

// The arguments as a trace line shows them.
std::string Shown(const std::vector<std::string_view>& arguments) {
    // Each argument gets its own brackets, so boundaries stay visible: --host and 4000 show as "
    // [--host] [4000]", the single argument --host=4000 as " [--host=4000]". No arguments give an
    // empty line.
    std::string line;
    for (std::string_view a : arguments) line += " [" + std::string(a) + "]";
    return line;
}

// Why the line is refused; "accepted" when it is not.
std::string Refusal(const std::vector<std::string_view>& arguments) {
    // Only UsageError counts as a refusal; another exception type passes through here and fails
    // the test. A line that should be refused but parses returns "accepted", which then shows up
    // in the comparison with the expected message.
    try {
        ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        return error.what();
    }
    return "accepted";
}

// The views point at string literals, which outlive the table. The two flags are compared only
// when error is empty, so their values in a refused row have no effect.
struct Case {
    std::vector<std::string_view> arguments;
    bool help = false;
    bool version = false;
    std::optional<std::string> error;  // the whole message when the line is refused
};

TEST(CommandLine, ReadsEachLineOrSaysWhatIsWrong) {
    // The rows pin down that options combine in either order, that a repeat is harmless, and that
    // a good option does not hide a bad one after it: --help followed by --bogus is still refused,
    // naming --bogus.
    const Case cases[] = {
        {{}, false, false, std::nullopt},
        {{"--help"}, true, false, std::nullopt},
        {{"--version"}, false, true, std::nullopt},
        {{"--version", "--help"}, true, true, std::nullopt},
        {{"--help", "--help"}, true, false, std::nullopt},
        {{"--bogus"}, false, false, "unknown option \"--bogus\""},
        {{"--help", "--bogus"}, false, false, "unknown option \"--bogus\""},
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
        SCOPED_TRACE(Shown(c.arguments));
        if (c.error) {
            // The whole message is compared. The case ends here because parsing a refused line
            // again below would throw out of the test.
            EXPECT_EQ(Refusal(c.arguments), *c.error);
            continue;
        }
        const CommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.help, c.help);
        EXPECT_EQ(parsed.version, c.version);
    }
}

// One line with network options. In rows with an error the flags, address and port are not
// compared, which is why their port is simply 0.
struct NetCase {
    std::vector<std::string_view> arguments;
    bool host = false;
    bool join = false;
    std::string address;
    // The port that parsing must report when the line names none, both for --host and for --join.
    std::uint16_t port = 47610;
    std::optional<std::string> error;
};

TEST(CommandLine, NetworkPlayOptions) {
    // A value may follow as the next argument or after an equals sign. Ports are tried at the
    // edges: 65535 is accepted, 0 and 65536 are refused, and 80x fails although it starts with
    // digits. A word after --host is read as its port, so http is refused as a port and not as an
    // unexpected argument.
    const NetCase cases[] = {
        {{"--host"}, true, false, "", 47610, std::nullopt},
        {{"--host", "4000"}, true, false, "", 4000, std::nullopt},
        {{"--host=4000"}, true, false, "", 4000, std::nullopt},
        // The port is optional: an option after --host is not taken as its value.
        {{"--host", "--version"}, true, false, "", 47610, std::nullopt},
        {{"--join", "192.168.1.20"}, false, true, "192.168.1.20", 47610, std::nullopt},
        {{"--join=pc.local:5000"}, false, true, "pc.local", 5000, std::nullopt},
        {{"--join", "localhost:65535"}, false, true, "localhost", 65535, std::nullopt},
        {{"--host", "0"}, false, false, "", 0, "--host: \"0\" is not a port (1 to 65535)"},
        {{"--host=65536"}, false, false, "", 0, "--host: \"65536\" is not a port (1 to 65535)"},
        {{"--host", "http"}, false, false, "", 0, "--host: \"http\" is not a port (1 to 65535)"},
        {{"--host", "80x"}, false, false, "", 0, "--host: \"80x\" is not a port (1 to 65535)"},
        {{"--join", "pc:"}, false, false, "", 0, "--join: \"\" is not a port (1 to 65535)"},
        {{"--join", ":4000"}, false, false, "", 0, "--join: the host's name or address is missing"},
        {{"--join"}, false, false, "", 0, "--join needs a value"},
        {{"--host", "--join", "pc"}, false, false, "", 0, "--host excludes --join"},
    };
    for (const NetCase& c : cases) {
        SCOPED_TRACE(Shown(c.arguments));
        if (c.error) {
            EXPECT_EQ(Refusal(c.arguments), *c.error);
            continue;
        }
        const CommandLine parsed = ParseCommandLine(c.arguments);
        // Both flags are checked in each accepted row, so an option that also switched on the
        // other one would be noticed.
        EXPECT_EQ(parsed.host, c.host);
        EXPECT_EQ(parsed.join, c.join);
        EXPECT_EQ(parsed.joinAddress, c.address);
        EXPECT_EQ(parsed.netPort, c.port);
    }
}

TEST(CommandLine, UsageTextNamesEveryOptionAndWhereThePitchGoes) {
    const std::string text = pemrok::system::UsageText();
    // With a start position of 0, rfind can match only at the very beginning, so the result is 0
    // exactly when the text starts with this prefix.
    EXPECT_EQ(text.rfind("usage: yorutemu", 0), 0u);
    // The spaces around the option names make each match a whole entry: "  --host [PORT] " is not
    // satisfied by a mention of --host inside a sentence.
    for (const char* part :
         {"  --help ", "  --version ", "  --host [PORT] ", "  --join HOST[:PORT] ", "47610",
          "$XDG_DATA_HOME/yorutemu/", "~/.local/share/yorutemu/", "Exit status: 0"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
