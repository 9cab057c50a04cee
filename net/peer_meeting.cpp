/*
 * Brings a hosting or joining request to an agreed handshake, one Update at a time. The
 * constructor picks the starting point: a host opens its port and a joiner with an address
 * connects, both going on to the handshake, while a joiner without one listens until a host is
 * found. Failures go through Fail, which records the cause, and Ready and Failed are final: later
 * Updates return them unchanged.
 */
#include "net/peer_meeting.h"

#include <optional>
#include <utility>

namespace pemrok::net {

PeerMeeting::PeerMeeting(ITransport& transport, IDiscovery* discovery, const MeetingConfig& config)
    : transport_(transport), discovery_(discovery), config_(config) {
    if (config_.hosting) {
        if (!transport_.Host(config_.port)) {
            Fail(Failure::CannotStart, transport_.LastError());
            return;
        }
        // The state is left at its initial Handshaking, so the first Update already serves this
        // handshake.
        handshake_ = std::make_unique<Handshake>(
            transport_, HandshakeConfig{Role::Host, kProtocolVersion, config_.dataHash});
    } else if (!config_.address.empty()) {
        Connect();
    } else if (discovery_ == nullptr) {
        Fail(Failure::NoAddress, "");
    } else {
        state_ = State::Listening;
    }
}

PeerMeeting::~PeerMeeting() = default;

void PeerMeeting::Connect() {
    if (!transport_.Connect(config_.address, config_.port)) {
        Fail(Failure::CannotStart, transport_.LastError());
        return;
    }
    handshake_ = std::make_unique<Handshake>(
        transport_, HandshakeConfig{Role::Join, kProtocolVersion, config_.dataHash});
    state_ = State::Handshaking;
}

// The detail is taken by value because Update passes the handshake's own message: the copy must
// exist before the reset destroys the handshake.
void PeerMeeting::Fail(Failure failure, std::string detail) {
    handshake_.reset();
    state_ = State::Failed;
    failure_ = failure;
    detail_ = std::move(detail);
}

void PeerMeeting::Announce() {
    if (config_.hosting && discovery_ != nullptr) discovery_->Announce(config_.port);
}

PeerMeeting::State PeerMeeting::Update() {
    switch (state_) {
        case State::Ready:
        case State::Failed:
            return state_;
        case State::Listening: {
            const std::optional<FoundHost> found = discovery_->Listen();
            if (!found) {
                // No host and no error only means nobody was heard this turn, so listening goes
                // on.
                if (!discovery_->LastError().empty()) {
                    Fail(Failure::NotFound, discovery_->LastError());
                }
                return state_;
            }
            // Stored in the config because Connect reads it there, and so that Address() and
            // Port() name the host found.
            config_.address = found->address;
            config_.port = found->beacon.gamePort;
            // The handshake's first turn is the next one, as when the address was given.
            Connect();
            return state_;
        }
        case State::Handshaking:
            break;
    }
    switch (handshake_->Update()) {
        case HandshakeState::Waiting:
            break;
        case HandshakeState::Ready:
            state_ = State::Ready;
            break;
        case HandshakeState::Refused:
        case HandshakeState::Failed:
            Fail(Failure::Refused, handshake_->Message());
            break;
    }
    return state_;
}

}  // namespace pemrok::net
