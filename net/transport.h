#pragma once
// The link between the two machines, as the session sees it: one peer, a few channels,
// packets sent reliably (resent until they arrive, in order) or not (may be lost), and
// events polled once a frame. ENet realises it between machines (enet_transport.h), an
// in-memory pair within one process for the tests (loopback_transport.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pemrok::net {

// The UDP port a host listens on unless told otherwise (IANA's unassigned range).
constexpr std::uint16_t kDefaultPort = 47610;

// Control: the handshake, state hashes and goodbyes, always reliable. Inputs: the
// inputs, unreliable, each packet repeating the frames not yet acknowledged.
enum class Channel : std::uint8_t { Control = 0, Inputs = 1 };
constexpr std::size_t kChannelCount = 2;

enum class Delivery : std::uint8_t { Reliable, Unreliable };

struct TransportEvent {
    enum class Kind : std::uint8_t {
        Connected,     // the peer is there; packets may be sent
        Received,      // a packet arrived on `channel`
        Disconnected,  // the peer left (or refused us); `reason` says why
        TimedOut,      // the peer stopped answering, or could not be reached
    };
    Kind kind = Kind::Connected;
    Channel channel = Channel::Control;
    std::vector<std::uint8_t> data;
    std::string reason;
};

class ITransport {
public:
    virtual ~ITransport() = default;

    // Waits for one peer on `port` (the host); false with LastError() if it cannot.
    [[nodiscard]] virtual bool Host(std::uint16_t port) = 0;
    // Starts connecting to `address`:`port`; Connected or TimedOut follows from Poll.
    [[nodiscard]] virtual bool Connect(const std::string& address, std::uint16_t port) = 0;
    virtual std::string LastError() const = 0;

    virtual bool IsConnected() const = 0;
    // Queues a packet for the peer; dropped while not connected.
    virtual void Send(Channel channel, Delivery delivery, std::span<const std::uint8_t> data) = 0;
    // The next event, without waiting; nullopt when nothing is pending.
    virtual std::optional<TransportEvent> Poll() = 0;
    // Leaves the peer politely, once what was sent before has arrived: the peer reads
    // it all, then sees Disconnected. Sends nothing more. A realisation that takes a
    // while to leave (ENet) goes on polling and tells Disconnected here when it is done.
    virtual void Disconnect() = 0;
    // The host's last word on a connection it refused or dropped (also on standard
    // error), for its status; empty if none.
    virtual std::string LastNotice() const { return {}; }
};

}  // namespace pemrok::net
