// The wire format: every kind of message survives a round trip, every prefix of a
// valid packet and a table of corrupted ones are refused with a reason, and random
// damage never makes the decoder read past the end or accept bytes it would not write.

#include "net/messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pemrok::net;

// Messages go through Encode and come back through Decode whole, cut short, extended or with bytes
// changed, and each result is either a message or an error text. One list of samples feeds the
// round trip, the prefix and extension test and the random damage, so a message added to it is
// covered by all three. The table of bad packets stands apart: its rows pair bytes, written by
// hand or made from an encoding, with a part of the reason expected. The offsets it overwrites
// depend on the layout test's field order.
std::vector<Message> SampleMessages() {
    InputMessage full;
    full.ack = 1'000'000;
    full.firstFrame = 123'456;
    full.senderFrame = std::numeric_limits<std::int32_t>::max();
    full.advantage = std::numeric_limits<std::int16_t>::min();
    const std::uint8_t buttons[] = {0, kMouseOnPicture, kMouseOnPicture | pemrok::input::kMouseLeft,
                                    kMouseButtonBits};
    // Fills the longest run allowed, with different values in each input. The shift is defined
    // only for i below 32, so kMaxInputRun must not grow past 32 without changing it.
    for (std::size_t i = 0; i < kMaxInputRun; ++i) {
        full.inputs.push_back({0xffffffffu >> i, -12.5f * static_cast<float>(i), 1e30f,
                               buttons[i % 4],
                               static_cast<std::int16_t>(-32768 + static_cast<int>(i))});
    }
    // Each sample must be one the decoder accepts and must equal itself, which rules out a NaN
    // mouse position. The values sit at the edges: empty texts, an empty run, an ack of -1, and
    // the largest and smallest numbers of their fields.
    return {
        HelloMessage{kProtocolVersion, 0xfedcba9876543210ull, Role::Host},
        HelloMessage{65535, 0, Role::Join},
        WelcomeMessage{"ok"},
        WelcomeMessage{""},
        RefuseMessage{"バージョンが違います (こちら: 1, 相手: 2)"},
        InputMessage{-1, 0, {SideInput{}}},
        InputMessage{-1, 0, {}},  // begun, with nothing to send yet
        InputMessage{7, 8, {{0x1234, -0.0f, 480.0f, kMouseOnPicture, 3}}, 9, -37},
        InputMessage{0, 0, {SideInput{}}, 0, std::numeric_limits<std::int16_t>::max()},
        full,
        StateHashMessage{0, 0},
        StateHashMessage{std::numeric_limits<std::int32_t>::max(), ~0ull},
        GoodbyeMessage{"さようなら"},
        DesyncMessage{30, 0x0123456789abcdefull, ~0ull},
    };
}

TEST(NetMessages, RoundTripEveryKind) {
    for (const Message& message : SampleMessages()) {
        const std::vector<std::uint8_t> bytes = Encode(message);
        const DecodeResult decoded = Decode(bytes);
        ASSERT_TRUE(decoded.message) << decoded.error;
        EXPECT_TRUE(decoded.error.empty());
        EXPECT_EQ(*decoded.message, message) << "kind index " << message.index();
    }
}

TEST(NetMessages, LayoutIsLittleEndianWithFixedSizes) {
    const std::vector<std::uint8_t> hello =
        Encode(HelloMessage{0x0102, 0x1122334455667788ull, Role::Join});
    // After the two tag bytes and the kind, 0x0102 is written as 02 01 and the 64-bit value starts
    // with its lowest byte, 88. The role is the last byte, at index 13, where the BadRole row
    // overwrites it.
    const std::vector<std::uint8_t> expected{'Y',  'T',  1,    0x02, 0x01, 0x88, 0x77,
                                             0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 2};
    EXPECT_EQ(hello, expected);
    // Header 3, ack 4, first 4, sender frame 4, advantage 2, count 1, and 15 bytes an
    // input.
    const std::vector<std::uint8_t> input =
        Encode(InputMessage{-1, 0, std::vector<SideInput>(5), 0x01020304, -2});
    EXPECT_EQ(input.size(), 18u + 5 * 15);
    // Header, ack and first frame take 3 + 4 + 4 = 11 bytes, so the slice starts at the sender
    // frame. The advantage of -2 is 0xfffe, written fe ff, and the count of 5 is at index 17.
    const std::vector<std::uint8_t> frameAndAdvantage{0x04, 0x03, 0x02, 0x01, 0xfe, 0xff, 5};
    EXPECT_EQ(std::vector<std::uint8_t>(input.begin() + 11, input.begin() + 18), frameAndAdvantage);
}

TEST(NetMessages, LongTextIsCutAtACharacterBoundary) {
    std::string text;
    while (text.size() <= kMaxTextBytes) text += "あ";  // three bytes each
    const DecodeResult decoded = Decode(Encode(GoodbyeMessage{text}));
    ASSERT_TRUE(decoded.message) << decoded.error;
    const std::string& got = std::get<GoodbyeMessage>(*decoded.message).reason;
    EXPECT_LE(got.size(), kMaxTextBytes);
    // A cut inside a character would leave a length that is not a multiple of three.
    EXPECT_EQ(got.size() % 3, 0u);
    EXPECT_EQ(got, text.substr(0, got.size()));
}

TEST(NetMessages, EncodingAnOversizedRunIsRefused) {
    EXPECT_THROW(Encode(InputMessage{-1, 0, std::vector<SideInput>(kMaxInputRun + 1)}),
                 std::length_error);
}

TEST(NetMessages, EveryPrefixAndEveryExtensionIsRefused) {
    for (const Message& message : SampleMessages()) {
        const std::vector<std::uint8_t> bytes = Encode(message);
        // A shorter packet can't pass for another message, because counts and text lengths come
        // before what they count. The first 18 bytes of a one-input packet still announce one
        // input, so they are refused, while an empty run of the same size is valid.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const DecodeResult decoded =
                Decode(std::span<const std::uint8_t>(bytes.data(), length));
            EXPECT_FALSE(decoded.message) << "prefix " << length << " of kind " << message.index();
            EXPECT_FALSE(decoded.error.empty());
        }
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(0);
        const DecodeResult decoded = Decode(longer);
        EXPECT_FALSE(decoded.message) << "kind " << message.index();
        EXPECT_NE(decoded.error.find("after the message"), std::string::npos) << decoded.error;
    }
}

// The name also becomes the test's name in the table below, so it must be unique and made of
// characters the test framework allows there.
struct BadPacket {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reasonPart;
};

// The test framework finds this by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const BadPacket& c, std::ostream* os) {
    *os << c.name;
}

// A valid input packet of one frame with the given fields, for corrupting.
std::vector<std::uint8_t> InputPacket(std::int32_t ack, std::int32_t first, std::uint8_t count,
                                      float mouseX, std::uint8_t buttons,
                                      std::int32_t senderFrame = 0) {
    std::vector<std::uint8_t> bytes =
        Encode(InputMessage{ack, first, {{0, mouseX, 0, buttons, 0}}, senderFrame});
    // Encode takes the count from the vector, so a count that disagrees with the 15 bytes of input
    // that follow has to be written in afterwards.
    bytes[17] = count;
    return bytes;
}

class NetBadPackets : public testing::TestWithParam<BadPacket> {};

TEST_P(NetBadPackets, RefusedWithReason) {
    const BadPacket& c = GetParam();
    const DecodeResult decoded = Decode(c.bytes);
    EXPECT_FALSE(decoded.message);
    EXPECT_NE(decoded.error.find(c.reasonPart), std::string::npos) << decoded.error;
}

std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, std::size_t at,
                                   std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// Some rows also fix the order of the checks. TextOverLimit announces 65535 bytes and carries
// none, and InputCountOverRun announces 33 inputs and carries one, yet both must be refused for
// the limit and not as truncated. InputTruncatedInAdvantage has 16 bytes: 15 reach the end of the
// sender frame, leaving one of the advantage's two. RunPastLastFrame starts at the largest 32-bit
// frame, so even a single input has no frame number after it.
INSTANTIATE_TEST_SUITE_P(
    Table, NetBadPackets,
    testing::Values(
        BadPacket{"Empty", {}, "truncated header"},
        BadPacket{"WrongTag", {'Y', 'X', 1, 0, 0}, "not a message"},
        BadPacket{"UnknownKind", {'Y', 'T', 99}, "unknown message kind 99"},
        BadPacket{"KindZero", {'Y', 'T', 0}, "unknown message kind 0"},
        BadPacket{"BadRole", WithByte(Encode(HelloMessage{}), 13, 3), "unknown role 3"},
        BadPacket{"TextLongerThanPacket", {'Y', 'T', 2, 5, 0, 'a', 'b'}, "truncated welcome"},
        BadPacket{"TextOverLimit", {'Y', 'T', 3, 0xff, 0xff}, "longer than the limit"},
        BadPacket{"InputCountZeroWithAnInputAfter", InputPacket(0, 0, 0, 0, 0),
                  "after the message"},
        BadPacket{"InputCountOverRun", InputPacket(0, 0, 33, 0, 0), "input count 33"},
        BadPacket{"InputCountPastPacket", InputPacket(0, 0, 2, 0, 0), "truncated input run"},
        BadPacket{"NegativeFirstFrame", InputPacket(0, -5, 1, 0, 0), "negative first frame"},
        BadPacket{"AckBelowNone", InputPacket(-2, 0, 1, 0, 0), "negative ack"},
        BadPacket{"NegativeSenderFrame", InputPacket(0, 0, 1, 0, 0, -1), "negative sender frame"},
        BadPacket{"InputTruncatedInAdvantage",
                  std::vector<std::uint8_t>{'Y', 'T', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                  "truncated advantage"},
        BadPacket{"RunPastLastFrame",
                  InputPacket(0, std::numeric_limits<std::int32_t>::max(), 1, 0, 0),
                  "past the last frame"},
        BadPacket{"MouseNaN", InputPacket(0, 0, 1, kNaN, 0), "finite"},
        BadPacket{"MouseInfinite", InputPacket(0, 0, 1, kInfinity, 0), "finite"},
        BadPacket{"UnknownButtons", InputPacket(0, 0, 1, 0, 0x80), "button bits"},
        BadPacket{"NegativeHashFrame", Encode(StateHashMessage{-1, 5}), "negative frame"}),
    [](const testing::TestParamInfo<BadPacket>& info) { return std::string(info.param.name); });

// Random damage to valid packets: the decoder either refuses with a reason or accepts
// bytes that encode back to exactly themselves (nothing read beyond, nothing ignored).
TEST(NetMessages, DamagedPacketsAreRefusedOrExact) {
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937_64 random(20240611);
    int refused = 0;
    for (const Message& message : SampleMessages()) {
        const std::vector<std::uint8_t> bytes = Encode(message);
        for (int trial = 0; trial < 300; ++trial) {
            std::vector<std::uint8_t> damaged = bytes;
            // One to three writes, which may hit the same byte or store the value already there,
            // so a packet can come out unchanged and be rightly accepted.
            const int changes = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < changes; ++i) {
                damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            }
            // About one packet in four also gets a new length, from 0 to three bytes more than
            // before; a 14-byte packet ends up with 0 to 17. Added bytes are 0xAB.
            if (random() % 4 == 0) damaged.resize(random() % (damaged.size() + 4), 0xAB);
            const DecodeResult decoded = Decode(damaged);
            if (decoded.message) {
                // Comparing bytes rather than messages also catches a field the decoder read but
                // silently altered.
                EXPECT_EQ(Encode(*decoded.message), damaged);
            } else {
                EXPECT_FALSE(decoded.error.empty());
                ++refused;
            }
        }
    }
    // Keeps the test from passing when no damaged packet was refused at all.
    EXPECT_GT(refused, 0);
}

}  // namespace
