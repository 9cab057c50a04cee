#include "scenes/scene.h"

namespace pemrok::game {

namespace {

// Destroys the scene waiting in `pending` over `current` and makes it current; the
// fade-in, if any, starts only once the new scene has loaded.
void CompleteSwitch(SceneManager& manager) {
    delete manager.current;
    manager.current = manager.pending;
    manager.pending = nullptr;
    manager.current->manager = &manager;
    if (manager.loadObserver != nullptr) manager.loadObserver->LoadBegins(*manager.current);
    manager.current->Load();
    if (manager.loadObserver != nullptr) manager.loadObserver->LoadEnded(*manager.current);
    if (manager.fadeIn != nullptr) manager.fadeIn->Start();
}

}  // namespace

SceneManager::~SceneManager() {
    delete current;
    delete pending;
    delete fadeIn;
    delete fadeOut;
}

void ChangeScene(SceneManager& manager, SceneBase* newScene, ISceneEffect* fadeOut,
                 ISceneEffect* fadeIn) {
    // A switch is already under way: the request's objects are ours to drop.
    if (manager.pending != nullptr) {
        delete newScene;
        delete fadeOut;
        delete fadeIn;
        return;
    }
    // A fade-in still running from the last switch is cut short.
    delete manager.fadeOut;
    delete manager.fadeIn;
    manager.fadeOut = fadeOut;
    manager.fadeIn = fadeIn;
    manager.pending = newScene;
    if (fadeOut != nullptr) {
        fadeOut->Start();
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
            delete manager.fadeOut;
            manager.fadeOut = nullptr;
            // The fade-in is first drawn next frame, after its first update.
            CompleteSwitch(manager);
        }
    } else if (manager.fadeIn != nullptr) {
        manager.fadeIn->Draw();
        if (manager.fadeIn->IsFinished()) {
            delete manager.fadeIn;
            manager.fadeIn = nullptr;
        }
    }
}

}  // namespace pemrok::game
