// The link conditioner on the in-memory pair with a fake clock: each packet held half
// the round trip plus a uniform jitter, unreliable ones lost at the given rate and
// allowed to overtake, reliable ones never lost, delayed a round trip per loss and kept
// in order on their channel; the same seed the same schedule; and two rollback sessions
// over a conditioned link still end in one state.

#include "net/conditioned_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "net/loopback_transport.h"
#include "net/rollback.h"
#include "tests/net/toy_game.h"

namespace {

using namespace pemrok::net;

// Sends numbered packets through a conditioned transport and compares when, in what order and
// whether they arrive with what the conditions allow. Most tests use Link, which owns a clock that
// moves only when told: Send queues at the present time, AdvanceTo moves the clock, flushes the
// sender and stamps what the receiver gets. Nothing sleeps, so a seed fixes the whole run. The
// last test instead puts a conditioner on both ends and compares two rollback games with one
// played directly.
std::vector<std::uint8_t> Bytes(int value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16)};
}

// Undoes Bytes, low byte first: 4000 travels as 160, 15, 0 and comes back as 160 + 15 * 256. Three
// bytes hold values from 0 to 16777215.
int Value(const TransportEvent& event) {
    return event.data[0] | (event.data[1] << 8) | (event.data[2] << 16);
}

struct Arrival {
    int value = 0;
    Channel channel = Channel::Control;
    std::int64_t at = 0;  // microseconds
    // Lets whole arrival lists be compared, so that value, channel and time must all agree.
    bool operator==(const Arrival&) const = default;
};

// A conditioned end (side 1) sending to a plain loopback end (side 2), on a fake clock.
class Link {
public:
    explicit Link(const LinkConditions& conditions) {
        LoopbackPair pair = MakeLoopbackPair();
        wire_ = pair.link;
        receiver_ = std::move(pair.second);
        // The clock reads now_ through this, so a Link must stay where it was built; moving it
        // would leave the sender reading the old object.
        sender_ = std::make_unique<ConditionedTransport>(std::move(pair.first), conditions,
                                                         [this] { return now_; });
        EXPECT_TRUE(sender_->Host(kDefaultPort));
        EXPECT_TRUE(receiver_->Connect("loopback", kDefaultPort));
        // Both Connected events are taken here, so OtherEvents later holds only what happened
        // after the setup.
        const auto connected = sender_->Poll();
        EXPECT_TRUE(connected && connected->kind == TransportEvent::Kind::Connected);
        const auto other = receiver_->Poll();
        EXPECT_TRUE(other && other->kind == TransportEvent::Kind::Connected);
    }

    void Send(int value, Channel channel, Delivery delivery) {
        sender_->Send(channel, delivery, Bytes(value));
    }
    // The clock moves to `at`; what the sender passes on then is collected.
    void AdvanceTo(std::int64_t at) {
        now_ = at;
        sender_->Flush();
        while (auto event = receiver_->Poll()) {
            if (event->kind == TransportEvent::Kind::Received) {
                // The stamp is the clock at collection, not the moment the packet fell due, so
                // times are only as fine as the steps of the clock.
                arrivals_.push_back({Value(*event), event->channel, now_});
            } else {
                otherEvents_.push_back(event->kind);
            }
        }
    }
    // Steps the clock from now to `until` by `step`, collecting as it goes.
    void Run(std::int64_t until, std::int64_t step) {
        while (now_ < until) AdvanceTo(std::min(now_ + step, until));
    }

    std::int64_t Now() const { return now_; }
    ConditionedTransport& Sender() { return *sender_; }
    const std::vector<Arrival>& Arrivals() const { return arrivals_; }
    const std::vector<TransportEvent::Kind>& OtherEvents() const { return otherEvents_; }

private:
    std::int64_t now_ = 0;
    std::shared_ptr<LoopbackLink> wire_;
    std::unique_ptr<ITransport> receiver_;
    std::unique_ptr<ConditionedTransport> sender_;
    std::vector<Arrival> arrivals_;
    std::vector<TransportEvent::Kind> otherEvents_;
};

TEST(NetConditioned, WithoutConditionsEveryPacketPassesAtOnceInOrder) {
    Link link({});
    const Channel channels[] = {Channel::Control, Channel::Inputs};
    const Delivery deliveries[] = {Delivery::Reliable, Delivery::Unreliable};
    // The two index patterns together go through all four pairs of channel and delivery every four
    // packets.
    for (int i = 0; i < 40; ++i) link.Send(i, channels[i % 2], deliveries[(i / 2) % 2]);
    // The clock stays at 0; this call only flushes and collects.
    link.AdvanceTo(0);
    ASSERT_EQ(link.Arrivals().size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(link.Arrivals()[static_cast<std::size_t>(i)], (Arrival{i, channels[i % 2], 0}));
    }
    EXPECT_EQ(link.Sender().Stats().held, 0);
}

class NetConditionedLatency : public ::testing::TestWithParam<int> {};

TEST_P(NetConditionedLatency, APacketWaitsHalfTheRoundTrip) {
    const int roundTripMs = GetParam();
    // Multiplied before it is halved, so odd round trips keep their half millisecond: 33 ms gives
    // 16500 µs.
    const std::int64_t half = std::int64_t{roundTripMs} * 1000 / 2;
    Link link({roundTripMs, 0, 0, 1});
    // Sending at 5 ms rather than 0 shows that the wait counts from the send, not from the start
    // of the clock.
    link.AdvanceTo(5000);
    link.Send(1, Channel::Inputs, Delivery::Unreliable);
    link.Send(2, Channel::Control, Delivery::Reliable);
    // With no delay there is no moment before the arrival to look at. Otherwise both packets must
    // still be held one microsecond early.
    if (half > 0) {
        link.AdvanceTo(5000 + half - 1);
        EXPECT_TRUE(link.Arrivals().empty());
        EXPECT_EQ(link.Sender().Stats().held, 2);
    }
    link.AdvanceTo(5000 + half);
    EXPECT_EQ(link.Arrivals(), (std::vector<Arrival>{{1, Channel::Inputs, 5000 + half},
                                                     {2, Channel::Control, 5000 + half}}));
}

INSTANTIATE_TEST_SUITE_P(RoundTrips, NetConditionedLatency, ::testing::Values(0, 1, 33, 100, 250));

TEST(NetConditioned, JitterSpreadsTheWaitUniformlyAndLetsUnreliablePacketsOvertake) {
    constexpr int kPackets = 4000;
    Link link({100, 20, 0, 9});
    // All are sent at time 0, so each arrival time is also that packet's wait.
    for (int i = 0; i < kPackets; ++i) link.Send(i, Channel::Inputs, Delivery::Unreliable);
    link.Run(80'000, 100);
    ASSERT_EQ(link.Arrivals().size(), std::size_t{kPackets});
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max(), latest = 0;
    double sum = 0;
    int overtaken = 0;
    for (std::size_t i = 0; i < link.Arrivals().size(); ++i) {
        const std::int64_t at = link.Arrivals()[i].at;
        earliest = std::min(earliest, at);
        latest = std::max(latest, at);
        sum += static_cast<double>(at);
        // Compares neighbours in arrival order. In a fully shuffled order about half the pairs
        // would descend, so asking for a quarter leaves ample room.
        if (i > 0 && link.Arrivals()[i].value < link.Arrivals()[i - 1].value) ++overtaken;
    }
    // Waits of 50 to 70 ms, seen on a clock that moves 0.1 ms at a time.
    EXPECT_GE(earliest, 50'000);
    EXPECT_LE(earliest, 50'200);
    EXPECT_GE(latest, 69'800);
    EXPECT_LE(latest, 70'000);
    // The mean wait is 60 ms, and rounding up to the next 0.1 ms step adds 50 µs on average. The
    // mean of 4000 uniform waits strays by about 91 µs, so 400 is over four deviations.
    EXPECT_NEAR(sum / kPackets, 60'050, 400);
    EXPECT_GT(overtaken, kPackets / 4);
}

struct LossCase {
    double percent;
    int packets;
};

class NetConditionedLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(NetConditionedLoss, UnreliablePacketsAreLostAtTheRate) {
    const LossCase c = GetParam();
    Link link({10, 4, c.percent, 5});
    for (int i = 0; i < c.packets; ++i) {
        link.Send(i, Channel::Inputs, Delivery::Unreliable);
        link.AdvanceTo(link.Now() + 250);
    }
    // The longest wait is 5 ms plus 4 ms of jitter, so 10 ms more brings in every packet that was
    // not dropped.
    link.Run(link.Now() + 10'000, 1000);
    const ConditionStats stats = link.Sender().Stats();
    EXPECT_EQ(stats.sent, c.packets);
    EXPECT_EQ(stats.held, 0);
    EXPECT_EQ(static_cast<int>(link.Arrivals().size()), c.packets - stats.dropped);
    const double expected = c.packets * c.percent / 100;
    // Five standard deviations of the binomial count, and none at all for no loss.
    const double spread = 5 * std::sqrt(c.packets * c.percent / 100 * (1 - c.percent / 100));
    EXPECT_NEAR(stats.dropped, expected, spread) << c.percent << "%";
    if (c.percent == 0) {
        EXPECT_EQ(stats.dropped, 0);
    }
    // Only reliable packets are delayed by a loss, and none are sent here.
    EXPECT_EQ(stats.delayedByLoss, 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, NetConditionedLoss,
                         ::testing::Values(LossCase{0, 5000}, LossCase{2, 20000},
                                           LossCase{12.5, 20000}, LossCase{60, 5000}));

TEST(NetConditioned, ReliablePacketsAreNeverLostAndKeepTheirOrderOnEachChannel) {
    constexpr int kPackets = 1000;
    constexpr int kRoundTripMs = 60;
    Link link({kRoundTripMs, 40, 30, 3});
    for (int i = 0; i < kPackets; ++i) {
        // Reliable packets go on both channels, a third of them on Inputs, because order is
        // promised within a channel and not between the two.
        link.Send(i, i % 3 == 0 ? Channel::Inputs : Channel::Control, Delivery::Reliable);
        link.AdvanceTo(link.Now() + 1000);
    }
    // Two seconds are over thirty round trips, enough for packets lost several times over and for
    // those waiting behind them.
    link.Run(link.Now() + 2'000'000, 1000);
    const ConditionStats stats = link.Sender().Stats();
    EXPECT_EQ(stats.dropped, 0);
    ASSERT_EQ(static_cast<int>(link.Arrivals().size()), kPackets);
    // Indexed by the channel's numeric value; -1 lets value 0 pass as the first arrival.
    int last[2] = {-1, -1};
    int sentAt[kPackets];
    // The clock moved 1000 µs after each send, so packet i left at i * 1000.
    for (int i = 0; i < kPackets; ++i) sentAt[i] = i * 1000;
    std::int64_t lateByALoss = 0;
    for (const Arrival& a : link.Arrivals()) {
        int& before = last[static_cast<int>(a.channel)];
        EXPECT_GT(a.value, before) << "channel " << static_cast<int>(a.channel);
        before = a.value;
        // At least half the round trip; a loss adds a whole one.
        const std::int64_t waited = a.at - sentAt[a.value];
        EXPECT_GE(waited, kRoundTripMs * 1000 / 2);
        // Without a loss a packet waits at most 30 ms plus 40 ms of jitter. One that waited 90 ms
        // or more was therefore lost at least once or held behind one that was.
        if (waited >= kRoundTripMs * 1000 * 3 / 2) ++lateByALoss;
    }
    // About 30% are held back by at least one loss (some more wait behind them).
    EXPECT_NEAR(stats.delayedByLoss, kPackets * 0.3, 5 * std::sqrt(kPackets * 0.3 * 0.7));
    EXPECT_GE(lateByALoss, stats.delayedByLoss);
}

TEST(NetConditioned, TheSameSeedGivesTheSameScheduleAndAnotherSeedAnother) {
    const auto schedule = [](std::uint64_t seed) {
        // Each call builds its own Link with the clock at 0, so the seed is the only thing that
        // differs between runs.
        Link link({80, 30, 10, seed});
        for (int i = 0; i < 600; ++i) {
            link.Send(i, i % 2 ? Channel::Inputs : Channel::Control,
                      i % 4 < 2 ? Delivery::Unreliable : Delivery::Reliable);
            link.AdvanceTo(link.Now() + 700);
        }
        link.Run(link.Now() + 1'000'000, 500);
        return link.Arrivals();
    };
    const std::vector<Arrival> first = schedule(42);
    EXPECT_EQ(first, schedule(42));
    EXPECT_NE(first, schedule(43));
}

TEST(NetConditioned, DisconnectSendsWhatIsHeldBeforeTheGoodbye) {
    Link link({200, 0, 0, 1});
    link.Send(1, Channel::Control, Delivery::Reliable);
    link.Send(2, Channel::Inputs, Delivery::Unreliable);
    link.Send(3, Channel::Control, Delivery::Reliable);
    link.AdvanceTo(1000);
    EXPECT_TRUE(link.Arrivals().empty());
    link.Sender().Disconnect();
    // The time is the same as before; without the disconnect these packets would not be due until
    // 100 ms.
    link.AdvanceTo(1000);
    ASSERT_EQ(link.Arrivals().size(), 3u);
    EXPECT_EQ(link.Arrivals()[0].value, 1);
    EXPECT_EQ(link.Arrivals()[1].value, 2);
    EXPECT_EQ(link.Arrivals()[2].value, 3);
    // Exactly one event besides the packets: the goodbye is neither doubled nor missing.
    EXPECT_EQ(link.OtherEvents(),
              std::vector<TransportEvent::Kind>{TransportEvent::Kind::Disconnected});
    EXPECT_FALSE(link.Sender().IsConnected());
}

TEST(NetConditioned, RefusesConditionsThatMeanNothing) {
    // Each row spoils one field and keeps the rest valid. Loss must be at least 0 and below 100;
    // NaN has its own row because every ordered comparison with it is false, so a plain range test
    // can let it through.
    const LinkConditions bad[] = {
        {-1, 0, 0, 1},
        {0, -5, 0, 1},
        {0, 0, -0.5, 1},
        {0, 0, 100, 1},
        {0, 0, std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const LinkConditions& conditions : bad) {
        // The constructor takes the transport over, so every case needs a fresh pair.
        LoopbackPair pair = MakeLoopbackPair();
        EXPECT_THROW(ConditionedTransport(std::move(pair.first), conditions, [] { return 0; }),
                     std::invalid_argument)
            << conditions.roundTripMs << " " << conditions.jitterMs << " "
            << conditions.lossPercent;
    }
}

// Two sessions, each behind its own conditioner, over a loopback without delay: a
// frame is 16667 µs of the fake clock, so 100 ms there and back is six frames.
TEST(NetConditioned, TwoSessionsOverAConditionedLinkEndInOneState) {
    using pemrok::net::testing::ScriptedInput;
    using pemrok::net::testing::ToyGame;
    constexpr std::int32_t kFrames = 900;
    std::int64_t now = 0;
    // Both transports read this one variable by reference, so it is declared before them and they
    // share the same time.
    const MicrosecondClock clock = [&now] { return now; };
    LoopbackPair pair = MakeLoopbackPair();
    // The same conditions with different seeds, so the two directions do not lose and delay the
    // same packets.
    ConditionedTransport one(std::move(pair.first), {100, 20, 2, 1}, clock);
    ConditionedTransport two(std::move(pair.second), {100, 20, 2, 2}, clock);
    ASSERT_TRUE(one.Host(kDefaultPort));
    ASSERT_TRUE(two.Connect("loopback", kDefaultPort));
    ToyGame games[2];
    SessionConfig config;
    config.localSide = 1;
    RollbackSession first(one, games[0], config);
    config.localSide = 2;
    RollbackSession second(two, games[1], config);
    RollbackSession* sessions[2] = {&first, &second};
    // Four ticks per frame bound the loop, so sessions that never agree fail the checks below
    // instead of hanging the test.
    for (int tick = 0; tick < kFrames * 4; ++tick) {
        for (int side = 1; side <= 2; ++side) {
            RollbackSession& s = *sessions[side - 1];
            if (s.CurrentFrame() < kFrames) {
                // The frame is asked for on each tick, not counted here, so a session that did not
                // advance is offered the input of the same frame again.
                s.AdvanceFrame(ScriptedInput(17, side, s.CurrentFrame()));
            } else {
                // A session that has played its last frame must keep exchanging packets, as the
                // other may still need its inputs and both have frames to confirm.
                s.Pump();
            }
        }
        now += 16'667;
        if (first.ConfirmedFrames() == kFrames && second.ConfirmedFrames() == kFrames) break;
    }
    for (RollbackSession* s : sessions) {
        EXPECT_EQ(s->ConfirmedFrames(), kFrames);
        EXPECT_EQ(s->Status(), SessionStatus::Running);
        // Shows that wrong guesses really were replayed; without rollbacks the equal states below
        // would prove much less.
        EXPECT_GT(s->Stats().rollbacks, 0);
        EXPECT_GT(s->Stats().hashesCompared, 0);
    }
    // The game one machine reaches with both players' inputs, each delayed alike.
    ToyGame reference;
    SidesInput previous{};
    for (std::int32_t f = 0; f < kFrames; ++f) {
        StepInput step;
        step.frame = f;
        for (int side = 1; side <= 2; ++side) {
            // An input given at frame f is played inputDelay frames later, and the frames before
            // the first one play an empty input. With a delay of 2, frame 5 would play the input
            // scripted for frame 3.
            step.current[static_cast<std::size_t>(side - 1)] =
                f < config.inputDelay ? SideInput{}
                                      : ScriptedInput(17, side, f - config.inputDelay);
        }
        step.previous = previous;
        reference.Step(step);
        previous = step.current;
    }
    EXPECT_EQ(games[0].State(), reference.State());
    EXPECT_EQ(games[1].State(), reference.State());
    // Makes sure that both directions really lost packets in this run.
    EXPECT_GT(one.Stats().dropped, 0);
    EXPECT_GT(two.Stats().dropped, 0);
}

}  // namespace
