#pragma once
// A 64-bit hash (FNV-1a) of bytes, the same on every machine: for the state hashes
// the two machines compare and the hash of the data files the handshake checks.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pemrok::net {

constexpr std::uint64_t kHashSeed = 0xcbf29ce484222325ull;

// The hash of `bytes`, continued from `hash` (chain calls to hash several pieces).
std::uint64_t HashBytes(std::span<const std::uint8_t> bytes, std::uint64_t hash = kHashSeed);
std::uint64_t HashText(std::string_view text, std::uint64_t hash = kHashSeed);

// The hash as the messages and reports print it: 16 lower-case hex digits.
std::string HashHex(std::uint64_t hash);

}  // namespace pemrok::net
