#pragma once
// A UDP port written by a person (a command line, an environment variable): the game
// and the driver accept the same spellings and refuse the same ones.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pemrok::system {

// Decimal digits only, 1 to 65535 ("0", "65536", "80x", "+80", "" are not ports).
std::optional<std::uint16_t> PortNumber(std::string_view text);

}  // namespace pemrok::system
