#pragma once
// The messages two machines exchange, as plain bytes: little-endian integers of fixed
// sizes after a three-byte header (two tag bytes and the kind). Decode refuses a short,
// long or malformed packet with a reason and never reads past its end.
//
//   Hello      u16 protocol version, u64 data-files hash, u8 role
//   Welcome    u16 length, UTF-8 text
//   Refuse     u16 length, UTF-8 text (why the match cannot start)
//   Input      i32 ack (last remote frame received, -1 for none), i32 first frame,
//              i32 the sender's frame (frames it has stepped), i16 the sender's frame
//              advantage (sixteenths of a frame; kNoAdvantage: no estimate yet),
//              u8 count (0..kMaxInputRun; 0: the sender has begun but has no
//              input to send yet, as with no input delay),
//              count x side input (15 bytes each: u32 keys, f32 mouse x, f32 mouse y,
//              u8 buttons, i16 wheel)
//   StateHash  i32 frame, u64 hash of the state after that frame
//   Goodbye    u16 length, UTF-8 text
//   Desync     i32 frame, u64 the sender's hash of the state after it, u64 the hash
//              the sender received from this machine for it

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "net/side_input.h"

namespace pemrok::net {

// Raised whenever the bytes of any message change meaning.
constexpr std::uint16_t kProtocolVersion = 6;
// Side inputs one Input message carries at most.
constexpr std::size_t kMaxInputRun = 32;
// The advantage of an Input message whose sender has no estimate of it yet.
constexpr std::int16_t kNoAdvantage = INT16_MIN;
// Longest text a Welcome, Refuse or Goodbye carries, in bytes.
constexpr std::size_t kMaxTextBytes = 512;

enum class MessageKind : std::uint8_t {
    Hello = 1,
    Welcome = 2,
    Refuse = 3,
    Input = 4,
    StateHash = 5,
    Goodbye = 6,
    Desync = 7,
};

// Who opened the session: the host plays side 1, the machine that joins side 2.
enum class Role : std::uint8_t { Host = 1, Join = 2 };

struct HelloMessage {
    std::uint16_t protocolVersion = kProtocolVersion;
    std::uint64_t dataHash = 0;
    Role role = Role::Host;
    bool operator==(const HelloMessage&) const = default;
};

struct WelcomeMessage {
    std::string text;
    bool operator==(const WelcomeMessage&) const = default;
};

struct RefuseMessage {
    std::string reason;
    bool operator==(const RefuseMessage&) const = default;
};

struct InputMessage {
    std::int32_t ack = -1;
    std::int32_t firstFrame = 0;
    std::vector<SideInput> inputs;  // frames firstFrame, firstFrame + 1, ...
    // The sender's frames stepped when it sent this, and how far it reckons itself
    // ahead of this machine (its frame against the last one this machine stated), in
    // sixteenths of a frame: the two machines even out their clocks by them.
    std::int32_t senderFrame = 0;
    std::int16_t advantage = kNoAdvantage;
    bool operator==(const InputMessage&) const = default;
};

struct StateHashMessage {
    std::int32_t frame = 0;
    std::uint64_t hash = 0;
    bool operator==(const StateHashMessage&) const = default;
};

struct GoodbyeMessage {
    std::string reason;
    bool operator==(const GoodbyeMessage&) const = default;
};

// The sender found the states differ after `frame` and stops: the receiver stops too
// and reports it, though its own comparison may never come (the sender leaves).
struct DesyncMessage {
    std::int32_t frame = 0;
    std::uint64_t senderHash = 0;
    std::uint64_t receiverHash = 0;
    bool operator==(const DesyncMessage&) const = default;
};

using Message = std::variant<HelloMessage, WelcomeMessage, RefuseMessage, InputMessage,
                             StateHashMessage, GoodbyeMessage, DesyncMessage>;

// The bytes of `message`. Texts longer than kMaxTextBytes are cut (at a character
// boundary) and input runs longer than kMaxInputRun are an error of the caller.
std::vector<std::uint8_t> Encode(const Message& message);

struct DecodeResult {
    std::optional<Message> message;
    std::string error;  // why the packet was refused; empty when message is set
};

DecodeResult Decode(std::span<const std::uint8_t> bytes);

}  // namespace pemrok::net
