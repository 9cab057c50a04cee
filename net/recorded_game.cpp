/*
 * Passes the session's calls on to the attached match, recording the inputs of each frame on the
 * way and telling the watcher before and after. Game() is fetched first, so a call before Attach
 * throws with nothing recorded and no watcher told.
 */
#include "net/recorded_game.h"

#include <stdexcept>

#include "base/actions.h"
#include "net/side_input.h"

namespace pemrok::net {

IRollbackGame& RecordedGame::Game() const {
    if (game_ == nullptr) throw std::logic_error("the match is still loading");
    return *game_;
}

void RecordedGame::LoadState(std::span<const std::uint8_t> snapshot) {
    IRollbackGame& game = Game();
    if (watcher_ != nullptr) watcher_->BeforeLoad();
    game.LoadState(snapshot);
    if (watcher_ != nullptr) watcher_->AfterLoad();
}

void RecordedGame::Step(const StepInput& step) {
    IRollbackGame& game = Game();
    if (watcher_ != nullptr) watcher_->BeforeStep(step);
    if (step.frame >= 0) {
        const auto frame = static_cast<std::size_t>(step.frame);
        // A frame stepped again overwrites its entry. A skipped one gets default inputs: stepping
        // frame 5 with three entries grows the list to six.
        if (inputs_.size() <= frame) inputs_.resize(frame + 1);
        inputs_[frame] = step.current;
    }
    if (step.frame == forgeFrame_) {
        // Pause and leave stay as they were: the states part, the scenes do not.
        StepInput forged = step;
        SideInput& peer = forged.current[static_cast<std::size_t>(remoteSide_ - 1)];
        const std::uint32_t turned =
            SendableKeys(remoteSide_) & ~(input::kPauseKeyBit | input::kLeaveMatchBit);
        // Flips just the chosen bits, in a copy: the record and the watcher keep the real input.
        peer.keys ^= turned;
        game.Step(forged);
    } else {
        game.Step(step);
    }
    if (watcher_ != nullptr) watcher_->AfterStep(step);
}

}  // namespace pemrok::net
