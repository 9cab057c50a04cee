// Two real matches, one per machine, each stepped by its own rollback session over
// the in-memory link with delay and loss, each side fed its own scripted player:
// every confirmed frame has the same state hash on both, rollbacks happened, both end
// in the state one match reaches with the confirmed inputs, and no frame's sounds play
// twice.

#include "net/match_rollback.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>

#include "net/loopback_transport.h"
#include "net/rollback.h"
#include "sound/silent_sound_kit.h"
#include "tests/unit/headless_match.h"

namespace pemrok {
namespace {

using net::MatchRollbackGame;
using net::StepInput;

constexpr std::uint64_t kScriptSeed = 23;

// The match game with a record of what each step did.
class RecordingGame final : public net::IRollbackGame {
public:
    RecordingGame(MatchRollbackGame& game, net::ReplayQuietSounds& sounds)
        : game_(game), sounds_(sounds) {}

    std::vector<std::uint8_t> SaveState() const override { return game_.SaveState(); }
    void LoadState(std::span<const std::uint8_t> snapshot) override { game_.LoadState(snapshot); }
    void Step(const StepInput& step) override {
        const bool again = stepped_.count(step.frame) != 0;
        const std::int64_t before = sounds_.PlaysPassed();
        game_.Step(step);
        if (again && sounds_.PlaysPassed() != before) ++playsOnAFrameAgain;
        if (again != step.resimulating) ++flagMismatches;
        stepped_.insert(step.frame);
        hashes[step.frame] = game_.StateHash();
        inputs[step.frame] = step;
    }
    std::uint64_t StateHash() const override { return game_.StateHash(); }

    // The hash after each frame and the input it was stepped with, as last stepped.
    std::map<std::int32_t, std::uint64_t> hashes;
    std::map<std::int32_t, StepInput> inputs;
    int playsOnAFrameAgain = 0;
    int flagMismatches = 0;

private:
    MatchRollbackGame& game_;
    net::ReplayQuietSounds& sounds_;
    std::set<std::int32_t> stepped_;
};

struct Machine {
    sound::SilentSoundKit kit;
    net::ReplayQuietSounds sounds{&kit};
    test::HeadlessMatch match{&sounds};
    MatchRollbackGame game{*match.match, match.input, sounds};
    RecordingGame recording{game, sounds};
    std::unique_ptr<net::RollbackSession> session;
};

TEST(MatchRollback, TwoMatchesOverALossyLinkStayTheSameAndEndAsOne) {
    constexpr std::int32_t kFrames = 3000;
    net::LoopbackOptions link;
    link.delayTicks = 3;
    link.jitterTicks = 2;
    link.dropPerMille = 150;
    link.seed = 9;
    net::LoopbackPair pair = net::MakeLoopbackPair(link);
    ASSERT_TRUE(pair.first->Host(net::kDefaultPort));
    ASSERT_TRUE(pair.second->Connect("loopback", net::kDefaultPort));
    net::ITransport* ends[2] = {pair.first.get(), pair.second.get()};

    std::array<std::unique_ptr<Machine>, 2> machines;
    net::SessionConfig config;
    for (int i = 0; i < 2; ++i) {
        machines[i] = std::make_unique<Machine>();
        ASSERT_TRUE(machines[i]->match.match->InMatchPhase());
        config.localSide = i + 1;
        machines[i]->session =
            std::make_unique<net::RollbackSession>(*ends[i], machines[i]->recording, config);
    }
    const auto settled = [&] {
        for (const auto& m : machines) {
            if (m->session->CurrentFrame() != kFrames || m->session->ConfirmedFrames() != kFrames)
                return false;
        }
        return true;
    };
    for (int tick = 0; tick < kFrames * 20 && !settled(); ++tick) {
        for (int i = 0; i < 2; ++i) {
            net::RollbackSession& s = *machines[i]->session;
            if (s.CurrentFrame() < kFrames) {
                s.AdvanceFrame(test::ScriptedSide(kScriptSeed, i + 1, s.CurrentFrame()));
            } else {
                s.Pump();
            }
        }
        pair.link->Tick();
    }
    ASSERT_TRUE(settled());

    for (const auto& m : machines) {
        const net::SessionStats& stats = m->session->Stats();
        EXPECT_EQ(m->session->Status(), net::SessionStatus::Running) << m->session->StatusText();
        EXPECT_FALSE(m->session->DesyncReport());
        EXPECT_GT(stats.rollbacks, 0);
        EXPECT_GT(stats.hashesCompared, kFrames / config.hashInterval - 2);
        EXPECT_EQ(m->recording.playsOnAFrameAgain, 0);
        EXPECT_EQ(m->recording.flagMismatches, 0);
        EXPECT_GT(m->sounds.PlaysSwallowed(), 0) << "no frame stepped again played a sound";
        ASSERT_EQ(m->recording.hashes.size(), static_cast<std::size_t>(kFrames));
    }
    EXPECT_EQ(machines[0]->recording.hashes, machines[1]->recording.hashes);
    EXPECT_EQ(machines[0]->game.SaveState(), machines[1]->game.SaveState());

    // One match stepped once on the confirmed inputs ends in the same state, through
    // the same hashes; its play had pitches, batted balls and placement.
    Machine single;
    std::int32_t placements = 0, pitches = 0, batted = 0;
    for (std::int32_t f = 0; f < kFrames; ++f) {
        StepInput step = machines[0]->recording.inputs.at(f);
        ASSERT_EQ(step.current, machines[1]->recording.inputs.at(f).current) << f;
        step.resimulating = false;
        single.game.Step(step);
        ASSERT_EQ(single.game.StateHash(), machines[0]->recording.hashes.at(f)) << "frame " << f;
        placements += single.match.match->PlacementMode() ? 1 : 0;
        batted += single.match.match->GetBall().state == baseball::kBallBatted ? 1 : 0;
        pitches += single.match.match->GetBall().state == baseball::kBallPitched ? 1 : 0;
    }
    EXPECT_EQ(single.game.SaveState(), machines[0]->game.SaveState());
    EXPECT_GT(placements, 0);
    EXPECT_GT(pitches, 0);
    EXPECT_GT(batted, 0);
}

TEST(MatchRollback, QuietSoundsSwallowOnlyPlays) {
    sound::SilentSoundKit kit;
    net::ReplayQuietSounds sounds(&kit);
    const sound::SoundHandle h = sounds.Load("data/se/gaya.mp3", 1);
    sounds.Play(h, sound::kPlayOnce, 1);
    sounds.SetQuiet(true);
    sounds.Play(h, sound::kPlayOnce, 1);
    sounds.SetVolume(100, h);
    sounds.Stop(h);
    sounds.PauseAll(true);
    sounds.SetQuiet(false);
    sounds.Play(h, sound::kPlayLoop, 0);
    std::vector<std::string> ops;
    for (const auto& call : kit.Calls()) ops.push_back(call.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"load", "play", "volume", "stop", "pause", "play"}));
    EXPECT_EQ(sounds.PlaysPassed(), 2);
    EXPECT_EQ(sounds.PlaysSwallowed(), 1);
}

}  // namespace
}  // namespace pemrok
