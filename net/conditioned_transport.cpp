/*
 * Puts latency, jitter and loss in front of another transport. Send gives each surviving packet a
 * due time and stores it in held_; Release hands the due ones to the inner transport in order. No
 * timer runs here, so a packet leaves only during a call to Send, Poll, Flush or Disconnect, and a
 * caller has to keep polling.
 */
#include "net/conditioned_transport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace pemrok::net {

MicrosecondClock SteadyMicroseconds() {
    return [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

ConditionedTransport::ConditionedTransport(std::unique_ptr<ITransport> inner,
                                           const LinkConditions& conditions, MicrosecondClock clock)
    : inner_(std::move(inner)),
      conditions_(conditions),
      clock_(std::move(clock)),
      random_(conditions.seed) {
    if (!inner_ || !clock_)
        throw std::invalid_argument("a conditioned link needs a link and a clock");
    if (conditions.roundTripMs < 0 || conditions.jitterMs < 0) {
        throw std::invalid_argument("a link's latency and jitter are not negative");
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. At 100
    // every draw would be a loss and the retry loop in Send would not end.
    if (!(conditions.lossPercent >= 0 && conditions.lossPercent < 100)) {
        throw std::invalid_argument("a link's loss is at least 0 and below 100 percent");
    }
    // Loss becomes a whole number of millionths: 2.5 percent is 25000, compared in Lost with a
    // draw from 0 to 999999.
    lossPerMillion_ = std::llround(conditions.lossPercent * 10000.0);
}

std::int64_t ConditionedTransport::Draw(std::int64_t bound) {
    // Raw engine output only: the standard distributions differ between libraries.
    if (bound <= 0) return 0;
    // The + 1 makes the bound itself a possible result. A bound of 0 returns earlier without
    // advancing the generator.
    return static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(bound + 1));
}

bool ConditionedTransport::Lost() {
    return lossPerMillion_ > 0 && Draw(999'999) < lossPerMillion_;
}

void ConditionedTransport::Send(Channel channel, Delivery delivery,
                                std::span<const std::uint8_t> data) {
    ++stats_.sent;
    const std::int64_t now = clock_();
    const std::int64_t roundTrip = std::int64_t{conditions_.roundTripMs} * 1000;
    // In microseconds: a 100 ms round trip with 10 ms of jitter makes the packet due 50000 to
    // 60000 after now.
    std::int64_t due = now + roundTrip / 2 + Draw(std::int64_t{conditions_.jitterMs} * 1000);
    if (delivery == Delivery::Unreliable) {
        if (Lost()) {
            ++stats_.dropped;
            return;
        }
    } else {
        bool delayed = false;
        // Two losses in a row on a 100 ms round trip add 200 ms to the due time.
        while (Lost()) {
            due += roundTrip;
            delayed = true;
        }
        if (delayed) ++stats_.delayedByLoss;
        auto& last = lastReliableDue_[static_cast<std::size_t>(channel)];
        // Jitter could make a later packet due sooner, so it is raised to its predecessor's time;
        // the order number then settles the tie.
        due = std::max(due, last);
        last = due;
    }
    held_.push_back({due, nextOrder_++, channel, delivery, {data.begin(), data.end()}});
    Release(now);
}

std::optional<TransportEvent> ConditionedTransport::Poll() {
    Flush();
    return inner_->Poll();
}

void ConditionedTransport::Flush() {
    Release(clock_());
}

void ConditionedTransport::Disconnect() {
    // The largest time makes every held packet due, whatever the clock says.
    Release(INT64_MAX);
    inner_->Disconnect();
}

void ConditionedTransport::Release(std::int64_t upTo) {
    // Few packets wait at a time (a frame's worth per round trip): a sort is enough.
    const auto due =
        std::partition(held_.begin(), held_.end(), [upTo](const Held& h) { return h.due > upTo; });
    // Packets still waiting are now in front and due ones behind. The partition may shuffle them,
    // so the sort below restores the sending order.
    if (due == held_.end()) return;
    std::vector<Held> leaving(std::make_move_iterator(due), std::make_move_iterator(held_.end()));
    held_.erase(due, held_.end());
    std::sort(leaving.begin(), leaving.end(), [](const Held& a, const Held& b) {
        return std::tie(a.due, a.order) < std::tie(b.due, b.order);
    });
    for (const Held& packet : leaving) inner_->Send(packet.channel, packet.delivery, packet.data);
}

ConditionStats ConditionedTransport::Stats() const {
    ConditionStats stats = stats_;
    stats.held = static_cast<std::int64_t>(held_.size());
    return stats;
}

}  // namespace pemrok::net
