/*
 * Joins two transport ends through one shared Wire, which holds an inbox for each end, the clock
 * and the random generator. A send from one end becomes an event in the other end's inbox, stamped
 * with the tick it is due, and polling takes the earliest event already due. The ends are numbered
 * 0 and 1, so `1 - end` is the opposite one. One end must listen before the other can connect, and
 * both share a single connected flag, so a leave by either stops sending in both directions.
 */
#include "net/loopback_transport.h"

#include <algorithm>
#include <array>
#include <random>
#include <tuple>
#include <vector>

namespace pemrok::net {

namespace {

struct InFlight {
    std::int64_t due = 0;
    std::uint64_t order = 0;  // sending order, which breaks ties of `due`
    TransportEvent event;
};

class Wire final : public LoopbackLink {
public:
    explicit Wire(const LoopbackOptions& options) : options_(options), random_(options.seed) {}

    void Tick() override { ++now_; }

    // The inboxes are emptied before the time-outs are posted, so a time-out is all that is left
    // to poll. Without a connection they are only emptied.
    void Cut() override {
        for (int end = 0; end < 2; ++end) {
            inbox_[end].clear();
            if (connected_) Post(end, 0, {TransportEvent::Kind::TimedOut, {}, {}, "link cut"});
        }
        connected_ = false;
        // After a cut an end must listen again before the other can connect; Leave keeps these
        // flags.
        listening_ = {false, false};
    }

    void SetOptions(const LoopbackOptions& options) override {
        options_ = options;
        // Restarts the random sequence even when the seed is unchanged. Packets already in flight
        // keep their due ticks.
        random_.seed(options.seed);
    }
    int UnreliableSent() const override { return unreliableSent_; }
    int UnreliableDropped() const override { return unreliableDropped_; }

    bool Listen(int end) {
        listening_[end] = true;
        return true;
    }

    // False only when already connected. A missing listener still returns true, and the failure
    // arrives later as an event from Poll.
    bool Join(int end) {
        if (connected_) return false;
        if (!listening_[1 - end]) {
            Post(end, 0, {TransportEvent::Kind::TimedOut, {}, {}, "no host on the other end"});
            return true;
        }
        connected_ = true;
        Post(0, 0, {TransportEvent::Kind::Connected, {}, {}, {}});
        Post(1, 0, {TransportEvent::Kind::Connected, {}, {}, {}});
        return true;
    }

    bool Connected() const { return connected_; }

    void Send(int from, Channel channel, Delivery delivery, std::span<const std::uint8_t> data) {
        if (!connected_) return;
        TransportEvent event{
            TransportEvent::Kind::Received, channel, {data.begin(), data.end()}, {}};
        int delay = options_.delayTicks;
        if (delivery == Delivery::Unreliable) {
            // Counted before the loss is drawn, so the dropped packets are part of this number.
            ++unreliableSent_;
            // Raw engine output only: the standard distributions differ between libraries.
            if (options_.dropPerMille > 0 &&
                static_cast<int>(random_() % 1000) < options_.dropPerMille) {
                ++unreliableDropped_;
                return;
            }
            if (options_.jitterTicks > 0) {
                // The remainder includes the limit itself: with a delay of 2 and a jitter of 3 the
                // packet waits 2 to 5 ticks.
                delay += static_cast<int>(random_() %
                                          static_cast<std::uint64_t>(options_.jitterTicks + 1));
            }
        }
        Post(1 - from, delay, std::move(event));
    }

    void Leave(int from) {
        if (!connected_) return;
        // The goodbye travels behind what was sent before it.
        Post(1 - from, options_.delayTicks,
             {TransportEvent::Kind::Disconnected, {}, {}, "the peer left"});
        // Cleared for both ends, but the peer can still poll what is in flight. The end that
        // leaves gets no event, and a second leave does nothing.
        connected_ = false;
    }

    // Jitter leaves the inbox unsorted by due tick, so all of it is searched. At tick 5, an event
    // due at 4 is taken before one due at 5 that was sent earlier.
    std::optional<TransportEvent> Take(int end) {
        auto& inbox = inbox_[end];
        auto next = inbox.end();
        for (auto it = inbox.begin(); it != inbox.end(); ++it) {
            if (it->due > now_) continue;
            if (next == inbox.end() ||
                std::tie(it->due, it->order) < std::tie(next->due, next->order)) {
                next = it;
            }
        }
        if (next == inbox.end()) return std::nullopt;
        // Moved out first, because erase invalidates the iterator.
        TransportEvent event = std::move(next->event);
        inbox.erase(next);
        return event;
    }

private:
    void Post(int to, int delay, TransportEvent event) {
        inbox_[to].push_back({now_ + delay, nextOrder_++, std::move(event)});
    }

    LoopbackOptions options_;
    std::mt19937_64 random_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::array<std::vector<InFlight>, 2> inbox_;
    std::array<bool, 2> listening_{false, false};
    bool connected_ = false;
    int unreliableSent_ = 0;
    int unreliableDropped_ = 0;
};

class LoopbackEnd final : public ITransport {
public:
    LoopbackEnd(std::shared_ptr<Wire> wire, int end) : wire_(std::move(wire)), end_(end) {}
    // Destroying an end counts as leaving, so the peer hears of it.
    ~LoopbackEnd() override { wire_->Leave(end_); }

    bool Host(std::uint16_t) override { return wire_->Listen(end_); }
    bool Connect(const std::string&, std::uint16_t) override {
        if (wire_->Join(end_)) return true;
        error_ = "already connected";
        return false;
    }
    std::string LastError() const override { return error_; }
    bool IsConnected() const override { return wire_->Connected(); }
    void Send(Channel channel, Delivery delivery, std::span<const std::uint8_t> data) override {
        wire_->Send(end_, channel, delivery, data);
    }
    std::optional<TransportEvent> Poll() override { return wire_->Take(end_); }
    void Disconnect() override { wire_->Leave(end_); }

private:
    std::shared_ptr<Wire> wire_;
    int end_;
    std::string error_;
};

}  // namespace

LoopbackPair MakeLoopbackPair(const LoopbackOptions& options) {
    auto wire = std::make_shared<Wire>(options);
    LoopbackPair pair;
    pair.first = std::make_unique<LoopbackEnd>(wire, 0);
    pair.second = std::make_unique<LoopbackEnd>(wire, 1);
    pair.link = std::move(wire);
    return pair;
}

}  // namespace pemrok::net
