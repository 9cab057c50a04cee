// Network play as the game's loop runs it, headless, over the in-memory link: the
// host's title waits, the match starts and loads on the handshake, and then the
// session steps it. The peer is a scripted machine whose game is not the match, so
// the first hash comparison finds the states differ: the host says so, writes its
// report and returns to the title. A lost link and a peer that leaves end the match
// the same way; Esc gives up waiting. A peer that only sends the inputs a test gives
// it shows that the match is left only once the frame that left it is confirmed.

#include "app/net_play.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/actions.h"
#include "graphics/null_render.h"
#include "net/data_hash.h"
#include "net/handshake.h"
#include "net/loopback_transport.h"
#include "net/messages.h"
#include "sound/silent_sound_kit.h"
#include "tests/net/toy_game.h"

namespace {

namespace net = pemrok::net;
using pemrok::NetPlay;

class HeldKeys : public pemrok::input::IInputSource {
public:
    bool IsKeyDown(std::uint8_t code) const override { return code == down; }
    bool CursorPosition(float& x, float& y) const override {
        x = y = 0;
        return true;
    }
    std::uint8_t down = 0;
};

class StillClock : public pemrok::platform::IClock {
public:
    std::uint32_t Milliseconds() override { return 0; }
    void Sleep1() override {}
};

// The other machine: joins, agrees, then steps its toy game as side 2.
struct Peer {
    explicit Peer(net::ITransport& transport) : transport(transport) {
        EXPECT_TRUE(transport.Connect("loopback", net::kDefaultPort));
        handshake = std::make_unique<net::Handshake>(
            transport, net::HandshakeConfig{net::Role::Join, net::kProtocolVersion,
                                            net::HashDataFolder("data").value_or(0)});
    }
    void Tick() {
        if (scripted) {
            // Agrees, then sends only what the test gives it and reads nothing.
            if (handshake->Update() == net::HandshakeState::Ready) {
                while (transport.Poll()) {
                }
            }
            return;
        }
        if (!session) {
            if (handshake->Update() != net::HandshakeState::Ready) return;
            net::SessionConfig config;
            config.localSide = 2;
            session = std::make_unique<net::RollbackSession>(transport, game, config);
        }
        if (!leaving)
            session->AdvanceFrame(net::testing::ScriptedInput(7, 2, session->CurrentFrame()));
    }
    net::ITransport& transport;
    std::unique_ptr<net::Handshake> handshake;
    net::testing::ToyGame game;
    std::unique_ptr<net::RollbackSession> session;
    bool leaving = false;
    bool scripted = false;
};

class NetPlayTest : public testing::Test {
protected:
    void SetUp() override {
        reportDir = std::filesystem::temp_directory_path() /
                    ("yorutemu_net_play_" + std::to_string(::getpid()));
        std::filesystem::remove_all(reportDir);
        frame.renderer = &render;
        frame.sound = &sound;
        frame.inputSource = &keys;
        frame.InstallKeys();
        frame.Start();
        pair = net::MakeLoopbackPair({1, 0, 0, 1});
        pemrok::NetPlayOptions options;
        options.hosting = true;
        options.reportDirectory = reportDir.string();
        play = std::make_unique<NetPlay>(options, std::move(pair.first), nullptr, frame, &sound);
        peer = std::make_unique<Peer>(*pair.second);  // once the host listens
    }
    void TearDown() override {
        // As in the game: a match that network play made borrows its kit and its input,
        // so the scenes go before it.
        frame.scenes.Clear();
        std::filesystem::remove_all(reportDir);
    }

    void Tick() {
        frame.Poll();
        play->Update();
        frame.Draw();
        peer->Tick();
        pair.link->Tick();
    }
    // Ticks until `done` holds; false after `limit` ticks.
    template <typename Done>
    bool TickUntil(Done done, int limit = 2000) {
        for (int tick = 0; tick < limit; ++tick) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    std::string SceneName() const {
        pemrok::game::StateReport report;
        frame.Report(0, report);
        const std::string* name = report.Find("scene");
        return name != nullptr ? *name : "";
    }

    std::filesystem::path reportDir;
    pemrok::graphics::NullRender render;
    pemrok::sound::SilentSoundKit sound;
    HeldKeys keys;
    StillClock clock;
    pemrok::GameFrame frame{&clock};
    net::LoopbackPair pair;
    std::unique_ptr<Peer> peer;
    std::unique_ptr<NetPlay> play;
};

TEST_F(NetPlayTest, ADesyncIsReportedWrittenDownAndEndsTheMatch) {
    ASSERT_EQ(play->CurrentPhase(), NetPlay::Phase::Meeting);
    EXPECT_EQ(SceneName(), "\"title\"");
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Playing; }))
        << static_cast<int>(play->CurrentPhase()) << " " << play->Message();
    EXPECT_EQ(SceneName(), "\"match\"");
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Over; }));
    EXPECT_NE(play->Message().find("食い違い"), std::string::npos) << play->Message();
    ASSERT_TRUE(TickUntil([&] { return SceneName() == "\"title\""; }, 200));

    // One report, naming the frame of the first comparison and every frame's inputs.
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(reportDir)) {
        reports.push_back(entry.path());
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(play->Message().find(reports[0].string()), std::string::npos);
    EXPECT_TRUE(reports[0].filename().string().starts_with("desync-"));
    std::ifstream file(reports[0]);
    std::stringstream text;
    text << file.rdbuf();
    const std::string report = text.str();
    for (const char* line : {"side 1 (host)\n", "desync_frame 29\n", "found_by this_machine\n",
                             "input_delay 2\n", "state {\"frame\":", "inputs ", "\n0 00000000 "}) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
    }
}

// The peer found the states differ and says so: this machine stops too and writes its
// own report, which names who found it.
TEST_F(NetPlayTest, APeerThatFoundADesyncMakesThisMachineReportItToo) {
    peer->scripted = true;
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Playing; }))
        << static_cast<int>(play->CurrentPhase()) << " " << play->Message();
    peer->transport.Send(net::Channel::Control, net::Delivery::Reliable,
                         net::Encode(net::DesyncMessage{0, 0x1111, 0x2222}));
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Over; }, 50));
    EXPECT_NE(play->Message().find("食い違い"), std::string::npos) << play->Message();
    ASSERT_TRUE(std::filesystem::exists(reportDir));
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(reportDir)) {
        reports.push_back(entry.path());
    }
    ASSERT_EQ(reports.size(), 1u);
    std::ifstream file(reports[0]);
    std::stringstream text;
    text << file.rdbuf();
    for (const char* line : {"desync_frame 0\n", "found_by peer\n", "local_hash 0000000000002222\n",
                             "remote_hash 0000000000001111\n"}) {
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\nin:\n" << text.str();
    }
    EXPECT_TRUE(TickUntil([&] { return SceneName() == "\"title\""; }, 200));
}

TEST_F(NetPlayTest, ALostLinkEndsTheMatchWithAMessage) {
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Playing; }))
        << static_cast<int>(play->CurrentPhase()) << " " << play->Message();
    for (int tick = 0; tick < 5; ++tick) Tick();
    pair.link->Cut();
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Over; }, 10));
    EXPECT_NE(play->Message().find("接続が切れました"), std::string::npos) << play->Message();
    EXPECT_TRUE(TickUntil([&] { return SceneName() == "\"title\""; }, 200));
    EXPECT_FALSE(play->KeepsLoopRunning());
    EXPECT_FALSE(std::filesystem::exists(reportDir));
}

TEST_F(NetPlayTest, APeerThatLeavesEndsTheMatchOnceItsInputsAreUsedUp) {
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Playing; }))
        << static_cast<int>(play->CurrentPhase()) << " " << play->Message();
    for (int tick = 0; tick < 5; ++tick) Tick();
    // The peer runs a few frames ahead of this machine before it leaves.
    for (int tick = 0; tick < 6; ++tick) {
        peer->Tick();
        pair.link->Tick();
    }
    ASSERT_GT(peer->session->CurrentFrame(), play->Session()->CurrentFrame() + 3);
    peer->session->Leave("じゃあね");
    peer->leaving = true;
    // The peer's inputs ran its input delay (2 frames) ahead of its last frame: the
    // host confirms every frame they cover before it gives up.
    const std::int32_t lastInput = peer->session->CurrentFrame() + 2;
    std::int32_t confirmed = 0;
    ASSERT_TRUE(TickUntil(
        [&] {
            if (play->Session() != nullptr) confirmed = play->Session()->ConfirmedFrames();
            return play->CurrentPhase() == NetPlay::Phase::Over;
        },
        50));
    EXPECT_EQ(confirmed, lastInput);
    EXPECT_NE(play->Message().find("じゃあね"), std::string::npos) << play->Message();
    EXPECT_TRUE(TickUntil([&] { return SceneName() == "\"title\""; }, 200));
}

// Side 2's inputs from frame `first` on, as the scripted peer sends them.
void SendRemote(net::ITransport& transport, const net::RollbackSession& host, std::int32_t first,
                const std::vector<net::SideInput>& inputs) {
    for (std::size_t at = 0; at < inputs.size(); at += net::kMaxInputRun) {
        net::InputMessage message;
        message.ack = host.CurrentFrame() + 1;
        message.firstFrame = first + static_cast<std::int32_t>(at);
        message.senderFrame = host.CurrentFrame();
        const std::size_t end = std::min(inputs.size(), at + net::kMaxInputRun);
        message.inputs.assign(inputs.begin() + static_cast<std::ptrdiff_t>(at),
                              inputs.begin() + static_cast<std::ptrdiff_t>(end));
        transport.Send(net::Channel::Inputs, net::Delivery::Unreliable, net::Encode(message));
    }
}

class NetPlayGuessedLeave : public NetPlayTest, public testing::WithParamInterface<bool> {};

TEST_P(NetPlayGuessedLeave, TheMatchIsLeftOnlyOnceTheFrameThatLeftItIsConfirmed) {
    const bool sidePausedTooInTruth = GetParam();
    peer->scripted = true;
    ASSERT_TRUE(TickUntil([&] { return play->CurrentPhase() == NetPlay::Phase::Playing; }))
        << static_cast<int>(play->CurrentPhase()) << " " << play->Message();
    const net::RollbackSession& host = *play->Session();
    net::SideInput esc;
    esc.keys = pemrok::input::kPauseKeyBit;
    // Side 2 presses Esc at frame 10 and still holds it at 11, and then says nothing.
    std::vector<net::SideInput> known(12);
    known[10] = known[11] = esc;
    SendRemote(*pair.second, host, 0, known);
    ASSERT_TRUE(TickUntil([&] { return host.CurrentFrame() >= 13; }, 100));
    // Q from frame 13's turn acts at frame 15 (the input delay is 2): on the guess that
    // Esc is still held the match is paused then, and Q in the pause asks whether to
    // leave; Q pressed again (acting at 18) says yes.
    keys.down = 'Q';
    ASSERT_TRUE(TickUntil([&] { return host.CurrentFrame() >= 15; }, 100));
    keys.down = 0;
    ASSERT_TRUE(TickUntil([&] { return host.CurrentFrame() >= 16; }, 100));
    keys.down = 'Q';
    ASSERT_TRUE(TickUntil([&] { return host.CurrentFrame() >= 18; }, 100));
    keys.down = 0;
    Tick();
    EXPECT_LT(host.ConfirmedFrames(), 15);
    EXPECT_TRUE(play->HoldsSceneSwitch());
    EXPECT_EQ(play->CurrentPhase(), NetPlay::Phase::Playing);
    EXPECT_EQ(SceneName(), "\"match\"");
    EXPECT_EQ(frame.scenes.pending, nullptr);

    // What side 2 really did: either it held Esc on (the match was paused when Q came),
    // or it let go at frame 12 and pressed Esc again at 13, going on before Q came.
    std::vector<net::SideInput> rest(40);
    if (sidePausedTooInTruth) {
        std::fill(rest.begin(), rest.begin() + 10, esc);
    } else {
        rest[1] = esc;
    }
    SendRemote(*pair.second, host, 12, rest);
    ASSERT_TRUE(TickUntil([&] { return host.ConfirmedFrames() >= 19; }, 20));
    if (sidePausedTooInTruth) {
        // Now confirmed, the match's own switch to the title goes ahead.
        EXPECT_FALSE(play->HoldsSceneSwitch());
        EXPECT_EQ(play->CurrentPhase(), NetPlay::Phase::Closing);
        EXPECT_NE(frame.scenes.pending, nullptr);
        return;
    }
    // The rollback undid the leaving: the match goes on, on both inputs, and is not paused.
    EXPECT_FALSE(play->HoldsSceneSwitch());
    for (int tick = 0; tick < 200; ++tick) {
        SendRemote(*pair.second, host, 52 + tick, {net::SideInput{}});
        Tick();
    }
    EXPECT_GT(host.ConfirmedFrames(), 100);
    EXPECT_EQ(play->CurrentPhase(), NetPlay::Phase::Playing);
    EXPECT_EQ(SceneName(), "\"match\"");
    EXPECT_EQ(frame.scenes.pending, nullptr);
    pemrok::game::StateReport report;
    frame.Report(0, report);
    EXPECT_EQ(report.Find("paused"), nullptr);
    // The leaving stopped the match's music and let the paused voices go, as told to the
    // kit on the guess; the match goes on, so both loops play again and nothing is held.
    std::map<std::string, std::string> lastMusicCall;
    std::string lastPauseCall = "none";
    for (const auto& call : sound.Calls()) {
        if (call.op == "pause" || call.op == "resume") lastPauseCall = call.op;
        if (call.file != "data/bgm/play.mp3" && call.file != "data/bgm/baseball_stadium2.mp3") {
            continue;
        }
        if (call.op == "stop") lastMusicCall[call.file] = "stop";
        if (call.op == "play" && call.type == pemrok::sound::kPlayLoop) {
            lastMusicCall[call.file] = "loop";
        }
    }
    EXPECT_EQ(lastMusicCall,
              (std::map<std::string, std::string>{{"data/bgm/baseball_stadium2.mp3", "loop"},
                                                  {"data/bgm/play.mp3", "loop"}}));
    EXPECT_EQ(lastPauseCall, "resume");
}

INSTANTIATE_TEST_SUITE_P(RealInput, NetPlayGuessedLeave, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PausedToo" : "GoneOn");
                         });

TEST_F(NetPlayTest, EscGivesUpWaiting) {
    // Nobody answers: the peer never ticks its handshake.
    for (int tick = 0; tick < 3; ++tick) {
        frame.Poll();
        play->Update();
    }
    EXPECT_EQ(play->CurrentPhase(), NetPlay::Phase::Meeting);
    EXPECT_TRUE(play->KeepsLoopRunning());
    keys.down = pemrok::input::kVkEscape;
    frame.Poll();
    play->Update();
    EXPECT_EQ(play->CurrentPhase(), NetPlay::Phase::Over);
    EXPECT_EQ(play->Message(), "ネット対戦をやめました");
    EXPECT_EQ(SceneName(), "\"title\"");
}

}  // namespace
