#pragma once
// The settings file as the game would write it if it ended now. The loop keeps it
// current; an end that cannot go back through the loop (a lost display, a loop that
// does not answer SIGTERM in time) writes it from whatever thread ends the process.
// The file is written once: a forced end never overwrites what the normal end wrote.

#include <mutex>
#include <string>
#include <vector>

#include "base/settings.h"

namespace pemrok {

class ExitSettings {
public:
    // An empty path writes nothing.
    explicit ExitSettings(std::string path) : path_(std::move(path)) {}
    ExitSettings(const ExitSettings&) = delete;
    ExitSettings& operator=(const ExitSettings&) = delete;

    // What a normal end would write now (ignored once the file has been written).
    void Keep(const settings::Settings& settings);
    // Writes the kept settings unless they have been written already; true when this
    // call wrote them. A failed write adds a problem and counts as the one write.
    bool WriteOnce(std::vector<std::string>& problems);

private:
    std::mutex mutex_;
    const std::string path_;
    settings::Settings settings_;
    bool written_ = false;
};

}  // namespace pemrok
