// The ENet transport on 127.0.0.1: a host and a client connect and exchange packets
// on both channels, a second client is refused while the first plays, a port in use is
// reported, and leaving is seen by the other end, after the last messages. A quiet link stays up, a
// peer that falls silent is lost within 5 s, and connections that never speak (a replayed connect
// request, a client that says nothing) do not keep a player out.

#include "net/enet_transport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

using SteadyClock = std::chrono::steady_clock;

// Polls every end a millisecond apart for `duration`, calling `each` every turn.
void PumpFor(
    std::initializer_list<End*> ends, std::chrono::milliseconds duration,
    const std::function<void()>& each = [] {}) {
    const SteadyClock::time_point until = SteadyClock::now() + duration;
    while (SteadyClock::now() < until) {
        for (End* end : ends) {
            while (auto event = end->transport->Poll()) end->events.push_back(std::move(*event));
        }
        each();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(NetEnet, AQuietLinkStaysAndASilentPeerIsLostWithinFiveSeconds) {
    End host, client;
    const std::uint16_t port = HostOnFreePort(*host.transport);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(client.transport->Connect("127.0.0.1", port));
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Count(Kind::Connected) == 1; }));
    // A client speaks first (the handshake's Hello); a silent one would be dropped.
    const std::vector<std::uint8_t> hello{7};
    client.transport->Send(Channel::Control, Delivery::Reliable, hello);
    ASSERT_TRUE(
        PumpUntil({&host, &client}, [&] { return host.Received(Channel::Control).size() == 1; }));
    // The silence counts once inputs have come (before, a machine may be loading).
    const std::vector<std::uint8_t> input{1};
    for (int tries = 0; tries < 100 && host.Received(Channel::Inputs).empty(); ++tries) {
        client.transport->Send(Channel::Inputs, Delivery::Unreliable, input);
        PumpFor({&host, &client}, std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(host.Received(Channel::Inputs).empty());
    // Nothing sent for longer than the limit: ENet's pings keep both ends hearing.
    PumpFor({&host, &client}, std::chrono::milliseconds(6000));
    for (End* end : {&host, &client}) {
        EXPECT_EQ(end->Count(Kind::TimedOut) + end->Count(Kind::Disconnected), 0);
        EXPECT_TRUE(end->transport->IsConnected());
    }

    // The client stops (as a frozen or killed process): from its last packet, which
    // came before now, the host gives it up within 5 s.
    const SteadyClock::time_point stopped = SteadyClock::now();
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Count(Kind::TimedOut) == 1; }));
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - stopped).count();
    std::printf("the silent client was given up %.2f s after it stopped\n", seconds);
    EXPECT_LE(seconds, 5.0);
    EXPECT_EQ(host.events.back().reason, "応答がありません");
    EXPECT_FALSE(host.transport->IsConnected());
}

// A UDP socket of the test's own on 127.0.0.1.
class UdpSocket {
public:
    UdpSocket() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0) bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~UdpSocket() {
        if (fd_ >= 0) close(fd_);
    }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    std::uint16_t Port() const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    std::vector<std::uint8_t> TryReceive() const {
        std::vector<std::uint8_t> buffer(2048);
        const ssize_t n = recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return buffer;
    }
    void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& data) const {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        sendto(fd_, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&address),
               sizeof address);
    }

private:
    int fd_ = -1;
};

TEST(NetEnet, ReplayedConnectRequestsAndASilentClientDoNotKeepAPlayerOut) {
    // A real connect request, caught by a plain socket.
    std::vector<std::uint8_t> request;
    {
        UdpSocket catcher;
        End caught;
        ASSERT_TRUE(caught.transport->Connect("127.0.0.1", catcher.Port()));
        ASSERT_TRUE(PumpUntil({&caught}, [&] {
            request = catcher.TryReceive();
            return !request.empty();
        }));
    }

    End host, silent, player;
    const std::uint16_t port = HostOnFreePort(*host.transport);
    ASSERT_NE(port, 0);
    // Two sockets replay it four times a second, as long as the test runs (12 s at most).
    UdpSocket replayers[2];
    SteadyClock::time_point nextReplay = SteadyClock::now();
    int replays = 0;
    const auto replay = [&] {
        if (SteadyClock::now() < nextReplay || replays >= 48) return;
        nextReplay += std::chrono::milliseconds(250);
        ++replays;
        for (const UdpSocket& replayer : replayers) replayer.SendTo(port, request);
    };
    // A client that connects and never says a word takes the host's ear first.
    ASSERT_TRUE(silent.transport->Connect("127.0.0.1", port));
    PumpFor({&host, &silent}, std::chrono::milliseconds(500), replay);
    ASSERT_EQ(silent.Count(Kind::Connected), 1);
    ASSERT_EQ(host.Count(Kind::Connected), 1);

    // The player connects meanwhile and speaks at once, as the handshake's Hello does.
    const std::vector<std::uint8_t> hello{7, 7};
    ASSERT_TRUE(player.transport->Connect("127.0.0.1", port));
    bool spoke = false;
    ASSERT_TRUE(PumpUntil({&host, &silent, &player}, [&] {
        replay();
        if (!spoke && player.Count(Kind::Connected) == 1) {
            player.transport->Send(Channel::Control, Delivery::Reliable, hello);
            spoke = true;
        }
        return !host.Received(Channel::Control).empty();
    }));
    EXPECT_EQ(host.Received(Channel::Control).front(), hello);
    // The host took the player in place of the silent one, which was told so.
    EXPECT_EQ(host.Count(Kind::Connected), 2);
    ASSERT_TRUE(PumpUntil({&host, &silent, &player}, [&] {
        replay();
        return silent.Count(Kind::Disconnected) == 1;
    }));
    EXPECT_EQ(silent.events.back().reason, "ホストに応答が遅すぎました");
    EXPECT_NE(host.transport->LastNotice().find("を切りました"), std::string::npos)
        << host.transport->LastNotice();

    // The replays go on past the limit for half-open connections; the match is not hurt.
    PumpFor({&host, &player}, std::chrono::milliseconds(3000), replay);
    const std::vector<std::uint8_t> input{1};
    host.transport->Send(Channel::Control, Delivery::Reliable, input);
    ASSERT_TRUE(PumpUntil({&host, &player}, [&] {
        replay();
        return player.Received(Channel::Control).size() == 1;
    }));
    EXPECT_EQ(host.Count(Kind::Disconnected) + host.Count(Kind::TimedOut), 0);
    EXPECT_EQ(player.Count(Kind::Disconnected) + player.Count(Kind::TimedOut), 0);
    EXPECT_TRUE(host.transport->IsConnected());
    EXPECT_GE(replays, 12);
}

}  // namespace
