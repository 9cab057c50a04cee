#include "net/handshake.h"

#include <cstdio>

namespace pemrok::net {

namespace {

// The low 32 bits of a hash: enough to tell two data trees apart on screen, and short
// enough that a refusal naming both fits the picture.
std::string ShortHex(std::uint64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08llx",
                  static_cast<unsigned long long>(value & 0xffffffffu));
    return text;
}

void SendControl(ITransport& transport, const Message& message) {
    transport.Send(Channel::Control, Delivery::Reliable, Encode(message));
}

}  // namespace

std::optional<std::string> Mismatch(const HelloMessage& mine, const HelloMessage& theirs) {
    if (mine.protocolVersion != theirs.protocolVersion) {
        return "バージョンが違います (こちら: " + std::to_string(mine.protocolVersion) +
               ", 相手: " + std::to_string(theirs.protocolVersion) + ")";
    }
    if (mine.dataHash != theirs.dataHash) {
        return "データが違います (こちら: " + ShortHex(mine.dataHash) +
               ", 相手: " + ShortHex(theirs.dataHash) + ")";
    }
    if (mine.role == theirs.role) {
        return mine.role == Role::Host ? "両方がホストです" : "両方が参加側です";
    }
    return std::nullopt;
}

Handshake::Handshake(ITransport& transport, const HandshakeConfig& config)
    : transport_(transport), mine_{config.protocolVersion, config.dataHash, config.role} {}

HandshakeState Handshake::Update() {
    // A transport connected before the handshake was made sends no Connected event.
    if (!helloSent_ && transport_.IsConnected()) SendHello();
    while (state_ == HandshakeState::Waiting) {
        std::optional<TransportEvent> event = transport_.Poll();
        if (!event) break;
        switch (event->kind) {
            case TransportEvent::Kind::Connected:
                // A host that dropped a silent connection may be handed another one:
                // the newcomer needs a Hello of its own.
                if (!helloSent_ || connections_ > 0) {
                    theirHelloAccepted_ = false;
                    welcomed_ = false;
                    SendHello();
                }
                ++connections_;
                break;
            case TransportEvent::Kind::Received:
                // Inputs sent by a peer that finished first are repeated until
                // acknowledged, so those that come this early are dropped.
                if (event->channel == Channel::Control) OnControl(*event);
                break;
            case TransportEvent::Kind::Disconnected:
                // The transport's reason says it (the peer left, or is busy with another).
                Settle(HandshakeState::Failed, event->reason);
                break;
            case TransportEvent::Kind::TimedOut:
                Settle(HandshakeState::Failed,
                       helloSent_ ? "相手が応答しません" : "相手に接続できませんでした");
                break;
        }
    }
    return state_;
}

void Handshake::SendHello() {
    helloSent_ = true;
    SendControl(transport_, mine_);
}

void Handshake::OnControl(const TransportEvent& event) {
    DecodeResult decoded = Decode(event.data);
    if (!decoded.message) {
        Settle(HandshakeState::Failed, "相手から壊れたデータが届きました (" + decoded.error + ")");
        return;
    }
    if (const auto* hello = std::get_if<HelloMessage>(&*decoded.message)) {
        if (std::optional<std::string> why = Mismatch(mine_, *hello)) {
            SendControl(transport_, RefuseMessage{*why});
            Settle(HandshakeState::Refused, *why);
            return;
        }
        theirHelloAccepted_ = true;
        SendControl(transport_, WelcomeMessage{"ok"});
    } else if (std::holds_alternative<WelcomeMessage>(*decoded.message)) {
        welcomed_ = true;
    } else if (const auto* refuse = std::get_if<RefuseMessage>(&*decoded.message)) {
        // The peer found the difference first; its words name its own values first.
        Settle(HandshakeState::Refused, "相手より: " + refuse->reason);
        return;
    } else if (const auto* goodbye = std::get_if<GoodbyeMessage>(&*decoded.message)) {
        Settle(HandshakeState::Failed, "相手が去りました (" + goodbye->reason + ")");
        return;
    }
    if (theirHelloAccepted_ && welcomed_) Settle(HandshakeState::Ready, {});
}

void Handshake::Settle(HandshakeState state, std::string message) {
    state_ = state;
    message_ = std::move(message);
}

}  // namespace pemrok::net
