// The SDL2_mixer sound kit on SDL's dummy and disk audio drivers, and the silent kit.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sound/sdl_sound_kit.h"
#include "sound/silent_sound_kit.h"
#include "tests/unit/sound_test_files.h"

namespace pemrok::sound {
namespace {

namespace fs = std::filesystem;

// Channels whose sound was cut off or ended, in order (mixer callback).
std::mutex finishedMutex;
// Shared by the whole test process and guarded by finishedMutex. Entries survive from one test to
// the next, so a test that reads the list clears it before installing the callback.
std::vector<int> finishedChannels;
// SDL_mixer may call this from its audio thread when a sound runs out, or from the thread that
// halts a channel. It only records the number, because SDL_mixer functions must not be called from
// inside this callback.
void OnChannelFinished(int channel) {
    std::lock_guard lock(finishedMutex);
    finishedChannels.push_back(channel);
}
// Returns a copy taken under the lock, so the caller can compare it while the audio thread goes on
// appending.
std::vector<int> FinishedChannels() {
    std::lock_guard lock(finishedMutex);
    return finishedChannels;
}

// Each test opens the kit on the audio driver it names; SDL reads the choice from the
// environment when the audio subsystem starts, so it is set before Init and restored.
class SdlSoundKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("yorutemu_sound_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
            const char* value = std::getenv(name);
            // An unset variable is stored as nullopt, not as an empty string, so that TearDown can
            // unset it again instead of leaving it defined.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }

    void TearDown() override {
        // Detached before the kit ends, so voices halted by the shutdown no longer write to the
        // shared list.
        Mix_ChannelFinished(nullptr);
        // This also runs after tests that already called End and after a failed Init, so End has
        // to tolerate both. It comes before the directory is removed because the disk driver may
        // still hold its output file there.
        kit_.End();
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // The overload taking an error code does not throw, so a failed cleanup cannot fail the
        // test.
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    // Returns the result of Init: 0 on success, negative when the driver cannot be opened.
    std::int32_t Open(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        return kit_.Init();
    }

    // A sound file of the given length in the test's directory.
    std::string Wav(const std::string& name, double seconds) {
        const fs::path path = dir_ / name;
        WriteWav(path, SineStereo(seconds, 440, 6000));
        return path.string();
    }

    // Gives 1 or 0 for each of channels 0 to count - 1. Each channel is asked for by number
    // because Mix_Playing(-1) would return only the total.
    std::vector<int> PlayingChannels(int count) {
        std::vector<int> playing;
        for (int c = 0; c < count; ++c) playing.push_back(Mix_Playing(c));
        return playing;
    }

    fs::path dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    // A new fixture is built for each test, so every test starts with a fresh kit and its first
    // successful load gets handle 0.
    SdlSoundKit kit_;
};

TEST_F(SdlSoundKitTest, EachPlayTakesTheNextVoiceAndTheFourthRestartsTheFirst) {
    ASSERT_EQ(Open("dummy"), 0);
    // Thirty seconds is far longer than the test takes, so a voice that falls silent was cut off
    // and did not run out.
    const SoundHandle a = kit_.Load(Wav("a.wav", 30).c_str(), 3);
    const SoundHandle b = kit_.Load(Wav("b.wav", 30).c_str(), 3);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_NE(a, b);
    // Each load takes a block of consecutive channels after the last one: a holds 0 to 2 and b
    // holds 3 to 5.
    ASSERT_EQ(kit_.FirstChannel(a), 0);
    ASSERT_EQ(kit_.FirstChannel(b), 3);
    // An argument of -1 changes nothing and just returns the current channel count.
    ASSERT_EQ(Mix_AllocateChannels(-1), 6);
    {
        std::lock_guard lock(finishedMutex);
        finishedChannels.clear();
    }
    Mix_ChannelFinished(OnChannelFinished);

    const std::array<std::vector<int>, 5> expected = {{
        {1, 0, 0, 0, 0, 0},
        {1, 1, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 0},
        {1, 1, 1, 0, 0, 0},
        {1, 1, 1, 0, 0, 0},
    }};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        kit_.Play(a, kPlayOnce, 1);
        // From the third play on the pattern stays the same, so it cannot tell a restart from an
        // ignored play. The list of finished channels settles that.
        EXPECT_EQ(PlayingChannels(6), expected[i]) << "after play " << i + 1;
    }
    // The fourth and fifth plays cut off voices 0 and 1 and started them again.
    EXPECT_EQ(FinishedChannels(), (std::vector<int>{0, 1}));

    // The turn of voices is kept per sound: after five plays of a, the first play of b still takes
    // b's own first voice, channel 3.
    kit_.Play(b, kPlayOnce, 1);
    EXPECT_EQ(PlayingChannels(6), (std::vector<int>{1, 1, 1, 1, 0, 0}));
}

TEST_F(SdlSoundKitTest, WithoutFromStartAVoiceStillSoundingIsLeftAlone) {
    ASSERT_EQ(Open("dummy"), 0);
    const SoundHandle a = kit_.Load(Wav("a.wav", 30).c_str(), 3);
    ASSERT_GE(a, 0);
    {
        std::lock_guard lock(finishedMutex);
        finishedChannels.clear();
    }
    Mix_ChannelFinished(OnChannelFinished);
    // The fourth play comes round to voice 0, which is still sounding. With a last argument of 1
    // it would be cut and channel 0 would appear in the list.
    for (int i = 0; i < 4; ++i) kit_.Play(a, kPlayOnce, 0);
    EXPECT_EQ(PlayingChannels(3), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(FinishedChannels().empty());
}

TEST_F(SdlSoundKitTest, StopHaltsEveryVoiceOfTheSoundOnly) {
    ASSERT_EQ(Open("dummy"), 0);
    const SoundHandle a = kit_.Load(Wav("a.wav", 30).c_str(), 3);
    const SoundHandle b = kit_.Load(Wav("b.wav", 30).c_str(), 3);
    // Three plays occupy all of a's voices, so a Stop that halted only the latest one would be
    // noticed.
    for (int i = 0; i < 3; ++i) kit_.Play(a, kPlayLoop, 1);
    kit_.Play(b, kPlayOnce, 1);
    ASSERT_EQ(PlayingChannels(6), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    kit_.Stop(a);
    EXPECT_EQ(PlayingChannels(6), (std::vector<int>{0, 0, 0, 1, 0, 0}));
}

TEST_F(SdlSoundKitTest, TypeThreeLoopsAndTypeOneEnds) {
    ASSERT_EQ(Open("dummy"), 0);
    const SoundHandle loop = kit_.Load(Wav("loop.wav", 0.05).c_str(), 3);
    const SoundHandle once = kit_.Load(Wav("once.wav", 0.05).c_str(), 3);
    // The loop starts no later than the single play, so without looping it would have
    // ended by the time the single play has.
    kit_.Play(loop, kPlayLoop, 1);
    kit_.Play(once, kPlayOnce, 1);
    const int onceChannel = kit_.FirstChannel(once);
    ASSERT_TRUE(WaitFor([&] { return Mix_Playing(onceChannel) == 0; }))
        << "a 50 ms sound never ended";
    EXPECT_EQ(Mix_Playing(kit_.FirstChannel(loop)), 1);
}

TEST_F(SdlSoundKitTest, VolumeMapsOntoEveryVoiceAndSaturates) {
    ASSERT_EQ(Open("dummy"), 0);
    const SoundHandle a = kit_.Load(Wav("a.wav", 0.1).c_str(), 3);
    // Loaded only so that channels 3 to 5 exist and can show that a's volume does not reach them.
    const SoundHandle b = kit_.Load(Wav("b.wav", 0.1).c_str(), 3);
    struct Case {
        std::int32_t volume;
        int mixer;
    };
    // The expected values agree with clamping to 0..255 and then taking volume * 128 / 255 in
    // whole numbers: 240 gives 30720 / 255 = 120, and 1 gives 0. Dividing by 256 would turn 255
    // into 127. The -5 follows 240 on purpose to be useful: Mix_Volume treats a negative value as
    // a query, so an unclamped -2 would leave 120 standing.
    const Case cases[] = {{255, 128}, {300, 128}, {100000, 128}, {240, 120}, {-5, 0},
                          {128, 64},  {-1, 0},    {1, 0},        {0, 0}};
    for (const Case& c : cases) {
        kit_.SetVolume(c.volume, a);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(Mix_Volume(channel, -1), c.mixer)
                << "volume " << c.volume << " channel " << channel;
        for (int channel = 3; channel < 6; ++channel)
            EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME) << "other sound changed";
    }
    (void)b;
}

TEST_F(SdlSoundKitTest, NegativeAndUnknownHandlesAreIgnored) {
    ASSERT_EQ(Open("dummy"), 0);
    EXPECT_LT(kit_.Load((dir_ / "missing.wav").string().c_str(), 3), 0);
    const fs::path junk = dir_ / "junk.mp3";
    std::ofstream(junk) << "not a sound at all";
    EXPECT_LT(kit_.Load(junk.string().c_str(), 3), 0);
    EXPECT_LT(kit_.Load(nullptr, 3), 0);

    const SoundHandle a = kit_.Load(Wav("a.wav", 30).c_str(), 3);
    // The three failed loads used up no handle, so the first good one is still 0.
    ASSERT_EQ(a, 0);
    kit_.Play(a, kPlayLoop, 1);
    // Covers negative handles, the one just past the last valid handle, and one far beyond it.
    for (SoundHandle bad : {-1, -100, 1, 7}) {
        kit_.Play(bad, kPlayOnce, 1);
        kit_.Stop(bad);
        // Volume 0 differs from the default, so a call that reached a real channel would show in
        // the check at the end.
        kit_.SetVolume(0, bad);
        EXPECT_EQ(kit_.FirstChannel(bad), -1);
    }
    EXPECT_EQ(Mix_AllocateChannels(-1), 3);
    EXPECT_EQ(PlayingChannels(3), (std::vector<int>{1, 0, 0}));
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlSoundKitTest, DecodesMp3) {
    ASSERT_EQ(Open("dummy"), 0);
    const fs::path path = dir_ / "tone.mp3";
    WriteMp3(path, SineStereo(0.5, 440, 6000));
    const SoundHandle tone = kit_.Load(path.string().c_str(), 3);
    ASSERT_GE(tone, 0) << Mix_GetError();
    kit_.Play(tone, kPlayOnce, 1);
    EXPECT_EQ(Mix_Playing(kit_.FirstChannel(tone)), 1);
}

TEST_F(SdlSoundKitTest, NoDeviceMakesEveryCallANoOp) {
    EXPECT_LT(Open("no-such-audio-driver"), 0);
    // The file really exists, so the failed load below comes from the closed device and not from a
    // missing path.
    const std::string path = Wav("a.wav", 0.1);
    const SoundHandle a = kit_.Load(path.c_str(), 3);
    EXPECT_LT(a, 0);
    kit_.Play(a, kPlayOnce, 1);
    // Handle 0 would be the first valid one on an open device, so it checks more than the negative
    // handle does.
    kit_.Play(0, kPlayOnce, 1);
    kit_.Stop(0);
    kit_.SetVolume(10, 0);
    // A failed Init must not leave SDL's audio subsystem running.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlSoundKitTest, EndFreesEverythingAndTheKitCanStartAgain) {
    ASSERT_EQ(Open("dummy"), 0);
    const std::string path = Wav("a.wav", 30);
    ASSERT_EQ(kit_.Load(path.c_str(), 3), 0);
    ASSERT_EQ(kit_.Load(path.c_str(), 3), 1);
    // Leaves a voice looping, so End has to shut down while a sound is in use.
    kit_.Play(1, kPlayLoop, 1);
    kit_.End();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns how many times the device has been opened; 0 means fully closed.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "audio still open";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_LT(kit_.Load(path.c_str(), 3), 0);
    EXPECT_EQ(kit_.FirstChannel(1), -1);

    // SDL_AUDIODRIVER still names the dummy driver here, so Init can be called directly. Handles
    // and channels then count from 0 again.
    ASSERT_EQ(kit_.Init(), 0);
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, kRate);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(kit_.Load(path.c_str(), 3), 0);
    EXPECT_EQ(kit_.FirstChannel(0), 0);
}

// Every match loads its sounds again; the samples are decoded once, the voices are
// the new handle's own.
TEST_F(SdlSoundKitTest, AFileLoadedAgainSharesItsSamplesButNotItsVoices) {
    ASSERT_EQ(Open("dummy"), 0);
    const std::string a = Wav("a.wav", 30), b = Wav("b.wav", 30);
    const SoundHandle first = kit_.Load(a.c_str(), 3);
    const SoundHandle again = kit_.Load(a.c_str(), 3);
    // Two voices instead of three, which makes eight channels in all: 0 to 2, 3 to 5, then 6 and
    // 7.
    const SoundHandle other = kit_.Load(b.c_str(), 2);
    ASSERT_GE(first, 0);
    ASSERT_GE(again, 0);
    ASSERT_GE(other, 0);
    EXPECT_NE(first, again);
    // Three loads of two different files.
    EXPECT_EQ(kit_.DecodedFiles(), 2u);
    EXPECT_EQ(kit_.FirstChannel(first), 0);
    EXPECT_EQ(kit_.FirstChannel(again), 3);
    EXPECT_EQ(kit_.FirstChannel(other), 6);

    kit_.Play(first, kPlayLoop, 1);
    kit_.Play(again, kPlayLoop, 1);
    EXPECT_EQ(PlayingChannels(8), (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0}));
    // Both voices play the very same samples.
    EXPECT_EQ(Mix_GetChunk(0), Mix_GetChunk(3));
    kit_.Play(other, kPlayLoop, 1);
    EXPECT_NE(Mix_GetChunk(6), Mix_GetChunk(0));
    kit_.Stop(other);
    // Stopping one handle must leave the other sounding although both use the same samples.
    kit_.Stop(first);
    EXPECT_EQ(PlayingChannels(8), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));

    // A file that cannot be read is not remembered.
    EXPECT_LT(kit_.Load((dir_ / "missing.wav").c_str(), 3), 0);
    EXPECT_EQ(kit_.DecodedFiles(), 2u);

    // Ending frees each decoded file once; a new start decodes afresh.
    kit_.End();
    EXPECT_EQ(kit_.DecodedFiles(), 0u);
    ASSERT_EQ(kit_.Init(), 0);
    EXPECT_EQ(kit_.Load(a.c_str(), 3), 0);
    EXPECT_EQ(kit_.DecodedFiles(), 1u);
    kit_.Play(0, kPlayLoop, 1);
    EXPECT_EQ(Mix_Playing(0), 1);
}

// The match loader loads sounds while the main thread plays others.
TEST_F(SdlSoundKitTest, LoadsOnOneThreadWhilePlayingOnAnother) {
    ASSERT_EQ(Open("dummy"), 0);
    const std::string path = Wav("a.wav", 0.2);
    const SoundHandle first = kit_.Load(path.c_str(), 3);
    ASSERT_EQ(first, 0);
    // Only the loader touches this vector until the join, and only the main thread after it, so it
    // needs no lock.
    std::vector<SoundHandle> loaded;
    std::thread loader([&] {
        for (int i = 0; i < 40; ++i) loaded.push_back(kit_.Load(path.c_str(), 3));
    });
    for (int i = 0; i < 2000; ++i) {
        // Even rounds loop and odd rounds play once, with the volume running through 0 to 255,
        // while each load on the other thread adds three channels.
        kit_.Play(first, i % 2 ? kPlayOnce : kPlayLoop, 1);
        kit_.SetVolume(i % 256, first);
        if (i % 7 == 0) kit_.Stop(first);
    }
    loader.join();
    ASSERT_EQ(loaded.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        // Loads from one thread keep their order: the fifth (i = 4) gets handle 5, whose channels
        // start at 15.
        EXPECT_EQ(loaded[static_cast<std::size_t>(i)], i + 1);
        EXPECT_EQ(kit_.FirstChannel(i + 1), 3 * (i + 1));
    }
    EXPECT_EQ(Mix_AllocateChannels(-1), 3 * 41);
}

// The whole way to an audio device: SDL's disk driver writes the mixed stream to a
// file, where the generated tone must turn up sample for sample.
TEST_F(SdlSoundKitTest, PlaysAGeneratedWavThroughTheDiskDriver) {
    const fs::path output = dir_ / "out.raw";
    setenv("SDL_DISKAUDIOFILE", output.string().c_str(), 1);
    ASSERT_EQ(Open("disk"), 0);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    // The samples can only arrive unchanged if the device uses the tone's own rate, format and
    // channel count; otherwise they would be converted on the way.
    ASSERT_EQ(frequency, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);

    const std::vector<std::int16_t> tone = SineStereo(0.2, 440, 6000);
    const fs::path wav = dir_ / "tone.wav";
    WriteWav(wav, tone);
    const SoundHandle sound = kit_.Load(wav.string().c_str(), 3);
    ASSERT_GE(sound, 0);
    kit_.Play(sound, kPlayOnce, 1);
    // Ending the kit earlier would cut the tone short and the search below would fail.
    ASSERT_TRUE(WaitFor([&] { return Mix_Playing(kit_.FirstChannel(sound)) == 0; }));
    kit_.End();  // closes the device, which flushes the file

    std::ifstream in(output, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote no " << output;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> written(bytes.size() / 2);
    std::memcpy(written.data(), bytes.data(), written.size() * 2);

    // Checked separately so that a failure tells silent output from a tone that arrived altered.
    int loud = 0;
    for (std::int16_t s : written) loud += std::abs(s) > 1000;
    EXPECT_GT(loud, static_cast<int>(tone.size() / 4)) << "output is (nearly) silent";
    // A search, because the device also writes silence before the play and after the end. An exact
    // match also needs full volume and no other voice in the mix.
    const auto found = std::search(written.begin(), written.end(), tone.begin(), tone.end());
    EXPECT_NE(found, written.end()) << "the tone is not in the output unchanged";
}

TEST(SilentSoundKitTest, RecordsEveryCallWithItsFrameAndFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("yorutemu_silent_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string present = (dir / "silen.wav").string();
    // The content is not a sound, yet the load below succeeds and gets handle 0.
    std::ofstream(present) << "anything";
    const std::string missing = (dir / "missing.wav").string();

    SilentSoundKit kit;
    const std::string logPath = (dir / "sound.log").string();
    ASSERT_TRUE(kit.OpenLog(logPath));
    EXPECT_EQ(kit.Init(), 0);
    // Calls are stamped with the frame set last, and with 0 before the first SetFrame, as the init
    // line shows.
    kit.SetFrame(3);
    const SoundHandle good = kit.Load(present.c_str(), 3);
    const SoundHandle bad = kit.Load(missing.c_str(), 3);
    EXPECT_EQ(good, 0);
    EXPECT_LT(bad, 0);
    kit.SetFrame(12);
    kit.Play(good, kPlayOnce, 1);
    // A play on a failed handle is still recorded, with "-" in place of the file name.
    kit.Play(bad, kPlayLoop, 1);
    kit.SetVolume(240, good);
    kit.SetFrame(13);
    kit.Stop(good);
    kit.End();

    const std::vector<std::string> expected = {
        "frame=0 op=init",
        "frame=3 op=load handle=0 file=" + present + " voices=3",
        "frame=3 op=load handle=-1 file=" + missing + " voices=3",
        "frame=12 op=play handle=0 file=" + present + " type=1 from_start=1",
        "frame=12 op=play handle=-1 file=- type=3 from_start=1",
        "frame=12 op=volume handle=0 file=" + present + " volume=240",
        "frame=13 op=stop handle=0 file=" + present,
        "frame=13 op=end",
    };
    std::vector<std::string> formatted;
    for (const auto& call : kit.Calls()) formatted.push_back(SilentSoundKit::Format(call));
    EXPECT_EQ(formatted, expected);

    // The kit still exists at this point, so the lines must have reached the file without waiting
    // for its destruction.
    std::ifstream log(logPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);

    const auto calls = kit.Calls();
    ASSERT_EQ(calls.size(), expected.size());
    EXPECT_EQ(calls[3].op, "play");
    EXPECT_EQ(calls[3].handle, 0);
    EXPECT_EQ(calls[3].type, kPlayOnce);
    EXPECT_EQ(calls[5].volume, 240);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pemrok::sound
