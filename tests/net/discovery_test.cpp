// Finding a host on the local network over real UDP sockets on this machine: a beacon
// announced is heard with the port it names and an address to connect to; a listener
// with nothing announced hears nothing; stray datagrams on the port are ignored.
#include "net/discovery.h"

#include <enet/enet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "net/messages.h"

namespace {

using namespace pemrok::net;

// A beacon port unlikely to be in use, apart from the game's own.
std::uint16_t TestPort() {
    return static_cast<std::uint16_t>(40000 + (::getpid() % 20000));
}

// Listens for up to two seconds.
std::optional<FoundHost> ListenAWhile(IDiscovery& listener) {
    for (int turn = 0; turn < 200; ++turn) {
        if (std::optional<FoundHost> found = listener.Listen()) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

TEST(NetDiscovery, AJoinerHearsTheHostsBeacon) {
    const std::uint16_t port = TestPort();
    std::unique_ptr<IDiscovery> joiner = MakeEnetDiscovery(port);
    std::unique_ptr<IDiscovery> host = MakeEnetDiscovery(port);
    EXPECT_FALSE(joiner->Listen().has_value());  // opens the socket; nothing yet
    EXPECT_EQ(joiner->LastError(), "");

    // A stray datagram on the port first: it must not count.
    ENetSocket stray = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ASSERT_NE(stray, ENET_SOCKET_NULL);
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = port;
    char junk[] = "hello there";
    ENetBuffer buffer{junk, sizeof junk};
    EXPECT_GT(enet_socket_send(stray, &to, &buffer, 1), 0);
    enet_socket_destroy(stray);

    host->Announce(51234);
    EXPECT_EQ(host->LastError(), "");
    const std::optional<FoundHost> found = ListenAWhile(*joiner);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->beacon.gamePort, 51234);
    EXPECT_EQ(found->beacon.protocolVersion, kProtocolVersion);
    EXPECT_FALSE(found->address.empty());
}

TEST(NetDiscovery, NothingAnnouncedNothingHeard) {
    std::unique_ptr<IDiscovery> joiner =
        MakeEnetDiscovery(static_cast<std::uint16_t>(TestPort() + 1));
    for (int turn = 0; turn < 20; ++turn) {
        EXPECT_FALSE(joiner->Listen().has_value());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace
