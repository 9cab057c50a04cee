// The ENet transport on 127.0.0.1: a host and a client connect and exchange packets
// on both channels, a second client is refused while the first plays, a port in use is
// reported, and leaving is seen by the other end, after the last messages.

#include "net/enet_transport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace pemrok::net;
using Kind = TransportEvent::Kind;

struct End {
    std::unique_ptr<ITransport> transport = MakeEnetTransport();
    std::vector<TransportEvent> events;

    int Count(Kind kind) const {
        int n = 0;
        for (const TransportEvent& e : events) n += e.kind == kind ? 1 : 0;
        return n;
    }
    std::vector<std::vector<std::uint8_t>> Received(Channel channel) const {
        std::vector<std::vector<std::uint8_t>> packets;
        for (const TransportEvent& e : events) {
            if (e.kind == Kind::Received && e.channel == channel) packets.push_back(e.data);
        }
        return packets;
    }
};

// Polls every end a millisecond apart until `done` holds; false if it never does
// within ten seconds (a bound for a stuck test, not a measure of speed).
bool PumpUntil(std::initializer_list<End*> ends, const std::function<bool()>& done) {
    for (int turn = 0; turn < 10000; ++turn) {
        for (End* end : ends) {
            while (auto event = end->transport->Poll()) end->events.push_back(std::move(*event));
        }
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A port no one else on this machine listens on.
std::uint16_t HostOnFreePort(ITransport& host) {
    const int start = 20000 + static_cast<int>(getpid() % 20000);
    for (int port = start; port < start + 200; ++port) {
        if (host.Host(static_cast<std::uint16_t>(port))) return static_cast<std::uint16_t>(port);
        // A failed Host leaves the transport unused; try the next port.
    }
    return 0;
}

TEST(NetEnet, ConnectExchangeRefuseASecondAndLeave) {
    End host, client, intruder;
    const std::uint16_t port = HostOnFreePort(*host.transport);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(client.transport->Connect("127.0.0.1", port)) << client.transport->LastError();
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
        return host.Count(Kind::Connected) == 1 && client.Count(Kind::Connected) == 1;
    }));
    EXPECT_TRUE(host.transport->IsConnected());
    EXPECT_TRUE(client.transport->IsConnected());

    const std::vector<std::uint8_t> reliable{1, 2, 3};
    const std::vector<std::uint8_t> quick{9};
    for (int i = 0; i < 5; ++i) {
        client.transport->Send(Channel::Control, Delivery::Reliable, reliable);
        host.transport->Send(Channel::Inputs, Delivery::Unreliable, quick);
    }
    // Unreliable packets may be lost even here; the reliable ones may not.
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
        return host.Received(Channel::Control).size() == 5 &&
               !client.Received(Channel::Inputs).empty();
    }));
    for (const auto& packet : host.Received(Channel::Control)) EXPECT_EQ(packet, reliable);
    for (const auto& packet : client.Received(Channel::Inputs)) EXPECT_EQ(packet, quick);

    // A second machine is turned away; the first plays on.
    ASSERT_TRUE(intruder.transport->Connect("127.0.0.1", port));
    ASSERT_TRUE(PumpUntil({&host, &client, &intruder}, [&] {
        return intruder.Count(Kind::Disconnected) + intruder.Count(Kind::TimedOut) > 0;
    }));
    ASSERT_EQ(intruder.Count(Kind::Disconnected), 1);
    EXPECT_EQ(intruder.events.back().reason, "相手は別の相手と対戦中です");
    EXPECT_FALSE(intruder.transport->IsConnected());
    EXPECT_EQ(host.Count(Kind::Connected), 1);
    EXPECT_EQ(host.Count(Kind::Disconnected), 0);
    EXPECT_TRUE(host.transport->IsConnected());

    client.transport->Disconnect();
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Count(Kind::Disconnected) == 1; }));
    EXPECT_FALSE(host.transport->IsConnected());
}

// A machine that leaves right after its last messages, while the peer is too busy to
// poll (a loaded machine): the peer still reads every one of them, then the leave. A
// disconnect sent at once would reach the peer's socket behind them, and ENet drops
// what a poll has not handed out yet when a disconnect comes in the same poll.
TEST(NetEnet, MessagesSentBeforeLeavingArriveBeforeTheLeave) {
    End host, client;
    const std::uint16_t port = HostOnFreePort(*host.transport);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(client.transport->Connect("127.0.0.1", port)) << client.transport->LastError();
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
        return host.Count(Kind::Connected) == 1 && client.Count(Kind::Connected) == 1;
    }));

    const std::vector<std::uint8_t> last{7, 7};
    for (int i = 0; i < 3; ++i) client.transport->Send(Channel::Control, Delivery::Reliable, last);
    client.transport->Disconnect();
    EXPECT_FALSE(client.transport->IsConnected());
    // Only the leaving end polls for a while: whatever it sends waits in the host's socket.
    for (int turn = 0; turn < 50; ++turn) {
        while (auto event = client.transport->Poll()) client.events.push_back(std::move(*event));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
        return host.Count(Kind::Disconnected) + host.Count(Kind::TimedOut) > 0;
    }));
    EXPECT_EQ(host.Received(Channel::Control).size(), 3u);
    ASSERT_EQ(host.Count(Kind::Disconnected), 1);
    EXPECT_EQ(host.events.back().kind, Kind::Disconnected);
    EXPECT_EQ(host.events.back().reason, "相手が切断しました");
    // The leaving end hears that its leave is complete.
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Count(Kind::Disconnected) > 0; }));
    EXPECT_EQ(client.events.back().reason, "切断しました");
}

TEST(NetEnet, APortInUseIsReported) {
    End first, second;
    const std::uint16_t port = HostOnFreePort(*first.transport);
    ASSERT_NE(port, 0);
    EXPECT_FALSE(second.transport->Host(port));
    EXPECT_NE(second.transport->LastError().find(std::to_string(port)), std::string::npos)
        << second.transport->LastError();
}

}  // namespace
