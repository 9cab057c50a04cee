/*
 * Each turn drains the transport and discards all it polls, received data included; only the end
 * of the link or the turn limit stops the wait.
 */
#include "net/link_leave.h"

#include <optional>

namespace pemrok::net {

bool LinkLeave::Start(ITransport& transport) {
    // Asked before Disconnect, which may itself end the connected state.
    leaving_ = transport.IsConnected();
    turns_ = 0;
    transport.Disconnect();
    return leaving_;
}

bool LinkLeave::Serve(ITransport& transport) {
    if (!leaving_) return false;
    while (std::optional<TransportEvent> event = transport.Poll()) {
        if (event->kind == TransportEvent::Kind::Disconnected ||
            event->kind == TransportEvent::Kind::TimedOut) {
            leaving_ = false;
        }
    }
    if (++turns_ >= limitTurns_) leaving_ = false;
    return leaving_;
}

}  // namespace pemrok::net
