#pragma once
// The game the session steps, with both sides' inputs of every frame as last stepped:
// the desync report writes them out, the driver's recorded script reads its own side
// from them. The session starts while the match still loads, so that the link is
// served meanwhile; the match joins once loaded (nothing is stepped before).

#include <cstdint>
#include <span>
#include <vector>

#include "net/rollback.h"

namespace pemrok::net {

// Told around what the session does to the game: the game's own bookkeeping (the held
// switch of scenes, the driver's state lines and rollback timing) hangs on it.
class IStepWatcher {
public:
    virtual ~IStepWatcher() = default;
    // Around every step (a first run or a later one).
    virtual void BeforeStep(const StepInput&) {}
    virtual void AfterStep(const StepInput&) {}
    // Around the load of a saved state, which comes only before frames are stepped again.
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}
};

class RecordedGame final : public IRollbackGame {
public:
    void Attach(IRollbackGame& game) { game_ = &game; }
    // `frame` is stepped with the peer's game keys turned over, as if this machine had
    // taken a forged packet (for the tests of a desync; -1: never).
    void ForgeFrame(std::int32_t frame, int remoteSide) {
        forgeFrame_ = frame;
        remoteSide_ = remoteSide;
    }
    // Not owned; null: none.
    void SetWatcher(IStepWatcher* watcher) { watcher_ = watcher; }
    std::vector<std::uint8_t> SaveState() const override { return Game().SaveState(); }
    void LoadState(std::span<const std::uint8_t> snapshot) override;
    void Step(const StepInput& step) override;
    std::uint64_t StateHash() const override { return Game().StateHash(); }

    // Both sides' inputs of frames 0, 1, ... as last stepped (a forged input as it
    // arrived, not as it was stepped).
    const std::vector<SidesInput>& Inputs() const { return inputs_; }

private:
    // Throws before Attach: the session must not step a match still loading.
    IRollbackGame& Game() const;

    IRollbackGame* game_ = nullptr;
    IStepWatcher* watcher_ = nullptr;
    std::vector<SidesInput> inputs_;
    std::int32_t forgeFrame_ = -1;
    int remoteSide_ = 2;
};

}  // namespace pemrok::net
