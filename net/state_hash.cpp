#include "net/state_hash.h"

namespace pemrok::net {

namespace {
constexpr std::uint64_t kPrime = 0x100000001b3ull;
}

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
    for (std::uint8_t b : bytes) hash = (hash ^ b) * kPrime;
    return hash;
}

std::uint64_t HashText(std::string_view text, std::uint64_t hash) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
    return hash;
}

}  // namespace pemrok::net
