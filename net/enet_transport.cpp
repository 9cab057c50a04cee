#include "net/enet_transport.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

namespace pemrok::net {

namespace {

// The data of a disconnect, which tells the peer why. A peer that vanishes (or a
// connection that never came up) disconnects with 0.
constexpr enet_uint32 kLeftCode = 1;
constexpr enet_uint32 kBusyCode = 2;
constexpr enet_uint32 kTooSlowCode = 3;
// ENet's own limit for a peer that leaves its reliable packets unacknowledged. It
// counts from the oldest of them and checks only when one is due again, with the
// wait doubling each time, so it fires 5 to 10 s after the last answer: a backstop.
constexpr enet_uint32 kSilenceLimitMs = 5000;
// The same limit until the peer's inputs begin: each machine loads the match on the
// thread that serves the link, and a busy machine may spend more than 5 s in one step
// of it, unanswering. Still bounded, so a peer that dies before the match is let go.
constexpr enet_uint32 kLoadingSilenceLimitMs = 30000;
// The transport's own limit: this long without any packet from the peer (its inputs
// come every frame, ENet's pings twice a second) and it is lost. It counts once the
// peer's inputs have begun to come: before, a machine that loads the match may spend
// seconds in one frame without serving the link, and ENet's timeout alone rules.
// Half a second under 5 s, so that the line on screen comes within 5 s of the last
// packet even when the packet waited a frame to be read, the check a frame to be made
// and the line a frame to be drawn, on a machine that draws slowly.
constexpr auto kQuietLimit = std::chrono::milliseconds(4500);
// A connection to the host must bring its first message (the handshake's Hello) this
// soon; until one does, the host keeps listening to every newcomer.
constexpr auto kIntroductionLimit = std::chrono::milliseconds(2000);

// One peer plays; the other slots hold newcomers until they speak, are refused, or
// are dropped, so a few half-open connections cannot keep the real peer out.
constexpr std::size_t kHostSlots = 16;

using Clock = std::chrono::steady_clock;

std::string AddressText(const ENetAddress& address) {
    char host[64] = "?";
    enet_address_get_host_ip(&address, host, sizeof host);
    return std::string(host) + ":" + std::to_string(address.port);
}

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
    std::string LastNotice() const override { return notice_; }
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

    // One line on standard error for the person running the host, kept for its status.
    void Note(const std::string& text) {
        notice_ = text;
        std::fprintf(stderr, "yorutemu: ネット対戦：%s\n", text.c_str());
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
                    OnReceive(event.peer, event.channelID, event.packet);
                    enet_packet_destroy(event.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    OnDisconnect(event.peer, event.data);
                    break;
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
        const Clock::time_point now = Clock::now();
        if (isHost_) CheckNewcomers(now);
        CheckQuiet(now);
    }

    void OnConnect(ENetPeer* peer) {
        if (!isHost_) {
            Take(peer);
            return;
        }
        if (peer_ == nullptr) {
            Take(peer);
        } else if (heard_) {
            // One match at a time: the newcomer is told it is not wanted.
            Refuse(peer);
        }
        // Otherwise the newcomer waits beside a peer that has not spoken yet: the
        // first of them to speak plays.
    }

    void OnReceive(ENetPeer* peer, enet_uint8 channel, const ENetPacket* packet) {
        if (peer != peer_) {
            // A newcomer speaks first while the peer in hand has said nothing: the
            // silent one was not a player.
            if (!isHost_ || heard_ || peer->state != ENET_PEER_STATE_CONNECTED) return;
            if (peer_ != nullptr) Drop(peer_, "最初のメッセージを送らない");
            Take(peer);
        }
        lastHeard_ = Clock::now();
        if (!heard_) {
            heard_ = true;
            // The peer has introduced itself; whoever else waits is turned away.
            if (isHost_) RefuseWaitingNewcomers();
        }
        if (channel >= kChannelCount) return;
        if (static_cast<Channel>(channel) == Channel::Inputs && !inputsHeard_) {
            inputsHeard_ = true;
            enet_peer_timeout(peer, 0, kSilenceLimitMs, kSilenceLimitMs);
        }
        events_.push_back({TransportEvent::Kind::Received,
                           static_cast<Channel>(channel),
                           {packet->data, packet->data + packet->dataLength},
                           {}});
    }

    // `peer` becomes the one peer of this transport.
    void Take(ENetPeer* peer) {
        newcomers_.erase(peer);
        peer_ = peer;
        connected_ = true;
        heard_ = false;
        inputsHeard_ = false;
        lastHeard_ = Clock::now();
        takenAt_ = lastHeard_;
        lastAnswerStamp_ = peer->lastReceiveTime;
        enet_peer_timeout(peer, 0, kLoadingSilenceLimitMs, kLoadingSilenceLimitMs);
        events_.push_back({TransportEvent::Kind::Connected, {}, {}, {}});
    }

    void Refuse(ENetPeer* peer) {
        Note(AddressText(peer->address) + " を断りました（対戦中）");
        newcomers_.erase(peer);
        enet_peer_disconnect_now(peer, kBusyCode);
    }

    void RefuseWaitingNewcomers() {
        std::vector<ENetPeer*> waiting;
        for (const auto& [peer, newcomer] : newcomers_) {
            if (peer->state == ENET_PEER_STATE_CONNECTED) waiting.push_back(peer);
        }
        for (ENetPeer* peer : waiting) Refuse(peer);
    }

    // Ends a connection that never became a player's, without an event: the host
    // goes on waiting.
    void Drop(ENetPeer* peer, const std::string& why) {
        Note(AddressText(peer->address) + " を切りました（" + why + "）");
        newcomers_.erase(peer);
        if (peer == peer_) {
            peer_ = nullptr;
            connected_ = false;
        }
        if (peer->state == ENET_PEER_STATE_CONNECTED) {
            enet_peer_disconnect_now(peer, kTooSlowCode);
        } else {
            enet_peer_reset(peer);
        }
    }

    // The host's slots other than the peer's: a connection that has not brought its
    // first message within kIntroductionLimit goes, half-open ones (a replayed connect
    // request that never completes) included.
    void CheckNewcomers(Clock::time_point now) {
        std::vector<ENetPeer*> late;
        for (ENetPeer* peer = host_->peers; peer < host_->peers + host_->peerCount; ++peer) {
            if (peer == peer_) continue;
            if (peer->state == ENET_PEER_STATE_DISCONNECTED) {
                newcomers_.erase(peer);
                continue;
            }
            auto [it, added] = newcomers_.try_emplace(peer, Newcomer{peer->connectID, now});
            if (!added && it->second.connectId != peer->connectID)
                it->second = {peer->connectID, now};
            if (now - it->second.since >= kIntroductionLimit) late.push_back(peer);
        }
        for (ENetPeer* peer : late) Drop(peer, "2 秒のうちに接続を終えない");
        if (peer_ != nullptr && connected_ && !heard_ && now - takenAt_ >= kIntroductionLimit) {
            Drop(peer_, "2 秒のうちに最初のメッセージを送らない");
            // A newcomer that connected meanwhile gets its turn.
            for (const auto& [peer, newcomer] : newcomers_) {
                if (peer->state == ENET_PEER_STATE_CONNECTED) {
                    Take(peer);
                    break;
                }
            }
        }
    }

    // Nothing at all from the peer for kQuietLimit, once its inputs have begun: it is
    // lost. ENet counts an acknowledgement of this machine's packets (its pings too) as
    // an answer.
    void CheckQuiet(Clock::time_point now) {
        if (!connected_ || peer_ == nullptr || !inputsHeard_) return;
        if (peer_->lastReceiveTime != lastAnswerStamp_) {
            lastAnswerStamp_ = peer_->lastReceiveTime;
            lastHeard_ = now;
        }
        if (now - lastHeard_ < kQuietLimit) return;
        // Should it wake again, the peer learns that it was given up.
        enet_peer_disconnect_now(peer_, 0);
        connected_ = false;
        if (isHost_) peer_ = nullptr;
        events_.push_back({TransportEvent::Kind::TimedOut, {}, {}, "応答がありません"});
    }

    void OnDisconnect(ENetPeer* peer, enet_uint32 code) {
        if (peer != peer_) {  // a refused or dropped newcomer
            newcomers_.erase(peer);
            return;
        }
        const bool wasConnected = connected_;
        const bool wasLeaving = leaving_;
        connected_ = false;
        leaving_ = false;
        if (isHost_) {
            peer_ = nullptr;
            // A connection that never spoke was no player: the host goes on waiting.
            if (!heard_) {
                Note(AddressText(peer->address) + " が何も送らずに去りました");
                return;
            }
        }
        if (wasLeaving && code != kBusyCode) {
            // This machine's own leave is complete (the peer confirmed it, or left too).
            events_.push_back({TransportEvent::Kind::Disconnected, {}, {}, "切断しました"});
        } else if (code == kLeftCode) {
            events_.push_back({TransportEvent::Kind::Disconnected, {}, {}, "相手が切断しました"});
        } else if (code == kBusyCode) {
            events_.push_back(
                {TransportEvent::Kind::Disconnected, {}, {}, "相手は別の相手と対戦中です"});
        } else if (code == kTooSlowCode) {
            events_.push_back(
                {TransportEvent::Kind::Disconnected, {}, {}, "ホストに応答が遅すぎました"});
        } else {
            events_.push_back({TransportEvent::Kind::TimedOut,
                               {},
                               {},
                               wasConnected ? "応答がありません" : "接続できませんでした"});
        }
    }

    // A connection to the host that is not (yet) the peer, since it was first seen.
    struct Newcomer {
        enet_uint32 connectId = 0;
        Clock::time_point since;
    };

    bool initialized_ = false;
    bool isHost_ = false;
    bool connected_ = false;
    // Disconnect() was called and the link is not down yet.
    bool leaving_ = false;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    // The peer has sent a packet; when it was taken, when it was last heard, and
    // ENet's stamp of its last acknowledgement as last seen.
    bool heard_ = false;
    bool inputsHeard_ = false;
    Clock::time_point takenAt_;
    Clock::time_point lastHeard_;
    enet_uint32 lastAnswerStamp_ = 0;
    std::map<ENetPeer*, Newcomer> newcomers_;
    std::deque<TransportEvent> events_;
    std::string error_;
    std::string notice_;
};

}  // namespace

std::unique_ptr<ITransport> MakeEnetTransport() {
    return std::make_unique<EnetTransport>();
}

}  // namespace pemrok::net
