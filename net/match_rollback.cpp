#include "net/match_rollback.h"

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
    RandomScope random(random_);
    return match_.SaveState();
}

void MatchRollbackGame::LoadState(std::span<const std::uint8_t> snapshot) {
    RandomScope random(random_);
    match_.LoadState(snapshot);
}

void MatchRollbackGame::Step(const StepInput& step) {
    RandomScope random(random_);
    QuietScope quiet(sounds_, step.resimulating);
    input_ = step.Merged(input::FieldingSide(match_.GetBattingSide()));
    match_.Update();
}

std::uint64_t MatchRollbackGame::StateHash() const {
    return HashBytes(SaveState());
}

}  // namespace pemrok::net
