#pragma once
// The announcement a waiting host broadcasts on the local network, so that a machine
// whose player chose "join" on the title finds it without an address: eight bytes,
// a four-byte tag, the protocol version and the port the host waits on (both u16,
// little-endian). Anything else that arrives on the beacon port is dropped.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace pemrok::net {

// The UDP port beacons go to (the game's port plus one).
constexpr std::uint16_t kBeaconPort = 47611;
constexpr std::size_t kBeaconBytes = 8;

struct Beacon {
    std::uint16_t protocolVersion = 0;
    std::uint16_t gamePort = 0;
    bool operator==(const Beacon&) const = default;
};

std::array<std::uint8_t, kBeaconBytes> EncodeBeacon(const Beacon& beacon);
// nullopt unless `bytes` is exactly a beacon with a port other than 0.
std::optional<Beacon> DecodeBeacon(std::span<const std::uint8_t> bytes);

}  // namespace pemrok::net
