// What becomes of a released sound: in the SDL2_mixer kit (SDL's dummy and disk audio
// drivers) a one-shot plays to its end before its channels serve another load and a
// loop stops at once; the silent kit logs when the real kit would have freed them.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "sound/sdl_sound_kit.h"
#include "sound/silent_sound_kit.h"
#include "sound/sound_duration.h"
#include "tests/unit/sound_test_files.h"

namespace pemrok::sound {
namespace {

namespace fs = std::filesystem;

fs::path TestDirectory(const char* kind) {
    const fs::path dir = fs::temp_directory_path() /
                         ("yorutemu_" + std::string(kind) + "_" + std::to_string(getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log's lines without their leading "ms=N ".
std::vector<std::string> Untimed(const std::vector<std::string>& lines) {
    std::vector<std::string> untimed;
    for (const std::string& line : lines) untimed.push_back(line.substr(line.find(' ') + 1));
    return untimed;
}

class SoundReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TestDirectory("release");
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }

    void TearDown() override {
        kit_.End();
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    std::int32_t Open(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        return kit_.Init();
    }

    std::string Wav(const std::string& name, double seconds) {
        const fs::path path = dir_ / name;
        WriteWav(path, SineStereo(seconds, 440, 6000));
        return path.string();
    }

    bool Silent(SoundHandle sound, int voices) {
        const int first = kit_.FirstChannel(sound);
        for (int v = 0; v < voices; ++v) {
            if (Mix_Playing(first + v) != 0) return false;
        }
        return true;
    }

    fs::path dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    SdlSoundKit kit_;
};

// The title's siren outlives the title: released at once after its play, the whole
// tone still reaches the device, and its channels are taken again only once it ended.
TEST_F(SoundReleaseTest, AReleasedOneShotPlaysToItsEndAndOnlyThenGivesBackItsChannels) {
    const fs::path output = dir_ / "out.raw";
    setenv("SDL_DISKAUDIOFILE", output.string().c_str(), 1);
    ASSERT_EQ(Open("disk"), 0);
    ASSERT_TRUE(kit_.OpenLog((dir_ / "kit.log").string()));
    const std::vector<std::int16_t> tone = SineStereo(0.6, 440, 6000);
    const fs::path wav = dir_ / "siren.wav";
    WriteWav(wav, tone);

    const SoundHandle siren = kit_.Load(wav.string().c_str(), 3);
    ASSERT_EQ(kit_.FirstChannel(siren), 0);
    kit_.Play(siren, kPlayOnce, 1);
    kit_.Release(siren);
    EXPECT_EQ(Mix_Playing(0), 1) << "the release cut the one-shot";
    EXPECT_EQ(kit_.DrainingBlocks(), 1u);

    // Meanwhile a load of as many voices gets channels of its own.
    const SoundHandle during = kit_.Load(Wav("during.wav", 0.1).c_str(), 3);
    EXPECT_EQ(kit_.FirstChannel(during), 3);
    EXPECT_EQ(kit_.ChannelsAllocated(), 6);

    ASSERT_TRUE(WaitFor([] { return Mix_Playing(0) == 0; })) << "the siren never ended";
    // Once it ended, the next load of three voices takes its block back.
    const SoundHandle after = kit_.Load(Wav("after.wav", 0.1).c_str(), 3);
    EXPECT_EQ(kit_.FirstChannel(after), 0);
    EXPECT_EQ(kit_.ChannelsAllocated(), 6);
    EXPECT_EQ(kit_.DrainingBlocks(), 0u);
    EXPECT_EQ(Untimed(Lines(dir_ / "kit.log")),
              (std::vector<std::string>{"op=release first=0 voices=3 draining=1",
                                        "op=freed first=0 voices=3"}));
    kit_.End();  // closes the device, which flushes the file

    std::ifstream in(output, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote no " << output;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> written(bytes.size() / 2);
    std::memcpy(written.data(), bytes.data(), written.size() * 2);
    EXPECT_NE(std::search(written.begin(), written.end(), tone.begin(), tone.end()), written.end())
        << "the released tone did not reach the output whole";
}

// A loop would never end: released, it stops and its block serves the next load at once.
// A sound whose voices play both stops the loop and lets the one-shot sound on.
TEST_F(SoundReleaseTest, AReleasedLoopStopsAtOnce) {
    ASSERT_EQ(Open("dummy"), 0);
    const std::string path = Wav("music.wav", 30);
    const SoundHandle music = kit_.Load(path.c_str(), 3);
    kit_.Play(music, kPlayLoop, 1);
    kit_.Release(music);
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_EQ(kit_.DrainingBlocks(), 0u);
    const SoundHandle next = kit_.Load(path.c_str(), 3);
    EXPECT_EQ(kit_.FirstChannel(next), 0);

    kit_.Play(next, kPlayLoop, 1);  // voice 0 loops
    kit_.Play(next, kPlayOnce, 1);  // voice 1 once
    kit_.Play(next, kPlayLoop, 1);  // voice 2 loops
    kit_.Release(next);
    EXPECT_EQ((std::vector<int>{Mix_Playing(0), Mix_Playing(1), Mix_Playing(2)}),
              (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(kit_.DrainingBlocks(), 1u);
    EXPECT_EQ(kit_.FirstChannel(kit_.Load(path.c_str(), 3)), 3);
}

// Leaving a paused match releases its sounds while the mixer holds them: a held voice
// counts as sounding until the pause ends and it has played out.
TEST_F(SoundReleaseTest, AOneShotReleasedWhilePausedHoldsItsChannelsUntilItEndsAfterThePause) {
    ASSERT_EQ(Open("dummy"), 0);
    const SoundHandle call = kit_.Load(Wav("change.wav", 0.2).c_str(), 2);
    kit_.Play(call, kPlayOnce, 1);
    kit_.PauseAll(true);
    kit_.Release(call);
    EXPECT_EQ(kit_.DrainingBlocks(), 1u);
    EXPECT_EQ(kit_.FirstChannel(kit_.Load(Wav("during.wav", 0.1).c_str(), 2)), 2);
    kit_.PauseAll(false);
    ASSERT_TRUE(WaitFor([] { return Mix_Playing(0) == 0; })) << "the call never ended";
    EXPECT_EQ(kit_.FirstChannel(kit_.Load(Wav("after.wav", 0.1).c_str(), 2)), 0);
    EXPECT_EQ(kit_.ChannelsAllocated(), 4);
}

// Title, match and result over and over: each scene releases its sounds while its last
// one-shot still sounds and the next scene loads. The channels grow while the first
// cycle's sounds drain and not after.
TEST_F(SoundReleaseTest, TheChannelCountStaysFlatOverManyLoadPlayReleaseCycles) {
    ASSERT_EQ(Open("dummy"), 0);
    const std::string siren = Wav("siren.wav", 0.5), music = Wav("music.wav", 30),
                      change = Wav("change.wav", 0.3), hit = Wav("hit.wav", 0.05);
    std::vector<std::int32_t> channels;
    std::size_t drainedAtRelease = 0;
    for (int cycle = 0; cycle < 12; ++cycle) {
        std::vector<SoundHandle> title = {kit_.Load(siren.c_str(), 3), kit_.Load(music.c_str(), 3)};
        kit_.Play(title[1], kPlayLoop, 1);
        kit_.Play(title[0], kPlayOnce, 1);
        for (const SoundHandle sound : title) kit_.Release(sound);
        drainedAtRelease += kit_.DrainingBlocks();

        std::vector<SoundHandle> match = {kit_.Load(change.c_str(), 3), kit_.Load(hit.c_str(), 2),
                                          kit_.Load(music.c_str(), 1)};
        kit_.Play(match[2], kPlayLoop, 1);
        kit_.Play(match[1], kPlayOnce, 1);
        kit_.Play(match[0], kPlayOnce, 1);
        for (const SoundHandle sound : match) kit_.Release(sound);

        const SoundHandle result = kit_.Load(music.c_str(), 3);
        kit_.Play(result, kPlayLoop, 1);
        kit_.Release(result);
        ASSERT_TRUE(WaitFor([] { return Mix_Playing(-1) == 0; })) << "cycle " << cycle;
        channels.push_back(kit_.ChannelsAllocated());
    }
    EXPECT_GE(drainedAtRelease, 12u) << "the sirens were not sounding at their release";
    EXPECT_EQ(channels.front(), channels.back()) << "channels after the first and last cycle";
    EXPECT_EQ(std::count(channels.begin(), channels.end(), channels.front()),
              static_cast<std::ptrdiff_t>(channels.size()));
    EXPECT_EQ(Mix_AllocateChannels(-1), channels.back());
}

TEST(SoundDuration, ReadsWavHeadersAndMp3FramesAndNothingElse) {
    const fs::path dir = TestDirectory("duration");
    WriteWav(dir / "one.wav", SineStereo(1.0, 440, 6000));
    WriteWav(dir / "short.wav", SineStereo(0.01, 440, 6000));  // 441 samples: one frame
    WriteMp3(dir / "one.mp3", SineStereo(1.0, 440, 6000));
    std::ofstream(dir / "junk.wav") << "not a sound at all";
    EXPECT_EQ(PlayFrames((dir / "one.wav").string()), 60);
    EXPECT_EQ(PlayFrames((dir / "short.wav").string()), 1);
    // An MP3 holds whole frames of 1152 samples and the encoder's delay and padding.
    const std::optional<std::int64_t> mp3 = PlayFrames((dir / "one.mp3").string());
    ASSERT_TRUE(mp3.has_value());
    EXPECT_GE(*mp3, 60);
    EXPECT_LE(*mp3, 66);
    EXPECT_EQ(PlayFrames((dir / "junk.wav").string()), std::nullopt);
    EXPECT_EQ(PlayFrames((dir / "missing.wav").string()), std::nullopt);
    fs::remove_all(dir);
}

// When the silent kit logs a released sound's voices free: its one-shot's end, the
// release itself, or never, as the real kit would.
TEST(SilentSoundKitRelease, LogsReleaseAndFreedAtTheFramesTheVoicesComeFree) {
    const fs::path dir = TestDirectory("silent_release");
    const std::string second = (dir / "second.wav").string();  // 60 frames
    WriteWav(second, SineStereo(1.0, 440, 6000));
    const std::string unreadable = (dir / "unreadable.wav").string();
    std::ofstream(unreadable) << "no header";
    const std::string missing = (dir / "missing.wav").string();

    using Step = std::function<void(SilentSoundKit&, SoundHandle)>;
    const auto at = [](std::int64_t frame, Step step) {
        return std::make_pair(frame, std::move(step));
    };
    const Step once = [](SilentSoundKit& kit, SoundHandle s) { kit.Play(s, kPlayOnce, 1); };
    const Step loop = [](SilentSoundKit& kit, SoundHandle s) { kit.Play(s, kPlayLoop, 1); };
    const Step release = [](SilentSoundKit& kit, SoundHandle s) { kit.Release(s); };
    const Step stop = [](SilentSoundKit& kit, SoundHandle s) { kit.Stop(s); };
    const Step pause = [](SilentSoundKit& kit, SoundHandle) { kit.PauseAll(true); };
    const Step resume = [](SilentSoundKit& kit, SoundHandle) { kit.PauseAll(false); };
    const Step end = [](SilentSoundKit& kit, SoundHandle) { kit.End(); };
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::pair<std::int64_t, Step>> steps;  // by frame, in order
        std::vector<std::string> expected;                 // "FRAME op" of release and freed
    };
    const std::vector<Case> cases = {
        {"one-shot sounding", second, {at(10, once), at(20, release)}, {"20 release", "70 freed"}},
        {"one-shot played twice, the last play counts",
         second,
         {at(10, once), at(30, once), at(40, release)},
         {"40 release", "90 freed"}},
        {"one-shot already over",
         second,
         {at(10, once), at(80, release)},
         {"80 release", "80 freed"}},
        {"loop", second, {at(10, loop), at(20, release)}, {"20 release", "20 freed"}},
        {"never played", second, {at(20, release)}, {"20 release", "20 freed"}},
        {"stopped",
         second,
         {at(10, once), at(15, stop), at(20, release)},
         {"20 release", "20 freed"}},
        {"length unreadable",
         unreadable,
         {at(10, once), at(20, release)},
         {"20 release", "20 freed"}},
        {"failed load", missing, {at(10, once), at(20, release)}, {"20 release"}},
        {"released twice while sounding",
         second,
         {at(10, once), at(20, release), at(30, release)},
         {"20 release", "30 release", "70 freed"}},
        {"released twice",
         second,
         {at(20, release), at(30, release)},
         {"20 release", "20 freed", "30 release"}},
        {"paused for 30 frames before the release",
         second,
         {at(10, once), at(30, pause), at(40, release), at(60, resume)},
         {"40 release", "100 freed"}},
        {"ended while sounding",
         second,
         {at(10, once), at(20, release), at(30, end)},
         {"20 release", "30 freed"}},
    };
    for (const Case& c : cases) {
        SilentSoundKit kit;
        kit.Init();
        const SoundHandle sound = kit.Load(c.file.c_str(), 3);
        std::size_t next = 0;
        for (std::int64_t frame = 1; frame <= 200; ++frame) {
            kit.SetFrame(frame);
            for (; next < c.steps.size() && c.steps[next].first == frame; ++next)
                c.steps[next].second(kit, sound);
        }
        std::vector<std::string> logged;
        for (const auto& call : kit.Calls()) {
            if (call.op == "release" || call.op == "freed")
                logged.push_back(std::to_string(call.frame) + " " + call.op);
        }
        EXPECT_EQ(logged, c.expected) << c.name;
    }
    fs::remove_all(dir);
}

// The lines as the driver writes them: the release and the freed voices name the file.
TEST(SilentSoundKitRelease, FormatsReleaseAndFreedWithTheHandleAndFile) {
    const fs::path dir = TestDirectory("silent_format");
    const std::string second = (dir / "second.wav").string();
    WriteWav(second, SineStereo(1.0, 440, 6000));
    SilentSoundKit kit;
    const SoundHandle sound = kit.Load(second.c_str(), 3);
    kit.Play(sound, kPlayOnce, 1);
    kit.SetFrame(5);
    kit.Release(sound);
    EXPECT_EQ(kit.LiveSounds(), 0);
    kit.SetFrame(59);
    kit.SetFrame(61);
    std::vector<std::string> formatted;
    for (const auto& call : kit.Calls()) formatted.push_back(SilentSoundKit::Format(call));
    EXPECT_EQ(formatted, (std::vector<std::string>{
                             "frame=0 op=load handle=0 file=" + second + " voices=3",
                             "frame=0 op=play handle=0 file=" + second + " type=1 from_start=1",
                             "frame=5 op=release handle=0 file=" + second,
                             "frame=61 op=freed handle=0 file=" + second,
                         }));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pemrok::sound
