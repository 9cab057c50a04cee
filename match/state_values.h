#pragma once
// The building blocks of the match's plain state: a four-byte yes/no, and the
// compile-time check that a state type has no padding, so that equal states are
// equal bytes (saved, hashed and compared as bytes).

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace pemrok::baseball {

// A yes/no of the match state, as wide as its numbers: a bool would leave padding
// bytes beside it, and padding bytes are not values.
struct Flag {
    std::uint32_t value = 0;

    constexpr Flag() = default;
    constexpr Flag(bool on) : value(on ? 1u : 0u) {}
    constexpr operator bool() const { return value != 0; }
};

// True for a type whose every byte is a value. A padding byte of T{} has no value,
// and reading it while compiling is refused, so a padded type does not compile here.
template <class T>
consteval bool HasNoPadding() {
    const auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(T{});
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : bytes) sum += byte;
    return sum <= 255u * sizeof(T);  // always so: the reads above are the check
}

// What a part of the match state must be: copied as bytes, hashed as bytes.
template <class T>
concept PlainState = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T> &&
                         alignof(T) == 4 &&
                     (sizeof(T) % 4 == 0) && HasNoPadding<T>();

}  // namespace pemrok::baseball
