#pragma once
// The bytes a saved match is made of: plain values (numbers, vectors, matrices,
// shapes) appended one after another in a fixed order, and read back in the same
// order. Only types whose every byte is a value (no padding, no pointers) may be
// written, so that two equal states are equal bytes and hash alike.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "base/exception.h"
#include "base/vector_math.h"
#include "geometry/shapes.h"

namespace pemrok::baseball {

// Numbers and the all-float or all-int32 structs of the match, whose size is the sum
// of their members (so no padding byte is ever written).
template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Matrix4> || std::is_same_v<T, RectI> ||
    std::is_same_v<T, Sphere> || std::is_same_v<T, AxisBox> || std::is_same_v<T, OrientedBox> ||
    std::is_same_v<T, Capsule> || std::is_same_v<T, Plane>;

static_assert(sizeof(Vector3) == 12 && sizeof(Vector4) == 16 && sizeof(Matrix4) == 64 &&
              sizeof(RectI) == 16 && sizeof(Sphere) == 16 && sizeof(AxisBox) == 24 &&
              sizeof(OrientedBox) == 60 && sizeof(Capsule) == 28 && sizeof(Plane) == 16);

class StateWriter {
public:
    template <PlainValue T>
    void operator()(const T& value) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
        bytes_.insert(bytes_.end(), first, first + sizeof(T));
    }
    template <PlainValue T, std::size_t N>
    void operator()(const T (&values)[N]) {
        for (const T& value : values) (*this)(value);
    }
    // A length and the characters, for state that only has a text form.
    void Text(const std::string& text) {
        (*this)(static_cast<std::uint32_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

class StateReader {
public:
    explicit StateReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    template <PlainValue T>
    void operator()(T& value) {
        if (bytes_.size() - offset_ < sizeof(T)) {
            throw system::Exception("saved match state: ends early at byte " +
                                    std::to_string(offset_));
        }
        std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
    }
    template <PlainValue T, std::size_t N>
    void operator()(T (&values)[N]) {
        for (T& value : values) (*this)(value);
    }
    void Text(std::string& text) {
        std::uint32_t size = 0;
        (*this)(size);
        if (bytes_.size() - offset_ < size) {
            throw system::Exception("saved match state: a text ends early at byte " +
                                    std::to_string(offset_));
        }
        text.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), size);
        offset_ += size;
    }
    bool AtEnd() const { return offset_ == bytes_.size(); }
    std::size_t Offset() const { return offset_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace pemrok::baseball
