/*
 * Folds bytes or text into a running 64-bit hash, one byte at a time, and prints it as hex.
 */
#include "net/state_hash.h"

#include <cinttypes>
#include <cstdio>

namespace pemrok::net {

namespace {
constexpr std::uint64_t kPrime = 0x100000001b3ull;
}

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
    for (std::uint8_t b : bytes) hash = (hash ^ b) * kPrime;
    return hash;
}

std::uint64_t HashText(std::string_view text, std::uint64_t hash) {
    // Without the cast a signed char such as 0xE9 would be sign-extended and change the upper bits
    // too.
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
    return hash;
}

std::string HashHex(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

}  // namespace pemrok::net
