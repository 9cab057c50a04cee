#pragma once
// Meeting the peer before a network match: the host opens its port, the other machine
// connects to the address it was given (or to the first host it hears announcing
// itself), and both then run the handshake. One turn at a time and never blocking: the
// game keeps its title on screen meanwhile, the driver naps between turns. How often a
// turn comes, and how often a host announces itself, is the caller's pacing.

#include <cstdint>
#include <memory>
#include <string>

#include "net/discovery.h"
#include "net/handshake.h"
#include "net/transport.h"

namespace pemrok::net {

struct MeetingConfig {
    bool hosting = false;
    // The host to join; empty: the first host heard announcing itself.
    std::string address;
    // The port to host on, or the host's to join.
    std::uint16_t port = kDefaultPort;
    // The hash of this machine's data files, which the handshake checks.
    std::uint64_t dataHash = 0;
};

class PeerMeeting {
public:
    enum class State : std::uint8_t {
        Listening,    // joining without an address: no host heard yet
        Handshaking,  // the link is being made, or the handshake runs on it
        Ready,        // both machines agree: the match may start
        Failed,       // see Failure() and Detail()
    };
    enum class Failure : std::uint8_t {
        None,
        CannotStart,  // the port could not be opened or the connect not begun
        NoAddress,    // joining without an address and without discovery
        NotFound,     // listening for hosts failed
        Refused,      // the handshake refused or failed
    };

    // Starts hosting or joining at once. `transport` and `discovery` (null: none; a
    // host is not announced and a join needs an address) outlive this.
    PeerMeeting(ITransport& transport, IDiscovery* discovery, const MeetingConfig& config);
    ~PeerMeeting();
    PeerMeeting(const PeerMeeting&) = delete;
    PeerMeeting& operator=(const PeerMeeting&) = delete;

    // One turn: listens for a host or serves the handshake.
    State Update();
    // A host tells the local network once that it waits (no discovery: nothing).
    void Announce();

    State CurrentState() const { return state_; }
    Failure WhyFailed() const { return failure_; }
    // The transport's, the discovery's or the handshake's words for a failure.
    const std::string& Detail() const { return detail_; }
    // The host joined (as given, or as found), or the port hosted on.
    const std::string& Address() const { return config_.address; }
    std::uint16_t Port() const { return config_.port; }
    bool Hosting() const { return config_.hosting; }

private:
    void Connect();
    void Fail(Failure failure, std::string detail);

    ITransport& transport_;
    IDiscovery* discovery_;
    MeetingConfig config_;
    std::unique_ptr<Handshake> handshake_;
    State state_ = State::Handshaking;
    Failure failure_ = Failure::None;
    std::string detail_;
};

}  // namespace pemrok::net
