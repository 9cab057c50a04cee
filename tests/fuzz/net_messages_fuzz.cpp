// libFuzzer target for everything a peer can send: the message decoder, and what
// consumes its results — the handshake, and two rollback sessions playing the toy game
// over the in-memory link while forged packets arrive between the real ones on both
// channels. Built with clang by scripts/fuzz-net (address and undefined-behaviour
// sanitizers); any crash, sanitizer report, uncaught exception or broken round trip
// is a finding.
//
// The input is read twice:
//  - whole, as one packet: Decode must refuse it or give a message whose encoding is
//    exactly these bytes (the format has one encoding per message); the same for the
//    beacon a waiting host broadcasts;
//  - as a stream of records, one operation byte each:
//      op % 4 == 0   both machines step one frame (their scripted inputs), the link ticks
//      op % 4 == 1   a forged packet: u16 length (little-endian, cut to what is left),
//                    then the bytes; bit 2 picks the machine that receives it (side 1
//                    or 2), bit 3 the channel, bit 4 reliable or not
//      op % 4 == 2   the link ticks without stepping (packets pile up)
//      op % 4 == 3   the machines step (op >> 2) % 16 + 1 frames
//    The forged packets also go, in order, to a handshake on a link of its own.
// Afterwards both sessions keep stepping a while, so that what the forged packets left
// (acks, frames, hashes) is used.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "net/beacon.h"
#include "net/handshake.h"
#include "net/loopback_transport.h"
#include "net/messages.h"
#include "net/rollback.h"
#include "tests/net/toy_game.h"

namespace {

using namespace pemrok::net;

// Longer runs teach the fuzzer nothing more and slow every input down.
constexpr int kMaxFrames = 120;
constexpr int kSettleTicks = 24;

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "net_messages_fuzz: %s\n", what);
    std::abort();
}

void CheckRoundTrip(std::span<const std::uint8_t> bytes) {
    const DecodeResult decoded = Decode(bytes);
    if (decoded.message.has_value() == !decoded.error.empty()) {
        Finding("a decode result must hold a message or a reason, not both or neither");
    }
    if (!decoded.message) return;
    const std::vector<std::uint8_t> again = Encode(*decoded.message);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
        Finding("a decoded message does not encode to the bytes it came from");
    }
}

// A host's beacon, which anyone on the local network may send: refused, or exactly
// the bytes of its encoding.
void CheckBeacon(std::span<const std::uint8_t> bytes) {
    const std::optional<Beacon> beacon = DecodeBeacon(bytes);
    if (!beacon) return;
    const auto again = EncodeBeacon(*beacon);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
        Finding("a decoded beacon does not encode to the bytes it came from");
    }
}

struct Forged {
    int to = 1;  // the side that receives it
    Channel channel = Channel::Control;
    Delivery delivery = Delivery::Reliable;
    std::span<const std::uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Empty() const { return at_ >= bytes_.size(); }
    std::uint8_t Byte() { return Empty() ? 0 : bytes_[at_++]; }
    std::span<const std::uint8_t> Take(std::size_t count) {
        count = std::min(count, bytes_.size() - at_);
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class TwoSessions {
public:
    TwoSessions() : pair_(MakeLoopbackPair({1, 2, 50, 7})) {
        if (!pair_.first->Host(kDefaultPort) || !pair_.second->Connect("loopback", kDefaultPort)) {
            Finding("the loopback pair did not connect");
        }
        SessionConfig config;
        config.inputDelay = 1;
        config.maxFramesAhead = 6;
        config.hashInterval = 5;
        config.localSide = 1;
        one_ = std::make_unique<RollbackSession>(*pair_.first, games_[0], config);
        config.localSide = 2;
        two_ = std::make_unique<RollbackSession>(*pair_.second, games_[1], config);
    }

    // A forged packet as if the other machine had sent it, among its real ones.
    void Inject(const Forged& packet) {
        ITransport& sender = packet.to == 1 ? *pair_.second : *pair_.first;
        sender.Send(packet.channel, packet.delivery, packet.bytes);
    }

    void Step() {
        if (frames_ >= kMaxFrames) {
            Tick();
            return;
        }
        ++frames_;
        one_->AdvanceFrame(testing::ScriptedInput(3, 1, one_->CurrentFrame()));
        two_->AdvanceFrame(testing::ScriptedInput(3, 2, two_->CurrentFrame()));
        pair_.link->Tick();
    }

    void Tick() {
        one_->Pump();
        two_->Pump();
        pair_.link->Tick();
    }

    void Check() const {
        for (const RollbackSession* s : {one_.get(), two_.get()}) {
            if (s->ConfirmedFrames() > s->CurrentFrame()) Finding("confirmed past the present");
            if (s->ConfirmedFrames() < 0) Finding("negative confirmed frames");
        }
        for (int i = 0; i < 2; ++i) {
            const RollbackSession& s = i == 0 ? *one_ : *two_;
            if (games_[i].State().frame != s.CurrentFrame()) {
                Finding("the game's frame is not the session's");
            }
        }
    }

private:
    LoopbackPair pair_;
    testing::ToyGame games_[2];
    std::unique_ptr<RollbackSession> one_, two_;
    int frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRoundTrip(bytes);
    CheckBeacon(bytes);

    TwoSessions sessions;
    LoopbackPair handshakeLink = MakeLoopbackPair();
    if (!handshakeLink.first->Host(kDefaultPort) ||
        !handshakeLink.second->Connect("loopback", kDefaultPort)) {
        Finding("the handshake's link did not connect");
    }
    Handshake handshake(*handshakeLink.first, {Role::Host, kProtocolVersion, 0x1234});

    Reader reader(bytes);
    while (!reader.Empty()) {
        const std::uint8_t op = reader.Byte();
        switch (op % 4) {
            case 0:
                sessions.Step();
                break;
            case 1: {
                const std::size_t length = reader.Byte() | (std::size_t{reader.Byte()} << 8);
                Forged packet;
                packet.to = (op & 0x04) ? 2 : 1;
                packet.channel = (op & 0x08) ? Channel::Inputs : Channel::Control;
                packet.delivery = (op & 0x10) ? Delivery::Unreliable : Delivery::Reliable;
                packet.bytes = reader.Take(length);
                CheckRoundTrip(packet.bytes);
                sessions.Inject(packet);
                handshakeLink.second->Send(packet.channel, packet.delivery, packet.bytes);
                handshake.Update();
                break;
            }
            case 2:
                sessions.Tick();
                break;
            case 3:
                for (int i = 0; i < (op >> 2) % 16 + 1; ++i) sessions.Step();
                break;
        }
        sessions.Check();
    }
    for (int i = 0; i < kSettleTicks; ++i) sessions.Step();
    sessions.Check();
    return 0;
}
