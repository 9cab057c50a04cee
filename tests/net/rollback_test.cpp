// Two sessions, each with its own toy game, over the in-memory link: they end in the
// state a single machine reaches with the same inputs, whatever the link's delay and
// loss; wrong guesses are stepped again (and flagged as such); a state that diverges
// is reported with both hashes on both machines, the one that finds it telling the
// other; a machine that stops makes the other stall; a machine
// that started ahead lets frames go by until the two are even, and one that is even
// never does.

#include "net/rollback.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "net/conditioned_transport.h"
#include "net/loopback_transport.h"
#include "net/messages.h"
#include "tests/net/toy_game.h"

namespace {

using namespace pemrok::net;
using pemrok::net::testing::ScriptedInput;
using pemrok::net::testing::ToyGame;

struct Machine {
    ToyGame game;
    std::unique_ptr<RollbackSession> session;
    int resimulatedSteps = 0;
    int flagMismatches = 0;
};

// A tick of the tests' loops is a frame of the game's pacing (4266/256 ms).
constexpr std::int64_t kTickMicroseconds = 4266 * 1000 / 256;

class TwoMachines {
public:
    // With `conditions`, both ends send through the link conditioner on a fake clock
    // that a tick moves on by a frame of the game's pacing.
    TwoMachines(const LoopbackOptions& link, const SessionConfig& config, std::uint64_t seed,
                const std::optional<LinkConditions>& conditions = std::nullopt)
        : pair_(MakeLoopbackPair(link)), seed_(seed), config_(config) {
        ends_[0] = std::move(pair_.first);
        ends_[1] = std::move(pair_.second);
        if (conditions) {
            for (std::size_t i = 0; i < 2; ++i) {
                LinkConditions own = *conditions;
                own.seed += i;
                ends_[i] = std::make_unique<ConditionedTransport>(std::move(ends_[i]), own,
                                                                  [this] { return now_; });
            }
        }
        EXPECT_TRUE(ends_[0]->Host(kDefaultPort));
        EXPECT_TRUE(ends_[1]->Connect("loopback", kDefaultPort));
        ITransport* ends[2] = {ends_[0].get(), ends_[1].get()};
        for (int i = 0; i < 2; ++i) {
            Machine& m = machines_[static_cast<std::size_t>(i)];
            SessionConfig own = config;
            own.localSide = i + 1;
            m.session = std::make_unique<RollbackSession>(*ends[i], m.game, own);
            m.game.onStep = [&m](const StepInput& input) {
                if (input.resimulating) ++m.resimulatedSteps;
                if (input.resimulating != m.session->IsResimulating()) ++m.flagMismatches;
            };
        }
    }

    Machine& operator[](int side) { return machines_[static_cast<std::size_t>(side - 1)]; }
    LoopbackLink& Link() { return *pair_.link; }
    // The transport `side` sends through, for packets of the test's own making.
    ITransport& End(int side) { return *ends_[static_cast<std::size_t>(side - 1)]; }

    // One tick of both machines' loops: those in `active` below `frames` step with
    // their scripted input, the others only pump.
    void Tick(std::int32_t frames, std::array<bool, 2> active = {true, true}) {
        for (int side = 1; side <= 2; ++side) {
            RollbackSession& s = *(*this)[side].session;
            if (!active[static_cast<std::size_t>(side - 1)]) continue;
            if (s.CurrentFrame() < frames) {
                s.AdvanceFrame(ScriptedInput(seed_, side, s.CurrentFrame()));
            } else {
                s.Pump();
            }
        }
        pair_.link->Tick();
        now_ += kTickMicroseconds;
    }

    // Ticks until both have stepped and confirmed `frames` frames; false if they never do.
    bool RunTo(std::int32_t frames) {
        for (int tick = 0; tick < frames * 20 + 500; ++tick) {
            if (Settled(frames)) return true;
            Tick(frames);
        }
        return Settled(frames);
    }

    bool Settled(std::int32_t frames) {
        for (int side = 1; side <= 2; ++side) {
            const RollbackSession& s = *(*this)[side].session;
            if (s.CurrentFrame() != frames || s.ConfirmedFrames() != frames) return false;
        }
        return true;
    }

    // The game one machine reaches with the inputs both players gave, in order.
    ToyGame Reference(std::int32_t frames) const {
        ToyGame game;
        SidesInput previous{};
        for (std::int32_t f = 0; f < frames; ++f) {
            StepInput step;
            step.frame = f;
            for (int side = 1; side <= 2; ++side) {
                step.current[static_cast<std::size_t>(side - 1)] =
                    f < config_.inputDelay ? SideInput{}
                                           : ScriptedInput(seed_, side, f - config_.inputDelay);
            }
            step.previous = previous;
            game.Step(step);
            previous = step.current;
        }
        return game;
    }

private:
    LoopbackPair pair_;
    std::unique_ptr<ITransport> ends_[2];
    std::int64_t now_ = 0;
    std::uint64_t seed_;
    SessionConfig config_;
    std::array<Machine, 2> machines_;
};

struct LinkCase {
    const char* name;
    LoopbackOptions link;
    int inputDelay;
    bool expectRollbacks;
    bool expectStalls;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class NetRollbackLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(NetRollbackLinks, BothEndInTheStateOfOneMachine) {
    const LinkCase& c = GetParam();
    constexpr std::int32_t kFrames = 600;
    SessionConfig config;
    config.inputDelay = c.inputDelay;
    TwoMachines machines(c.link, config, 7);
    // Each begins once it hears that the other has: apart by what the link does to the
    // first packets (jitter, losses), which is all the machine ahead may let go by.
    int tick = 0;
    while (machines[1].session->CurrentFrame() == 0 || machines[2].session->CurrentFrame() == 0) {
        ASSERT_LT(++tick, 200) << "the two never began";
        machines.Tick(kFrames);
    }
    const int startSkew =
        std::abs(machines[1].session->CurrentFrame() - machines[2].session->CurrentFrame());
    ASSERT_TRUE(machines.RunTo(kFrames));

    const ToyGame reference = machines.Reference(kFrames);
    for (int side = 1; side <= 2; ++side) {
        Machine& m = machines[side];
        const SessionStats& stats = m.session->Stats();
        SCOPED_TRACE("side " + std::to_string(side));
        EXPECT_EQ(m.game.State(), reference.State());
        EXPECT_EQ(m.session->Status(), SessionStatus::Running);
        EXPECT_FALSE(m.session->DesyncReport());
        EXPECT_GE(stats.hashesCompared, kFrames / config.hashInterval - 1);
        EXPECT_EQ(stats.badPackets, 0);
        EXPECT_EQ(stats.rollbacks > 0, c.expectRollbacks) << stats.rollbacks;
        EXPECT_EQ(stats.stalledFrames > 0, c.expectStalls) << stats.stalledFrames;
        EXPECT_LE(stats.syncPauses, startSkew);
        EXPECT_LE(stats.deepestRollback, config.maxFramesAhead);
        EXPECT_EQ(m.resimulatedSteps, stats.framesResimulated);
        EXPECT_EQ(m.flagMismatches, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NetRollbackLinks,
                         ::testing::Values(
                             // Inputs arrive before they are needed: nothing is guessed wrong.
                             LinkCase{"Instant", {0, 0, 0, 1}, 2, false, false},
                             LinkCase{"SlowerThanTheDelay", {4, 0, 0, 1}, 2, true, false},
                             LinkCase{"JitterAndLoss", {2, 3, 200, 2}, 2, true, false},
                             LinkCase{"HalfLostNoDelay", {3, 2, 500, 3}, 0, true, false},
                             LinkCase{"FarAwayStalls", {12, 0, 0, 4}, 1, true, true}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(NetRollback, ADivergedStateIsReportedOnBothMachines) {
    SessionConfig config;
    config.hashInterval = 30;
    TwoMachines machines({3, 1, 100, 5}, config, 11);
    machines[2].game.corruptAtFrame = 100;
    machines.RunTo(300);

    // The first hashed frame after the damage is 119 (hashes follow frames 29, 59, ...).
    for (int side = 1; side <= 2; ++side) {
        const RollbackSession& s = *machines[side].session;
        ASSERT_EQ(s.Status(), SessionStatus::Desynced) << "side " << side;
        ASSERT_TRUE(s.DesyncReport());
        EXPECT_EQ(s.DesyncReport()->frame, 119);
        EXPECT_NE(s.DesyncReport()->localHash, s.DesyncReport()->remoteHash);
        EXPECT_NE(s.StatusText().find("同期がずれました (フレーム 119"), std::string::npos)
            << s.StatusText();
        // Stepping stops at the report, well short of the end.
        EXPECT_LT(s.CurrentFrame(), 300);
    }
    const Desync& one = *machines[1].session->DesyncReport();
    const Desync& two = *machines[2].session->DesyncReport();
    EXPECT_EQ(one.localHash, two.remoteHash);
    EXPECT_EQ(one.remoteHash, two.localHash);
}

class NetRollbackStart : public ::testing::TestWithParam<int> {};

// The machine whose loading ends first waits at the start for the other to begin,
// however long that takes, instead of stepping into a stall; with no input delay too,
// where its first message carries no input.
TEST_P(NetRollbackStart, TheFirstMachineWaitsForThePeerToBegin) {
    SessionConfig config;
    config.inputDelay = GetParam();
    TwoMachines machines({3, 0, 0, 1}, config, 11);
    constexpr int kLoadingTicks = 90;  // far more than maxFramesAhead
    for (int tick = 0; tick < kLoadingTicks; ++tick) {
        machines[2].session->Pump();  // still loading: serves the link, sends nothing
        machines.Tick(1000, {true, false});
    }
    const RollbackSession& first = *machines[1].session;
    EXPECT_EQ(first.CurrentFrame(), 0);
    EXPECT_EQ(first.Status(), SessionStatus::WaitingForPeer);
    EXPECT_TRUE(first.WaitingForStart());
    EXPECT_EQ(first.Stats().startWaits, kLoadingTicks);
    EXPECT_EQ(first.Stats().stalledFrames, 0);
    EXPECT_EQ(machines[2].session->Stats().startWaits, 0);

    // Side 2 begins at once (side 1's first inputs are there); side 1 a link delay later.
    machines.Tick(1000);
    EXPECT_EQ(machines[2].session->CurrentFrame(), 1);
    ASSERT_TRUE(machines.RunTo(400));
    for (int side = 1; side <= 2; ++side) {
        const RollbackSession& s = *machines[side].session;
        SCOPED_TRACE("side " + std::to_string(side));
        EXPECT_FALSE(s.WaitingForStart());
        EXPECT_EQ(s.Stats().stalledFrames, 0);
        EXPECT_EQ(machines[side].game.State(), machines.Reference(400).State());
    }
    EXPECT_LE(first.Stats().startWaits, kLoadingTicks + 3 + 1);
}

INSTANTIATE_TEST_SUITE_P(InputDelays, NetRollbackStart, ::testing::Values(0, 2));

class NetRollbackStall : public ::testing::TestWithParam<int> {};

TEST_P(NetRollbackStall, AMachineThatStopsHoldsTheOtherBack) {
    SessionConfig config;
    config.maxFramesAhead = GetParam();
    TwoMachines machines({0, 0, 0, 1}, config, 3);
    ASSERT_TRUE(machines.RunTo(50));

    // Side 2 stops; side 1 runs on guesses up to its limit, then waits.
    for (int tick = 0; tick < 100; ++tick) machines.Tick(1000, {true, false});
    const RollbackSession& one = *machines[1].session;
    EXPECT_EQ(one.CurrentFrame(), 50 + config.inputDelay + config.maxFramesAhead);
    EXPECT_EQ(one.Status(), SessionStatus::WaitingForPeer);
    EXPECT_EQ(one.StatusText(), "相手を待っています");
    EXPECT_FALSE(one.SyncPaused());
    // Every tick that did not step waited for the peer, but for the frames let go by
    // while the peer's silence made this machine look ahead (at most one in syncInterval).
    EXPECT_LE(one.Stats().syncPauses, 100 / config.syncInterval);
    EXPECT_EQ(one.Stats().stalledFrames, 100 - (one.CurrentFrame() - 50) - one.Stats().syncPauses);
    EXPECT_GT(one.Stats().stalledFrames, 100 / 2);

    // Side 2 comes back: both go on and agree.
    ASSERT_TRUE(machines.RunTo(300));
    EXPECT_EQ(one.Status(), SessionStatus::Running);
    EXPECT_EQ(machines[1].game.State(), machines.Reference(300).State());
    EXPECT_EQ(machines[2].game.State(), machines.Reference(300).State());
}

INSTANTIATE_TEST_SUITE_P(Limits, NetRollbackStall, ::testing::Values(1, 3, 10));

struct StartCase {
    const char* name;
    int lateTicks;  // ticks side 2 stops while side 1 goes on (it serves the link meanwhile)
    LinkConditions link;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class NetRollbackSync : public ::testing::TestWithParam<StartCase> {};

TEST_P(NetRollbackSync, TheMachineAheadLetsFramesGoByUntilTheTwoAreEven) {
    const StartCase& c = GetParam();
    SessionConfig config;
    TwoMachines machines({0, 0, 0, 1}, config, 5, c.link);
    constexpr std::int32_t kFar = 1'000'000;
    // Both begin and run even for a while; then side 2 falls behind, as a machine does
    // when its process is held up.
    ASSERT_TRUE(machines.RunTo(100));
    for (int tick = 0; tick < c.lateTicks; ++tick) {
        machines[2].session->Pump();
        machines.Tick(kFar, {true, false});
    }
    const auto offset = [&] {
        return machines[1].session->CurrentFrame() - machines[2].session->CurrentFrame();
    };
    EXPECT_EQ(offset(), c.lateTicks);

    // Long enough for one pause in syncInterval turns to take up the start's offset.
    const int converge = (c.lateTicks + 2) * config.syncInterval + 200;
    int syncPausesSeen = 0;
    for (int tick = 0; tick < converge; ++tick) {
        machines.Tick(kFar);
        if (machines[1].session->SyncPaused()) {
            ++syncPausesSeen;
            EXPECT_EQ(machines[1].session->Status(), SessionStatus::Running);
        }
    }
    EXPECT_LE(std::abs(offset()), 1) << offset();
    const SessionStats first = machines[1].session->Stats();
    const SessionStats second = machines[2].session->Stats();
    EXPECT_EQ(first.syncPauses, syncPausesSeen);
    // The machine ahead made up the difference, the one behind let nothing go by, and
    // nothing was waited for.
    EXPECT_GE(first.syncPauses, c.lateTicks - 1);
    EXPECT_LE(first.syncPauses, c.lateTicks + 1);
    EXPECT_EQ(second.syncPauses, 0);
    EXPECT_EQ(first.stalledFrames, 0);
    EXPECT_EQ(second.stalledFrames, 0);
    EXPECT_LE(std::abs(machines[1].session->FrameAdvantage()), kSyncThresholdFrames);

    // Even, they stay so and let nothing more go by.
    for (int tick = 0; tick < 1000; ++tick) {
        machines.Tick(kFar);
        EXPECT_LE(std::abs(offset()), 1) << "tick " << tick;
    }
    EXPECT_EQ(machines[1].session->Stats().syncPauses, first.syncPauses);
    EXPECT_EQ(machines[2].session->Stats().syncPauses, 0);

    // What was stepped is what one machine steps with the same inputs.
    const std::int32_t end =
        std::max(machines[1].session->CurrentFrame(), machines[2].session->CurrentFrame()) + 5;
    ASSERT_TRUE(machines.RunTo(end));
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(machines[side].game.State(), machines.Reference(end).State()) << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NetRollbackSync,
                         ::testing::Values(
                             // A tick is one paced frame; the conditioner delays on the same clock.
                             StartCase{"ThreeFramesOverAQuickLink", 3, {10, 0, 0, 1}},
                             StartCase{"FiveFramesOver100ms", 5, {100, 20, 2, 7}},
                             StartCase{"SixFramesOver100ms", 6, {100, 20, 2, 9}}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(NetRollback, GoodbyeAndALostLinkEndTheSession) {
    TwoMachines left({1, 0, 0, 1}, {}, 1);
    for (int tick = 0; tick < 20; ++tick) left.Tick(1000);
    left[1].session->Leave("おわり");
    // Side 1 is gone; side 2 still steps the frames side 1's last inputs cover (it
    // sent them inputDelay frames ahead), on those inputs, and then stops for good.
    for (int tick = 0; tick < 30; ++tick) left.Tick(1000, {false, true});
    EXPECT_EQ(left[2].session->Status(), SessionStatus::PeerLeft);
    EXPECT_EQ(left[2].session->StatusText(), "相手が対戦を終えました (おわり)");
    const std::int32_t last = left[1].session->CurrentFrame() + SessionConfig{}.inputDelay;
    EXPECT_EQ(left[2].session->CurrentFrame(), last);
    EXPECT_EQ(left[2].session->ConfirmedFrames(), last);
    EXPECT_EQ(left[2].game.State(), left.Reference(last).State());

    TwoMachines cut({1, 0, 0, 1}, {}, 1);
    for (int tick = 0; tick < 20; ++tick) cut.Tick(1000);
    cut.Link().Cut();
    cut.Tick(1000);
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(cut[side].session->Status(), SessionStatus::Disconnected);
        EXPECT_NE(cut[side].session->StatusText().find("相手が応答しません"), std::string::npos);
    }
}

TEST(NetRollback, AHashOfAFrameThePeerCannotHaveConfirmedIsCountedAndIgnored) {
    LoopbackPair pair = MakeLoopbackPair();
    ASSERT_TRUE(pair.first->Host(kDefaultPort));
    ASSERT_TRUE(pair.second->Connect("loopback", kDefaultPort));
    ToyGame game;
    SessionConfig config;
    config.hashInterval = 30;
    RollbackSession session(*pair.first, game, config);
    const auto send = [&](const Message& message) {
        pair.second->Send(Channel::Control, Delivery::Reliable, Encode(message));
    };
    // Before this machine sent its input of frame 29 (or of frames past a billion), the
    // peer cannot have confirmed them.
    send(StateHashMessage{29, 0xbad});
    send(StateHashMessage{1'000'000'000, 0xbad});
    InputMessage inputs;
    inputs.firstFrame = 0;
    inputs.inputs.assign(30, SideInput{});
    pair.second->Send(Channel::Inputs, Delivery::Unreliable, Encode(inputs));
    for (int f = 0; f < 31; ++f) EXPECT_TRUE(session.AdvanceFrame({}));
    EXPECT_EQ(session.Stats().badPackets, 2);
    // Frame 29 is confirmed and hashed here: the early hash was not kept to meet it.
    EXPECT_EQ(session.Stats().lastComparedFrame, -1);
    EXPECT_EQ(session.Status(), SessionStatus::Running);

    // Sent now, the same wrong hash is the peer's word, and it differs.
    send(StateHashMessage{29, 0xbad});
    session.Pump();
    EXPECT_EQ(session.Stats().badPackets, 2);
    EXPECT_EQ(session.Status(), SessionStatus::Desynced);
    ASSERT_TRUE(session.DesyncReport());
    EXPECT_EQ(session.DesyncReport()->frame, 29);
    EXPECT_EQ(session.DesyncReport()->remoteHash, 0xbadu);
}

// Packets that arrive as the peer's but fail the session's checks (a copy whose inputs
// contradict those already received, bytes that do not decode, the hash of a frame the
// peer cannot have confirmed) are counted and dropped whole: the match plays on to the
// state of one machine. Taken, the forged run's new frames would have changed it.
TEST(NetRollback, PacketsThatFailTheChecksAreDroppedAndTheMatchPlaysOn) {
    constexpr std::int32_t kFrames = 300;
    TwoMachines machines({1, 0, 0, 1}, {}, 3);
    for (int tick = 0; tick < 100; ++tick) machines.Tick(kFrames);
    const std::int32_t known = machines[1].session->RemoteFrames();
    ASSERT_GT(known, 10);
    const int delay = SessionConfig{}.inputDelay;
    InputMessage forged;
    forged.ack = machines[2].session->RemoteFrames() - 1;
    forged.firstFrame = known - 5;
    forged.senderFrame = machines[2].session->CurrentFrame();
    for (std::int32_t f = known - 5; f < known + 5; ++f) {
        SideInput input = ScriptedInput(3, 2, f - delay);
        input.mouseX += 1;
        input.keys = ~input.keys;
        forged.inputs.push_back(input);
    }
    ITransport& peer = machines.End(2);
    peer.Send(Channel::Inputs, Delivery::Unreliable, Encode(forged));
    const std::vector<std::uint8_t> junk{'Y', 'T', 5, 1};
    peer.Send(Channel::Control, Delivery::Reliable, junk);
    peer.Send(Channel::Control, Delivery::Reliable, Encode(StateHashMessage{1'000'000, 0xbad}));

    ASSERT_TRUE(machines.RunTo(kFrames));
    EXPECT_EQ(machines[1].session->Stats().badPackets, 3);
    EXPECT_EQ(machines[2].session->Stats().badPackets, 0);
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(machines[side].session->Status(), SessionStatus::Running) << side;
        EXPECT_EQ(machines[side].game.State(), machines.Reference(kFrames).State()) << side;
    }
}

// The end of a link that never sends the state hashes its machine gives it: the peer
// can never compare, only this machine can.
class HashesWithheld final : public ITransport {
public:
    explicit HashesWithheld(ITransport& inner) : inner_(inner) {}
    bool Host(std::uint16_t port) override { return inner_.Host(port); }
    bool Connect(const std::string& address, std::uint16_t port) override {
        return inner_.Connect(address, port);
    }
    std::string LastError() const override { return inner_.LastError(); }
    bool IsConnected() const override { return inner_.IsConnected(); }
    void Send(Channel channel, Delivery delivery, std::span<const std::uint8_t> data) override {
        const DecodeResult decoded = Decode(data);
        if (decoded.message && std::holds_alternative<StateHashMessage>(*decoded.message)) return;
        inner_.Send(channel, delivery, data);
    }
    std::optional<TransportEvent> Poll() override { return inner_.Poll(); }
    void Disconnect() override { inner_.Disconnect(); }

private:
    ITransport& inner_;
};

// Only one machine finds the states differ (the other never gets its hashes): it tells
// the other, which stops too and reports the same frame with the hashes swapped.
TEST(NetRollback, AMachineThatFindsADesyncTellsThePeer) {
    LoopbackPair pair = MakeLoopbackPair();
    ASSERT_TRUE(pair.first->Host(kDefaultPort));
    HashesWithheld joinEnd(*pair.second);
    ASSERT_TRUE(joinEnd.Connect("loopback", kDefaultPort));
    ToyGame hostGame;
    ToyGame joinGame;
    joinGame.corruptAtFrame = 10;
    SessionConfig config;
    config.hashInterval = 30;
    config.localSide = 1;
    RollbackSession host(*pair.first, hostGame, config);
    config.localSide = 2;
    RollbackSession join(joinEnd, joinGame, config);
    for (int tick = 0; tick < 300 && host.Status() != SessionStatus::Desynced; ++tick) {
        host.AdvanceFrame(ScriptedInput(5, 1, host.CurrentFrame()));
        join.AdvanceFrame(ScriptedInput(5, 2, join.CurrentFrame()));
        pair.link->Tick();
    }
    ASSERT_EQ(join.Status(), SessionStatus::Desynced) << join.StatusText();
    EXPECT_FALSE(join.DesyncFoundByPeer());
    ASSERT_EQ(host.Status(), SessionStatus::Desynced) << host.StatusText();
    EXPECT_TRUE(host.DesyncFoundByPeer());
    // The host compared nothing: it knows of the desync only from the message.
    EXPECT_EQ(host.Stats().hashesCompared, 0);
    ASSERT_TRUE(join.DesyncReport());
    ASSERT_TRUE(host.DesyncReport());
    EXPECT_EQ(join.DesyncReport()->frame, 29);
    EXPECT_EQ(host.DesyncReport()->frame, 29);
    EXPECT_EQ(host.DesyncReport()->localHash, join.DesyncReport()->remoteHash);
    EXPECT_EQ(host.DesyncReport()->remoteHash, join.DesyncReport()->localHash);
    EXPECT_NE(host.DesyncReport()->localHash, host.DesyncReport()->remoteHash);
    EXPECT_NE(host.StatusText().find("同期がずれました (フレーム 29"), std::string::npos)
        << host.StatusText();
    EXPECT_EQ(host.Stats().badPackets, 0);
}

// A desync told for a frame this machine has not sent its input of cannot be true.
TEST(NetRollback, ADesyncOfAFrameThePeerCannotHaveComparedIsIgnored) {
    LoopbackPair pair = MakeLoopbackPair();
    ASSERT_TRUE(pair.first->Host(kDefaultPort));
    ASSERT_TRUE(pair.second->Connect("loopback", kDefaultPort));
    ToyGame game;
    RollbackSession session(*pair.first, game, SessionConfig{});
    pair.second->Send(Channel::Control, Delivery::Reliable, Encode(DesyncMessage{500, 1, 2}));
    session.Pump();
    EXPECT_EQ(session.Status(), SessionStatus::Running);
    EXPECT_EQ(session.Stats().badPackets, 1);
    pair.second->Send(Channel::Control, Delivery::Reliable, Encode(DesyncMessage{0, 1, 2}));
    session.Pump();
    EXPECT_EQ(session.Status(), SessionStatus::Desynced);
    ASSERT_TRUE(session.DesyncReport());
    EXPECT_EQ(session.DesyncReport()->localHash, 2u);
    EXPECT_EQ(session.DesyncReport()->remoteHash, 1u);
}

TEST(NetRollback, GarbageOnTheInputChannelIsCountedAndIgnored) {
    LoopbackPair pair = MakeLoopbackPair();
    ASSERT_TRUE(pair.first->Host(kDefaultPort));
    ASSERT_TRUE(pair.second->Connect("loopback", kDefaultPort));
    ToyGame game;
    RollbackSession session(*pair.first, game, {});
    // The peer has begun (an empty run says so), then sends garbage.
    pair.second->Send(Channel::Inputs, Delivery::Unreliable, Encode(InputMessage{-1, 0, {}}));
    const std::vector<std::uint8_t> junk{'Y', 'T', 4, 1, 2};
    pair.second->Send(Channel::Inputs, Delivery::Unreliable, junk);
    EXPECT_TRUE(session.AdvanceFrame({}));
    EXPECT_EQ(session.Stats().badPackets, 1);
    EXPECT_EQ(session.Status(), SessionStatus::Running);
}

}  // namespace
