// The in-memory transport pair the session tests run on: connection, delay counted in
// ticks, reliable packets in order and never lost, unreliable ones lost and reordered
// by the seed alone.

#include "net/loopback_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace pemrok::net;

// Packets here are small integers in two bytes, low byte first, so a test can compare what was
// sent with what came out as plain vectors of ints. Apart from the failed connection, the tests
// get their pair from Connected, which has already taken the connect event off both ends. They
// then send from one end, turn the link by hand and poll the other. Nothing waits on a clock, so
// arrival depends on the ticks and the seed alone.
std::vector<std::uint8_t> Bytes(int value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

// Needs at least two bytes. 1199 travels as 0xAF, 0x04 and comes back as 175 + 4 * 256.
int Value(const TransportEvent& event) {
    return event.data[0] | (event.data[1] << 8);
}

// Every packet `to` can poll now, as values.
std::vector<int> Drain(ITransport& to) {
    std::vector<int> values;
    // Events of other kinds are taken off the queue and dropped, so a test that needs a disconnect
    // or timeout must call Poll itself.
    while (auto event = to.Poll()) {
        if (event->kind == TransportEvent::Kind::Received) values.push_back(Value(*event));
    }
    return values;
}

LoopbackPair Connected(const LoopbackOptions& options) {
    LoopbackPair pair = MakeLoopbackPair(options);
    EXPECT_TRUE(pair.first->Host(kDefaultPort));
    EXPECT_TRUE(pair.second->Connect("loopback", kDefaultPort));
    for (ITransport* end : {pair.first.get(), pair.second.get()}) {
        auto event = end->Poll();
        EXPECT_TRUE(event && event->kind == TransportEvent::Kind::Connected);
    }
    return pair;
}

TEST(NetLoopback, ConnectsOnlyToAHost) {
    LoopbackPair pair = MakeLoopbackPair();
    // Connect succeeds although nobody hosts; the failure comes later, as an event.
    ASSERT_TRUE(pair.second->Connect("loopback", 1));
    auto event = pair.second->Poll();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, TransportEvent::Kind::TimedOut);
    EXPECT_FALSE(pair.second->IsConnected());
}

TEST(NetLoopback, DelayIsCountedInTicks) {
    LoopbackPair pair = Connected({3, 0, 0, 1});
    pair.first->Send(Channel::Inputs, Delivery::Unreliable, Bytes(7));
    // The packet is looked for after 0, 1 and 2 ticks and must appear only after the third.
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(Drain(*pair.second).empty()) << "tick " << tick;
        pair.link->Tick();
    }
    EXPECT_EQ(Drain(*pair.second), std::vector<int>{7});
    EXPECT_TRUE(Drain(*pair.first).empty());
}

TEST(NetLoopback, ReliableArriveInOrderUnreliableAreLostAndReorderedBySeed) {
    const LoopbackOptions options{1, 4, 300, 99};
    std::vector<int> runs[2];
    for (int run = 0; run < 2; ++run) {
        LoopbackPair pair = Connected(options);
        std::vector<int> reliable;
        for (int i = 0; i < 200; ++i) {
            pair.first->Send(Channel::Control, Delivery::Reliable, Bytes(1000 + i));
            pair.first->Send(Channel::Inputs, Delivery::Unreliable, Bytes(i));
            pair.link->Tick();
            // Unreliable values stay in 0..199 and reliable ones start at 1000, so the value alone
            // tells the two streams apart.
            for (int v : Drain(*pair.second)) (v >= 1000 ? reliable : runs[run]).push_back(v);
        }
        // Nothing more is sent; these ticks let delayed packets arrive before the counts are
        // compared.
        for (int i = 0; i < 10; ++i) {
            pair.link->Tick();
            for (int v : Drain(*pair.second)) (v >= 1000 ? reliable : runs[run]).push_back(v);
        }
        ASSERT_EQ(reliable.size(), 200u);
        for (int i = 0; i < 200; ++i) EXPECT_EQ(reliable[static_cast<std::size_t>(i)], 1000 + i);
        EXPECT_EQ(pair.link->UnreliableSent(), 200);
        EXPECT_EQ(static_cast<int>(runs[run].size()), 200 - pair.link->UnreliableDropped());
    }
    // About 30% lost, some overtaken, and the same again from the same seed.
    EXPECT_GT(runs[0].size(), 100u);
    EXPECT_LT(runs[0].size(), 180u);
    EXPECT_FALSE(std::is_sorted(runs[0].begin(), runs[0].end()));
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(NetLoopback, LeavingAndCuttingAreSeen) {
    LoopbackPair pair = Connected({});
    pair.first->Disconnect();
    auto event = pair.second->Poll();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, TransportEvent::Kind::Disconnected);

    // With a delay of two ticks the packet is still on its way when the link is cut.
    LoopbackPair cut = Connected({2, 0, 0, 1});
    cut.first->Send(Channel::Control, Delivery::Reliable, Bytes(1));
    cut.link->Cut();
    for (ITransport* end : {cut.first.get(), cut.second.get()}) {
        auto timedOut = end->Poll();
        ASSERT_TRUE(timedOut);
        EXPECT_EQ(timedOut->kind, TransportEvent::Kind::TimedOut);
        EXPECT_FALSE(end->IsConnected());
    }
    for (int i = 0; i < 3; ++i) cut.link->Tick();
    EXPECT_FALSE(cut.second->Poll()) << "what was in flight is lost";
}

}  // namespace
