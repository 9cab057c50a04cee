#pragma once
// Finding a waiting host on the local network: the host announces itself with a
// beacon (beacon.h) about once a second; a machine that wants to join listens for
// one and connects to the address it came from. enet_discovery.cpp realises it with
// ENet's UDP sockets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/beacon.h"

namespace pemrok::net {

struct FoundHost {
    std::string address;  // dotted IPv4
    Beacon beacon;
};

class IDiscovery {
public:
    virtual ~IDiscovery() = default;
    // Sends one beacon for a host waiting on `gamePort` to the whole local network
    // (and to this machine, for a second game on it).
    virtual void Announce(std::uint16_t gamePort) = 0;
    // The first beacon of this protocol that arrived since the last call, if any.
    virtual std::optional<FoundHost> Listen() = 0;
    // Why the last Announce or Listen could not work; empty when it could.
    virtual const std::string& LastError() const = 0;
};

// Beacons on UDP `port` (kBeaconPort unless a test needs another).
std::unique_ptr<IDiscovery> MakeEnetDiscovery(std::uint16_t port = kBeaconPort);

}  // namespace pemrok::net
