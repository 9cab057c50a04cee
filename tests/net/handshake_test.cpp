// The handshake over the in-memory link: equal Hellos start the match; a different
// version, data hash or a second host is refused on both machines, each naming what
// differs with its own value first.

#include "net/handshake.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "net/loopback_transport.h"

namespace {

using namespace pemrok::net;

// Drives Handshake objects through a transport and checks the state and message each ends in. The
// table cases run two of them over one loopback pair, updating both sides and then ticking the
// link, so every outcome is judged from both machines. The failure tests use a pair without ticks,
// once with no host and once with undecodable bytes. The last test swaps the link for a scripted
// queue of events, which fixes exactly what one Update sees and records what the handshake sends
// back.
struct HandshakeCase {
    const char* name;
    HandshakeConfig host;
    HandshakeConfig join;
    HandshakeState expected;
    const char* hostMessage;  // the whole message each machine shows
    const char* joinMessage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HandshakeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HandshakeCase& c, std::ostream* os) {
    *os << c.name;
}

class NetHandshake : public testing::TestWithParam<HandshakeCase> {};

TEST_P(NetHandshake, BothMachinesAgree) {
    const HandshakeCase& c = GetParam();
    LoopbackPair pair = MakeLoopbackPair({1, 0, 0, 1});
    Handshake host(*pair.first, c.host);
    Handshake join(*pair.second, c.join);
    // Host has to come before Connect: with nobody hosting, Connect still returns true and the
    // joiner's next Update fails, as the failure test below expects.
    ASSERT_TRUE(pair.first->Host(kDefaultPort));
    ASSERT_TRUE(pair.second->Connect("loopback", kDefaultPort));
    // The count is fixed, with no early exit, so a result must also survive the updates that
    // follow it.
    for (int tick = 0; tick < 20; ++tick) {
        host.Update();
        join.Update();
        pair.link->Tick();
    }
    EXPECT_EQ(host.State(), c.expected);
    EXPECT_EQ(join.State(), c.expected);
    EXPECT_EQ(host.Message(), c.hostMessage);
    EXPECT_EQ(join.Message(), c.joinMessage);
}

// The two 32-bit halves differ, so the messages show which one is printed: the low half as eight
// hex digits, 89abcdef here, while 0xff is padded to 000000ff.
constexpr std::uint64_t kData = 0x0123456789abcdefull;

// The lambda turns each case's name into a test name suffix, so names must be unique and free of
// spaces or punctuation. In TwoHosts the second side still calls Connect; only its configured role
// clashes.
INSTANTIATE_TEST_SUITE_P(
    Table, NetHandshake,
    testing::Values(
        HandshakeCase{
            "Equal", {Role::Host, 1, kData}, {Role::Join, 1, kData}, HandshakeState::Ready, "", ""},
        HandshakeCase{"Version",
                      {Role::Host, 1, kData},
                      {Role::Join, 2, kData},
                      HandshakeState::Refused,
                      "バージョンが違います (こちら: 1, 相手: 2)",
                      "バージョンが違います (こちら: 2, 相手: 1)"},
        HandshakeCase{"Data",
                      {Role::Host, 1, kData},
                      {Role::Join, 1, 0xff},
                      HandshakeState::Refused,
                      "データが違います (こちら: 89abcdef, 相手: 000000ff)",
                      "データが違います (こちら: 000000ff, 相手: 89abcdef)"},
        // The version is named first when both differ.
        HandshakeCase{"VersionAndData",
                      {Role::Host, 3, kData},
                      {Role::Join, 4, 0},
                      HandshakeState::Refused,
                      "バージョンが違います (こちら: 3, 相手: 4)",
                      "バージョンが違います (こちら: 4, 相手: 3)"},
        HandshakeCase{"TwoHosts",
                      {Role::Host, 1, kData},
                      {Role::Host, 1, kData},
                      HandshakeState::Refused,
                      "両方がホストです",
                      "両方がホストです"}),
    [](const testing::TestParamInfo<HandshakeCase>& info) { return std::string(info.param.name); });

TEST(NetHandshakeFailure, LinkDownAndNonsenseFail) {
    LoopbackPair pair = MakeLoopbackPair();
    Handshake join(*pair.second, {Role::Join, 1, kData});
    ASSERT_TRUE(pair.second->Connect("loopback", kDefaultPort));  // nobody hosts
    EXPECT_EQ(join.Update(), HandshakeState::Failed);
    EXPECT_EQ(join.Message(), "相手に接続できませんでした");

    LoopbackPair garbled = MakeLoopbackPair();
    Handshake host(*garbled.first, {Role::Host, 1, kData});
    ASSERT_TRUE(garbled.first->Host(kDefaultPort));
    ASSERT_TRUE(garbled.second->Connect("loopback", kDefaultPort));
    const std::vector<std::uint8_t> junk{'Y', 'T', 1, 0};
    garbled.second->Send(Channel::Control, Delivery::Reliable, junk);
    // No Tick is called on this link, so a single Update has to reach the bytes and fail on them.
    EXPECT_EQ(host.Update(), HandshakeState::Failed);
    EXPECT_NE(host.Message().find("truncated"), std::string::npos) << host.Message();
}

// A transport whose events the test scripts and whose sends it records.
class ScriptedTransport final : public ITransport {
public:
    std::deque<TransportEvent> events;
    std::vector<Message> sent;

    bool Host(std::uint16_t) override { return true; }
    bool Connect(const std::string&, std::uint16_t) override { return true; }
    std::string LastError() const override { return {}; }
    bool IsConnected() const override { return connected_; }
    // Channel and delivery are ignored. A failed ASSERT leaves only this function: the packet goes
    // unrecorded, the test is marked failed and the handshake runs on.
    void Send(Channel, Delivery, std::span<const std::uint8_t> data) override {
        DecodeResult decoded = Decode(data);
        ASSERT_TRUE(decoded.message) << decoded.error;
        sent.push_back(*decoded.message);
    }
    std::optional<TransportEvent> Poll() override {
        if (events.empty()) return std::nullopt;
        TransportEvent event = std::move(events.front());
        events.pop_front();
        // The link counts as connected once the event is handed out, not when the test queues it.
        // Only Disconnect clears the flag; a scripted Disconnected event would not.
        if (event.kind == TransportEvent::Kind::Connected) connected_ = true;
        return event;
    }
    void Disconnect() override { connected_ = false; }

private:
    bool connected_ = false;
};

// The host's transport drops a connection that never spoke and hands over the next
// one with a second Connected: that newcomer gets a Hello of its own, and the match
// starts with it.
TEST(NetHandshakeFailure, ANewcomerAfterASilentConnectionGetsItsOwnHello) {
    ScriptedTransport transport;
    Handshake host(transport, {Role::Host, 1, kData});
    transport.events.push_back({TransportEvent::Kind::Connected, {}, {}, {}});
    EXPECT_EQ(host.Update(), HandshakeState::Waiting);
    // No Disconnected event comes between the two connections, so the second Connected alone must
    // restart the greeting. All three events are queued before one Update, which has to drain them
    // to get from Waiting to Ready.
    transport.events.push_back({TransportEvent::Kind::Connected, {}, {}, {}});
    transport.events.push_back({TransportEvent::Kind::Received,
                                Channel::Control,
                                Encode(HelloMessage{1, kData, Role::Join}),
                                {}});
    transport.events.push_back(
        {TransportEvent::Kind::Received, Channel::Control, Encode(WelcomeMessage{"ok"}), {}});
    EXPECT_EQ(host.Update(), HandshakeState::Ready) << host.Message();
    const Message hello = HelloMessage{1, kData, Role::Host};
    // One Hello from the first Update, then a Hello and a Welcome from the second, make three.
    // ASSERT stops the test here so that the indexing below stays in range.
    ASSERT_EQ(transport.sent.size(), 3u);
    EXPECT_EQ(transport.sent[0], hello);
    EXPECT_EQ(transport.sent[1], hello);
    EXPECT_EQ(transport.sent[2], Message{WelcomeMessage{"ok"}});
}

}  // namespace
