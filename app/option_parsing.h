#pragma once
// What the game's and the driver's command lines share on top of CLI11: the checks
// of a value that both use, one way to read the arguments, and one usage layout.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pemrok::system {

// A bad command line; the program says why and ends with kUsageExitStatus.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kUsageExitStatus = 2;

// A UDP port, 1 to 65535 (base/port_number.h); refused as "--opt: "X" is not a port".
CLI::Validator PortCheck();

// The refusal of a port's text, the same wherever a port is read.
std::string NotAPort(std::string_view text);

// What a refused value is told, given its text: "--opt: " and this.
using Refusal = std::function<std::string(const std::string& text)>;

// Whole decimal numbers from least to most (digits only: no sign, point or exponent).
CLI::Validator WholeNumberCheck(std::int64_t least, std::int64_t most, Refusal refusal);

// One of the words given; refused as "--opt: A, B or C, not "X"".
CLI::Validator WordCheck(std::initializer_list<std::string> words);

// The layout of --help: "usage: NAME [options]" first, then the description, the
// groups of options and the footer.
std::shared_ptr<CLI::Formatter> UsageFormatter(std::string usageLine);

// An App set up the way both command lines read: no -h (only --help, which the
// caller adds as a flag), a repeated option's last value wins, and the caller's
// own --help text through UsageFormatter.
void PrepareApp(CLI::App& app, std::string usageLine);

// Reads the arguments after the program name into app. An option that takes a value
// takes the next argument whatever it looks like ("--delay -1" is refused by the
// check of --delay, not taken for an option); "--name=value" works for every option.
// Throws UsageError: an unknown option, a stray argument, a value given to a flag or
// missing after an option, and every refusal of CLI11 (checks, needs, excludes).
void ParseArguments(CLI::App& app, std::span<const std::string_view> arguments);

}  // namespace pemrok::system
