#pragma once
// A worse link than the one there is, for trying the session out: a transport in front
// of another (ENet, the in-memory pair) that holds each packet it is asked to send for
// half the round trip plus a uniform jitter before passing it on, and loses some of the
// unreliable ones. Only the sending side is delayed, so two machines that both use it
// see the whole round trip. Its generator is its own and seeded, and its clock is
// given, so a test with a fake clock repeats exactly.
//
// Reliable packets are never lost here: ENet resends one until it arrives, so a loss
// costs it time, not the packet. Each loss drawn for a reliable packet holds it back
// one more round trip (about the soonest a resend can follow); the draws repeat until
// one passes. Reliable packets of one channel leave in the order they were sent, a held
// one holding back those behind it as ENet's in-order delivery does; unreliable ones
// may overtake each other and the reliable ones.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "net/transport.h"

namespace pemrok::net {

struct LinkConditions {
    std::int32_t roundTripMs = 0;  // latency there and back; each side adds half
    std::int32_t jitterMs = 0;     // each packet waits up to this much more (uniform)
    double lossPercent = 0;        // unreliable packets lost, 0 <= loss < 100
    std::uint64_t seed = 1;

    bool operator==(const LinkConditions&) const = default;
};

// Microseconds from any fixed start, never going back.
using MicrosecondClock = std::function<std::int64_t()>;

// std::chrono::steady_clock in microseconds.
MicrosecondClock SteadyMicroseconds();

struct ConditionStats {
    int sent = 0;           // packets the session asked to send
    int dropped = 0;        // unreliable packets lost
    int delayedByLoss = 0;  // reliable packets held back a round trip or more by a loss
    std::int64_t held = 0;  // packets waiting now
};

class ConditionedTransport final : public ITransport {
public:
    // Throws std::invalid_argument for a negative time or a loss outside 0 <= loss < 100.
    ConditionedTransport(std::unique_ptr<ITransport> inner, const LinkConditions& conditions,
                         MicrosecondClock clock);

    [[nodiscard]] bool Host(std::uint16_t port) override { return inner_->Host(port); }
    [[nodiscard]] bool Connect(const std::string& address, std::uint16_t port) override {
        return inner_->Connect(address, port);
    }
    std::string LastError() const override { return inner_->LastError(); }
    std::string LastNotice() const override { return inner_->LastNotice(); }
    bool IsConnected() const override { return inner_->IsConnected(); }
    // Holds the packet until it is due (passing it on at once when it already is).
    void Send(Channel channel, Delivery delivery, std::span<const std::uint8_t> data) override;
    // Passes on the packets that are due, then the inner transport's next event.
    std::optional<TransportEvent> Poll() override;
    // What is still held goes out at once, in order, and then the goodbye, as ENet sends
    // a leaving peer's queue before its disconnection.
    void Disconnect() override;

    // Passes on the packets that are due; Poll and Send do this themselves.
    void Flush();
    ConditionStats Stats() const;
    // True while packets wait to be sent; they leave only in Poll.
    bool Holding() const { return !held_.empty(); }

private:
    struct Held {
        std::int64_t due = 0;
        std::uint64_t order = 0;
        Channel channel = Channel::Control;
        Delivery delivery = Delivery::Reliable;
        std::vector<std::uint8_t> data;
    };
    void Release(std::int64_t upTo);
    std::int64_t Draw(std::int64_t bound);  // uniform in 0..bound
    bool Lost();

    std::unique_ptr<ITransport> inner_;
    LinkConditions conditions_;
    MicrosecondClock clock_;
    std::mt19937_64 random_;
    std::int64_t lossPerMillion_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Held> held_;
    // The due time of the last reliable packet of each channel.
    std::int64_t lastReliableDue_[kChannelCount] = {};
    ConditionStats stats_;
};

}  // namespace pemrok::net
