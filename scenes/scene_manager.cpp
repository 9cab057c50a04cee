#include "scenes/scene.h"

namespace pemrok::game {

namespace {

// Destroys the scene waiting in `pending` over `current` and makes it current; the
// fade-in, if any, starts only once the new scene has loaded.
void CompleteSwitch(SceneManager& manager) {
    manager.current = std::move(manager.pending);
    manager.current->manager = &manager;
    if (manager.loadObserver != nullptr) manager.loadObserver->LoadBegins(*manager.current);
    manager.current->Load();
    if (manager.loadObserver != nullptr) manager.loadObserver->LoadEnded(*manager.current);
    if (manager.fadeIn != nullptr) manager.fadeIn->Start();
}

}  // namespace

SceneManager::~SceneManager() {
    Clear();
}

void SceneManager::Clear() {
    // In this order: the scenes before the effects.
    current.reset();
    pending.reset();
    fadeIn.reset();
    fadeOut.reset();
}

void ChangeScene(SceneManager& manager, std::unique_ptr<SceneBase> newScene,
                 std::unique_ptr<ISceneEffect> fadeOut, std::unique_ptr<ISceneEffect> fadeIn) {
    // A switch is already under way: the request's objects are dropped, in this order.
    if (manager.pending != nullptr) {
        newScene.reset();
        fadeOut.reset();
        fadeIn.reset();
        return;
    }
    // A fade-in still running from the last switch is cut short.
    manager.fadeOut = std::move(fadeOut);
    manager.fadeIn = std::move(fadeIn);
    manager.pending = std::move(newScene);
    if (manager.fadeOut != nullptr) {
        manager.fadeOut->Start();
        return;
    }
    // Immediate form: the calling scene may be destroyed here.
    CompleteSwitch(manager);
}

void UpdateScenes(SceneManager& manager) {
    manager.current->Update();
    if (manager.fadeOut != nullptr)
        manager.fadeOut->Update();
    else if (manager.fadeIn != nullptr)
        manager.fadeIn->Update();
}

void DrawScenes(SceneManager& manager) {
    manager.current->Draw();
    if (manager.fadeOut != nullptr) {
        manager.fadeOut->Draw();
        if (manager.fadeOut->IsFinished()) {
            manager.fadeOut.reset();
            // The fade-in is first drawn next frame, after its first update.
            CompleteSwitch(manager);
        }
    } else if (manager.fadeIn != nullptr) {
        manager.fadeIn->Draw();
        if (manager.fadeIn->IsFinished()) {
            manager.fadeIn.reset();
        }
    }
}

}  // namespace pemrok::game
