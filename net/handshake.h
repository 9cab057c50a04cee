#pragma once
// The start of a session: each machine sends Hello (protocol version, hash of its data
// files, role) as soon as the link is up, checks the other's, and answers Welcome or
// Refuse. A match starts only when both Hellos agree; a difference is refused on both
// machines, each naming what differs and both values, never played into a desync.

#include <cstdint>
#include <optional>
#include <string>

#include "net/messages.h"
#include "net/transport.h"

namespace pemrok::net {

struct HandshakeConfig {
    Role role = Role::Host;
    std::uint16_t protocolVersion = kProtocolVersion;
    std::uint64_t dataHash = 0;
};

enum class HandshakeState : std::uint8_t {
    Waiting,  // for the link, the peer's Hello, or its Welcome
    Ready,    // both agree: the session may start
    Refused,  // the Hellos differ (Message() says how)
    Failed,   // the link went down, or the peer spoke nonsense (Message() says which)
};

// Why `theirs` cannot play with `mine`, in the words the player reads; nullopt if it can.
std::optional<std::string> Mismatch(const HelloMessage& mine, const HelloMessage& theirs);

class Handshake {
public:
    Handshake(ITransport& transport, const HandshakeConfig& config);

    // Handles the transport's pending events until the handshake settles (then it
    // leaves the rest to the session) or none are left.
    HandshakeState Update();

    HandshakeState State() const { return state_; }
    // Why the handshake was refused or failed; empty otherwise.
    const std::string& Message() const { return message_; }

private:
    void SendHello();
    void OnControl(const TransportEvent& event);
    void Settle(HandshakeState state, std::string message);

    ITransport& transport_;
    HelloMessage mine_;
    HandshakeState state_ = HandshakeState::Waiting;
    std::string message_;
    bool helloSent_ = false;
    // Connected events seen: the host's transport may replace a peer that never spoke.
    int connections_ = 0;
    bool theirHelloAccepted_ = false;
    bool welcomed_ = false;
};

}  // namespace pemrok::net
