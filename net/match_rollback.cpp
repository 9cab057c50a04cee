#include "net/match_rollback.h"

#include <stdexcept>

#include "base/actions.h"
#include "base/vector_math.h"
#include "net/state_hash.h"

namespace pemrok::net {
namespace {

// Puts a match's generator value in place for one call and keeps what the call left.
class RandomScope {
public:
    explicit RandomScope(std::uint32_t& own) : own_(own), outer_(RandomState()) {
        SetRandomState(own_);
    }
    ~RandomScope() {
        own_ = RandomState();
        SetRandomState(outer_);
    }
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

private:
    std::uint32_t& own_;
    std::uint32_t outer_;
};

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

MatchRollbackGame::MatchRollbackGame(baseball::BaseBall& match, input::FrameInput& input,
                                     ReplayQuietSounds& sounds)
    : match_(match), input_(input), sounds_(sounds), random_(RandomState()) {}

std::vector<std::uint8_t> MatchRollbackGame::SaveState() const {
    std::vector<std::uint8_t> bytes;
    {
        RandomScope random(random_);
        bytes = match_.SaveState();
    }
    // Then what the sounds of the frames so far leave behind, and its length.
    const std::vector<std::uint8_t> lasting = sounds_.Lasting().Save();
    bytes.insert(bytes.end(), lasting.begin(), lasting.end());
    const auto length = static_cast<std::uint32_t>(lasting.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    return bytes;
}

void MatchRollbackGame::LoadState(std::span<const std::uint8_t> snapshot) {
    if (snapshot.size() < 4) throw std::invalid_argument("match snapshot: truncated");
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        length |= std::uint32_t{snapshot[snapshot.size() - 4 + i]} << (8 * i);
    }
    if (length > snapshot.size() - 4) throw std::invalid_argument("match snapshot: truncated");
    const std::size_t matchBytes = snapshot.size() - 4 - length;
    {
        RandomScope random(random_);
        // The match follows its restored pause with the kit; that is for Settle to do.
        QuietScope quiet(sounds_, true);
        match_.LoadState(snapshot.first(matchBytes));
    }
    sounds_.RestoreLasting(LastingSounds::Load(snapshot.subspan(matchBytes, length)));
}

void MatchRollbackGame::Step(const StepInput& step) {
    RandomScope random(random_);
    QuietScope quiet(sounds_, step.resimulating);
    input_ = step.Merged(input::FieldingSide(match_.GetBattingSide()));
    match_.Update();
}

std::uint64_t MatchRollbackGame::StateHash() const {
    RandomScope random(random_);
    return HashBytes(match_.SaveState());
}

}  // namespace pemrok::net
