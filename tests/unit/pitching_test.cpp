// The pitcher's keys, slide, speeds and arm swing, and the recording of a pitch's
// flight with its file.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "match/pitcher.h"
#include "rules_test_support.h"

namespace rules_test {
namespace {

namespace fs = std::filesystem;

// Fielding side 1 (side 2 bats) and fielding side 2 (side 1 bats).
constexpr int kThrow1 = 6, kLeft1 = 7, kHide1 = 8, kRight1 = 9;
constexpr int kThrow2 = 18, kLeft2 = 19, kHide2 = 20, kRight2 = 21;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PitchBench {
    PitchRecorder recorder{field_test::WriteTempFile("pitch_data.txt", "previous")};
    ScoreBoard board;
    Ball ball;
    Model3D model;
    Picher pitcher{{0, 0, -40}, {1, 1, 1}, 0, 0, &model, nullptr, kFigureFallSpeed, &recorder};
    input::KeyMasks keys;

    PitchBench() { board.changeColour = 0xFFFFFFFF; }  // no change of sides under way

    void Frame(std::uint32_t pressed, std::uint32_t held, std::int32_t battingSide = 2) {
        keys.pressed = pressed;
        keys.held = held;
        pitcher.Update(keys, ball, board, battingSide);
        // The frame is final: the match writes an ended pitch's recording here.
        recorder.WriteIfEnded();
    }

    // Frames from the throw key (frame 1) to the release; the ball is handed back to
    // the pitcher as soon as it leaves, and the arm is let finish its swing.
    int ThrowAndCountToRelease(int throwBit = kThrow1, std::int32_t battingSide = 2) {
        ball.state = kBallHeld;
        int frame = 0;
        int release = 0;
        bool first = true;
        while ((pitcher.winding || pitcher.recovering || first) && frame < 400) {
            ++frame;
            Frame(first ? Key(throwBit) : 0, first ? Key(throwBit) : 0, battingSide);
            first = false;
            if (ball.state == kBallPitched) {
                EXPECT_EQ(release, 0) << "released twice";
                release = frame;
                ball.state = kBallHeld;
            }
        }
        return release;
    }
};

TEST(PitcherSetUp, StartsIdleWithTheDefaultSpeedAndAFixedBox) {
    PitchBench b;
    EXPECT_TRUE(b.pitcher.active);
    EXPECT_FLOAT_EQ(b.pitcher.pitchSpeed, 1.2f);
    EXPECT_EQ(b.pitcher.swingCounter, 59);
    EXPECT_EQ(b.pitcher.releaseBase, 29);
    EXPECT_FLOAT_EQ(b.pitcher.box.halfExtent.y, 5);
    // The box stays where the pitcher was built, also when he slides.
    for (int i = 0; i < 10; ++i) b.Frame(0, Key(kRight1));
    EXPECT_FLOAT_EQ(b.pitcher.box.center.x, 0);
}

TEST(PitcherRelease, TwentyFifthFrameOnTheFirstThrowAndTwentySixthAfter) {
    PitchBench b;
    EXPECT_EQ(b.ThrowAndCountToRelease(), 25);
    EXPECT_EQ(b.pitcher.swingCounter, 60);
    EXPECT_FLOAT_EQ(b.pitcher.armAngle, 0);
    EXPECT_EQ(b.ThrowAndCountToRelease(), 26);
    EXPECT_EQ(b.ThrowAndCountToRelease(kThrow2, 1), 26);
}

TEST(PitcherRelease, ReleasesWithTheChosenSpeedAndTheArmAtMinusOnePointTwoFive) {
    PitchBench b;
    b.Frame(Key(4), Key(4));  // speed 1.5
    EXPECT_FLOAT_EQ(b.ball.speed, 1.5f);
    b.Frame(Key(kThrow1), Key(kThrow1));
    for (int frame = 2; b.ball.state == kBallHeld && frame < 100; ++frame) b.Frame(0, 0);
    EXPECT_EQ(b.ball.state, kBallPitched);
    EXPECT_FLOAT_EQ(b.ball.speed, 1.5f);
    EXPECT_NEAR(b.pitcher.armAngle, -1.25f, 1e-4f);
    // The figure's world matrix turns with the arm, scaled by five.
    EXPECT_NEAR(b.pitcher.world.m[1][1], 5 * std::cos(b.pitcher.armAngle), 1e-4f);
}

TEST(PitcherSlide, StopsOneStepPastTheLimitsOnBothSides) {
    PitchBench b;
    int moves = 0;
    float last = b.pitcher.position.x;
    for (int i = 0; i < 100; ++i) {
        b.Frame(0, Key(kRight1));
        if (b.pitcher.position.x != last) ++moves;
        last = b.pitcher.position.x;
    }
    EXPECT_EQ(moves, 44);
    EXPECT_NEAR(b.pitcher.position.x, 6.6f, 1e-4f);
    // Both keys at the right end: back one step and forward again.
    b.Frame(0, Key(kLeft1) | Key(kRight1));
    EXPECT_NEAR(b.pitcher.position.x, 6.6f, 1e-4f);
    for (int i = 0; i < 200; ++i) b.Frame(0, Key(kLeft1));
    EXPECT_NEAR(b.pitcher.position.x, -6.6f, 1e-4f);
    // At the left end the left step is refused and the right one taken.
    b.Frame(0, Key(kLeft1) | Key(kRight1));
    EXPECT_NEAR(b.pitcher.position.x, -6.45f, 1e-4f);
    // The ball sits in the hand and aims from there.
    EXPECT_NEAR(b.ball.position.x, -6.6f, 1e-4f);  // placed before this frame's slide
    EXPECT_FLOAT_EQ(b.ball.position.y, 1.0f);
    EXPECT_FLOAT_EQ(b.ball.position.z, -40.48f);
    EXPECT_FLOAT_EQ(b.ball.target.z, -123.344f);
    EXPECT_NEAR(b.ball.direction.z, -83.344f, 1e-3f);
    EXPECT_FLOAT_EQ(b.ball.direction.y, 1.4f);
}

TEST(PitcherSlide, OnlyTheFieldingSideMovesThePitcher) {
    PitchBench b;
    for (int i = 0; i < 5; ++i) b.Frame(0, Key(kLeft1) | Key(kRight1), 1);
    EXPECT_FLOAT_EQ(b.pitcher.position.x, 0);
    for (int i = 0; i < 5; ++i) b.Frame(0, Key(kRight2), 1);
    EXPECT_NEAR(b.pitcher.position.x, 0.75f, 1e-5f);
    for (int i = 0; i < 5; ++i) b.Frame(0, Key(kLeft2), 2);
    EXPECT_NEAR(b.pitcher.position.x, 0.75f, 1e-5f);
}

struct SpeedCase {
    std::uint32_t pressed;
    std::int32_t battingSide;
    float want;
};

class PitchSpeedTable : public testing::TestWithParam<SpeedCase> {};

TEST_P(PitchSpeedTable, FirstSpeedKeyInOrderWins) {
    const SpeedCase& c = GetParam();
    PitchBench b;
    b.Frame(c.pressed, c.pressed, c.battingSide);
    EXPECT_FLOAT_EQ(b.pitcher.pitchSpeed, c.want);
    EXPECT_FLOAT_EQ(b.ball.speed, c.want);
}

INSTANTIATE_TEST_SUITE_P(Keys, PitchSpeedTable,
                         testing::Values(SpeedCase{Key(1), 2, 0.75f}, SpeedCase{Key(2), 2, 0.85f},
                                         SpeedCase{Key(3), 2, 1.12f}, SpeedCase{Key(4), 2, 1.5f},
                                         SpeedCase{Key(5), 2, 1.85f},
                                         SpeedCase{Key(1) | Key(5), 2, 0.75f},
                                         SpeedCase{Key(3) | Key(4), 2, 1.12f},
                                         SpeedCase{Key(13) | Key(17), 1, 0.75f},
                                         SpeedCase{Key(16), 1, 1.5f}, SpeedCase{Key(17), 1, 1.85f},
                                         // The batting side's speed keys do nothing.
                                         SpeedCase{Key(13), 2, 1.2f}, SpeedCase{Key(5), 1, 1.2f}),
                         [](const testing::TestParamInfo<SpeedCase>& info) {
                             // "Key1And5Side2Bats": the key bits held, the batting side.
                             std::string name;
                             for (int bit = 0; bit < 32; ++bit) {
                                 if (!(info.param.pressed & Key(bit))) continue;
                                 name += (name.empty() ? "Key" : "And") + std::to_string(bit);
                             }
                             return name + "Side" + std::to_string(info.param.battingSide) + "Bats";
                         });

TEST(PitcherKeys, RefusedDuringTheChangeOfSides) {
    PitchBench b;
    b.board.changeColour = 0xAFFFFFFF;
    b.Frame(Key(kThrow1) | Key(5), Key(kThrow1) | Key(5));
    EXPECT_FALSE(b.pitcher.winding);
    EXPECT_FLOAT_EQ(b.pitcher.pitchSpeed, 1.2f);
    EXPECT_FLOAT_EQ(b.ball.speed, 0);
    // Each frame with the ball in hand is one step of the fade.
    EXPECT_EQ(b.board.changeColour >> 24, 0xB0u);
    // The slide still works.
    b.Frame(0, Key(kRight1));
    EXPECT_NEAR(b.pitcher.position.x, 0.15f, 1e-6f);
}

TEST(PitcherKeys, SpeedKeysIgnoredWhileWindingAndInFlightAndKeptForTheNextThrow) {
    PitchBench b;
    b.Frame(Key(2), Key(2));
    b.Frame(Key(kThrow1), Key(kThrow1));
    b.Frame(Key(5), Key(5));  // winding
    EXPECT_FLOAT_EQ(b.pitcher.pitchSpeed, 0.85f);
    while (b.ball.state == kBallHeld) b.Frame(0, 0);
    EXPECT_FLOAT_EQ(b.ball.speed, 0.85f);
    b.Frame(Key(4), Key(4));  // in flight
    EXPECT_FLOAT_EQ(b.pitcher.pitchSpeed, 0.85f);
    // A throw key during the recovery is refused too.
    b.ball.state = kBallHeld;
    while (b.pitcher.winding) b.Frame(0, 0);
    ASSERT_TRUE(b.pitcher.recovering);
    b.Frame(Key(kThrow1) | Key(1), Key(kThrow1) | Key(1));
    EXPECT_FALSE(b.pitcher.winding);
    EXPECT_FLOAT_EQ(b.pitcher.pitchSpeed, 0.85f);
}

TEST(PitcherFlight, HideKeyHidesTheBallOnlyWhileHeld) {
    PitchBench b;
    b.ball.state = kBallPitched;
    b.ball.hidden = 0;
    b.Frame(0, Key(kHide1));
    EXPECT_EQ(b.ball.hidden, 1);
    b.Frame(0, 0);
    EXPECT_EQ(b.ball.hidden, 0);
    b.Frame(0, Key(kHide2), 1);
    EXPECT_EQ(b.ball.hidden, 1);
    b.Frame(0, Key(kHide1), 1);  // the batting side's key
    EXPECT_EQ(b.ball.hidden, 0);
    b.ball.hidden = 1;
    b.ball.state = kBallHeld;
    b.Frame(0, 0);
    EXPECT_EQ(b.ball.hidden, 0);
}

TEST(PitchRecording, ThreeFramesWriteTheFileAndCentreThePitcher) {
    PitchBench b;
    for (int i = 0; i < 4; ++i) b.Frame(0, Key(kRight1));
    b.ball.state = kBallPitched;
    b.Frame(0, 0);
    b.Frame(0, Key(kHide1));
    EXPECT_EQ(ReadFile(b.recorder.Path()), "previous");
    // The third frame reaches the judge box.
    b.ball.sphere.center = {-0.587f, 1, -110};
    b.Frame(0, Key(kHide1));
    EXPECT_EQ(ReadFile(b.recorder.Path()), "{\n0,256,256,}");
    EXPECT_FLOAT_EQ(b.pitcher.position.x, 0);
    EXPECT_FALSE(fs::exists(b.recorder.Path() + ".tmp"));
    // Staying in the box writes again, one word longer; every key counts.
    b.Frame(0, Key(0) | Key(26));
    EXPECT_EQ(ReadFile(b.recorder.Path()), "{\n0,256,256,67108865,}");
}

TEST(PitchRecording, HeldBallRewindsAndABattedBallWritesNothing) {
    PitchBench b;
    b.ball.state = kBallPitched;
    b.Frame(0, Key(1));
    b.Frame(0, Key(2));
    EXPECT_EQ(b.recorder.index, 2);
    b.ball.state = kBallBatted;
    b.ball.sphere.center = {-0.587f, 1, -110};
    b.Frame(0, Key(3));
    EXPECT_EQ(b.recorder.index, 2);
    EXPECT_EQ(ReadFile(b.recorder.Path()), "previous");
    b.ball.state = kBallHeld;
    b.Frame(0, 0);
    EXPECT_EQ(b.recorder.index, 0);
}

TEST(PitchRecorder, FormatStopsAtTheFirstEndMarker) {
    PitchRecorder r("unused");
    for (int i = 0; i < 5; ++i) r.Record(7);
    r.MarkEnd();
    r.Rewind();
    r.Record(1);
    r.Record(2);
    r.MarkEnd();
    // Words of the longer earlier pitch lie beyond the marker and are not written.
    EXPECT_EQ(r.Format(), "{\n1,2,}");
    r.Reset();
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.words[3], 0);
}

TEST(PitchRecorder, HoldsTheFirstFiftyFourThousandWordsAndNoMarkerBeyond) {
    PitchRecorder r("unused");
    for (int i = 0; i < PitchRecorder::kCapacity + 10; ++i) r.Record(i % 3);
    EXPECT_EQ(r.index, PitchRecorder::kCapacity);
    const std::int32_t last = r.words.back();
    r.MarkEnd();
    EXPECT_EQ(r.words.back(), last);  // no room for the marker: nothing is overwritten
    const std::string text = r.Format();
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), PitchRecorder::kCapacity);
    EXPECT_EQ(text.substr(0, 8), "{\n0,1,2,");
    EXPECT_EQ(text.back(), '}');
    // One word short of full still has room for the marker.
    r.Rewind();
    for (int i = 0; i < PitchRecorder::kCapacity - 1; ++i) r.Record(1);
    r.MarkEnd();
    EXPECT_EQ(r.words.back(), PitchRecorder::kEndMarker);
}

TEST(PitchRecorder, WritesThroughATemporaryFile) {
    const std::string path = field_test::WriteTempFile("pitch_data.txt", "previous");
    PitchRecorder r(path);
    r.Record(256);
    r.MarkEnd();
    EXPECT_TRUE(r.Write());
    EXPECT_EQ(ReadFile(path), "{\n256,}");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// A write that fails part-way (the file size limit stands for a full disk) leaves
// the previous file as it was and no temporary behind.
TEST(PitchRecorder, FailedWriteKeepsThePreviousFile) {
    const std::string path = field_test::WriteTempFile("pitch_data.txt", "previous");
    PitchRecorder r(path);
    for (int i = 0; i < 1000; ++i) r.Record(0x7FFFFFF);
    r.MarkEnd();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool written = r.Write();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), "previous");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "");
}

// A directory in which no file can be made: a read-only one, or /proc when the tests
// run with the rights to write anywhere.
std::string UnwritableDirectory() {
    const fs::path dir = fs::path(field_test::WriteTempFile("probe", "")).parent_path() / "ro";
    fs::create_directories(dir);
    chmod(dir.c_str(), 0555);
    const fs::path probe = dir / "probe";
    if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
        std::fclose(f);
        fs::remove(probe);
        return "/proc";
    }
    return dir.string();
}

TEST(PitchRecorder, ReadOnlyDirectoryWritesNothingAndSaysNothing) {
    const std::string dir = UnwritableDirectory();
    PitchRecorder r(dir + "/pitch_data.txt");
    r.Record(1);
    r.MarkEnd();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(r.Write());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(fs::exists(r.Path()));
    EXPECT_FALSE(fs::exists(r.Path() + ".tmp"));
}

// An installed game writes into the user's data directory, which may not exist yet:
// the missing directories are made, private to the user as the XDG scheme asks.
TEST(PitchRecorder, MakesMissingDirectoriesPrivateBeforeWriting) {
    const fs::path base = fs::path(field_test::WriteTempFile("probe", "")).parent_path();
    fs::remove_all(base / "home");
    const fs::path path = base / "home/.local/share/yorutemu/pitch_data.txt";
    PitchRecorder r(path.string());
    r.Record(8);
    r.MarkEnd();
    EXPECT_TRUE(r.Write());
    EXPECT_EQ(ReadFile(path.string()), "{\n8,}");
    for (const char* made :
         {"home", "home/.local", "home/.local/share", "home/.local/share/yorutemu"}) {
        struct stat info {};
        ASSERT_EQ(stat((base / made).c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // The next pitch finds them there and replaces the file.
    r.Rewind();
    r.Record(9);
    r.MarkEnd();
    EXPECT_TRUE(r.Write());
    EXPECT_EQ(ReadFile(path.string()), "{\n9,}");
}

// No path (an installed game that found no user directory) and a directory that
// cannot be made: nothing is written, nothing is said.
TEST(PitchRecorder, NoPathOrNoDirectoryWritesNothing) {
    const std::string unwritable = UnwritableDirectory();
    const std::string cases[] = {"", unwritable + "/yorutemu/pitch_data.txt"};
    for (const std::string& path : cases) {
        PitchRecorder r(path);
        r.Record(1);
        r.MarkEnd();
        const bool temporaryBefore = fs::exists(".tmp");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(r.Write()) << path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
        EXPECT_EQ(fs::exists(".tmp"), temporaryBefore) << path;
        if (!path.empty()) {
            EXPECT_FALSE(fs::exists(unwritable + "/yorutemu")) << path;
        }
    }
}

TEST(PitchRecorder, ProgramRecorderWritesToTheWorkingDirectory) {
    EXPECT_EQ(programPitchRecorder.Path(), "pitch_data.txt");
}

}  // namespace
}  // namespace rules_test
