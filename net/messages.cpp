/*
 * Turns messages into bytes and back. Encode writes a two-byte tag and a kind byte, then the body
 * through the WriteBody overload for the message's type. Decode checks that header, picks the
 * reader by kind and accepts the result only when no bytes are left over. Integers travel lowest
 * byte first on every machine. Each reader takes its fields in the order the writer put them, so
 * the two must change together. The Reader keeps the text of its first failure, which Decode
 * returns as the error.
 */
#include "net/messages.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace pemrok::net {

namespace {

constexpr std::uint8_t kTag0 = 'Y';
constexpr std::uint8_t kTag1 = 'T';
// One SideInput on the wire: keys 4, mouse x and y 4 each, buttons 1, wheel 2. ReadInput relies on
// this sum, so it must follow any change to the fields written for an input.
constexpr std::size_t kSideInputBytes = 15;

class Writer {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    // The cast keeps the bit pattern, so -1 is sent as four FF bytes and Reader::I32 turns it back
    // into -1.
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    // Sends the float's exact bits, so no rounding comes between the two machines.
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Text(const std::string& text) {
        // Text over the limit is shortened, not refused. If the limit falls just before the third
        // byte of a three-byte character, the length drops by two and the whole character is left
        // out.
        std::size_t length = std::min(text.size(), kMaxTextBytes);
        // Never cut a UTF-8 sequence: back off over continuation bytes.
        while (length < text.size() && length > 0 &&
               (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
        // Written after the back-off, so the prefix counts the bytes that really follow.
        U16(static_cast<std::uint16_t>(length));
        bytes_.insert(bytes_.end(), text.begin(),
                      text.begin() + static_cast<std::ptrdiff_t>(length));
    }
    // Moves the buffer out, so this is the last call on a Writer.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    // For example, 0x1234 with a count of 2 becomes 34 12.
    void Little(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

// Reads fixed-size fields; once a read runs past the end every later read fails too,
// and the first failure's reason is kept.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // On failure `v` keeps its old value; `what` names the field in the error text. The other
    // fixed-size reads behave the same way.
    bool U8(std::uint8_t& v, const char* what) {
        std::uint64_t wide = 0;
        if (!Little(wide, 1, what)) return false;
        v = static_cast<std::uint8_t>(wide);
        return true;
    }
    bool U16(std::uint16_t& v, const char* what) {
        std::uint64_t wide = 0;
        if (!Little(wide, 2, what)) return false;
        v = static_cast<std::uint16_t>(wide);
        return true;
    }
    bool U32(std::uint32_t& v, const char* what) {
        std::uint64_t wide = 0;
        if (!Little(wide, 4, what)) return false;
        v = static_cast<std::uint32_t>(wide);
        return true;
    }
    bool U64(std::uint64_t& v, const char* what) { return Little(v, 8, what); }
    bool I32(std::int32_t& v, const char* what) {
        std::uint32_t raw = 0;
        if (!U32(raw, what)) return false;
        v = static_cast<std::int32_t>(raw);
        return true;
    }
    bool F32(float& v, const char* what) {
        std::uint32_t raw = 0;
        if (!U32(raw, what)) return false;
        v = std::bit_cast<float>(raw);
        return true;
    }
    bool Text(std::string& text, const char* what) {
        std::uint16_t length = 0;
        if (!U16(length, what)) return false;
        // Checked before the bytes at hand, so an oversized length is reported as such even when
        // the data is also cut short.
        if (length > kMaxTextBytes) return Fail(std::string(what) + " longer than the limit");
        if (Remaining() < length) return Fail(std::string("truncated ") + what);
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return true;
    }
    // Returns false so that a caller can record the reason and fail in one statement.
    bool Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }
    // Cannot wrap below zero: `at_` moves only after a check that enough bytes remain.
    std::size_t Remaining() const { return bytes_.size() - at_; }
    const std::string& Error() const { return error_; }

private:
    bool Little(std::uint64_t& v, std::size_t count, const char* what) {
        if (!error_.empty()) return false;
        if (Remaining() < count) return Fail(std::string("truncated ") + what);
        v = 0;
        // Each byte is widened to 64 bits before the shift, since shifting an int by 32 or more is
        // undefined. The bytes 34 12 give 0x34 | 0x12 << 8, which is 0x1234.
        for (std::size_t i = 0; i < count; ++i) v |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
        at_ += count;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

// A new message type needs a line here, a WriteBody overload and a case in Decode.
MessageKind KindOf(const Message& message) {
    return std::visit(
        [](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, HelloMessage>) return MessageKind::Hello;
            if constexpr (std::is_same_v<T, WelcomeMessage>) return MessageKind::Welcome;
            if constexpr (std::is_same_v<T, RefuseMessage>) return MessageKind::Refuse;
            if constexpr (std::is_same_v<T, InputMessage>) return MessageKind::Input;
            if constexpr (std::is_same_v<T, StateHashMessage>) return MessageKind::StateHash;
            if constexpr (std::is_same_v<T, GoodbyeMessage>) return MessageKind::Goodbye;
            if constexpr (std::is_same_v<T, DesyncMessage>) return MessageKind::Desync;
        },
        message);
}

void WriteBody(Writer& w, const HelloMessage& m) {
    w.U16(m.protocolVersion);
    w.U64(m.dataHash);
    w.U8(static_cast<std::uint8_t>(m.role));
}
void WriteBody(Writer& w, const WelcomeMessage& m) {
    w.Text(m.text);
}
void WriteBody(Writer& w, const RefuseMessage& m) {
    w.Text(m.reason);
}
void WriteBody(Writer& w, const GoodbyeMessage& m) {
    w.Text(m.reason);
}
void WriteBody(Writer& w, const StateHashMessage& m) {
    w.I32(m.frame);
    w.U64(m.hash);
}
void WriteBody(Writer& w, const DesyncMessage& m) {
    w.I32(m.frame);
    w.U64(m.senderHash);
    w.U64(m.receiverHash);
}
void WriteBody(Writer& w, const InputMessage& m) {
    // Too long a run throws instead of being shortened as text is, and the exception passes out
    // through Encode.
    if (m.inputs.size() > kMaxInputRun) {
        throw std::length_error("an input run holds at most kMaxInputRun frames");
    }
    w.I32(m.ack);
    w.I32(m.firstFrame);
    w.I32(m.senderFrame);
    // The sign survives the unsigned field because ReadInput casts it back to 16 signed bits.
    w.U16(static_cast<std::uint16_t>(m.advantage));
    // The count has one byte, so kMaxInputRun must not exceed 255.
    w.U8(static_cast<std::uint8_t>(m.inputs.size()));
    for (const SideInput& input : m.inputs) {
        w.U32(input.keys);
        w.F32(input.mouseX);
        w.F32(input.mouseY);
        w.U8(input.mouseButtons);
        w.U16(static_cast<std::uint16_t>(input.wheel));
    }
}

std::optional<Message> ReadHello(Reader& r) {
    HelloMessage m;
    std::uint8_t role = 0;
    if (!r.U16(m.protocolVersion, "protocol version") || !r.U64(m.dataHash, "data hash") ||
        !r.U8(role, "role")) {
        return std::nullopt;
    }
    // Checked as a raw number before the cast, so that no Role outside these two reaches the rest
    // of the program.
    if (role != static_cast<std::uint8_t>(Role::Host) &&
        role != static_cast<std::uint8_t>(Role::Join)) {
        r.Fail("unknown role " + std::to_string(role));
        return std::nullopt;
    }
    m.role = static_cast<Role>(role);
    return m;
}

// `T` is a message made of a single string, so one reader serves the welcome, refusal and goodbye
// messages.
template <typename T>
std::optional<Message> ReadText(Reader& r, const char* what) {
    std::string text;
    if (!r.Text(text, what)) return std::nullopt;
    return T{std::move(text)};
}

std::optional<Message> ReadInput(Reader& r) {
    InputMessage m;
    std::uint8_t count = 0;
    std::uint16_t advantage = 0;
    if (!r.I32(m.ack, "ack") || !r.I32(m.firstFrame, "first frame") ||
        !r.I32(m.senderFrame, "sender frame") || !r.U16(advantage, "advantage") ||
        !r.U8(count, "input count")) {
        return std::nullopt;
    }
    m.advantage = static_cast<std::int16_t>(advantage);
    // -1 is accepted here, while the two frame numbers below must be at least 0.
    if (m.ack < -1) {
        r.Fail("negative ack");
        return std::nullopt;
    }
    if (m.firstFrame < 0) {
        r.Fail("negative first frame");
        return std::nullopt;
    }
    if (m.senderFrame < 0) {
        r.Fail("negative sender frame");
        return std::nullopt;
    }
    // Checked before the resize, so a received count cannot ask for more than kMaxInputRun
    // entries.
    if (count > kMaxInputRun) {
        r.Fail("input count " + std::to_string(count) + " outside 0.." +
               std::to_string(kMaxInputRun));
        return std::nullopt;
    }
    // The frame numbers of the run must not overflow.
    if (m.firstFrame > INT32_MAX - count) {
        // Subtracting on the right keeps the test itself from overflowing. With a count of 3, a
        // first frame of INT32_MAX - 3 passes and INT32_MAX - 2 is refused.
        r.Fail("input run past the last frame number");
        return std::nullopt;
    }
    // Three inputs need 45 bytes here. Since the whole run is known to be present, the reads in
    // the loop below cannot run out, which is why their results are not tested.
    if (r.Remaining() < count * kSideInputBytes) {
        r.Fail("truncated input run");
        return std::nullopt;
    }
    m.inputs.resize(count);
    for (SideInput& input : m.inputs) {
        std::uint16_t wheel = 0;
        r.U32(input.keys, "keys");
        r.F32(input.mouseX, "mouse x");
        r.F32(input.mouseY, "mouse y");
        r.U8(input.mouseButtons, "mouse buttons");
        r.U16(wheel, "wheel");
        input.wheel = static_cast<std::int16_t>(wheel);
        // F32 accepts any bit pattern, NaN and infinity included, so the values are tested here
        // before they can reach the match.
        if (!std::isfinite(input.mouseX) || !std::isfinite(input.mouseY)) {
            r.Fail("mouse position not a finite number");
            return std::nullopt;
        }
        // One bit outside the known buttons refuses the whole message, not just this input.
        if ((input.mouseButtons & ~kMouseButtonBits) != 0) {
            r.Fail("unknown mouse button bits");
            return std::nullopt;
        }
    }
    return m;
}

std::optional<Message> ReadStateHash(Reader& r) {
    StateHashMessage m;
    if (!r.I32(m.frame, "frame") || !r.U64(m.hash, "hash")) return std::nullopt;
    if (m.frame < 0) {
        r.Fail("negative frame");
        return std::nullopt;
    }
    return m;
}

std::optional<Message> ReadDesync(Reader& r) {
    DesyncMessage m;
    if (!r.I32(m.frame, "frame") || !r.U64(m.senderHash, "hash") ||
        !r.U64(m.receiverHash, "hash")) {
        return std::nullopt;
    }
    if (m.frame < 0) {
        r.Fail("negative frame");
        return std::nullopt;
    }
    return m;
}

}  // namespace

std::vector<std::uint8_t> Encode(const Message& message) {
    Writer w;
    w.U8(kTag0);
    w.U8(kTag1);
    w.U8(static_cast<std::uint8_t>(KindOf(message)));
    std::visit([&w](const auto& m) { WriteBody(w, m); }, message);
    return w.Take();
}

DecodeResult Decode(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    std::uint8_t tag0 = 0, tag1 = 0, kind = 0;
    // Fewer than three bytes, an empty packet included, ends here as a truncated header.
    if (!r.U8(tag0, "header") || !r.U8(tag1, "header") || !r.U8(kind, "header")) {
        return {std::nullopt, r.Error()};
    }
    // The tag is tested before the kind, so foreign data is reported as such and not as an unknown
    // kind.
    if (tag0 != kTag0 || tag1 != kTag1) return {std::nullopt, "not a message of this game"};
    std::optional<Message> message;
    switch (static_cast<MessageKind>(kind)) {
        case MessageKind::Hello:
            message = ReadHello(r);
            break;
        case MessageKind::Welcome:
            message = ReadText<WelcomeMessage>(r, "welcome text");
            break;
        case MessageKind::Refuse:
            message = ReadText<RefuseMessage>(r, "refusal reason");
            break;
        case MessageKind::Input:
            message = ReadInput(r);
            break;
        case MessageKind::StateHash:
            message = ReadStateHash(r);
            break;
        case MessageKind::Goodbye:
            message = ReadText<GoodbyeMessage>(r, "goodbye reason");
            break;
        case MessageKind::Desync:
            message = ReadDesync(r);
            break;
        default:
            return {std::nullopt, "unknown message kind " + std::to_string(kind)};
    }
    // Each path on which a body reader returns nullopt has first recorded a failure, so the error
    // has text here.
    if (!message) return {std::nullopt, r.Error()};
    // A body that read well is still refused if bytes follow it, so a packet holds exactly one
    // message.
    if (r.Remaining() != 0) {
        return {std::nullopt, std::to_string(r.Remaining()) + " bytes after the message"};
    }
    return {std::move(message), {}};
}

}  // namespace pemrok::net
