#include "app/game_frame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "recording_render.h"
#include "sound/silent_sound_kit.h"

namespace {

using Log = std::vector<std::string>;

using pemrok::test::RecordingRender;

class RecordingScene : public pemrok::game::SceneBase {
public:
    RecordingScene(pemrok::graphics::IRender* renderer, Log* log,
                   const pemrok::input::KeyMasks* keys)
        : SceneBase(renderer), log_(log), keys_(keys) {}
    void Load() override { log_->push_back("load"); }
    void Update() override { log_->push_back("update held=" + std::to_string(keys_->held)); }
    void Draw() override { log_->push_back("draw"); }
    void Report(pemrok::game::StateReport& report) const override {
        report.AddString("scene", "recording");
        report.AddInt("answer", 42);
    }

private:
    Log* log_;
    const pemrok::input::KeyMasks* keys_;
};

class FakeInput : public pemrok::input::IInputSource {
public:
    bool IsKeyDown(std::uint8_t code) const override { return down.count(code) != 0; }
    bool CursorPosition(float& x, float& y) const override {
        x = y = 0;
        return true;
    }
    std::set<std::uint8_t> down;
};

class FakeClock : public pemrok::platform::IClock {
public:
    std::uint32_t Milliseconds() override { return now; }
    // Sleeping moves the time on, so a loop that waits for the clock comes to an end without real
    // waiting.
    void Sleep1() override { ++now; }
    std::uint32_t now = 100;
};

struct Fixture {
    // Declared before render, which is constructed from it; likewise clock precedes frame, which
    // takes its address.
    Log log;
    RecordingRender render{log};
    pemrok::sound::SilentSoundKit sound;
    FakeInput input;
    FakeClock clock;
    pemrok::GameFrame frame{&clock};

    Fixture() {
        frame.renderer = &render;
        frame.sound = &sound;
        frame.inputSource = &input;
        frame.InstallKeys();
        pemrok::game::ChangeScene(
            frame.scenes, std::make_unique<RecordingScene>(&render, &log, &frame.input.keys),
            nullptr, nullptr);
        // Drops whatever installing the scene logged, so expectations start at the frame's own
        // first call.
        log.clear();
    }
    void RunFrame() {
        frame.Poll();
        frame.Update();
        frame.Draw();
    }
};

TEST(GameFrame, PollUpdateThenBeginClearDrawEnd) {
    Fixture f;
    f.input.down = {'Z'};
    f.RunFrame();
    // Holding Z sets bit 10 of the mask: 1 << 10 = 1024.
    EXPECT_EQ(f.log, (Log{"update held=1024", "begin", "clear 0", "clear depth", "draw", "end"}));
}

TEST(GameFrame, TheFpsTextOnlyWhileF1IsDown) {
    Fixture f;
    f.RunFrame();
    f.input.down = {pemrok::input::kVkF1};
    f.clock.now += 1000;  // a second has passed: the one frame before counts
    f.log.clear();
    f.RunFrame();
    // The colour is logged in decimal: 4294967280 is 0xFFFFFFF0.
    EXPECT_EQ(f.log, (Log{"update held=0", "begin", "clear 0", "clear depth", "draw",
                          "text 10,435 FPS=1 4294967280", "end"}));
    EXPECT_EQ(f.frame.input.keys.held, 0u);  // F1 is not one of the game's keys
    EXPECT_TRUE(f.frame.input.f1);
}

TEST(GameFrame, AFrameThatCannotBeginDrawsNothing) {
    Fixture f;
    f.render.beginSucceeds = false;
    f.frame.Poll();
    f.frame.Update();
    EXPECT_FALSE(f.frame.Draw());
    EXPECT_EQ(f.log, (Log{"update held=0", "begin"}));
    // A frame that failed to begin must not count towards the FPS.
    EXPECT_EQ(f.frame.timer.framesThisSecond, 0);
}

TEST(GameFrame, ReportsFrameSceneAndFade) {
    Fixture f;
    pemrok::game::StateReport report;
    f.frame.Report(12, report);
    // The whole text is compared, so key order matters too: fade stands between the scene's two
    // values.
    EXPECT_EQ(report.ToJson(),
              "{\"frame\":12,\"scene\":\"recording\",\"fade\":null,\"answer\":42}");
}

}  // namespace
