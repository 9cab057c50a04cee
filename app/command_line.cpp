#include "app/command_line.h"

#include <algorithm>
#include <charconv>

namespace pemrok::system {

namespace {

enum class Value : std::uint8_t { None, Required, Optional };

struct OptionRule {
    std::string_view name;
    Value value;
    std::string_view valueName;  // in the usage text
    std::string_view help;       // one line of the usage text
    void (*apply)(CommandLine& line, std::string_view value);
};

std::uint16_t PortNumber(std::string_view text, std::string_view option) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > 65535) {
        throw UsageError(std::string(option) + ": \"" + std::string(text) +
                         "\" is not a port (1 to 65535)");
    }
    return static_cast<std::uint16_t>(value);
}

void ApplyHost(CommandLine& line, std::string_view value) {
    line.host = true;
    if (!value.empty()) line.netPort = PortNumber(value, "--host");
}

void ApplyJoin(CommandLine& line, std::string_view value) {
    line.join = true;
    std::string_view address = value;
    // HOST or HOST:PORT (an IPv6 address is not taken: ENet here speaks IPv4).
    if (const std::size_t colon = value.rfind(':'); colon != std::string_view::npos) {
        address = value.substr(0, colon);
        line.netPort = PortNumber(value.substr(colon + 1), "--join");
    }
    if (address.empty()) throw UsageError("--join needs the host's name or address");
    line.joinAddress = std::string(address);
}

// Every option the game takes, in the order the usage text lists them.
constexpr OptionRule kRules[] = {
    {"--help", Value::None, "", "this text",
     [](CommandLine& line, std::string_view) { line.help = true; }},
    {"--version", Value::None, "", "the version of the game",
     [](CommandLine& line, std::string_view) { line.version = true; }},
    {"--host", Value::Optional, "[PORT]",
     "network play: wait for the other machine (side 1; UDP port 47610 by default)", ApplyHost},
    {"--join", Value::Required, "HOST[:PORT]",
     "network play: join the machine at HOST that waits with --host (side 2)", ApplyJoin},
};

const OptionRule* FindRule(std::string_view name) {
    for (const OptionRule& rule : kRules) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("-")) {
            throw UsageError("unexpected argument \"" + std::string(argument) + "\"");
        }
        std::string_view name = argument;
        std::string_view value;
        const std::size_t equals = argument.find('=');
        const bool hasValue = equals != std::string_view::npos;
        if (hasValue) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const OptionRule* rule = FindRule(name);
        if (rule == nullptr) throw UsageError("unknown option \"" + std::string(argument) + "\"");
        if (rule->value == Value::Required && !hasValue) {
            if (i + 1 == arguments.size()) throw UsageError(std::string(name) + " needs a value");
            value = arguments[++i];
        } else if (rule->value == Value::Optional && !hasValue) {
            // The next argument is the value unless it is another option.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
                value = arguments[++i];
            }
        } else if (rule->value == Value::None && hasValue) {
            throw UsageError(std::string(name) + " takes no value");
        }
        rule->apply(line, value);
    }
    if (line.host && line.join) throw UsageError("--host and --join cannot be used together");
    return line;
}

std::string UsageText() {
    std::string text =
        "usage: yorutemu [OPTION]\n"
        "ヨルテム。: table-top baseball for two players who share one keyboard, or play\n"
        "over the network, or for one player against the computer.\n"
        "On the title screen Z starts a match, X one against the computer; yorutemu(6)\n"
        "lists every key.\n";
    for (const OptionRule& rule : kRules) {
        std::string left = "  " + std::string(rule.name);
        if (!rule.valueName.empty()) left += " " + std::string(rule.valueName);
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(rule.help) + "\n";
    }
    text +=
        "The keys of each pitch are written to pitch_data.txt: in $XDG_DATA_HOME/yorutemu/\n"
        "(by default ~/.local/share/yorutemu/) when the game is installed, in the working\n"
        "directory when it runs from its build tree.\n"
        "Network play: start \"yorutemu --host\" on one machine, \"yorutemu --join HOST\" on\n"
        "the other; both need the same version and data files. Each player uses either\n"
        "key cluster (or a pad) for their own side; Esc pauses both machines.\n"
        "A report of a network match whose machines disagreed is written to\n"
        "$XDG_DATA_HOME/yorutemu/desync-*.txt.\n"
        "Exit status: 0 done, 2 bad command line, 255 the game failed (the message says why).\n";
    return text;
}

}  // namespace pemrok::system
