#pragma once
// Two transports joined in memory, for the tests: what one end sends the other polls,
// after a delay counted in ticks of the link's own clock (the test ticks it once a
// frame). Unreliable packets may also be held back a little more, so that they overtake
// each other, and lost; both by a seeded generator, so a run repeats exactly.

#include <cstdint>
#include <memory>

#include "net/transport.h"

namespace pemrok::net {

struct LoopbackOptions {
    int delayTicks = 0;    // every packet arrives this many ticks after it was sent
    int jitterTicks = 0;   // an unreliable packet waits up to this many ticks more
    int dropPerMille = 0;  // unreliable packets lost, out of a thousand
    std::uint64_t seed = 1;
};

// The shared wire of a pair; the ends keep it alive.
class LoopbackLink {
public:
    virtual ~LoopbackLink() = default;
    // One tick of the link's clock: packets due by now become visible.
    virtual void Tick() = 0;
    // Both ends time out at once, and everything in flight is lost.
    virtual void Cut() = 0;
    virtual void SetOptions(const LoopbackOptions& options) = 0;
    virtual int UnreliableSent() const = 0;
    virtual int UnreliableDropped() const = 0;
};

struct LoopbackPair {
    std::shared_ptr<LoopbackLink> link;
    std::unique_ptr<ITransport> first;
    std::unique_ptr<ITransport> second;
};

LoopbackPair MakeLoopbackPair(const LoopbackOptions& options = {});

}  // namespace pemrok::net
