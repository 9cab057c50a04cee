// The result screen in an offscreen context, over test sheets whose texels name their
// own coordinates: the final score's digit cells, the blinking result line, and the
// keys that return to the title.

#include "scenes/winner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/input.h"
#include "match/score_board.h"
#include "render_test_support.h"
#include "scenes/scene.h"
#include "scenes/title.h"
#include "sound/silent_sound_kit.h"

namespace {

using namespace pemrok;
using graphics::testing::PixelAt;
using graphics::testing::Rgba;

// Red and green hold the coordinate divided by 4, and blue tells which 1024-texel block it lies
// in, since red and green start again there. Texel (112, 60) is (28, 15, 128), while (112, 1084)
// has the same red and green but blue 160. Each 4 by 4 block shares one colour, so a probe can't
// tell smaller shifts.
Rgba Texel(std::int32_t x, std::int32_t y) {
    return {static_cast<std::uint8_t>((x / 4) & 255), static_cast<std::uint8_t>((y / 4) & 255),
            static_cast<std::uint8_t>(128 + 16 * (x / 1024) + 32 * (y / 1024)), 255};
}

// Keys count as down while their code is in the set, until the test takes them out. The cursor
// stays at (0, 0).
class InputFake : public input::IInputSource {
public:
    bool IsKeyDown(std::uint8_t code) const override { return down.count(code) != 0; }
    bool CursorPosition(float& x, float& y) const override {
        x = y = 0;
        return true;
    }
    std::set<std::uint8_t> down;
};

// Runs in a scratch directory that holds the pictures the result screen and the
// title load.
class WinnerTest : public graphics::testing::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        // Taken before the directory changes, so TearDown can go back.
        previous_ = std::filesystem::current_path();
        const auto dir = graphics::testing::ScratchDir() / "winner";
        std::filesystem::create_directories(dir / "data" / "graphic");
        // The sizes matter where a test names texels: score.png must reach x 1023 for its digit
        // and name cells, and result.png needs a row 128 texels high for each result.
        const struct {
            const char* name;
            std::int32_t w, h;
        } sheets[] = {
            {"winnerbg.png", 512, 256}, {"score.png", 1024, 256}, {"result.png", 256, 2048},
            {"winner.png", 512, 256},   {"title.png", 64, 64},    {"pitch.png", 64, 64},
            {"mud01.jpg", 64, 64},      {"pushz.png", 64, 64},    {"ball.png", 64, 64},
            {"vscpu.png", 512, 512},    {"howto.png", 1024, 512}, {"howto_key.png", 256, 64},
            {"Helpkey.png", 512, 128}};
        for (const auto& s : sheets) {
            const std::string made = graphics::testing::WriteTestPng(s.name, s.w, s.h, Texel);
            std::filesystem::copy_file(made, dir / "data" / "graphic" / s.name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // The silent kit only needs the file to exist.
        std::filesystem::create_directories(dir / "data" / "bgm");
        std::FILE* music = std::fopen((dir / "data" / "bgm" / "winner.wav").c_str(), "wb");
        ASSERT_NE(music, nullptr);
        std::fclose(music);
        // Entered once the files are in place, because the scenes load their pictures and music by
        // paths relative to the working directory.
        std::filesystem::current_path(dir);
        input::SetKeys(keys, input::kGameKeyList.data());
    }
    // Leaves the scratch directory before the base class cleans up.
    void TearDown() override {
        std::filesystem::current_path(previous_);
        OffscreenRenderTest::TearDown();
    }

    // A result screen made current at once, as after the match's fade-out.
    scen::Winner* Start(std::int32_t runs1, std::int32_t runs2, std::int32_t result,
                        std::int32_t computerSide = 0) {
        baseball::ScoreBoard board;
        board.runs1 = runs1;
        board.runs2 = runs2;
        // The context holds pointers to the fixture's own renderer, sound kit and input, so a
        // later change to the input member is seen by the screen.
        auto owned = std::make_unique<scen::Winner>(game::SceneContext{&render(), &sounds, &input},
                                                    board, result, computerSide);
        // Taken before the move, as the manager owns the screen afterwards. The pointer is good
        // only while this screen stays current: the next Start replaces it.
        scen::Winner* winner = owned.get();
        game::ChangeScene(manager, std::move(owned));
        return winner;
    }
    void Frame() {
        // Polled before the update, so the scene sees this frame's keys. The keys held in the last
        // frame go in as well, which lets the poll tell a new press from one that goes on. Nothing
        // is drawn here; tests that need a picture call Draw themselves.
        input.keys = input::PollKeys(keys, source, input.keys.held);
        game::UpdateScenes(manager);
    }

    ::testing::AssertionResult Shows(const graphics::Picture& picture, std::int32_t px,
                                     std::int32_t py, std::int32_t sx, std::int32_t sy) const {
        const Rgba got = PixelAt(picture, px, py);
        const Rgba want = Texel(sx, sy);
        // Red and green may be off by 1 from sampling or rounding. Blue must match exactly,
        // because it names the 1024-texel block.
        if (std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 && got.b == want.b) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "pixel (" << px << ", " << py << ") is " << got
                                             << ", texel (" << sx << ", " << sy << ") is " << want;
    }

    input::KeyConfig keys;
    input::FrameInput input;
    InputFake source;
    sound::SilentSoundKit sounds;
    // Declared after the sounds and the input, so it is destroyed before them, and its scenes
    // never outlive what they point to.
    game::SceneManager manager;

private:
    std::filesystem::path previous_;
};

TEST_F(WinnerTest, FinalScoreOfSevenAndTwelve) {
    scen::Winner* winner = Start(7, 12, baseball::kSide2Won);
    render().Clear(0);
    winner->Draw();
    const graphics::Picture picture = Shot();
    // Digit n is the cell (64 n, 64); each tens cell lies over its ones cell.
    EXPECT_TRUE(Shows(picture, 210, 170, 0 * 64 + 10, 64 + 10)) << "tens of side 1: 0";
    // Pixel 210 shows texel 10 and pixel 250 texel 50, so the tens cell starts at x 200, and by
    // the probe at 275 the ones cell starts at 230. Both cover pixel 250, where the ones cell
    // would show texel 7 * 64 + 20. Side 2 has the same step of 30, from 322 to 352.
    EXPECT_TRUE(Shows(picture, 250, 170, 0 * 64 + 50, 64 + 10)) << "tens over ones";
    EXPECT_TRUE(Shows(picture, 275, 170, 7 * 64 + 45, 64 + 10)) << "ones of side 1: 7";
    EXPECT_TRUE(Shows(picture, 300, 170, 20, 128 + 10)) << "separator";
    EXPECT_TRUE(Shows(picture, 330, 170, 1 * 64 + 8, 64 + 10)) << "tens of side 2: 1";
    EXPECT_TRUE(Shows(picture, 400, 170, 2 * 64 + 48, 64 + 10)) << "ones of side 2: 2";
    EXPECT_TRUE(Shows(picture, 184, 192, 24, 224 + 16)) << "1P beside side 1's runs";
    EXPECT_TRUE(Shows(picture, 448, 192, 48 + 24, 224 + 16)) << "2P beside side 2's runs";
    EXPECT_TRUE(Shows(picture, 100, 100, 40, 80)) << "banner";
    EXPECT_TRUE(Shows(picture, 200, 420, 10, 128 + 30)) << "banner's lower cell";
    // The sheet is only 256 texels high, so pixel row 470 can show its row 250 only when
    // stretched.
    EXPECT_TRUE(Shows(picture, 5, 470, 4, 250)) << "background, stretched";
}

// Against the computer the runs are named "あなた" (score.png x 96–160, row 224) and
// "CPU" (x 160–224) on tags reaching outwards from the runs; between two players 1P
// and 2P as ever.
TEST_F(WinnerTest, NamesThePlayerAndTheComputerBesideTheirRuns) {
    // The edge next to the runs stays put while the width changes. On the left, 1P is 48 wide and
    // shows texel 24 at pixel 184, so it runs from 160 to 208; a 64 wide name shows texel 40 there
    // and runs from 144 to 208. On the right both kinds start at 424, giving offset 24 at pixel
    // 448.
    struct Case {
        std::int32_t computerSide;
        std::int32_t leftTexel, rightTexel;  // the name cells' texel x at the probes
    } cases[] = {{0, 24, 48 + 24}, {1, 160 + 40, 96 + 24}, {2, 96 + 40, 160 + 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "computer side " << c.computerSide);
        scen::Winner* winner = Start(3, 4, baseball::kSide1Won, c.computerSide);
        render().Clear(0);
        winner->Draw();
        const graphics::Picture picture = Shot();
        EXPECT_TRUE(Shows(picture, 184, 192, c.leftTexel, 224 + 16)) << "side 1's name";
        EXPECT_TRUE(Shows(picture, 448, 192, c.rightTexel, 224 + 16)) << "side 2's name";
    }
}

TEST_F(WinnerTest, ResultLineUsesTheRowOfTheResult) {
    for (std::int32_t result : {baseball::kSide1Won, baseball::kSide2Won, baseball::kDraw}) {
        scen::Winner* winner = Start(1, 2, result);
        // Drawn before any Frame, so the line still has its full starting alpha and the background
        // doesn't show through.
        render().Clear(0);
        winner->Draw();
        const graphics::Picture picture = Shot();
        // The colour is 0xFFFFFFAF at first: blue is scaled by 0xAF / 255.
        const Rgba got = PixelAt(picture, 300, 300);
        // The result's value picks the row: a value of 1 would read texel y 128 + 60 = 188.
        const Rgba want = Texel(112, 128 * result + 60);
        EXPECT_NEAR(got.r, want.r, 1) << "result " << result;
        EXPECT_NEAR(got.g, want.g, 1) << "result " << result;
        // A blue of 128 becomes 128 * 175 / 255 = 87. The wider tolerance allows for rounding in
        // both the sampling and the scaling.
        EXPECT_NEAR(got.b, want.b * 0xAF / 255, 2) << "result " << result;
    }
}

TEST_F(WinnerTest, ResultLineBlinksDownBySixAndUpByFive) {
    scen::Winner* winner = Start(3, 3, baseball::kDraw);
    std::vector<int> want;
    // Going down takes 43 values and ends at 3. The next step would be -3, so it is held at 0, and
    // from there the rise by 5 meets 255 exactly before the fall starts again with 249.
    for (int a = 255; a > 0; a -= 6) want.push_back(a);  // 255, 249, ... 9, 3
    want.push_back(0);
    for (int a = 5; a <= 255; a += 5) want.push_back(a);  // 5, 10, ... 255
    want.push_back(249);
    std::vector<int> got;
    for (std::size_t i = 0; i < want.size(); ++i) {
        // The colour is read after the update, and the first value wanted is 255, so the first
        // frame must leave the alpha as it was.
        Frame();
        got.push_back(static_cast<int>(winner->ResultColor() >> 24));
    }
    EXPECT_EQ(got, want);
    // Only the alpha in the top byte blinks; the colour below it keeps its value.
    EXPECT_EQ(winner->ResultColor() & 0xFFFFFF, 0xFFFFAFu);
    // Without a key the screen stays, however long the line has blinked.
    EXPECT_EQ(manager.pending, nullptr);
}

TEST_F(WinnerTest, OnlyConfiguredKeysReturnToTheTitle) {
    struct Case {
        std::uint8_t code;
        bool leaves;
    } cases[] = {
        {input::kVkF1, false},
        {'P', false},
        {input::kVkLButton, false},
        {'Z', true},
        {'Q', true},
        {input::kVkRControl, true},
        {input::kVkOem102, true},
        {input::kVkReturn, true},
        {input::kVkSpace, true},
        {input::kVkEscape, true},
    };
    for (const Case& c : cases) {
        Start(0, 0, baseball::kSide1Won);
        // Held down since the match: it counts in the result screen's first frame.
        source.down = {c.code};
        Frame();
        // The cast gives null both when nothing is pending and when the pending scene is not a
        // title, so one check covers either case.
        auto* title = dynamic_cast<scen::Title*>(manager.pending.get());
        EXPECT_EQ(title != nullptr, c.leaves) << "key " << int(c.code);
        // A switch comes with a fade-out, and a key that is ignored must start neither.
        EXPECT_EQ(manager.fadeOut != nullptr, c.leaves) << "key " << int(c.code);
        if (c.leaves) {
            // A key still down keeps asking; the manager refuses while one switch is pending.
            Frame();
            // The same pointer shows that the second request did not replace the title already
            // waiting.
            EXPECT_EQ(manager.pending.get(), title);
            std::int32_t stops = 0;
            // The comparison adds 1 for each stop recorded: leaving must silence the result music.
            for (const auto& call : sounds.Calls()) stops += call.op == "stop";
            EXPECT_GE(stops, 1);
        }
        // The next case starts from a manager without a pending switch.
        source.down.clear();
        // The pending title and both fades go together, since a switch left pending would make the
        // manager refuse the next case's request.
        manager.pending.reset();
        manager.fadeOut.reset();
        manager.fadeIn.reset();
        // With no key down, this poll empties the held keys, so the next case's key arrives as a
        // new press.
        input.keys = input::PollKeys(keys, source, input.keys.held);
    }
}

TEST_F(WinnerTest, ResultMusicLoopsFromTheFirstFrame) {
    Start(0, 0, baseball::kSide1Won);
    // Two frames, so that music started again on each update would be counted twice.
    Frame();
    Frame();
    int plays = 0;
    for (const auto& call : sounds.Calls()) {
        if (call.op == "play") {
            ++plays;
            EXPECT_EQ(call.file, "data/bgm/winner.wav");
            EXPECT_EQ(call.type, sound::kPlayLoop);
        }
    }
    // A single play is enough because it was started with the loop type.
    EXPECT_EQ(plays, 1);
}

}  // namespace
