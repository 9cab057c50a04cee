// The driver's options of a match started at once and of network play: what they
// set, and the values and combinations refused with a message that names the option.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/autoplay/options.h"

namespace {

// Runs the real parser on the arguments as a command line would give them. The vector is taken by
// value because argv needs writable strings, and it outlives the call that reads the pointers. A
// refusal leaves here as the parser's exception.
autoplay::Options Parse(std::vector<std::string> args) {
    // The program's name goes in before any pointer is taken, since inserting moves the strings.
    args.insert(args.begin(), "yorutemu-autoplay");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    return autoplay::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Values are given both as a separate argument and after an equals sign, and both forms must work.
// Port 65535 is the highest accepted; the last test refuses 65536.
TEST(DriverNetOptions, HostJoinAndDelaySetWhatTheySay) {
    const autoplay::Options host = Parse({"--net-host", "47610", "--frames", "300"});
    EXPECT_TRUE(host.NetPlay());
    EXPECT_EQ(host.netHostPort, 47610);
    EXPECT_EQ(host.netJoinPort, 0);
    // No delay was given, so this is the default; the join below shows that an explicit 0 is kept
    // and not taken for a missing value.
    EXPECT_EQ(host.netDelay, 2);

    const autoplay::Options join =
        Parse({"--net-join=192.168.1.20:65535", "--net-delay", "0", "--frames=30"});
    EXPECT_TRUE(join.NetPlay());
    EXPECT_EQ(join.netJoinHost, "192.168.1.20");
    EXPECT_EQ(join.netJoinPort, 65535);
    EXPECT_EQ(join.netDelay, 0);

    // A direct match is not network play, and neither it nor plain hosting counts as having link
    // conditions.
    const autoplay::Options single = Parse({"--match", "--frames", "10", "--state-log", "s"});
    EXPECT_TRUE(single.directMatch);
    EXPECT_FALSE(single.NetPlay());
    EXPECT_FALSE(single.NetConditioned());
    EXPECT_FALSE(host.NetConditioned());
    EXPECT_FALSE(host.netPace);
}

// With the bot, network play may leave out the frame count, which is otherwise required, as the
// refusal of a bare host option in the last test shows.
TEST(DriverNetOptions, TheBotPlaysOnTheNetworkWithoutFramesAndRecords) {
    const autoplay::Options bot =
        Parse({"--net-join", "h:7", "--bot", "--seed", "5", "--record-script", "r", "--timing"});
    EXPECT_TRUE(bot.NetPlay());
    EXPECT_TRUE(bot.bot);
    EXPECT_EQ(bot.seed, 5u);
    // The count is an optional: it stays empty here, while the last line of this test shows that a
    // count given along with the bot is still taken.
    EXPECT_FALSE(bot.frames);
    EXPECT_EQ(bot.recordScript, "r");
    EXPECT_TRUE(bot.timing);
    EXPECT_EQ(*Parse({"--net-host", "3", "--bot", "--frames", "40"}).frames, 40);
}

TEST(DriverNetOptions, TheLinkOptionsSetTheirConditions) {
    struct Case {
        std::vector<std::string> args;
        std::int32_t latency, jitter;
        double loss;
    };
    // Each condition is set alone first, so a value stored in the wrong field shows up as a
    // nonzero where 0 is expected. The later rows take the upper limits, 10000 ms and just under
    // 100 %, and explicit zeros beside a nonzero value. Only the loss takes fractions.
    const std::vector<Case> cases = {
        {{"--net-latency", "100"}, 100, 0, 0},
        {{"--net-jitter=20"}, 0, 20, 0},
        {{"--net-loss", "2"}, 0, 0, 2},
        {{"--net-loss", "0.25"}, 0, 0, 0.25},
        {{"--net-loss", "99.9"}, 0, 0, 99.9},
        {{"--net-latency", "10000", "--net-jitter", "0", "--net-loss", "0"}, 10000, 0, 0},
        {{"--net-latency", "0", "--net-jitter", "7", "--net-loss", "12.5"}, 0, 7, 12.5},
    };
    for (const Case& c : cases) {
        // The link options are refused without network play, so each row is added to a valid
        // hosting command.
        std::vector<std::string> args = {"--net-host", "9", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const autoplay::Options options = Parse(args);
        EXPECT_EQ(options.netLatencyMs, c.latency) << c.args[0];
        EXPECT_EQ(options.netJitterMs, c.jitter) << c.args[0];
        EXPECT_DOUBLE_EQ(options.netLossPercent, c.loss) << c.args[0];
        // Each row has at least one nonzero condition, so this expects true throughout; the first
        // test covers the false side.
        EXPECT_EQ(options.NetConditioned(), c.latency != 0 || c.jitter != 0 || c.loss != 0);
    }
    EXPECT_TRUE(Parse({"--net-host", "9", "--frames", "5", "--net-pace"}).netPace);
}

// Each row holds one mistake and a piece of the message it must cause. Rows that are not about the
// frame count give one or use the bot, so a complaint about missing frames cannot stand in for the
// expected message.
TEST(DriverNetOptions, RefusesBadValuesAndCombinationsNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The rows go from ports and the join address through the delay to excluded pairs, then the
    // link values and what they depend on. An empty host is refused as a malformed address, but an
    // empty port as a bad port. Latency and jitter take whole numbers only, so "1e3" and "2.5"
    // fail; the loss must be below 100 and start with a digit, so ".5" fails where "0.25" passed
    // above. In the last row a direct match does not count as the network play that the loss
    // option needs.
    const std::vector<Case> cases = {
        {{"--net-host", "0", "--frames", "9"}, "--net-host: \"0\" is not a port"},
        {{"--net-host", "65536", "--frames", "9"}, "--net-host: \"65536\" is not a port"},
        {{"--net-host", "80a", "--frames", "9"}, "is not a port"},
        {{"--net-join", "localhost", "--frames", "9"}, "--net-join: expected HOST:PORT"},
        {{"--net-join", ":4000", "--frames", "9"}, "--net-join: expected HOST:PORT"},
        {{"--net-join", "h:", "--frames", "9"}, "--net-join: \"\" is not a port"},
        {{"--net-host", "1", "--net-delay", "9", "--frames", "9"}, "--net-delay: a number"},
        {{"--net-host", "1", "--net-delay", "-1", "--frames", "9"}, "--net-delay: a number"},
        {{"--net-delay", "1", "--frames", "9"}, "--net-delay needs --net-host or --net-join"},
        {{"--net-host", "1", "--net-join", "h:2", "--frames", "9"},
         "--net-host excludes --net-join"},
        {{"--net-host", "1"}, "network play needs --frames N"},
        {{"--match"}, "--match requires --frames"},
        {{"--net-host", "1", "--match", "--frames", "9"}, "--match excludes --net-host"},
        {{"--net-host", "1", "--bot", "--bot-pads"}, "--bot-pads excludes --net-host"},
        {{"--net-host", "1", "--cpu", "easy", "--frames", "9"}, "--cpu excludes --net-host"},
        {{"--net-join", "h:2", "--frames", "9", "--mixer"}, "--mixer excludes --net-join"},
        {{"--match", "--cpu", "easy", "--frames", "9"}, "--cpu excludes --match"},
        {{"--match", "--bot", "--frames", "9"}, "--bot excludes --match"},
        {{"--match", "--record-script", "r", "--frames", "9"}, "--record-script excludes --match"},
        {{"--net-host", "1", "--net-latency", "-1", "--frames", "9"}, "--net-latency: milli"},
        {{"--net-host", "1", "--net-latency", "10001", "--frames", "9"}, "--net-latency: milli"},
        {{"--net-host", "1", "--net-latency", "1e3", "--frames", "9"}, "--net-latency: milli"},
        {{"--net-host", "1", "--net-latency", "", "--frames", "9"}, "--net-latency: milli"},
        {{"--net-host", "1", "--net-jitter", "2.5", "--frames", "9"}, "--net-jitter: milli"},
        {{"--net-host", "1", "--net-jitter", "99999", "--frames", "9"}, "--net-jitter: milli"},
        {{"--net-host", "1", "--net-loss", "100", "--frames", "9"}, "--net-loss: a percentage"},
        {{"--net-host", "1", "--net-loss", "-2", "--frames", "9"}, "--net-loss: a percentage"},
        {{"--net-host", "1", "--net-loss", "nan", "--frames", "9"}, "--net-loss: a percentage"},
        {{"--net-host", "1", "--net-loss", "2%", "--frames", "9"}, "--net-loss: a percentage"},
        {{"--net-host", "1", "--net-loss", "1.2.3", "--frames", "9"}, "--net-loss: a percentage"},
        {{"--net-host", "1", "--net-loss", ".5", "--frames", "9"}, "--net-loss: a percentage"},
        {{"--net-host", "1", "--net-loss", "", "--frames", "9"}, "--net-loss: a percentage"},
        {{"--net-latency", "100", "--frames", "9"}, "--net-latency needs --net-host or"},
        {{"--net-jitter", "5", "--frames", "9"}, "--net-jitter needs --net-host or"},
        {{"--net-loss", "1", "--frames", "9"}, "--net-loss needs --net-host or"},
        {{"--net-pace", "--frames", "9"}, "--net-pace needs --net-host or"},
        {{"--match", "--net-loss", "1", "--frames", "9"}, "--net-loss needs --net-host or"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.args);
            ADD_FAILURE() << c.args[0] << " " << c.args[1] << ": accepted";
        } catch (const autoplay::UsageError& error) {
            // Looks for the piece anywhere in the message, so the wording around it may change
            // while the option's name and the reason must stay. An exception of another type is
            // not caught here and fails the test.
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << error.what() << " lacks " << c.says;
        }
    }
}

}  // namespace
