#include "net/enet_transport.h"

#include <enet/enet.h>

#include <deque>

namespace pemrok::net {

namespace {

// The data of a disconnect, which tells the peer why. A peer that vanishes (or a
// connection that never came up) disconnects with 0.
constexpr enet_uint32 kLeftCode = 1;
constexpr enet_uint32 kBusyCode = 2;
// Milliseconds without an answer after which the peer counts as lost.
constexpr enet_uint32 kSilenceLimitMs = 5000;

// The host keeps a second slot only to refuse whoever takes it.
constexpr std::size_t kHostSlots = 2;

class EnetTransport final : public ITransport {
public:
    EnetTransport() { initialized_ = enet_initialize() == 0; }

    ~EnetTransport() override {
        if (peer_ && peer_->state != ENET_PEER_STATE_DISCONNECTED) {
            // Tell the peer at once (also when a polite leave is still under way); there
            // is no later frame to finish in.
            enet_peer_disconnect_now(peer_, kLeftCode);
        }
        if (host_) enet_host_destroy(host_);
        if (initialized_) enet_deinitialize();
    }

    bool Host(std::uint16_t port) override {
        if (!Ready()) return false;
        ENetAddress address{};
        address.host = ENET_HOST_ANY;
        address.port = port;
        host_ = enet_host_create(&address, kHostSlots, kChannelCount, 0, 0);
        if (!host_) return Error("ポート " + std::to_string(port) + " で待ち受けられません");
        isHost_ = true;
        return true;
    }

    bool Connect(const std::string& address, std::uint16_t port) override {
        if (!Ready()) return false;
        host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
        if (!host_) return Error("ENet のホストを作れません");
        ENetAddress target{};
        if (enet_address_set_host(&target, address.c_str()) != 0) {
            return Error("相手のアドレスが分かりません: " + address);
        }
        target.port = port;
        peer_ = enet_host_connect(host_, &target, kChannelCount, 0);
        if (!peer_) return Error("接続を始められません");
        return true;
    }

    std::string LastError() const override { return error_; }
    bool IsConnected() const override { return connected_; }

    void Send(Channel channel, Delivery delivery, std::span<const std::uint8_t> data) override {
        if (!connected_) return;
        ENetPacket* packet =
            enet_packet_create(data.data(), data.size(),
                               delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!packet) return;
        if (enet_peer_send(peer_, static_cast<enet_uint8>(channel), packet) != 0) {
            enet_packet_destroy(packet);
            return;
        }
        // Out now rather than at the next poll: a frame's inputs are late already.
        enet_host_flush(host_);
    }

    std::optional<TransportEvent> Poll() override {
        Service();
        if (events_.empty()) return std::nullopt;
        TransportEvent event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

    void Disconnect() override {
        if (!peer_ || !connected_) return;
        // Only once everything queued for the peer has arrived: a disconnect that overtook
        // the last messages (a goodbye, the last state hash) would make the peer's ENet
        // drop them unread when it comes in the same poll, and the peer would see a
        // broken link instead of an end. Later polls carry it out; its confirmation
        // comes as a Disconnected event.
        enet_peer_disconnect_later(peer_, kLeftCode);
        connected_ = false;
        leaving_ = true;
        enet_host_flush(host_);
    }

private:
    bool Ready() {
        if (!initialized_) return Error("ENet を初期化できません");
        if (host_) return Error("既に使われています");
        return true;
    }

    bool Error(std::string message) {
        error_ = std::move(message);
        return false;
    }

    void Service() {
        if (!host_) return;
        ENetEvent event;
        // Zero wait: the caller's frame loop does the waiting.
        while (enet_host_service(host_, &event, 0) > 0) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    OnConnect(event.peer);
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    if (event.peer == peer_ && event.channelID < kChannelCount) {
                        events_.push_back(
                            {TransportEvent::Kind::Received,
                             static_cast<Channel>(event.channelID),
                             {event.packet->data, event.packet->data + event.packet->dataLength},
                             {}});
                    }
                    enet_packet_destroy(event.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    OnDisconnect(event.peer, event.data);
                    break;
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
    }

    void OnConnect(ENetPeer* peer) {
        if (isHost_ && peer_ && peer != peer_) {
            // One match at a time: the newcomer is told it is not wanted.
            enet_peer_disconnect_now(peer, kBusyCode);
            return;
        }
        peer_ = peer;
        connected_ = true;
        // A peer silent this long is gone (ENet's own default waits up to 30 s).
        enet_peer_timeout(peer, 0, kSilenceLimitMs, kSilenceLimitMs);
        events_.push_back({TransportEvent::Kind::Connected, {}, {}, {}});
    }

    void OnDisconnect(ENetPeer* peer, enet_uint32 code) {
        if (peer != peer_) return;  // a refused newcomer
        const bool wasConnected = connected_;
        const bool wasLeaving = leaving_;
        connected_ = false;
        leaving_ = false;
        if (isHost_) peer_ = nullptr;
        if (wasLeaving && code != kBusyCode) {
            // This machine's own leave is complete (the peer confirmed it, or left too).
            events_.push_back({TransportEvent::Kind::Disconnected, {}, {}, "切断しました"});
        } else if (code == kLeftCode) {
            events_.push_back({TransportEvent::Kind::Disconnected, {}, {}, "相手が切断しました"});
        } else if (code == kBusyCode) {
            events_.push_back(
                {TransportEvent::Kind::Disconnected, {}, {}, "相手は別の相手と対戦中です"});
        } else {
            events_.push_back({TransportEvent::Kind::TimedOut,
                               {},
                               {},
                               wasConnected ? "応答がありません" : "接続できませんでした"});
        }
    }

    bool initialized_ = false;
    bool isHost_ = false;
    bool connected_ = false;
    // Disconnect() was called and the link is not down yet.
    bool leaving_ = false;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    std::deque<TransportEvent> events_;
    std::string error_;
};

}  // namespace

std::unique_ptr<ITransport> MakeEnetTransport() {
    return std::make_unique<EnetTransport>();
}

}  // namespace pemrok::net
