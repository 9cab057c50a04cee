// The two hooks that let a measuring tool time a scene's load: the scene manager's
// load observer and the match scene's replaceable pauses.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "app/input.h"
#include "graphics/null_render.h"
#include "match/baseball_scene.h"
#include "scenes/scene.h"
#include "sound/silent_sound_kit.h"
#include "tests/unit/scene_test_support.h"

namespace pemrok {
namespace {

using test::EventLog;
using test::LoggingEffect;
using test::LoggingScene;

// Logs "<scene>.begins" and "<scene>.ended" into the scenes' own log.
class LoggingObserver : public game::ISceneLoadObserver {
public:
    explicit LoggingObserver(EventLog& log) : log_(log) {}
    void LoadBegins(game::SceneBase& scene) override {
        // The cast is unchecked, so this observer may only be attached while the scenes being
        // loaded are LoggingScenes.
        log_.push_back(static_cast<LoggingScene&>(scene).name + ".begins");
    }
    void LoadEnded(game::SceneBase& scene) override {
        log_.push_back(static_cast<LoggingScene&>(scene).name + ".ended");
    }

private:
    EventLog& log_;
};

// The log is declared first because the render and the observer keep references to it and are
// built after it.
class LoadObserverTest : public ::testing::Test {
protected:
    EventLog log;
    test::RecordingRender render{log};
    game::SceneManager manager;
    LoggingObserver observer{log};
};

TEST_F(LoadObserverTest, WrapsTheLoadOfTheImmediateSwitch) {
    manager.loadObserver = &observer;
    // With no fade-out the load runs inside ChangeScene itself, so the whole log is there before a
    // single frame is run.
    game::ChangeScene(manager, std::make_unique<LoggingScene>(&render, log, "A"), nullptr,
                      std::make_unique<LoggingEffect>(log, "In", 2));
    EXPECT_EQ(log, (EventLog{"A.begins", "A.load", "A.ended", "In.start"}));
}

TEST_F(LoadObserverTest, WrapsTheLoadAtTheEndOfAFadeOutAndOnlyThere) {
    game::ChangeScene(manager, std::make_unique<LoggingScene>(&render, log, "A"), nullptr, nullptr);
    // Attached only after A has loaded, and the log is then cleared, so what follows belongs to
    // B's change alone.
    manager.loadObserver = &observer;
    log.clear();
    game::ChangeScene(manager, std::make_unique<LoggingScene>(&render, log, "B"),
                      std::make_unique<LoggingEffect>(log, "Out", 2),
                      std::make_unique<LoggingEffect>(log, "In", 1));
    // The first of the two fade-out frames still updates and draws A, and nothing of B is loaded
    // yet.
    EXPECT_EQ(test::RunFrame(manager, render),
              (EventLog{"A.update", "Out.update", "begin", "A.draw", "Out.draw", "end"}));
    // The load comes after the last drawing of A and after both the effect and A are destroyed, so
    // the observer's time does not include tearing down the old scene.
    EXPECT_EQ(test::RunFrame(manager, render),
              (EventLog{"A.update", "Out.update", "begin", "A.draw", "Out.draw", "Out.destroy",
                        "A.destroy", "B.begins", "B.load", "B.ended", "In.start", "end"}));
    // The observer stays attached but is silent here, as a fade-in loads nothing.
    EXPECT_EQ(test::RunFrame(manager, render), (EventLog{"B.update", "In.update", "begin", "B.draw",
                                                         "In.draw", "In.destroy", "end"}));
}

// Records the pauses instead of sleeping.
class RecordingPauses : public baseball::ILoadPauses {
public:
    void Pause(std::int32_t milliseconds) override { pauses.push_back(milliseconds); }
    std::vector<std::int32_t> pauses;
};

TEST(MatchLoadPauses, AllElevenPausesGoThroughTheReplacementAndAddUpTo870Ms) {
    graphics::NullRender renderer;
    renderer.Init(nullptr, 0);
    sound::SilentSoundKit sounds;
    sounds.Init();
    input::FrameInput input;
    RecordingPauses pauses;
    {
        // The inner block destroys the match before sounds.End(), since the match was given a
        // pointer to the sound kit.
        baseball::BaseBall match(game::SceneContext{&renderer, &sounds, &input});
        // Has to come before Load, which is where the pauses are made.
        match.SetLoadPauses(&pauses);
        match.Load();
    }
    // Compares order as well as values, so a pause moved within Load fails here even though the
    // sum of 870 stays the same.
    EXPECT_EQ(pauses.pauses,
              (std::vector<std::int32_t>{10, 30, 200, 10, 100, 100, 100, 200, 100, 10, 10}));
    EXPECT_EQ(std::accumulate(pauses.pauses.begin(), pauses.pauses.end(), 0), 870);
    sounds.End();
}

}  // namespace
}  // namespace pemrok
