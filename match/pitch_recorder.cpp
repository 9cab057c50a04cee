#include "match/pitch_recorder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace pemrok::baseball {

PitchRecorder programPitchRecorder;

PitchRecorder::PitchRecorder(std::string path) : path_(std::move(path)) {}

void PitchRecorder::Reset() {
    index = 0;
    ended = false;
    words.fill(0);
}

void PitchRecorder::Record(std::uint32_t heldMask) {
    if (index >= 0 && index < kCapacity) {
        words[index] = static_cast<std::int32_t>(heldMask);
        ++index;
    }
}

void PitchRecorder::MarkEnd() {
    // Past the end of a full buffer there is no slot for the marker; the file then
    // holds the whole buffer.
    if (index >= 0 && index < kCapacity) {
        words[index] = kEndMarker;
    }
    ended = true;
}

std::string PitchRecorder::Format() const {
    std::string text = "{\n";
    char number[16];
    for (std::int32_t word : words) {
        if (word == kEndMarker) {
            break;
        }
        std::snprintf(number, sizeof number, "%d,", word);
        text += number;
    }
    text += "}";
    return text;
}

namespace {

// Creates the directories of path's parent that are missing, each with mode 0700, as
// the XDG scheme asks of a user's data directory. False when one cannot be made.
bool MakeParentDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string dir = path.substr(0, slash);
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

bool PitchRecorder::WriteText(const std::string& text) const {
    if (path_.empty() || !MakeParentDirectories(path_)) return false;
    const std::string temporary = path_ + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path_.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace pemrok::baseball
