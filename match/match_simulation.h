#pragma once
// What stepping a match from outside (a rollback session, a tool) needs of it: its
// state saved and restored, one step on the frame input it reads, and the few
// values such a caller steers by. The match scene is one.

#include <cstdint>
#include <span>
#include <vector>

#include "match/match_state.h"
#include "match/pitch_recorder.h"
#include "match/score_board.h"

namespace pemrok::baseball {

class IMatchSimulation {
public:
    virtual ~IMatchSimulation() = default;
    // The state as bytes (see BaseBall::SaveState), and back.
    virtual std::vector<std::uint8_t> SaveState() const = 0;
    virtual void LoadState(std::span<const std::uint8_t> bytes) = 0;
    // The state as a value, and back.
    virtual MatchState State() const = 0;
    virtual void Restore(const MatchState& state) = 0;
    // One frame of the match on its frame input. It writes nothing: a pitch that ends
    // leaves its recording ended (PitchRecording) for the caller to write once the
    // frame is final.
    virtual void Step() = 0;
    virtual BattingSide GetBattingSide() const = 0;
    virtual MatchResult GetMatchResult() const = 0;
    virtual PitchRecorder& PitchRecording() = 0;
};

}  // namespace pemrok::baseball
