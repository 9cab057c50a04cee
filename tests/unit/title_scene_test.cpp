// The title scene and the hand-over to the match, run frame by frame on the null
// renderer and the recording sound kit, with the generated data/ tree.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/input.h"
#include "base/actions.h"
#include "graphics/null_render.h"
#include "match/baseball_scene.h"
#include "scenes/scene.h"
#include "scenes/title.h"
#include "sound/silent_sound_kit.h"

namespace pemrok {
namespace {

constexpr std::uint32_t kZ = input::KeyBit('Z');
constexpr std::uint32_t kEnter = input::KeyBit(input::kVkReturn);
constexpr std::uint32_t kSpace = input::KeyBit(input::kVkSpace);
constexpr std::uint32_t kQ = input::KeyBit('Q');

class TitleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<scen::Title>(game::SceneContext{&renderer, &sounds, &input});
        title = owned.get();
        game::ChangeScene(scenes, std::move(owned));
    }

    // One frame with these keys held (pressed / released derived from the last frame).
    void Frame(std::uint32_t held) {
        input.keys = input::NextMasks(input.keys.held, held);
        sounds.SetFrame(frame);
        game::UpdateScenes(scenes);
        game::DrawScenes(scenes);
        ++frame;
    }

    std::vector<std::string> SoundOps(const std::string& file) const {
        std::vector<std::string> ops;
        for (const auto& call : sounds.Calls()) {
            if (call.file == file) ops.push_back(call.op);
        }
        return ops;
    }

    graphics::NullRender renderer;
    sound::SilentSoundKit sounds;
    input::FrameInput input;
    game::SceneManager scenes;
    scen::Title* title = nullptr;
    std::int64_t frame = 0;
};

TEST_F(TitleSceneTest, PromptRisesByOneThenFallsByTwo) {
    std::vector<int> alphas;
    for (int i = 0; i < 85 + 128 + 3; ++i) {
        Frame(0);
        alphas.push_back(static_cast<int>(title->PromptColor() >> 24));
    }
    // 171, 172, ... 255: 85 frames.
    for (int i = 0; i < 85; ++i) EXPECT_EQ(alphas[i], 171 + i) << "frame " << i;
    // 253, 251, ... 1, then 0.
    for (int i = 0; i < 127; ++i) EXPECT_EQ(alphas[85 + i], 253 - 2 * i) << "frame " << 85 + i;
    EXPECT_EQ(alphas[85 + 127], 0);
    EXPECT_EQ(alphas[85 + 128], 1);
    EXPECT_EQ(alphas[85 + 129], 2);
}

TEST_F(TitleSceneTest, ZSendsTheBallAtTheEyeAndSwitchesOnceAfter67Frames) {
    Frame(0);
    const Vector3 eye{0, 615, -1950};
    Vector3 expected{0, 20, 0};
    Frame(kZ);  // the request frame
    for (int i = 0; i < 65; ++i) {
        Vector3 d = eye - expected;
        Vec3Normalize(d);
        if (i == 0) {
            expected = expected + d * 28.0f;
            const Vector3 got = title->BallPosition();
            EXPECT_NEAR(got.x, expected.x, 1e-4f);
            EXPECT_NEAR(got.y, expected.y, 1e-3f);
            EXPECT_NEAR(got.z, expected.z, 1e-3f);
            EXPECT_NEAR(std::sqrt(Vec3LengthSq(got - Vector3{0, 20, 0})), 28.0f, 1e-3f);
        }
        // Holding and pressing again during the fade: no second siren, one switch.
        Frame(i % 10 == 5 ? 0 : kZ);
        ASSERT_EQ(scenes.current.get(), title) << "switched early at fade frame " << i + 2;
    }
    Frame(kZ);  // frame 67 of the fade: the match scene loads in this frame's drawing
    ASSERT_NE(scenes.current.get(), title);
    auto* match = dynamic_cast<baseball::BaseBall*>(scenes.current.get());
    ASSERT_NE(match, nullptr);

    int sirens = 0;
    for (const auto& op : SoundOps("data/se/silen.wav")) sirens += op == "play";
    EXPECT_EQ(sirens, 1);
    const auto music = SoundOps("data/bgm/title.mp3");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music[1], "play");
    // Stopped at Z; the title gives it back when it goes, silent, so free at once. The
    // siren is given back then too but sounds on over the match's loading.
    ASSERT_GE(music.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(music.end() - 3, music.end()),
              (std::vector<std::string>{"stop", "release", "freed"}));
    EXPECT_EQ(SoundOps("data/se/silen.wav").back(), "release");
}

// Enter starts a match exactly as Z does (ZSendsTheBall... above): the switch after
// 67 frames, one siren, the title music stopped.
TEST_F(TitleSceneTest, EnterStartsTheMatchAsZDoes) {
    Frame(0);
    Frame(kEnter);
    EXPECT_TRUE(title->Starting());
    int frames = 1;
    while (scenes.current.get() == title && frames < 200) {
        Frame(kEnter);
        ++frames;
    }
    EXPECT_EQ(frames, 67);
    EXPECT_NE(dynamic_cast<baseball::BaseBall*>(scenes.current.get()), nullptr);
    int sirens = 0;
    for (const auto& op : SoundOps("data/se/silen.wav")) sirens += op == "play";
    EXPECT_EQ(sirens, 1);
    const auto music = SoundOps("data/bgm/title.mp3");
    ASSERT_GE(music.size(), 3u);
    EXPECT_EQ(music[music.size() - 3], "stop");
}

// Space opens the how-to-play page; while it is open a key only closes it (Z too:
// no siren, no match); after it, Z starts the match exactly as from a fresh title.
TEST_F(TitleSceneTest, HowToPlayOpensWithSpaceClosesWithAnyKeyAndLeavesZAsItWas) {
    Frame(0);
    EXPECT_FALSE(title->HowToPlayOpen());
    Frame(kSpace);
    EXPECT_TRUE(title->HowToPlayOpen());
    for (int i = 0; i < 30; ++i) Frame(kSpace);  // held: not pressed again
    EXPECT_TRUE(title->HowToPlayOpen());
    Frame(0);
    for (std::uint32_t key : {kQ, kZ, kEnter, kSpace}) {
        SCOPED_TRACE(key);
        if (!title->HowToPlayOpen()) {
            Frame(kSpace);
            Frame(0);
        }
        ASSERT_TRUE(title->HowToPlayOpen());
        Frame(key);
        EXPECT_FALSE(title->HowToPlayOpen());
        EXPECT_FALSE(title->Starting());
        Frame(0);
    }
    int sirens = 0;
    for (const auto& op : SoundOps("data/se/silen.wav")) sirens += op == "play";
    EXPECT_EQ(sirens, 0) << "a key that closed the page started nothing";

    // Z now: the same path as ZSendsTheBall... above.
    Frame(kZ);
    EXPECT_TRUE(title->Starting());
    EXPECT_FALSE(title->HowToPlayOpen());
    int frames = 1;
    while (scenes.current.get() == title && frames < 200) {
        Frame(kZ);
        ++frames;
    }
    EXPECT_EQ(frames, 67);
    EXPECT_NE(dynamic_cast<baseball::BaseBall*>(scenes.current.get()), nullptr);
}

// Space while the match is starting opens nothing.
TEST_F(TitleSceneTest, SpaceDuringTheStartOpensNothing) {
    Frame(0);
    Frame(kZ);
    Frame(0);
    Frame(kSpace);
    EXPECT_TRUE(title->Starting());
    EXPECT_FALSE(title->HowToPlayOpen());
}

TEST_F(TitleSceneTest, LoadingScreenCountsTo200AndStartsBothLoops) {
    Frame(kZ);
    while (dynamic_cast<baseball::BaseBall*>(scenes.current.get()) == nullptr) Frame(0);
    auto* match = static_cast<baseball::BaseBall*>(scenes.current.get());
    std::int32_t last = match->LoadCounter();
    EXPECT_EQ(last, 0);
    int frames = 0;
    while (!match->InMatchPhase() && frames < 400) {
        Frame(0);
        ++frames;
        EXPECT_LE(match->LoadCounter(), baseball::kLoadingFrames);
        EXPECT_EQ(match->LoadCounter(), std::min(last + 1, baseball::kLoadingFrames));
        last = match->LoadCounter();
    }
    EXPECT_TRUE(match->InMatchPhase());
    EXPECT_EQ(frames, 200);

    // Every sound of the match, the crowd's included, is loaded on the frame the match
    // loads (not whenever its set-up thread gets to it), so a run's sound log is the
    // same on every run.
    std::int64_t loadFrame = -1;
    int loads = 0;
    for (const auto& call : sounds.Calls()) {
        if (call.op != "load" || call.file == "data/se/silen.wav" ||
            call.file == "data/bgm/title.mp3")
            continue;
        if (loadFrame < 0) loadFrame = call.frame;
        EXPECT_EQ(call.frame, loadFrame) << call.file;
        ++loads;
    }
    EXPECT_EQ(loads, 14);
    EXPECT_EQ(SoundOps("data/se/gaya.mp3"), std::vector<std::string>{"load"});

    const auto play = SoundOps("data/bgm/play.mp3");
    const auto stadium = SoundOps("data/bgm/baseball_stadium2.mp3");
    EXPECT_EQ(play, (std::vector<std::string>{"load", "play"}));
    EXPECT_EQ(stadium, (std::vector<std::string>{"load", "play", "volume"}));
    for (const auto& call : sounds.Calls()) {
        if (call.op == "volume") {
            EXPECT_EQ(call.file, "data/bgm/baseball_stadium2.mp3");
            EXPECT_EQ(call.volume, 240);
        }
        if (call.op == "play" &&
            (call.file == "data/bgm/play.mp3" || call.file == "data/bgm/baseball_stadium2.mp3")) {
            EXPECT_EQ(call.type, sound::kPlayLoop);
        }
    }
}

TEST_F(TitleSceneTest, MatchDestroyedDuringLoadingWaitsForItsWorker) {
    Frame(kZ);
    while (dynamic_cast<baseball::BaseBall*>(scenes.current.get()) == nullptr) Frame(0);
    for (int i = 0; i < 50; ++i) Frame(0);
    auto* match = static_cast<baseball::BaseBall*>(scenes.current.get());
    EXPECT_EQ(match->LoadCounter(), 50);
    // Deleting the scene must wait for its worker (which sets up the figures and the
    // baskets the scene owns), and gives back every sound the match loaded.
    // Never played, they are free the moment they are released.
    scenes.current.reset();
    const std::vector<std::string> unplayed = {"load", "release", "freed"};
    EXPECT_EQ(SoundOps("data/se/gaya.mp3"), unplayed);
    EXPECT_EQ(SoundOps("data/se/hakusyu.mp3"), unplayed);
    EXPECT_EQ(sounds.LiveSounds(), 0);
}

}  // namespace
}  // namespace pemrok
