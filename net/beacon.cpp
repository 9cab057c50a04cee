/*
 * Turns a beacon into its fixed byte layout and back, with the decoder rejecting input before it
 * builds a result from it.
 */
#include "net/beacon.h"

namespace pemrok::net {
namespace {

constexpr std::array<std::uint8_t, 4> kTag{'Y', 'R', 'T', 'B'};

}  // namespace

std::array<std::uint8_t, kBeaconBytes> EncodeBeacon(const Beacon& beacon) {
    return {kTag[0],
            kTag[1],
            kTag[2],
            kTag[3],
            static_cast<std::uint8_t>(beacon.protocolVersion & 0xFF),
            static_cast<std::uint8_t>(beacon.protocolVersion >> 8),
            static_cast<std::uint8_t>(beacon.gamePort & 0xFF),
            static_cast<std::uint8_t>(beacon.gamePort >> 8)};
}

std::optional<Beacon> DecodeBeacon(std::span<const std::uint8_t> bytes) {
    // The exact size is checked first, which keeps the fixed indexes below inside the span.
    if (bytes.size() != kBeaconBytes) return std::nullopt;
    for (std::size_t i = 0; i < kTag.size(); ++i) {
        if (bytes[i] != kTag[i]) return std::nullopt;
    }
    Beacon beacon;
    // Low byte first, as EncodeBeacon writes it, whatever the machine's own order: 0x34, 0x12
    // gives 0x1234.
    beacon.protocolVersion = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    beacon.gamePort = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
    if (beacon.gamePort == 0) return std::nullopt;
    return beacon;
}

}  // namespace pemrok::net
