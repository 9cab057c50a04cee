#pragma once
// The recording of the last pitch: the whole held-key mask of every frame of its
// flight. The frame whose pitch reaches the judge box marks it ended; whoever steps
// the match writes it to a text file once that frame is final (never from inside the
// step, which a rollback may run again). Each match has its own; tests make theirs.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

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
    // The end marker after the last word, when that slot lies inside the buffer; the
    // recording is then ended until taken.
    void MarkEnd();
    // Whether a pitch ended since the last take; clears it.
    bool TakeEnded() { return std::exchange(ended, false); }
    // Writes the file when a pitch ended since the last take (see Write).
    bool WriteIfEnded() { return TakeEnded() && Write(); }
    // The file's text: "{\n", each word up to the first end marker as "%d,", "}".
    std::string Format() const;
    // Writes the file through a temporary beside it, so that a failed write leaves
    // the previous file as it was; missing directories on the way are made first
    // (mode 0700). An empty path writes nothing. Failures are silent; false tells a
    // test.
    bool Write() const { return WriteText(Format()); }
    // Writes `text` (a Format of this or an earlier recording) in the same way.
    bool WriteText(const std::string& text) const;

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    std::int32_t index = 0;
    std::array<std::int32_t, kCapacity> words{};
    bool ended = false;

private:
    std::string path_;
};

// The program's recording settings: a match records into its own recorder with this
// one's path.
extern PitchRecorder programPitchRecorder;

}  // namespace pemrok::baseball
