#pragma once
// The real match as the rollback session steps it: its state saved and loaded as
// the match's own bytes, each step one match update on the merged input of both
// sides, quiet while the session steps a frame again.

#include <cstdint>

#include "base/frame_input.h"
#include "match/baseball_scene.h"
#include "net/replay_quiet_sounds.h"
#include "net/rollback.h"

namespace pemrok::net {

class MatchRollbackGame final : public IRollbackGame {
public:
    // `match` has loaded (it is in its match phase), reads its frame input from
    // `input` and plays through `sounds`. None of the three is owned; all outlive this.
    MatchRollbackGame(baseball::BaseBall& match, input::FrameInput& input,
                      ReplayQuietSounds& sounds);

    // The match's own bytes, then what its sounds leave behind (see LastingSounds): a
    // rollback puts back the loops and the pause of the frame it returns to.
    std::vector<std::uint8_t> SaveState() const override;
    void LoadState(std::span<const std::uint8_t> snapshot) override;
    // The merged input with the mouse of the side that fields (the one that places
    // the baskets), then one match update; sounds are swallowed while resimulating.
    void Step(const StepInput& step) override;
    // FNV-1a over the match's saved bytes: equal states, equal hashes.
    std::uint64_t StateHash() const override;

    baseball::BaseBall& Match() { return match_; }

private:
    baseball::BaseBall& match_;
    input::FrameInput& input_;
    ReplayQuietSounds& sounds_;
    // The game's random generator is one per process; each match keeps its own value
    // here and puts it in place around every use, so that two matches in one process
    // (the tests) draw their own numbers. A lone match sees no difference.
    mutable std::uint32_t random_;
};

}  // namespace pemrok::net
