#include "app/held_scene_switch.h"

namespace pemrok {

void HeldSceneSwitch::AfterStep(std::int32_t frame) {
    if (released_) return;
    if (scenes_.pending == nullptr) {
        askingFrames_.erase(frame);
        // No frame stepped as it stands asks for the switch any more.
        if (askingFrames_.empty()) Drop();
        return;
    }
    askingFrames_.insert(frame);
    // The latest request was made from the latest state: it replaces what was held.
    Drop();
    scene_ = std::move(scenes_.pending);
    fadeOut_ = std::move(scenes_.fadeOut);
    fadeIn_ = std::move(scenes_.fadeIn);
}

bool HeldSceneSwitch::Release(std::int32_t confirmed) {
    if (released_) return true;
    if (!Holding() || askingFrames_.empty() || *askingFrames_.begin() >= confirmed) return false;
    scenes_.pending = std::move(scene_);
    scenes_.fadeOut = std::move(fadeOut_);
    scenes_.fadeIn = std::move(fadeIn_);
    releasedFrame_ = *askingFrames_.begin();
    askingFrames_.clear();
    released_ = true;
    return true;
}

void HeldSceneSwitch::Drop() {
    // In the order the manager drops a refused request's.
    scene_.reset();
    fadeOut_.reset();
    fadeIn_.reset();
}

}  // namespace pemrok
