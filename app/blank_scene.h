#pragma once
// A scene that draws nothing: what the game shows until the title scene exists.

#include "scenes/scene.h"

namespace pemrok::game {

class BlankScene : public SceneBase {
public:
    explicit BlankScene(graphics::IRender* renderer) : SceneBase(renderer) {}
    void Load() override {}
    void Update() override {}
    void Draw() override {}
    void Report(StateReport& report) const override { report.AddString("scene", "blank"); }
};

}  // namespace pemrok::game
