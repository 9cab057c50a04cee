/*
 * Checks that an owned sound gives its handle back to the kit exactly once. Each test loads
 * through a fake kit that logs releases in order, lets sounds move, reset or leave scope, then
 * compares the log with the expected handles. Handle 0 is a real sound here, so owning nothing
 * shows as a negative handle.
 */
#include "sound/owned_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using pemrok::sound::ISoundKit;
using pemrok::sound::OwnedSound;
using pemrok::sound::SoundHandle;

// Hands out handles 0, 1, 2… ("missing" fails) and records every release.
class CountingKit : public ISoundKit {
public:
    std::int32_t Init() override { return 0; }
    void End() override {}
    SoundHandle Load(const char* path, std::int32_t) override {
        // A failed load leaves next_ alone, so successful loads stay numbered without gaps.
        return std::string(path) == "missing" ? -1 : next_++;
    }
    void Play(SoundHandle, std::int32_t, std::int32_t) override {}
    void Stop(SoundHandle) override {}
    void SetVolume(std::int32_t, SoundHandle) override {}
    void PauseAll(bool) override {}
    void Release(SoundHandle sound) override { released.push_back(sound); }

    std::vector<SoundHandle> released;

private:
    SoundHandle next_ = 0;
};

using Handles = std::vector<SoundHandle>;

TEST(OwnedSound, ReleasesWhatItLoadedWhenItGoes) {
    CountingKit kit;
    {
        const OwnedSound music = OwnedSound::Load(&kit, "title.mp3", 3);
        EXPECT_EQ(music.get(), 0);
        EXPECT_EQ(kit.released, Handles{});
    }
    // Braces make this a list of one element, handle 0, not an empty list.
    EXPECT_EQ(kit.released, Handles{0});
}

TEST(OwnedSound, AMoveHandsTheSoundOverAndItIsReleasedOnce) {
    // Declared before the sounds so that it is destroyed after them; their destructors may still
    // call Release on it.
    CountingKit kit;
    OwnedSound first = OwnedSound::Load(&kit, "a.wav", 3);   // handle 0
    OwnedSound second = OwnedSound::Load(&kit, "b.wav", 3);  // handle 1
    {
        const OwnedSound taken(std::move(first));
        EXPECT_EQ(taken.get(), 0);
        EXPECT_LT(first.get(), 0);  // NOLINT(bugprone-use-after-move): it owns nothing now
    }
    // Only taken has gone out of scope; first is still alive but emptied, so handle 0 appears
    // once.
    EXPECT_EQ(kit.released, Handles{0});
    // Assigning over an owned sound releases the one it held, once.
    second = OwnedSound::Load(&kit, "c.wav", 3);  // handle 2
    EXPECT_EQ(kit.released, (Handles{0, 1}));
    OwnedSound& same = second;
    // A self-move through the alias: handle 2 must survive it, neither released nor lost.
    second = std::move(same);
    EXPECT_EQ(second.get(), 2);
    second.reset();
    // The second reset finds nothing owned, so the log gains handle 2 once.
    second.reset();
    EXPECT_EQ(kit.released, (Handles{0, 1, 2}));
    EXPECT_LT(second.get(), 0);
}

// A failed load, a missing kit or a default owns nothing and releases nothing.
TEST(OwnedSound, NothingLoadedIsNothingReleased) {
    CountingKit kit;
    {
        const OwnedSound failed = OwnedSound::Load(&kit, "missing", 3);
        const OwnedSound noKit = OwnedSound::Load(nullptr, "a.wav", 3);
        // Adopting a negative handle counts as empty even though the kit is valid.
        const OwnedSound adopted(&kit, -1);
        const OwnedSound defaulted;
        for (const OwnedSound* sound : {&failed, &noKit, &adopted, &defaulted})
            EXPECT_LT(sound->get(), 0);
    }
    // Checked after the inner block, once all four destructors have run.
    EXPECT_EQ(kit.released, Handles{});
}

}  // namespace
