#pragma once
// In network play the match's own switch of scenes (to the result screen once it is
// over, to the title when it is left from the pause) is decided by a frame's update,
// and that frame may have been stepped on a guessed remote input that a rollback
// undoes. The switch is therefore taken out of the scene manager right after the
// update that asked for it and held until the frame is final; a rollback that steps
// the frame again without the request forgets it.

#include <cstdint>
#include <memory>
#include <set>

#include "scenes/scene.h"

namespace pemrok {

class HeldSceneSwitch {
public:
    explicit HeldSceneSwitch(game::SceneManager& scenes) : scenes_(scenes) {}
    ~HeldSceneSwitch() { Drop(); }
    HeldSceneSwitch(const HeldSceneSwitch&) = delete;
    HeldSceneSwitch& operator=(const HeldSceneSwitch&) = delete;

    // After each update of `frame` (its first or a later one): the switch it asked for
    // is taken out of the manager and held (the latest request replacing an earlier
    // one), or the frame no longer asks for one. Nothing once a switch was released.
    void AfterStep(std::int32_t frame);
    // Frames before `confirmed` are final: a switch one of them asked for goes back to
    // the manager, as the update left it. True when it did (now or before).
    bool Release(std::int32_t confirmed);
    // The frame whose update asked for the switch that was released; -1 before.
    std::int32_t ReleasedFrame() const { return releasedFrame_; }
    // True while a switch waits for its frame to be confirmed.
    bool Holding() const { return scene_ != nullptr; }
    // Forgets the held switch (network play ends some other way).
    void Drop();

private:
    game::SceneManager& scenes_;
    // The stepped frames whose update asked for a switch, as last stepped.
    std::set<std::int32_t> askingFrames_;
    std::unique_ptr<game::SceneBase> scene_;
    std::unique_ptr<game::ISceneEffect> fadeOut_;
    std::unique_ptr<game::ISceneEffect> fadeIn_;
    bool released_ = false;
    std::int32_t releasedFrame_ = -1;
};

}  // namespace pemrok
