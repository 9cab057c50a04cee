// The host's beacon: what one host sends decodes to the same value, and nothing else
// that may arrive on the beacon port passes for one.
#include "net/beacon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pemrok::net::Beacon;
using pemrok::net::DecodeBeacon;
using pemrok::net::EncodeBeacon;

TEST(NetBeacon, RoundTripsEveryPort) {
    for (const Beacon beacon :
         {Beacon{1, 47610}, Beacon{1, 1}, Beacon{0xFFFF, 65535}, Beacon{0x1234, 0x5678}}) {
        const auto bytes = EncodeBeacon(beacon);
        const std::optional<Beacon> decoded = DecodeBeacon(bytes);
        ASSERT_TRUE(decoded.has_value()) << beacon.gamePort;
        EXPECT_EQ(*decoded, beacon);
    }
    // Little-endian on the wire, whatever the machine.
    const auto bytes = EncodeBeacon({0x0102, 0x0304});
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end()),
              (std::vector<std::uint8_t>{0x02, 0x01, 0x04, 0x03}));
}

TEST(NetBeacon, RefusesAnythingElse) {
    const auto good = EncodeBeacon({1, 47610});
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"long", std::vector<std::uint8_t>(good.begin(), good.end())},
        {"wrong tag", std::vector<std::uint8_t>(good.begin(), good.end())},
        {"port 0", std::vector<std::uint8_t>(good.begin(), good.end())},
    };
    cases[2].bytes.push_back(0);
    cases[3].bytes[0] = 'X';
    cases[4].bytes[6] = cases[4].bytes[7] = 0;
    for (const Case& c : cases) EXPECT_FALSE(DecodeBeacon(c.bytes).has_value()) << c.name;
}

}  // namespace
