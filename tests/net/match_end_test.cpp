// Meeting the peer and ending a match over the in-memory link: the meeting reaches the
// handshake by a given address or by a host heard on the network, and says why it
// failed otherwise; at the end a machine says goodbye once its end is settled (or after
// a while), leaves only once the peer has said goodbye too (or after a while), and
// serves its leave until the peer confirms it (or after a while).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/farewell.h"
#include "net/link_leave.h"
#include "net/loopback_transport.h"
#include "net/messages.h"
#include "net/peer_meeting.h"
#include "net/rollback.h"
#include "toy_game.h"

namespace {

using namespace pemrok::net;

// Hosts heard after a number of listens, or an error; announcements counted.
class FakeDiscovery final : public IDiscovery {
public:
    void Announce(std::uint16_t gamePort) override { announced.push_back(gamePort); }
    std::optional<FoundHost> Listen() override {
        ++listens;
        if (!error.empty()) return std::nullopt;
        if (found && listens >= foundOnListen) return found;
        return std::nullopt;
    }
    const std::string& LastError() const override { return error; }

    std::optional<FoundHost> found;
    int foundOnListen = 1;
    std::string error;
    int listens = 0;
    std::vector<std::uint16_t> announced;
};

constexpr std::uint64_t kData = 0x0123456789abcdefull;

// Turns both meetings (a null one is skipped) and the link until neither is still
// waiting, at most `turns` times; returns the turns taken.
int Meet(PeerMeeting* host, PeerMeeting* join, LoopbackLink& link, int turns = 50) {
    const auto waiting = [](PeerMeeting* m) {
        return m != nullptr && (m->CurrentState() == PeerMeeting::State::Listening ||
                                m->CurrentState() == PeerMeeting::State::Handshaking);
    };
    int turn = 0;
    for (; turn < turns && (waiting(host) || waiting(join)); ++turn) {
        if (host) host->Update();
        if (join) join->Update();
        link.Tick();
    }
    return turn;
}

TEST(NetPeerMeeting, ByAddressBothAreReady) {
    LoopbackPair pair = MakeLoopbackPair({1, 0, 0, 1});
    PeerMeeting host(*pair.first, nullptr, {true, "", 7000, kData});
    PeerMeeting join(*pair.second, nullptr, {false, "192.0.2.1", 7000, kData});
    EXPECT_EQ(join.CurrentState(), PeerMeeting::State::Handshaking);
    Meet(&host, &join, *pair.link);
    EXPECT_EQ(host.CurrentState(), PeerMeeting::State::Ready);
    EXPECT_EQ(join.CurrentState(), PeerMeeting::State::Ready);
    EXPECT_EQ(join.Address(), "192.0.2.1");
}

TEST(NetPeerMeeting, OtherDataIsRefusedOnBothWithTheHandshakesWords) {
    LoopbackPair pair = MakeLoopbackPair({1, 0, 0, 1});
    PeerMeeting host(*pair.first, nullptr, {true, "", 7000, kData});
    PeerMeeting join(*pair.second, nullptr, {false, "192.0.2.1", 7000, kData + 1});
    Meet(&host, &join, *pair.link);
    for (const PeerMeeting* m : {&host, &join}) {
        EXPECT_EQ(m->CurrentState(), PeerMeeting::State::Failed);
        EXPECT_EQ(m->WhyFailed(), PeerMeeting::Failure::Refused);
        EXPECT_NE(m->Detail().find("データが違います"), std::string::npos) << m->Detail();
    }
}

TEST(NetPeerMeeting, AJoinWithoutAnAddressListensThenJoinsTheHostHeard) {
    LoopbackPair pair = MakeLoopbackPair({1, 0, 0, 1});
    FakeDiscovery hostDiscovery;
    PeerMeeting host(*pair.first, &hostDiscovery, {true, "", 7100, kData});
    host.Announce();
    EXPECT_EQ(hostDiscovery.announced, std::vector<std::uint16_t>{7100});

    FakeDiscovery discovery;
    discovery.found = FoundHost{"192.0.2.7", Beacon{kProtocolVersion, 7100}};
    discovery.foundOnListen = 3;
    PeerMeeting join(*pair.second, &discovery, {false, "", kDefaultPort, kData});
    EXPECT_EQ(join.CurrentState(), PeerMeeting::State::Listening);
    join.Update();
    join.Update();
    EXPECT_EQ(join.CurrentState(), PeerMeeting::State::Listening);
    join.Update();
    EXPECT_EQ(join.CurrentState(), PeerMeeting::State::Handshaking);
    EXPECT_EQ(join.Address(), "192.0.2.7");
    EXPECT_EQ(join.Port(), 7100);
    Meet(&host, &join, *pair.link);
    EXPECT_EQ(host.CurrentState(), PeerMeeting::State::Ready);
    EXPECT_EQ(join.CurrentState(), PeerMeeting::State::Ready);
}

TEST(NetPeerMeeting, AJoinWithNoWayToFindAHostFailsSayingWhy) {
    LoopbackPair pair = MakeLoopbackPair();
    PeerMeeting alone(*pair.second, nullptr, {false, "", kDefaultPort, kData});
    EXPECT_EQ(alone.CurrentState(), PeerMeeting::State::Failed);
    EXPECT_EQ(alone.WhyFailed(), PeerMeeting::Failure::NoAddress);

    FakeDiscovery broken;
    broken.error = "no socket";
    PeerMeeting deaf(*pair.first, &broken, {false, "", kDefaultPort, kData});
    EXPECT_EQ(deaf.Update(), PeerMeeting::State::Failed);
    EXPECT_EQ(deaf.WhyFailed(), PeerMeeting::Failure::NotFound);
    EXPECT_EQ(deaf.Detail(), "no socket");
}

// Two sessions of the toy game, met and stepped a few frames.
struct TwoSessions {
    TwoSessions() : pair(MakeLoopbackPair({1, 0, 0, 1})) {
        pair.first->Host(kDefaultPort);
        pair.second->Connect("loopback", kDefaultPort);
        host.emplace(*pair.first, hostGame, SessionConfig{.localSide = 1});
        join.emplace(*pair.second, joinGame, SessionConfig{.localSide = 2});
        for (int frame = 0; frame < 20; ++frame) {
            host->AdvanceFrame(pemrok::net::testing::ScriptedInput(1, 1, frame));
            join->AdvanceFrame(pemrok::net::testing::ScriptedInput(1, 2, frame));
            pair.link->Tick();
        }
    }
    // One turn of the link and of both sessions still kept.
    void Serve() {
        pair.link->Tick();
        if (host) host->Pump();
        if (join) join->Pump();
    }

    LoopbackPair pair;
    pemrok::net::testing::ToyGame hostGame, joinGame;
    std::optional<RollbackSession> host, join;
};

TEST(NetFarewell, GoodbyeIsSaidOnceSettledOrWhenTheClosingTurnsRunOut) {
    TwoSessions two;
    Farewell unsettled({.closing = 5, .waiting = 100});
    for (int turn = 1; turn < 5; ++turn) {
        EXPECT_FALSE(unsettled.SayGoodbye(*two.host, false)) << turn;
        two.Serve();
    }
    EXPECT_TRUE(unsettled.SayGoodbye(*two.host, false));
    for (int turn = 0; turn < 5; ++turn) two.Serve();
    EXPECT_EQ(two.join->Status(), SessionStatus::PeerLeft);

    TwoSessions settled;
    Farewell atOnce({.closing = 5, .waiting = 100});
    EXPECT_TRUE(atOnce.SayGoodbye(*settled.join, true));
}

TEST(NetFarewell, AMachineLeavesOnlyOnceThePeerSaidGoodbyeToo) {
    TwoSessions two;
    Farewell host({.closing = 100, .waiting = 100});
    Farewell join({.closing = 100, .waiting = 100});
    ASSERT_TRUE(host.SayGoodbye(*two.host, true));
    // The join is still ending its match: the host waits for its goodbye.
    for (int turn = 0; turn < 30; ++turn) {
        two.Serve();
        host.HearFromSession(*two.host);
        ASSERT_FALSE(host.MayLeave()) << turn;
    }
    ASSERT_TRUE(join.SayGoodbye(*two.join, true));
    // The host's match is gone by now: the goodbye is read from the bare link.
    two.host.reset();
    bool left = false;
    for (int turn = 0; turn < 5 && !left; ++turn) {
        two.Serve();
        host.HearFromLink(*two.pair.first);
        left = host.MayLeave();
    }
    EXPECT_TRUE(left);
}

TEST(NetFarewell, TheWaitForAPeerThatNeverSaysGoodbyeEnds) {
    TwoSessions two;
    Farewell host({.closing = 100, .waiting = 7});
    ASSERT_TRUE(host.SayGoodbye(*two.host, true));
    int turns = 1;
    for (; !host.MayLeave(); ++turns) {
        two.Serve();
        host.HearFromSession(*two.host);
        ASSERT_LT(turns, 100);
    }
    EXPECT_EQ(turns, 7);
}

TEST(NetLinkLeave, ServedUntilTheLimitWhenThePeerNeverConfirms) {
    LoopbackPair pair = MakeLoopbackPair({1, 0, 0, 1});
    pair.first->Host(kDefaultPort);
    pair.second->Connect("loopback", kDefaultPort);
    LinkLeave leave(4);
    ASSERT_TRUE(leave.Start(*pair.first));
    EXPECT_FALSE(pair.first->IsConnected());
    int turns = 1;
    while (leave.Serve(*pair.first)) ++turns;
    EXPECT_EQ(turns, 4);
    EXPECT_FALSE(leave.Leaving());
    // The peer hears the leave.
    pair.link->Tick();
    std::optional<TransportEvent> event = pair.second->Poll();
    // (after its own connect event)
    while (event && event->kind != TransportEvent::Kind::Disconnected) event = pair.second->Poll();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, TransportEvent::Kind::Disconnected);

    // A link already down has nothing to serve.
    LinkLeave again(4);
    EXPECT_FALSE(again.Start(*pair.first));
}

}  // namespace
