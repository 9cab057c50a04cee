/*
 * Announces and finds hosts with single UDP datagrams, using ENet's socket layer without an ENet
 * host or peer. Sending and listening each have their own socket, opened on first use and kept
 * until destruction, so an object that only announces never binds the port. Both sockets are
 * non-blocking, which lets a frame loop call in freely. Failures are kept as text in error_
 * instead of being thrown.
 */
#include <enet/enet.h>

#include "net/discovery.h"
#include "net/messages.h"

namespace pemrok::net {
namespace {

class EnetDiscovery final : public IDiscovery {
public:
    // A failed initialisation is only remembered here; the first attempt to open a socket reports
    // it.
    explicit EnetDiscovery(std::uint16_t port) : port_(port) {
        initialized_ = enet_initialize() == 0;
    }
    ~EnetDiscovery() override {
        // The sockets must go before enet_deinitialize, which is called only to match an
        // initialisation that succeeded.
        if (sender_ != ENET_SOCKET_NULL) enet_socket_destroy(sender_);
        if (listener_ != ENET_SOCKET_NULL) enet_socket_destroy(listener_);
        if (initialized_) enet_deinitialize();
    }
    // A copy would close the same sockets a second time.
    EnetDiscovery(const EnetDiscovery&) = delete;
    EnetDiscovery& operator=(const EnetDiscovery&) = delete;

    void Announce(std::uint16_t gamePort) override {
        if (!OpenSender()) return;
        const auto bytes = EncodeBeacon({kProtocolVersion, gamePort});
        ENetBuffer buffer{};
        // ENetBuffer has no const data pointer, but sending only reads the bytes.
        buffer.data = const_cast<std::uint8_t*>(bytes.data());
        buffer.dataLength = bytes.size();
        ENetAddress everyone{};
        everyone.host = ENET_HOST_BROADCAST;
        everyone.port = port_;
        ENetAddress self{};
        enet_address_set_host_ip(&self, "127.0.0.1");
        self.port = port_;
        // Either may fail (no broadcast route, say); the other may still be heard.
        const int broadcast = enet_socket_send(sender_, &everyone, &buffer, 1);
        const int local = enet_socket_send(sender_, &self, &buffer, 1);
        error_ = broadcast < 0 && local < 0 ? "ビーコンを送れません" : "";
    }

    std::optional<FoundHost> Listen() override {
        if (!OpenListener()) return std::nullopt;
        // Datagrams that are not usable beacons are skipped, so one of them cannot hide a good one
        // queued behind it. The first good one ends the call and leaves the rest for the next.
        for (;;) {
            std::uint8_t bytes[64];
            ENetBuffer buffer{};
            buffer.data = bytes;
            buffer.dataLength = sizeof bytes;
            ENetAddress from{};
            const int received = enet_socket_receive(listener_, &from, &buffer, 1);
            if (received <= 0) return std::nullopt;  // nothing more, or an error
            const std::optional<Beacon> beacon =
                DecodeBeacon({bytes, static_cast<std::size_t>(received)});
            if (!beacon || beacon->protocolVersion != kProtocolVersion) continue;
            char address[64] = {};
            if (enet_address_get_host_ip(&from, address, sizeof address) != 0) continue;
            // The address is where the datagram came from, while the port to join is the beacon's
            // gamePort: the sending socket is not bound to the game's port.
            return FoundHost{address, *beacon};
        }
    }

    const std::string& LastError() const override { return error_; }

private:
    bool OpenSender() {
        if (sender_ != ENET_SOCKET_NULL) return true;
        if (!initialized_) return Fail("ENet を初期化できません");
        sender_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        if (sender_ == ENET_SOCKET_NULL) return Fail("ソケットを作れません");
        // The system refuses a send to the broadcast address unless the socket has this option.
        enet_socket_set_option(sender_, ENET_SOCKOPT_BROADCAST, 1);
        enet_socket_set_option(sender_, ENET_SOCKOPT_NONBLOCK, 1);
        return true;
    }

    bool OpenListener() {
        if (listener_ != ENET_SOCKET_NULL) return true;
        if (listenFailed_) return false;
        if (!initialized_) return Fail("ENet を初期化できません");
        listener_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        if (listener_ == ENET_SOCKET_NULL) return Fail("ソケットを作れません");
        // Several games on one machine may listen at once.
        enet_socket_set_option(listener_, ENET_SOCKOPT_REUSEADDR, 1);
        enet_socket_set_option(listener_, ENET_SOCKOPT_NONBLOCK, 1);
        ENetAddress any{};
        any.host = ENET_HOST_ANY;
        any.port = port_;
        // The reuse option has to be set before this call to have an effect on it. After a failure
        // the socket is reset, or the next call would take it for an open listener, and
        // listenFailed_ keeps later calls from trying the bind again.
        if (enet_socket_bind(listener_, &any) != 0) {
            enet_socket_destroy(listener_);
            listener_ = ENET_SOCKET_NULL;
            listenFailed_ = true;
            return Fail("ポート " + std::to_string(port_) + " でビーコンを待てません");
        }
        return true;
    }

    // Returns false so that a caller can record the message and give up in one statement.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    std::uint16_t port_;
    bool initialized_ = false;
    bool listenFailed_ = false;
    ENetSocket sender_ = ENET_SOCKET_NULL;
    ENetSocket listener_ = ENET_SOCKET_NULL;
    std::string error_;
};

}  // namespace

std::unique_ptr<IDiscovery> MakeEnetDiscovery(std::uint16_t port) {
    return std::make_unique<EnetDiscovery>(port);
}

}  // namespace pemrok::net
