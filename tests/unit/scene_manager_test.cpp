// The scene manager: when scenes load, update, draw and die around a switch, and the
// frame counts of the game's white fades.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "scenes/fade.h"
#include "scenes/scene.h"
#include "tests/unit/scene_test_support.h"

namespace pemrok::game {
namespace {

using test::EventLog;
using test::LoggingEffect;
using test::LoggingScene;
using test::RecordingRender;
using test::RunFrame;

// The members are destroyed in reverse order, so the manager goes first and its scenes and effects
// can still write their ".destroy" events into the log. Moving the log or the renderer below the
// manager would leave those destructors writing through a dead reference.
class SceneManagerTest : public ::testing::Test {
protected:
    // The scene keeps a pointer to the renderer and a reference to the log, so it must not outlive
    // the fixture.
    std::unique_ptr<LoggingScene> Scene(const std::string& name) {
        return std::make_unique<LoggingScene>(&render, log, name);
    }
    std::unique_ptr<LoggingEffect> Effect(const std::string& name, int length) {
        return std::make_unique<LoggingEffect>(log, name, length);
    }
    // Installs scene A at once and forgets the events of doing so.
    LoggingScene* StartWithA() {
        // The raw pointer is taken before the move because the manager owns the scene afterwards.
        // It stays usable until a switch destroys A, so tests set callbacks through it early and
        // do not touch it once B has loaded.
        auto owned = Scene("A");
        LoggingScene* a = owned.get();
        ChangeScene(manager, std::move(owned), nullptr, nullptr);
        log.clear();
        return a;
    }

    EventLog log;
    RecordingRender render{log};
    SceneManager manager;
};

// With no fade-out there is nothing to wait for, so ChangeScene itself destroys the old scene and
// loads the new one, and no frame has to run. The first half covers a manager with no scene yet,
// the second a manager that already holds A.
TEST_F(SceneManagerTest, ImmediateFormSwitchesAtOnce) {
    auto ownedA = Scene("A");
    LoggingScene* a = ownedA.get();
    ChangeScene(manager, std::move(ownedA), nullptr, nullptr);
    EXPECT_EQ(log, (EventLog{"A.load"}));
    EXPECT_EQ(manager.current.get(), a);
    EXPECT_EQ(a->manager, &manager);
    // An immediate switch must leave nothing pending, because a pending scene makes the manager
    // refuse later requests.
    EXPECT_EQ(manager.pending, nullptr);

    log.clear();
    auto ownedB = Scene("B");
    LoggingScene* b = ownedB.get();
    ChangeScene(manager, std::move(ownedB), nullptr, Effect("In", 2));
    // The old scene is gone before the new one loads; the fade-in starts after the load.
    EXPECT_EQ(log, (EventLog{"A.destroy", "B.load", "In.start"}));
    EXPECT_EQ(manager.current.get(), b);
    EXPECT_EQ(b->manager, &manager);
}

// Out needs 3 updates and In needs 2, so the switch spans frames 1 to 5 and frame 6 shows B alone.
// The request is made inside A's update of frame 1, and Out gets its first update in that same
// frame.
TEST_F(SceneManagerTest, SwitchUnderFadesFrameByFrame) {
    LoggingScene* a = StartWithA();
    int requests = 0;
    a->onUpdate = [&](LoggingScene& self) {
        // A updates in frames 1 to 3, so this callback runs three times. The counter lets just the
        // first run ask for the switch; repeated requests would be refused and would add their
        // destroy events to the expected lists.
        if (requests++ == 0)
            ChangeScene(*self.manager, Scene("B"), Effect("Out", 3), Effect("In", 2));
    };
    const std::vector<EventLog> frames = {
        {"A.update", "Out.start", "Out.update", "begin", "A.draw", "Out.draw", "end"},
        {"A.update", "Out.update", "begin", "A.draw", "Out.draw", "end"},
        // The fade-out finishes: the new scene loads inside this frame's drawing and the
        // fade-in starts, but is not drawn yet.
        {"A.update", "Out.update", "begin", "A.draw", "Out.draw", "Out.destroy", "A.destroy",
         "B.load", "In.start", "end"},
        {"B.update", "In.update", "begin", "B.draw", "In.draw", "end"},
        {"B.update", "In.update", "begin", "B.draw", "In.draw", "In.destroy", "end"},
        {"B.update", "begin", "B.draw", "end"},
    };
    // RunFrame clears the shared log before it updates, so each comparison sees the events of one
    // frame only.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(RunFrame(manager, render), frames[i]) << "frame " << i + 1;
    EXPECT_EQ(manager.pending, nullptr);
    EXPECT_EQ(manager.fadeIn, nullptr);
    EXPECT_EQ(manager.fadeOut, nullptr);
}

// The request comes from outside a frame here. Out.start is therefore logged before RunFrame
// clears the log and does not show in the first frame's events. One update finishes Out, so A
// draws once more and B loads within that same frame.
TEST_F(SceneManagerTest, SwitchWithoutFadeInEndsIdle) {
    LoggingScene* a = StartWithA();
    ChangeScene(manager, Scene("B"), Effect("Out", 1), nullptr);
    (void)a;
    EXPECT_EQ(RunFrame(manager, render),
              (EventLog{"A.update", "Out.update", "begin", "A.draw", "Out.draw", "Out.destroy",
                        "A.destroy", "B.load", "end"}));
    EXPECT_EQ(RunFrame(manager, render), (EventLog{"B.update", "begin", "B.draw", "end"}));
}

// A refused request must not leak or disturb the switch under way. The manager takes ownership of
// what it is given, so C and both its effects die inside the call, before Out's next update, and
// Out goes on counting towards B.
TEST_F(SceneManagerTest, RequestWhileSwitchPendingIsRefusedAndDestroyed) {
    LoggingScene* a = StartWithA();
    int requests = 0;
    a->onUpdate = [&](LoggingScene& self) {
        ++requests;
        if (requests == 1)
            ChangeScene(*self.manager, Scene("B"), Effect("Out", 3), Effect("In", 2));
        else if (requests == 2)
            ChangeScene(*self.manager, Scene("C"), Effect("Out2", 3), Effect("In2", 2));
        else
            ChangeScene(*self.manager, Scene("D"), nullptr, nullptr);
    };
    RunFrame(manager, render);
    EXPECT_EQ(RunFrame(manager, render),
              (EventLog{"A.update", "C.destroy", "Out2.destroy", "In2.destroy", "Out.update",
                        "begin", "A.draw", "Out.draw", "end"}));
    // Even the immediate form is refused while a switch is pending.
    const EventLog third = RunFrame(manager, render);
    // Out reaches its third update in this frame, so B loads although D was asked for moments
    // earlier in A's update. D is destroyed exactly once and never loaded.
    EXPECT_EQ(std::count(third.begin(), third.end(), "D.destroy"), 1);
    EXPECT_EQ(std::count(third.begin(), third.end(), "D.load"), 0);
    EXPECT_EQ(std::count(third.begin(), third.end(), "B.load"), 1);
    EXPECT_EQ(manager.current->manager, &manager);
    // The cast holds because this fixture puts nothing but LoggingScene objects into the manager.
    EXPECT_EQ(static_cast<LoggingScene*>(manager.current.get())->name, "B");
}

// A fade-in does not count as a pending switch: B is already the current scene, so it may ask for
// the next one. The manager then drops the running In at once, long before its 10 updates are
// over, and starts Out2.
TEST_F(SceneManagerTest, RequestDuringFadeInReplacesIt) {
    StartWithA();
    ChangeScene(manager, Scene("B"), Effect("Out", 1), Effect("In", 10));
    RunFrame(manager, render);
    RunFrame(manager, render);  // B's first frame, fading in
    auto* b = static_cast<LoggingScene*>(manager.current.get());
    ASSERT_EQ(b->name, "B");
    b->onUpdate = [&](LoggingScene& self) {
        self.onUpdate = nullptr;
        ChangeScene(*self.manager, Scene("C"), Effect("Out2", 2), Effect("In2", 2));
    };
    EXPECT_EQ(RunFrame(manager, render),
              (EventLog{"B.update", "In.destroy", "Out2.start", "Out2.update", "begin", "B.draw",
                        "Out2.draw", "end"}));
    // A waiting scene has no manager yet; the pointer is set when the scene becomes current. Out2
    // needs 2 updates and has had one, so C is still waiting here.
    EXPECT_EQ(manager.pending->manager, nullptr);
    EXPECT_EQ(static_cast<LoggingScene*>(manager.pending.get())->name, "C");
}

// The inner block ends the manager's life while a switch is pending. No frame has run, so the
// current scene, the pending scene and both effects are still held and each of them logs its end.
// The log belongs to the fixture and outlives the block.
TEST_F(SceneManagerTest, DestroysCurrentPendingFadeInFadeOutInThatOrder) {
    {
        SceneManager local;
        ChangeScene(local, Scene("A"), nullptr, nullptr);
        ChangeScene(local, Scene("B"), Effect("Out", 5), Effect("In", 5));
        log.clear();
    }
    EXPECT_EQ(log, (EventLog{"A.destroy", "B.destroy", "In.destroy", "Out.destroy"}));
}

// The alpha of the one fill drawn in a frame, or -1 when none was.
int FillAlpha(const EventLog& frame) {
    // The value -1 lies outside 0 to 255, which keeps a frame with no fill apart from a frame
    // whose fill is fully clear (alpha 0).
    int alpha = -1;
    for (const std::string& event : frame) {
        unsigned colour = 0;
        // sscanf returns 1 only for an event that starts with "fill" and a hex number; "A.draw"
        // and the like give 0 and are skipped. The top 8 bits hold the alpha: "fill F2FFFFFF"
        // gives F2, which is 242, and the low 24 bits must be white.
        if (std::sscanf(event.c_str(), "fill %8X", &colour) == 1) {
            EXPECT_EQ(alpha, -1) << "two fills in one frame";
            EXPECT_EQ(colour & 0xFFFFFFu, 0xFFFFFFu);
            alpha = static_cast<int>(colour >> 24);
        }
    }
    return alpha;
}

// The frame count is 1 / step rounded up: 1 / 0.03 is 33.3, so 34 frames. The first fade-in alpha
// is (1 - step) x 255 cut to a whole number: 0.95 x 255 = 242.25 gives 242.
struct FadeCase {
    float step;
    int frames;
    int firstFadeInAlpha;
};

// GoogleTest finds this by argument-dependent lookup and prints it in place of the raw bytes, so
// it has to stay in the same namespace as FadeCase.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << "step " << c.step;
}

class WhiteFadeSwitchTest : public SceneManagerTest,
                            public ::testing::WithParamInterface<FadeCase> {};

// The request is made in A's update of frame 1, as the game's scenes make theirs.
TEST_P(WhiteFadeSwitchTest, FadeOutAndFadeInLastTheirFrameCounts) {
    const FadeCase c = GetParam();
    LoggingScene* a = StartWithA();
    a->onUpdate = [&](LoggingScene& self) {
        self.onUpdate = nullptr;
        ChangeScene(*self.manager, Scene("B"), std::make_unique<FadeOut>(&render, 0xFFFFFF, c.step),
                    std::make_unique<FadeIn>(&render, 0xFFFFFF, c.step));
    };
    int aUpdates = 0;
    int loadFrame = 0;
    std::vector<int> alphas;
    // The loop covers the fade-out, the fade-in and one frame after both. With 20 frames each,
    // frames 1 to 20 cover A, 21 to 40 uncover B, and 41 must draw no fill.
    for (int frame = 1; frame <= 2 * c.frames + 1; ++frame) {
        const EventLog events = RunFrame(manager, render);
        aUpdates += static_cast<int>(std::count(events.begin(), events.end(), "A.update"));
        alphas.push_back(FillAlpha(events));
        const auto load = std::find(events.begin(), events.end(), "B.load");
        if (load != events.end()) {
            loadFrame = frame;
            // Inside the drawing, after the fully covering fill.
            const auto fill = std::find(events.begin(), events.end(), "fill FFFFFFFF");
            const auto end = std::find(events.begin(), events.end(), "end");
            // These iterators compare positions in one frame's events. If the opaque fill were
            // absent, find would return the end of the list and this check would fail too.
            EXPECT_LT(fill, load);
            EXPECT_LT(load, end);
        }
    }
    EXPECT_EQ(loadFrame, c.frames);
    EXPECT_EQ(aUpdates, c.frames);
    // Frames count from 1 and the vector from 0.
    const auto at = [&](int frame) { return alphas[static_cast<std::size_t>(frame - 1)]; };
    EXPECT_EQ(at(c.frames), 255);
    EXPECT_LT(at(c.frames - 1), 255);
    EXPECT_EQ(at(c.frames + 1), c.firstFadeInAlpha);
    EXPECT_EQ(at(2 * c.frames), 0) << "the last fade-in frame draws clear";
    EXPECT_GT(at(2 * c.frames - 1), 0);
    EXPECT_EQ(at(2 * c.frames + 1), -1) << "the fade-in outlived its count";
    EXPECT_EQ(manager.fadeIn, nullptr);
    for (int frame = 2; frame <= c.frames; ++frame) EXPECT_GT(at(frame), at(frame - 1));
    // This starts at the second fade-in frame, since each frame is compared with the one before it
    // and the alpha jumps from 255 to the first fade-in value at the change of scene.
    for (int frame = c.frames + 2; frame <= 2 * c.frames; ++frame)
        EXPECT_LT(at(frame), at(frame - 1));
}

INSTANTIATE_TEST_SUITE_P(GameSteps, WhiteFadeSwitchTest,
                         ::testing::Values(FadeCase{0.05f, 20, 242}, FadeCase{0.03f, 34, 247},
                                           FadeCase{0.015f, 67, 251}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the frame count is used and not the step with its decimal
                             // point.
                             return "Over" + std::to_string(info.param.frames) + "Frames";
                         });

// The alphas are cut, not rounded: 0.05 x 255 = 12.75 gives 12, and 0.25 x 255 = 63.75 gives 63.
// The first frame already shows one step, because the effect updates before it draws.
TEST_F(SceneManagerTest, FadeOutAlphasOfTheFirstFrames) {
    LoggingScene* a = StartWithA();
    a->onUpdate = [&](LoggingScene& self) {
        self.onUpdate = nullptr;
        ChangeScene(*self.manager, Scene("B"), std::make_unique<FadeOut>(&render, 0xFFFFFF, 0.05f),
                    nullptr);
    };
    std::vector<int> alphas;
    for (int frame = 0; frame < 5; ++frame) alphas.push_back(FillAlpha(RunFrame(manager, render)));
    EXPECT_EQ(alphas, (std::vector<int>{12, 25, 38, 51, 63}));
}

// The fade-in is updated once before its first draw, so the picture starts at 0.95 x 255, which is
// F2, and no fully white frame appears.
TEST_F(SceneManagerTest, ImmediateFormWithFadeInDrawsFromTheNextFrame) {
    ChangeScene(manager, Scene("A"), nullptr, std::make_unique<FadeIn>(&render, 0xFFFFFF, 0.05f));
    EXPECT_EQ(log, (EventLog{"A.load"}));
    const EventLog first = RunFrame(manager, render);
    EXPECT_EQ(first, (EventLog{"A.update", "begin", "A.draw", "fill F2FFFFFF", "end"}));
}

}  // namespace
}  // namespace pemrok::game
