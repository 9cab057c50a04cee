#pragma once
// The recording of the last pitch: the whole held-key mask of every frame of its
// flight, written to a text file when the pitch reaches the judge box. One buffer
// serves the whole program; tests make their own.

#include <array>
#include <cstdint>
#include <string>

namespace pemrok::baseball {

class PitchRecorder {
public:
    static constexpr std::int32_t kCapacity = 54000;
    static constexpr std::int32_t kEndMarker = -1;

    explicit PitchRecorder(std::string path = "pitch_data.txt");

    // Starts a new recording (every frame the ball is held); earlier words stay.
    void Rewind() { index = 0; }
    // Rewinds and clears every word, for a fresh start between runs.
    void Reset();
    // One frame of flight; words past the capacity are dropped.
    void Record(std::uint32_t heldMask);
    // The end marker after the last word, when that slot lies inside the buffer.
    void MarkEnd();
    // The file's text: "{\n", each word up to the first end marker as "%d,", "}".
    std::string Format() const;
    // Writes the file through a temporary beside it, so that a failed write leaves
    // the previous file as it was; missing directories on the way are made first
    // (mode 0700). An empty path writes nothing. Failures are silent; false tells a
    // test.
    bool Write() const;

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    std::int32_t index = 0;
    std::array<std::int32_t, kCapacity> words{};

private:
    std::string path_;
};

// The program's one recording, handed to the pitcher by the match.
extern PitchRecorder programPitchRecorder;

}  // namespace pemrok::baseball
