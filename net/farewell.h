#pragma once
// The end of a network match that both machines agree on. A machine whose match is
// over says goodbye once it has nothing more the peer needs (its last frames confirmed,
// its inputs acknowledged) or after a while; it leaves the link only once the peer has
// said goodbye too, or the link went, or after a while: a leave before that could cut
// the peer's end short. One turn a call; how long a turn lasts, and so the limits
// counted in turns, is the caller's pacing.

#include <cstdint>

#include "net/rollback.h"
#include "net/transport.h"

namespace pemrok::net {

struct FarewellLimits {
    // The most turns before goodbye is said with the end not settled.
    int closing = 0;
    // The most turns the peer's goodbye is waited for once this machine's is said.
    int waiting = 0;
};

class Farewell {
public:
    explicit Farewell(const FarewellLimits& limits) : limits_(limits) {}

    // One turn while the session is still served (by the caller): goodbye is said
    // through it once the end is `settled`, the peer has left or the link went, or the
    // closing turns ran out. True once it has been said.
    bool SayGoodbye(RollbackSession& session, bool settled);
    bool SaidGoodbye() const { return saidGoodbye_; }

    // After the caller's turn of the session: whether the peer said goodbye, or the link
    // went, as the session saw it.
    void HearFromSession(const RollbackSession& session);
    // Once the session is gone: the peer's goodbye, or the link's end, read from the
    // link itself (whatever else comes is dropped).
    void HearFromLink(ITransport& transport);
    // One turn of waiting: true once the peer said goodbye or the wait ran out, and
    // this machine may leave the link.
    bool MayLeave();

private:
    FarewellLimits limits_;
    int closingTurns_ = 0;
    int waitingTurns_ = 0;
    bool saidGoodbye_ = false;
    bool peerSaidGoodbye_ = false;
};

}  // namespace pemrok::net
