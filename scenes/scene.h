#pragma once
// Scenes and the manager that switches them under fade effects.

#include <memory>

#include "base/frame_input.h"
#include "base/match_choice.h"
#include "graphics/render.h"
#include "scenes/state_report.h"
#include "sound/sound_kit.h"

namespace pemrok::game {

struct SceneManager;

// What every scene is made from, in one place and one order: the renderer it draws
// with, the kit it plays through, the frame input it reads, the title's choice that
// outlives the scenes (null: a title keeps its own, the others use the defaults) and
// the back buffer's size. None of it is owned by the scene.
struct SceneContext {
    graphics::IRender* renderer = nullptr;
    sound::ISoundKit* sounds = nullptr;
    const input::FrameInput* input = nullptr;
    MatchChoice* choice = nullptr;
    std::int32_t width = 640;
    std::int32_t height = 480;
};

// A scene of the game: title, match or result screen.
class SceneBase {
public:
    explicit SceneBase(graphics::IRender* renderer) : renderer(renderer) {}
    virtual ~SceneBase() = default;
    // Once, when the scene becomes current (inside that frame's drawing).
    virtual void Load() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // Adds the scene's observable state (its name first) for headless runs.
    virtual void Report(StateReport&) const {}

    graphics::IRender* renderer;
    SceneManager* manager = nullptr;
};

// A transition drawn over the current scene.
class ISceneEffect {
public:
    virtual ~ISceneEffect() = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual bool IsFinished() = 0;
    // How far the effect covers the scene: its colour's alpha, 0 (clear) to 1 (covered).
    virtual float Level() const = 0;
};

// Told around each scene's Load(); measuring tools time it, the game sets none.
class ISceneLoadObserver {
public:
    virtual ~ISceneLoadObserver() = default;
    virtual void LoadBegins(SceneBase& scene) = 0;
    virtual void LoadEnded(SceneBase& scene) = 0;
};

// Owns the current scene, the one waiting for its fade-out, and both effects.
struct SceneManager {
    SceneManager() = default;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();
    // Destroys the scenes, then the effects: for an owner whose scenes borrow what it
    // destroys before the manager (the renderer, a kit, an input).
    void Clear();

    std::unique_ptr<SceneBase> current;
    std::unique_ptr<SceneBase> pending;
    std::unique_ptr<ISceneEffect> fadeIn;
    std::unique_ptr<ISceneEffect> fadeOut;
    // Not owned; may stay null.
    ISceneLoadObserver* loadObserver = nullptr;
};

// Takes ownership of all three in every case; refused (and all destroyed) while a
// switch is pending. Without a fade-out the switch happens at once.
void ChangeScene(SceneManager& manager, std::unique_ptr<SceneBase> newScene,
                 std::unique_ptr<ISceneEffect> fadeOut = nullptr,
                 std::unique_ptr<ISceneEffect> fadeIn = nullptr);
void UpdateScenes(SceneManager& manager);
// Draws the scene and the active effect; completes a switch whose fade-out finished.
void DrawScenes(SceneManager& manager);

}  // namespace pemrok::game
