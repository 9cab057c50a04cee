// Writes the seed corpus of the network message fuzzer (tests/fuzz/net_messages_fuzz.cpp)
// from the encoder itself, so that the seeds follow the format: one file per kind of
// message holding that message alone, and record streams (the fuzzer's second reading)
// in which valid messages arrive on both channels between frames.
//
//   net_messages_seeds DIRECTORY

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "net/messages.h"
#include "net/transport.h"

namespace {

using namespace pemrok::net;
using Bytes = std::vector<std::uint8_t>;

SideInput SomeInput(int i) {
    SideInput input;
    input.keys = (0x10u << (i % 8)) | (i % 3 == 0 ? 1u : 0u);
    input.mouseX = 12.5f * static_cast<float>(i);
    input.mouseY = 480.0f - 7.25f * static_cast<float>(i);
    input.mouseButtons = static_cast<std::uint8_t>(i % 2 == 0 ? kMouseOnPicture : 0);
    input.wheel = static_cast<std::int16_t>(i % 5 - 2);
    return input;
}

InputMessage Inputs(std::int32_t ack, std::int32_t first, int count) {
    InputMessage message;
    message.ack = ack;
    message.firstFrame = first;
    // A sender two frames of input delay behind its last input, a frame ahead.
    message.senderFrame = std::max(0, first + count - 2);
    message.advantage = 16;
    for (int i = 0; i < count; ++i) message.inputs.push_back(SomeInput(first + i));
    return message;
}

// One record of the fuzzer's stream: a forged packet to `side` on `channel`.
void Packet(Bytes& stream, int side, Channel channel, const Message& message) {
    const Bytes bytes = Encode(message);
    std::uint8_t op = 1;
    if (side == 2) op |= 0x04;
    if (channel == Channel::Inputs) op |= 0x08 | 0x10;  // inputs travel unreliably
    stream.push_back(op);
    stream.push_back(static_cast<std::uint8_t>(bytes.size() & 0xFF));
    stream.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    stream.insert(stream.end(), bytes.begin(), bytes.end());
}

void Steps(Bytes& stream, int count) {
    while (count > 0) {
        const int now = std::min(count, 16);
        stream.push_back(static_cast<std::uint8_t>(3 | ((now - 1) << 2)));
        count -= now;
    }
}

bool Write(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: net_messages_seeds DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::pair<std::string, Message>> alone = {
        {"hello", HelloMessage{kProtocolVersion, 0x0123456789abcdefull, Role::Join}},
        {"welcome", WelcomeMessage{"ok"}},
        {"refuse", RefuseMessage{"データが違います (こちら: 0123, 相手: 4567)"}},
        {"input_one", Inputs(-1, 0, 1)},
        {"input_run", Inputs(17, 20, static_cast<int>(kMaxInputRun))},
        {"state_hash", StateHashMessage{29, 0xfeedfacecafebeefull}},
        {"goodbye", GoodbyeMessage{"対戦終了"}},
        {"desync", DesyncMessage{29, 0xfeedfacecafebeefull, 0x0123456789abcdefull}},
    };
    bool ok = true;
    for (const auto& [name, message] : alone) {
        ok = Write(dir + "/" + name, Encode(message)) && ok;
    }

    // Inputs that overtake the real ones: the sessions take them as the peer's and
    // roll back when they differ from the guesses.
    Bytes early;
    Steps(early, 3);
    Packet(early, 1, Channel::Inputs, Inputs(0, 0, 6));
    Packet(early, 2, Channel::Inputs, Inputs(1, 0, 4));
    Steps(early, 8);
    Packet(early, 1, Channel::Inputs, Inputs(5, 6, 10));
    Steps(early, 20);
    ok = Write(dir + "/stream_inputs", early) && ok;

    // Hashes for frames the sessions reach, a late handshake and a goodbye.
    Bytes control;
    Packet(control, 1, Channel::Control, HelloMessage{kProtocolVersion, 0x1234, Role::Join});
    Packet(control, 2, Channel::Control, WelcomeMessage{"ok"});
    Steps(control, 12);
    Packet(control, 1, Channel::Control, StateHashMessage{4, 1});
    Packet(control, 2, Channel::Control, StateHashMessage{9, 2});
    Steps(control, 16);
    Packet(control, 2, Channel::Control, GoodbyeMessage{"bye"});
    Steps(control, 4);
    ok = Write(dir + "/stream_control", control) && ok;

    // A message on the other channel than its own, and packets piling up unread.
    Bytes crossed;
    Packet(crossed, 1, Channel::Control, Inputs(-1, 0, 3));
    crossed.insert(crossed.end(), {2, 2, 2, 2});
    Packet(crossed, 2, Channel::Inputs, StateHashMessage{0, 3});
    Steps(crossed, 10);
    ok = Write(dir + "/stream_crossed", crossed) && ok;

    if (!ok) std::fprintf(stderr, "net_messages_seeds: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
