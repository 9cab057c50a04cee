#pragma once
// Scenes and effects that log their calls into the event list the recording renderer
// (recording_render.h) shares, so that tests can check the order of everything that
// happens in a frame.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/render.h"
#include "recording_render.h"
#include "scenes/scene.h"

namespace pemrok::test {

using TriangleDraw = RecordingRender::TriangleDraw;

// A scene that logs "<name>.load", ".update", ".draw" and ".destroy"; `onUpdate` lets a
// test make requests from inside the scene's own update, as real scenes do.
class LoggingScene : public game::SceneBase {
public:
    LoggingScene(graphics::IRender* renderer, EventLog& log, std::string name)
        : SceneBase(renderer), log(log), name(std::move(name)) {}
    ~LoggingScene() override { log.push_back(name + ".destroy"); }
    void Load() override { log.push_back(name + ".load"); }
    void Update() override {
        log.push_back(name + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void Draw() override { log.push_back(name + ".draw"); }

    EventLog& log;
    std::string name;
    std::function<void(LoggingScene&)> onUpdate;
};

// An effect that logs its calls and finishes after `length` updates.
class LoggingEffect : public game::ISceneEffect {
public:
    LoggingEffect(EventLog& log, std::string name, int length)
        : log(log), name(std::move(name)), length(length) {}
    ~LoggingEffect() override { log.push_back(name + ".destroy"); }
    void Start() override { log.push_back(name + ".start"); }
    void Update() override {
        ++updates;
        log.push_back(name + ".update");
    }
    void Draw() override { log.push_back(name + ".draw"); }
    bool IsFinished() override { return updates >= length; }
    float Level() const override { return static_cast<float>(updates) / length; }

    EventLog& log;
    std::string name;
    int length;
    int updates = 0;
};

// One frame of the game's loop, as far as scenes are concerned; returns its events.
inline EventLog RunFrame(game::SceneManager& manager, RecordingRender& render) {
    render.log.clear();
    game::UpdateScenes(manager);
    render.BeginScene();
    game::DrawScenes(manager);
    render.EndScene();
    return render.log;
}

}  // namespace pemrok::test
