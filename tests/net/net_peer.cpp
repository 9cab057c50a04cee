// One of two machines of the real-socket test: hosts or joins over ENet, shakes hands,
// plays the toy game for a number of frames with scripted inputs, and prints its final
// state hash and the hash a single machine reaches with the same inputs. Exits 0 when
// the match ran to the end, 3 when the handshake refused or failed (its message printed),
// 4 when the session broke off.
//
//   yorutemu_net_peer (--host | --join) PORT [--frames N] [--version V]
//                     [--data-hash H] [--seed S] [--delay D]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/rollback.h"
#include "tests/net/toy_game.h"

namespace {

using namespace pemrok::net;
using pemrok::net::testing::ScriptedInput;
using pemrok::net::testing::ToyGame;

struct Options {
    Role role = Role::Host;
    std::uint16_t port = kDefaultPort;
    std::int32_t frames = 600;
    std::uint16_t version = kProtocolVersion;
    std::uint64_t dataHash = 0x1234;
    std::uint64_t seed = 1;
    int delay = 2;
};

// The loops wait a millisecond a turn; this many turns is the most any phase may take.
constexpr int kPatience = 20000;

void Nap() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--host" || arg == "--join") {
            options.role = arg == "--host" ? Role::Host : Role::Join;
            options.port = static_cast<std::uint16_t>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--frames") {
            options.frames = static_cast<std::int32_t>(std::strtol(value, nullptr, 10));
        } else if (arg == "--version") {
            options.version = static_cast<std::uint16_t>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--data-hash") {
            options.dataHash = std::strtoull(value, nullptr, 0);
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--delay") {
            options.delay = static_cast<int>(std::strtol(value, nullptr, 10));
        } else {
            return false;
        }
    }
    return options.frames > 0;
}

std::uint64_t ReferenceHash(const Options& options) {
    ToyGame game;
    SidesInput previous{};
    for (std::int32_t f = 0; f < options.frames; ++f) {
        StepInput step;
        step.frame = f;
        for (int side = 1; side <= 2; ++side) {
            step.current[static_cast<std::size_t>(side - 1)] =
                f < options.delay ? SideInput{}
                                  : ScriptedInput(options.seed, side, f - options.delay);
        }
        step.previous = previous;
        game.Step(step);
        previous = step.current;
    }
    return game.StateHash();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s (--host | --join) PORT [--frames N] [--version V] "
                     "[--data-hash H] [--seed S] [--delay D]\n",
                     argv[0]);
        return 2;
    }
    const char* name = options.role == Role::Host ? "host" : "join";
    std::unique_ptr<ITransport> transport = MakeEnetTransport();
    const bool started = options.role == Role::Host ? transport->Host(options.port)
                                                    : transport->Connect("127.0.0.1", options.port);
    if (!started) {
        std::printf("%s: failed: %s\n", name, transport->LastError().c_str());
        return 3;
    }

    Handshake handshake(*transport, {options.role, options.version, options.dataHash});
    for (int turn = 0; turn < kPatience && handshake.Update() == HandshakeState::Waiting; ++turn) {
        Nap();
    }
    if (handshake.State() != HandshakeState::Ready) {
        std::printf("%s: refused: %s\n", name,
                    handshake.State() == HandshakeState::Waiting ? "no answer"
                                                                 : handshake.Message().c_str());
        std::fflush(stdout);
        // Give the refusal time to reach the peer before the link goes.
        for (int turn = 0; turn < 200; ++turn, Nap()) transport->Poll();
        return 3;
    }

    ToyGame game;
    SessionConfig config;
    config.localSide = options.role == Role::Host ? 1 : 2;
    config.inputDelay = options.delay;
    RollbackSession session(*transport, game, config);
    // The match is over for this machine once it has stepped and confirmed every frame
    // and compared the last hash with the peer: the peer has confirmed them all too.
    const std::int32_t lastHashed = options.frames / config.hashInterval * config.hashInterval - 1;
    bool finished = false;
    for (int turn = 0; turn < kPatience && !finished; ++turn) {
        if (session.CurrentFrame() < options.frames) {
            session.AdvanceFrame(
                ScriptedInput(options.seed, config.localSide, session.CurrentFrame()));
        } else {
            session.Pump();
        }
        // The peer's goodbye may come in the same poll as its last hash.
        finished = session.ConfirmedFrames() == options.frames &&
                   session.Stats().lastComparedFrame >= lastHashed &&
                   session.Status() != SessionStatus::Desynced;
        if (session.Status() != SessionStatus::Running &&
            session.Status() != SessionStatus::WaitingForPeer) {
            break;
        }
        Nap();
    }
    const SessionStats& stats = session.Stats();
    std::printf("%s: frames=%d rollbacks=%d resimulated=%d stalled=%d hashes=%d status=%s\n", name,
                session.CurrentFrame(), stats.rollbacks, stats.framesResimulated,
                stats.stalledFrames, stats.hashesCompared, session.StatusText().c_str());
    if (!finished) return 4;
    std::printf("%s: final=%016llx reference=%016llx\n", name,
                static_cast<unsigned long long>(game.StateHash()),
                static_cast<unsigned long long>(ReferenceHash(options)));
    std::fflush(stdout);
    // Both machines have confirmed every frame and compared the last hash: each says
    // goodbye and leaves, in either order. The transport lets the leave out only after
    // the goodbye has arrived, so the peer reads it (and any hash still on its way)
    // before the link goes; this machine serves the link until its leave is complete.
    const bool linked = transport->IsConnected();
    session.Leave("対戦終了");
    transport->Disconnect();
    bool left = !linked;
    for (int turn = 0; turn < kPatience && !left; ++turn, Nap()) {
        while (std::optional<TransportEvent> event = transport->Poll()) {
            left = left || event->kind == TransportEvent::Kind::Disconnected ||
                   event->kind == TransportEvent::Kind::TimedOut;
        }
    }
    return 0;
}
