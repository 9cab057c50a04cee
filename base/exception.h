#pragma once
// The game's one exception type: a fixed message (UTF-8) that ends the program
// through the fatal-error box at the entry point.

#include <string>

namespace pemrok::system {

class Exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Breaks into an attached debugger (if any), then throws Exception(message).
[[noreturn]] void Throw(const std::string& message);

}  // namespace pemrok::system
