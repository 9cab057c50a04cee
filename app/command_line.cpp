#include "app/command_line.h"

#include <algorithm>

namespace pemrok::system {

namespace {

struct OptionRule {
    std::string_view name;
    bool takesValue;
    std::string_view help;  // one line of the usage text
    void (*apply)(CommandLine& line, std::string_view value);
};

// Every option the game takes, in the order the usage text lists them.
constexpr OptionRule kRules[] = {
    {"--help", false, "this text", [](CommandLine& line, std::string_view) { line.help = true; }},
    {"--version", false, "the version of the game",
     [](CommandLine& line, std::string_view) { line.version = true; }},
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
        if (rule->takesValue && !hasValue) {
            if (i + 1 == arguments.size()) throw UsageError(std::string(name) + " needs a value");
            value = arguments[++i];
        } else if (!rule->takesValue && hasValue) {
            throw UsageError(std::string(name) + " takes no value");
        }
        rule->apply(line, value);
    }
    return line;
}

std::string UsageText() {
    std::string text =
        "usage: yorutemu [OPTION]\n"
        "ヨルテム。: table-top baseball for two players who share one keyboard.\n"
        "On the title screen Z starts a match; yorutemu(6) lists every key.\n";
    for (const OptionRule& rule : kRules) {
        std::string left = "  " + std::string(rule.name);
        if (rule.takesValue) left += " VALUE";
        left.resize(std::max<std::size_t>(left.size() + 2, 16), ' ');
        text += left + std::string(rule.help) + "\n";
    }
    text +=
        "The keys of each pitch are written to pitch_data.txt: in $XDG_DATA_HOME/yorutemu/\n"
        "(by default ~/.local/share/yorutemu/) when the game is installed, in the working\n"
        "directory when it runs from its build tree.\n"
        "Exit status: 0 done, 2 bad command line, 255 the game failed (the message says why).\n";
    return text;
}

}  // namespace pemrok::system
