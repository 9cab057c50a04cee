#pragma once
// Full-screen colour fades that cover a scene switch: FadeOut grows opaque over the old
// scene, FadeIn clears from over the new one.

#include "scenes/scene.h"

namespace pemrok::game {

// Covers the viewport current at construction with `colour` (its RGB bytes), from clear
// to opaque by `step` per update.
class FadeOut : public ISceneEffect {
public:
    FadeOut(graphics::IRender* renderer, Color32 colour, float step);
    void Start() override;
    void Update() override;
    void Draw() override;
    bool IsFinished() override;
    float Level() const override { return level; }

    graphics::IRender* renderer;
    Color32 colour;
    float level;
    float step;
    RectI area;
};

// The reverse of FadeOut: from opaque to clear by `step` per update.
class FadeIn : public ISceneEffect {
public:
    FadeIn(graphics::IRender* renderer, Color32 colour, float step);
    void Start() override;
    void Update() override;
    void Draw() override;
    bool IsFinished() override;
    float Level() const override { return level; }

    graphics::IRender* renderer;
    Color32 colour;
    float level;
    float step;
    RectI area;
};

}  // namespace pemrok::game
