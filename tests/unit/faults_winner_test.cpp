// The result screen over a copy of the generated data tree with one of its files
// missing, empty or cut half-way: a picture ends the game with its message and path,
// the music goes silent and the screen plays on. The driver reaches this screen only
// after a whole match, so the scene is loaded here directly, with OpenGL decoding.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/input.h"
#include "base/exception.h"
#include "match/rules.h"
#include "match/score_board.h"
#include "render_test_support.h"
#include "scenes/winner.h"
#include "sound/sdl_sound_kit.h"
#include "sound/silent_sound_kit.h"

namespace {

using namespace pemrok;
namespace fs = std::filesystem;

enum class Fault { kMissing, kEmpty, kHalf };

const char* Name(Fault fault) {
    switch (fault) {
        case Fault::kMissing:
            return "missing";
        case Fault::kEmpty:
            return "empty";
        case Fault::kHalf:
            return "half";
    }
    return "?";
}

void Break(const fs::path& file, Fault fault) {
    if (fault == Fault::kMissing) {
        fs::remove(file);
        return;
    }
    std::string bytes;
    if (fault == Fault::kHalf) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        bytes.resize(bytes.size() / 2);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Each case runs in a fresh copy of the result screen's files.
class WinnerFaultTest : public graphics::testing::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        source_ = fs::path(YORUTEMU_SOURCE_DIR) / "data";
        if (!fs::exists(source_ / "graphic" / "winnerbg.png")) {
            GTEST_SKIP() << "no generated data tree in " << source_;
        }
        previous_ = fs::current_path();
    }
    void TearDown() override {
        if (!previous_.empty()) fs::current_path(previous_);
        OffscreenRenderTest::TearDown();
    }

    // A copy of the tree with `file` broken, made the working directory.
    void EnterBrokenTree(const std::string& file, Fault fault) {
        fs::current_path(previous_);
        const fs::path dir = graphics::testing::ScratchDir() / "winner_faults";
        fs::remove_all(dir);
        for (const char* sub : {"graphic", "bgm"}) {
            fs::create_directories(dir / "data" / sub);
            fs::copy(source_ / sub, dir / "data" / sub, fs::copy_options::recursive);
        }
        Break(dir / file, fault);
        fs::current_path(dir);
    }

    std::unique_ptr<scen::Winner> MakeWinner(sound::ISoundKit& sounds) {
        baseball::ScoreBoard board;
        board.runs1 = 3;
        board.runs2 = 2;
        return std::make_unique<scen::Winner>(game::SceneContext{&render(), &sounds, &input_},
                                              board, baseball::kSide1Won);
    }

    fs::path source_;
    fs::path previous_;
    input::FrameInput input_;
};

TEST_F(WinnerFaultTest, APictureThatCannotBeReadEndsWithItsPath) {
    for (const char* file : {"data/graphic/winnerbg.png", "data/graphic/score.png",
                             "data/graphic/result.png", "data/graphic/winner.png"}) {
        for (Fault fault : {Fault::kMissing, Fault::kEmpty, Fault::kHalf}) {
            SCOPED_TRACE(std::string(file) + " " + Name(fault));
            EnterBrokenTree(file, fault);
            sound::SilentSoundKit sounds;
            std::optional<std::string> message;
            // The screen reads its pictures when it is made.
            try {
                MakeWinner(sounds)->Load();
            } catch (const system::Exception& exception) {
                message = exception.Message();
            }
            ASSERT_TRUE(message.has_value()) << "the screen loaded";
            EXPECT_EQ(*message, std::string("画像の読み込み失敗\n") + file);
        }
    }
}

// The real kit on SDL's dummy output decodes the file; a failed load is a negative
// handle that the screen's plays and stops ignore.
TEST_F(WinnerFaultTest, MusicThatCannotBeReadIsSilentAndTheScreenPlaysOn) {
    const char* previousDriver = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved =
        previousDriver ? std::optional<std::string>(previousDriver) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (Fault fault : {Fault::kMissing, Fault::kEmpty, Fault::kHalf}) {
        SCOPED_TRACE(Name(fault));
        EnterBrokenTree("data/bgm/winner.wav", fault);
        sound::SdlSoundKit sounds;
        ASSERT_EQ(sounds.Init(), 0);
        {
            std::unique_ptr<scen::Winner> winner = MakeWinner(sounds);
            EXPECT_NO_THROW(winner->Load());
            for (int frame = 0; frame < 120; ++frame) {
                winner->Update();
                winner->Draw();
            }
            // Still the result screen, blinking its line.
            game::StateReport report;
            winner->Report(report);
            EXPECT_EQ(*report.Find("scene"), "\"winner\"");
        }
        sounds.End();
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
