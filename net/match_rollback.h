#pragma once
// The real match as the rollback session steps it: its state saved and loaded as
// the match's own bytes, each step one match step on the merged input of both
// sides, quiet while the session steps a frame again. A pitch recording is written
// only once the frame that ended the pitch is final.

#include <cstdint>
#include <map>
#include <string>

#include "base/frame_input.h"
#include "match/match_simulation.h"
#include "net/replay_quiet_sounds.h"
#include "net/rollback.h"

namespace pemrok::net {

class MatchRollbackGame final : public IRollbackGame {
public:
    // `match` has loaded (it is in its match phase), reads its frame input from
    // `input` and plays through `sounds`. None of the three is owned; all outlive this.
    MatchRollbackGame(baseball::IMatchSimulation& match, input::FrameInput& input,
                      ReplayQuietSounds& sounds);

    // The match's own bytes, then what its sounds leave behind (see LastingSounds): a
    // rollback puts back the loops and the pause of the frame it returns to. Last, the
    // frame the state is before (not part of the match: no hash sees it).
    std::vector<std::uint8_t> SaveState() const override;
    // Also writes the pitch recordings of the frames before the restored one, which
    // are final, and forgets those of the frames after it, which will be stepped again.
    void LoadState(std::span<const std::uint8_t> snapshot) override;
    // The merged input with the mouse of the side that fields (the one that places
    // the baskets), then one match step; sounds are swallowed while resimulating. A
    // pitch the step ends is kept until its frame is final.
    void Step(const StepInput& step) override;
    // FNV-1a over the match's saved bytes: equal states, equal hashes.
    std::uint64_t StateHash() const override;
    // The session's confirmed frames (RollbackSession::ConfirmedFrames): the pitch
    // recordings of the frames before `count` are written.
    void ConfirmFrames(std::int32_t count);

    baseball::IMatchSimulation& Match() { return match_; }

private:
    void WritePitchesBefore(std::int32_t frame);

    baseball::IMatchSimulation& match_;
    input::FrameInput& input_;
    ReplayQuietSounds& sounds_;
    // The frame the next step steps.
    std::int32_t nextFrame_ = 0;
    // The recording (its file's text) of each stepped frame that ended a pitch and is
    // not known to be final yet.
    std::map<std::int32_t, std::string> pendingPitches_;
};

}  // namespace pemrok::net
