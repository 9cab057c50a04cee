#include "base/exception.h"

#include <csignal>
#include <fstream>
#include <string>

namespace pemrok::system {
namespace {

// A tracer (debugger) attached to this process shows up in /proc/self/status.
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            return std::stoi(line.substr(10)) != 0;
        }
    }
    return false;
}

}  // namespace

void Throw(const std::string& message) {
    if (DebuggerAttached()) {
        std::raise(SIGTRAP);
    }
    throw Exception(message);
}

}  // namespace pemrok::system
