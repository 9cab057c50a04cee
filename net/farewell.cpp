/*
 * Runs the end of a match as two latches, this machine's goodbye and the peer's, each with a turn
 * counter that bounds the wait. Once set, neither latch is cleared.
 */
#include "net/farewell.h"

#include <optional>
#include <variant>

#include "net/messages.h"

namespace pemrok::net {
namespace {

bool PeerGone(const RollbackSession& session) {
    return session.Status() == SessionStatus::PeerLeft ||
           session.Status() == SessionStatus::Disconnected;
}

}  // namespace

bool Farewell::SayGoodbye(RollbackSession& session, bool settled) {
    if (saidGoodbye_) return true;
    // Only unsettled turns are counted: with a closing limit of 3, the third such call says
    // goodbye.
    if (settled || ++closingTurns_ >= limits_.closing || PeerGone(session)) {
        session.Leave("対戦終了");
        saidGoodbye_ = true;
    }
    return saidGoodbye_;
}

void Farewell::HearFromSession(const RollbackSession& session) {
    peerSaidGoodbye_ = peerSaidGoodbye_ || PeerGone(session);
}

void Farewell::HearFromLink(ITransport& transport) {
    while (std::optional<TransportEvent> event = transport.Poll()) {
        if (event->kind != TransportEvent::Kind::Received) {
            peerSaidGoodbye_ = true;
        } else if (const DecodeResult decoded = Decode(event->data);
                   decoded.message && std::holds_alternative<GoodbyeMessage>(*decoded.message)) {
            peerSaidGoodbye_ = true;
        }
    }
}

bool Farewell::MayLeave() {
    // The count stops once the peer is done; with a waiting limit of 2, the second call returns
    // true regardless.
    return peerSaidGoodbye_ || ++waitingTurns_ >= limits_.waiting;
}

}  // namespace pemrok::net
