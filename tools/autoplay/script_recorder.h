#pragma once
// Writes the input the game was given, frame by frame, as a driver script that plays
// the same frames again: a line only where the keys or the cursor change, and one
// per wheel turn.

#include <bitset>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "virtual_pads.h"

namespace autoplay {

class ScriptRecorder {
public:
    // False when the file cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return out_.is_open(); }

    // The input held for `frame`, in increasing frame order. Input a script cannot
    // say (a key without a name, a wheel turn out of range) throws UsageError.
    void Record(std::int64_t frame, const std::bitset<256>& keys, float x, float y,
                const std::vector<std::int32_t>& wheels);
    // The script's pads held for `frame`: a plug, unplug, pad or axis line where they
    // change.
    void RecordPads(std::int64_t frame, const ScriptPadStates& pads);
    // Closes the script with a note of the frames it covers (the --frames to replay
    // with); false when writing failed.
    bool Finish(std::int64_t frames);

private:
    std::ofstream out_;
    // What a script holds before its first line.
    std::bitset<256> keys_;
    float x_ = 0, y_ = 0;
    ScriptPadStates pads_;
};

}  // namespace autoplay
