#include "match/pitch_recorder.h"

#include <cstdio>

namespace pemrok::baseball {

PitchRecorder programPitchRecorder;

PitchRecorder::PitchRecorder(std::string path) : path_(std::move(path)) {}

void PitchRecorder::Reset() {
    index = 0;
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

bool PitchRecorder::Write() const {
    const std::string text = Format();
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
