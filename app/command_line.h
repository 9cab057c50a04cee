#pragma once
// The game's command line: CLI11 options (command_line.cpp) read into one plain
// struct. An option that starts the game differently adds a field here and an
// option there; the reading itself is app/option_parsing.h, shared with the driver.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/option_parsing.h"

namespace pemrok::system {

// The UDP port of network play unless one is given (the same as the network layer's).
constexpr std::uint16_t kDefaultNetPort = 47610;

struct CommandLine {
    bool help = false;     // print the usage and end
    bool version = false;  // print the version and end
    // Network play: host waits for one peer on netPort; join connects to joinAddress.
    bool host = false;
    bool join = false;
    std::string joinAddress;
    std::uint16_t netPort = kDefaultNetPort;
};

// The arguments after the program name. Options are "--name", and for options that
// take a value "--name VALUE" or "--name=VALUE". Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// The --help text.
std::string UsageText();

}  // namespace pemrok::system
