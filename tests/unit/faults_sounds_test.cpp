// Every generated sound missing, empty or cut half-way, through the SDL2_mixer kit on
// SDL's dummy output: a file that does not decode gives a negative handle, which every
// call accepts silently, and the kit goes on playing the other sounds. A cut file that
// still decodes plays what it holds.

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "sound/sdl_sound_kit.h"

namespace {

using namespace pemrok;
namespace fs = std::filesystem;

std::vector<fs::path> GeneratedSounds() {
    std::vector<fs::path> files;
    const fs::path data = fs::path(YORUTEMU_SOURCE_DIR) / "data";
    for (const char* sub : {"se", "bgm"}) {
        if (!fs::is_directory(data / sub)) continue;
        for (const auto& entry : fs::directory_iterator(data / sub)) files.push_back(entry.path());
    }
    return files;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SoundFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver != nullptr) saved_ = driver;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("yorutemu_sound_faults_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        kit_.End();
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir_);
    }

    // Every call the game makes on a sound; none may fail or sound.
    void PlayLikeTheGame(sound::SoundHandle handle) {
        kit_.SetVolume(240, handle);
        kit_.Play(handle, sound::kPlayLoop, 1);
        kit_.Play(handle, sound::kPlayOnce, 1);
        kit_.Stop(handle);
    }

    std::optional<std::string> saved_;
    fs::path dir_;
    sound::SdlSoundKit kit_;
};

TEST_F(SoundFaultTest, EverySoundMissingEmptyOrCutIsSilentAndTheKitPlaysOn) {
    const std::vector<fs::path> sounds = GeneratedSounds();
    if (sounds.empty()) GTEST_SKIP() << "no generated data tree";
    ASSERT_EQ(kit_.Init(), 0);
    for (const fs::path& original : sounds) {
        const std::string whole = ReadAll(original);
        const std::string name = original.filename().string();
        SCOPED_TRACE(name);

        const fs::path missing = dir_ / ("missing_" + name);
        const sound::SoundHandle absent = kit_.Load(missing.string().c_str(), 3);
        EXPECT_LT(absent, 0) << "a missing file loaded";
        PlayLikeTheGame(absent);

        const fs::path empty = dir_ / ("empty_" + name);
        std::ofstream(empty, std::ios::binary).flush();
        const sound::SoundHandle hollow = kit_.Load(empty.string().c_str(), 3);
        EXPECT_LT(hollow, 0) << "an empty file loaded";
        PlayLikeTheGame(hollow);

        const fs::path half = dir_ / ("half_" + name);
        std::ofstream(half, std::ios::binary) << whole.substr(0, whole.size() / 2);
        const sound::SoundHandle cut = kit_.Load(half.string().c_str(), 3);
        if (cut >= 0) {
            kit_.Play(cut, sound::kPlayOnce, 1);
            EXPECT_EQ(Mix_Playing(kit_.FirstChannel(cut)), 1) << "a cut file loaded but is silent";
            kit_.Stop(cut);
        } else {
            PlayLikeTheGame(cut);
        }

        // The whole file still loads and sounds after the failures.
        const sound::SoundHandle good = kit_.Load(original.string().c_str(), 3);
        ASSERT_GE(good, 0) << Mix_GetError();
        kit_.Play(good, sound::kPlayOnce, 1);
        EXPECT_EQ(Mix_Playing(kit_.FirstChannel(good)), 1);
        kit_.Stop(good);
    }
}

}  // namespace
