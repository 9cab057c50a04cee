#include "net/match_rollback.h"

#include <stdexcept>

#include "base/actions.h"
#include "net/state_hash.h"

namespace pemrok::net {
namespace {

// Quiet for the length of one step.
class QuietScope {
public:
    QuietScope(ReplayQuietSounds& sounds, bool quiet) : sounds_(sounds), was_(sounds.Quiet()) {
        sounds_.SetQuiet(quiet);
    }
    ~QuietScope() { sounds_.SetQuiet(was_); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    ReplayQuietSounds& sounds_;
    bool was_;
};

}  // namespace

namespace {

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) word |= std::uint32_t{bytes[at + i]} << (8 * i);
    return word;
}

}  // namespace

MatchRollbackGame::MatchRollbackGame(baseball::IMatchSimulation& match, input::FrameInput& input,
                                     ReplayQuietSounds& sounds)
    : match_(match), input_(input), sounds_(sounds) {}

std::vector<std::uint8_t> MatchRollbackGame::SaveState() const {
    std::vector<std::uint8_t> bytes = match_.SaveState();
    // Then what the sounds of the frames so far leave behind, and its length.
    const std::vector<std::uint8_t> lasting = sounds_.Lasting().Save();
    bytes.insert(bytes.end(), lasting.begin(), lasting.end());
    AppendWord(bytes, static_cast<std::uint32_t>(lasting.size()));
    AppendWord(bytes, static_cast<std::uint32_t>(nextFrame_));
    return bytes;
}

void MatchRollbackGame::LoadState(std::span<const std::uint8_t> snapshot) {
    if (snapshot.size() < 8) throw std::invalid_argument("match snapshot: truncated");
    const auto frame = static_cast<std::int32_t>(WordAt(snapshot, snapshot.size() - 4));
    const std::uint32_t length = WordAt(snapshot, snapshot.size() - 8);
    if (length > snapshot.size() - 8) throw std::invalid_argument("match snapshot: truncated");
    const std::size_t matchBytes = snapshot.size() - 8 - length;
    {
        // The match follows its restored pause with the kit; that is for Settle to do.
        QuietScope quiet(sounds_, true);
        match_.LoadState(snapshot.first(matchBytes));
    }
    sounds_.RestoreLasting(LastingSounds::Load(snapshot.subspan(matchBytes, length)));
    // The session goes back to the first frame it guessed wrong: the frames before it
    // are final, the ones from it on are stepped again.
    WritePitchesBefore(frame);
    pendingPitches_.erase(pendingPitches_.lower_bound(frame), pendingPitches_.end());
    nextFrame_ = frame;
}

void MatchRollbackGame::Step(const StepInput& step) {
    QuietScope quiet(sounds_, step.resimulating);
    input_ = step.Merged(input::FieldingSide(match_.GetBattingSide()));
    match_.Step();
    baseball::PitchRecorder& recording = match_.PitchRecording();
    if (recording.TakeEnded()) pendingPitches_[step.frame] = recording.Format();
    nextFrame_ = step.frame + 1;
}

std::uint64_t MatchRollbackGame::StateHash() const {
    return HashBytes(match_.SaveState());
}

void MatchRollbackGame::ConfirmFrames(std::int32_t count) {
    WritePitchesBefore(count);
}

void MatchRollbackGame::WritePitchesBefore(std::int32_t frame) {
    const auto end = pendingPitches_.lower_bound(frame);
    for (auto it = pendingPitches_.begin(); it != end; ++it) {
        match_.PitchRecording().WriteText(it->second);
    }
    pendingPitches_.erase(pendingPitches_.begin(), end);
}

}  // namespace pemrok::net
