// The driver's options of a match started at once and of network play: what they
// set, and the values and combinations refused with a message that names the option.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/autoplay/options.h"

namespace {

autoplay::Options Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "yorutemu-autoplay");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    return autoplay::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(DriverNetOptions, HostJoinAndDelaySetWhatTheySay) {
    const autoplay::Options host = Parse({"--net-host", "47610", "--frames", "300"});
    EXPECT_TRUE(host.NetPlay());
    EXPECT_EQ(host.netHostPort, 47610);
    EXPECT_EQ(host.netJoinPort, 0);
    EXPECT_EQ(host.netDelay, 2);

    const autoplay::Options join =
        Parse({"--net-join=192.168.1.20:65535", "--net-delay", "0", "--frames=30"});
    EXPECT_TRUE(join.NetPlay());
    EXPECT_EQ(join.netJoinHost, "192.168.1.20");
    EXPECT_EQ(join.netJoinPort, 65535);
    EXPECT_EQ(join.netDelay, 0);

    const autoplay::Options single = Parse({"--match", "--frames", "10", "--state-log", "s"});
    EXPECT_TRUE(single.directMatch);
    EXPECT_FALSE(single.NetPlay());
}

TEST(DriverNetOptions, RefusesBadValuesAndCombinationsNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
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
        {{"--net-host", "1", "--net-join", "h:2", "--frames", "9"}, "cannot be used together"},
        {{"--net-host", "1"}, "network play needs --frames N"},
        {{"--match"}, "--match needs --frames N"},
        {{"--net-host", "1", "--match", "--frames", "9"}, "no --match"},
        {{"--net-host", "1", "--bot", "--frames", "9"}, "network play takes no --bot"},
        {{"--match", "--cpu", "easy", "--frames", "9"}, "--match takes no --bot, --cpu"},
        {{"--net-join", "h:2", "--record-script", "r", "--frames", "9"}, "takes no"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.args);
            ADD_FAILURE() << c.args[0] << " " << c.args[1] << ": accepted";
        } catch (const autoplay::UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << error.what() << " lacks " << c.says;
        }
    }
}

}  // namespace
