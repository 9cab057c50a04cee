/*
 * Reads the whole text as one decimal number and accepts it only within the port range.
 */
#include "base/port_number.h"

#include <charconv>

namespace pemrok::system {

std::optional<std::uint16_t> PortNumber(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, so " 80" fails.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace pemrok::system
