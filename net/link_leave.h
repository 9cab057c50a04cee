#pragma once
// Leaving the link at the end of network play: the leave goes out only after what was
// sent has arrived (ENet's waits for it), so the link is served, one turn a call, until
// the peer confirms it, the link times out, or the turns run out.

#include "net/transport.h"

namespace pemrok::net {

class LinkLeave {
public:
    // The most turns a leave is served.
    explicit LinkLeave(int limitTurns) : limitTurns_(limitTurns) {}

    // Leaves the link; true when the leave must now be served (it was connected).
    bool Start(ITransport& transport);
    // One turn of the leave: false once it is complete (or given up).
    bool Serve(ITransport& transport);
    bool Leaving() const { return leaving_; }
    // The link is dropped without waiting.
    void Stop() { leaving_ = false; }

private:
    int limitTurns_;
    int turns_ = 0;
    bool leaving_ = false;
};

}  // namespace pemrok::net
