// The player's volumes over a sound kit: the game's own volumes scaled by the level of
// the sound's kind, levels and mute reaching sounds already loaded, and every other
// call passed on untouched.

#include "sound/volume_mix.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

namespace snd = pemrok::sound;

// Remembers the last volume set for each sound and counts the other calls.
class RecordingKit : public snd::ISoundKit {
public:
    // Zero reports success, so the mix under test works on a kit that has started.
    std::int32_t Init() override { return 0; }
    void End() override { ++ends; }
    // The handle is the index of the path in the list: the first load gives 0, the second 1. Two
    // loads never share a handle, so the volumes of two sounds can't be mixed up.
    snd::SoundHandle Load(const char* path, std::int32_t) override {
        paths.push_back(path);
        return static_cast<snd::SoundHandle>(paths.size() - 1);
    }
    void Play(snd::SoundHandle sound, std::int32_t, std::int32_t) override {
        plays.push_back(sound);
    }
    void Stop(snd::SoundHandle) override { ++stops; }
    // Keeps just the latest volume of a sound. A sound without an entry was never given one, which
    // the checks for an empty map rely on.
    void SetVolume(std::int32_t volume, snd::SoundHandle sound) override {
        volumes[sound] = volume;
    }
    void PauseAll(bool) override { ++pauses; }
    void Release(snd::SoundHandle sound) override { released.push_back(sound); }
    std::vector<snd::SoundHandle> released;

    std::vector<std::string> paths;
    std::map<snd::SoundHandle, std::int32_t> volumes;
    std::vector<snd::SoundHandle> plays;
    int ends = 0, stops = 0, pauses = 0;
};

// The folder decides, whatever directories come before it, and a null path counts as an effect.
TEST(VolumeMix, MusicAndEffectsByTheirFolder) {
    EXPECT_TRUE(snd::IsMusicPath("data/bgm/play.mp3"));
    EXPECT_TRUE(snd::IsMusicPath("/usr/share/games/yorutemu/data/bgm/title.mp3"));
    EXPECT_FALSE(snd::IsMusicPath("data/se/hitting.wav"));
    EXPECT_FALSE(snd::IsMusicPath(nullptr));
}

// Halves round up: 255 at 50 % is 127.5 and gives 128. Game volumes outside 0 to 255 are clamped,
// a level of 150 % gives no more than 255, and mute gives 0 whatever the level.
TEST(VolumeMix, ScaledVolumeTable) {
    struct Case {
        std::int32_t game, percent;
        bool muted;
        std::int32_t expected;
    } cases[] = {
        {255, 100, false, 255}, {240, 100, false, 240}, {255, 50, false, 128},
        {240, 50, false, 120},  {255, 0, false, 0},     {255, 100, true, 0},
        {300, 100, false, 255}, {-5, 100, false, 0},    {255, 150, false, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snd::ScaledVolume(c.game, c.percent, c.muted), c.expected)
            << c.game << " at " << c.percent << (c.muted ? " muted" : "");
    }
}

TEST(VolumeMix, FullLevelsChangeNothingTheGameSets) {
    RecordingKit kit;
    snd::VolumeMix mix(&kit, {});
    const auto music = mix.Load("data/bgm/play.mp3", 3);
    // Has to come before the first kit.volumes[music], because reading a map with [] inserts an
    // entry.
    EXPECT_TRUE(kit.volumes.empty()) << "at 100 % a load sets no volume";
    mix.SetVolume(240, music);
    EXPECT_EQ(kit.volumes[music], 240);
    mix.Play(music, snd::kPlayLoop, 1);
    mix.Stop(music);
    mix.PauseAll(true);
    EXPECT_EQ(kit.plays, std::vector<snd::SoundHandle>{music});
    EXPECT_EQ(kit.stops, 1);
    EXPECT_EQ(kit.pauses, 1);
}

TEST(VolumeMix, LevelsScaleEachKindAndReachLoadedSounds) {
    RecordingKit kit;
    snd::VolumeMix mix(&kit, {50, 20, false});
    const auto music = mix.Load("data/bgm/stadium.mp3", 3);
    const auto hit = mix.Load("data/se/hitting.wav", 2);
    // A sound the game has set no volume for counts as 255: music at 50 % gives 128, the effect at
    // 20 % gives 51.
    EXPECT_EQ(kit.volumes[music], 128);
    EXPECT_EQ(kit.volumes[hit], 51);
    // The game's own volume for a sound keeps its meaning under the level.
    mix.SetVolume(240, music);
    EXPECT_EQ(kit.volumes[music], 120);

    // Replaces both levels and the mute together, so the unmuted volumes below are at 100 %, not
    // at the earlier 50 and 20.
    mix.SetVolumes({100, 100, true});
    EXPECT_EQ(kit.volumes[music], 0);
    EXPECT_EQ(kit.volumes[hit], 0);
    mix.ToggleMute();
    EXPECT_FALSE(mix.GetVolumes().muted);
    EXPECT_EQ(kit.volumes[music], 240) << "the game's volume comes back with the sound";
    EXPECT_EQ(kit.volumes[hit], 255);
    mix.ToggleMute();
    EXPECT_TRUE(mix.GetVolumes().muted);
    // A sound loaded while muted starts silent.
    const auto late = mix.Load("data/se/out.wav", 1);
    EXPECT_EQ(kit.volumes[late], 0);
}

TEST(VolumeMix, FailedLoadsAndUnknownHandlesPassThrough) {
    class FailingKit : public RecordingKit {
    public:
        // The levels of 10 % would make a successful load set a volume, so the empty map shows
        // that the failed one set none.
        snd::SoundHandle Load(const char*, std::int32_t) override { return -1; }
    } kit;
    snd::VolumeMix mix(&kit, {10, 10, false});
    EXPECT_EQ(mix.Load("data/bgm/missing.mp3", 3), -1);
    EXPECT_TRUE(kit.volumes.empty());
    // Scaled by the 10 % level this would arrive as 20.
    mix.SetVolume(200, 7);
    EXPECT_EQ(kit.volumes[7], 200) << "a handle the mix never loaded is not scaled";
    mix.End();
    EXPECT_EQ(kit.ends, 1);
}

}  // namespace
