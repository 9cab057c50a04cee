// Two real matches, one per machine, each stepped by its own rollback session over
// the in-memory link with delay and loss, each side fed its own scripted player:
// every confirmed frame has the same state hash on both, rollbacks happened, both end
// in the state one match reaches with the confirmed inputs, and no frame's sounds play
// twice.

#include "net/match_rollback.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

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
            machines[i]->sounds.Settle();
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

TEST(MatchRollback, QuietSoundsSwallowPlaysAndKeepTheRestForLater) {
    sound::SilentSoundKit kit;
    net::ReplayQuietSounds sounds(&kit);
    const sound::SoundHandle h = sounds.Load("data/se/gaya.mp3", 1);
    sounds.Play(h, sound::kPlayOnce, 1);
    sounds.SetQuiet(true);
    sounds.Play(h, sound::kPlayOnce, 1);
    sounds.Play(h, sound::kPlayLoop, 1);
    sounds.SetVolume(100, h);
    sounds.PauseAll(true);
    sounds.SetQuiet(false);
    const auto ops = [&] {
        std::vector<std::string> names;
        for (const auto& call : kit.Calls()) names.push_back(call.op);
        return names;
    };
    EXPECT_EQ(ops(), (std::vector<std::string>{"load", "play"}));
    EXPECT_EQ(sounds.PlaysPassed(), 1);
    EXPECT_EQ(sounds.PlaysSwallowed(), 2);
    // What the quiet frames left behind reaches the kit at once when settled: the loop,
    // its volume and the pause; the one-shot sound is not played again.
    sounds.Settle();
    EXPECT_EQ(ops(), (std::vector<std::string>{"load", "play", "volume", "play", "pause"}));
    EXPECT_EQ(kit.Calls()[3].type, sound::kPlayLoop);
    sounds.Settle();
    EXPECT_EQ(kit.Calls().size(), 5u) << "a second settle has nothing left to do";
}

// A rollback: the first run of some frames (told to the kit as it went), then the
// state before them put back and the frames stepped again, quietly, as the real input
// says. Settling leaves the kit as the frames stepped again would have.
struct LastingCase {
    const char* name;
    std::function<void(net::ReplayQuietSounds&, sound::SoundHandle)> before;  // confirmed
    std::function<void(net::ReplayQuietSounds&, sound::SoundHandle)> firstRun;
    std::function<void(net::ReplayQuietSounds&, sound::SoundHandle)> secondRun;
    std::vector<std::string> settled;  // the calls Settle makes
};

void PrintTo(const LastingCase& c, std::ostream* os) {
    *os << c.name;
}

class QuietSoundsAfterARollback : public testing::TestWithParam<LastingCase> {};

TEST_P(QuietSoundsAfterARollback, SettleLeavesTheKitAsTheFramesSteppedAgain) {
    const LastingCase& c = GetParam();
    sound::SilentSoundKit kit;
    net::ReplayQuietSounds sounds(&kit);
    const sound::SoundHandle music = sounds.Load("data/bgm/play.mp3", 3);
    c.before(sounds, music);
    const std::vector<std::uint8_t> snapshot = sounds.Lasting().Save();
    c.firstRun(sounds, music);
    sounds.Settle();  // nothing to do: every call of the first run was told
    const std::size_t told = kit.Calls().size();

    sounds.RestoreLasting(net::LastingSounds::Load(snapshot));
    sounds.SetQuiet(true);
    c.secondRun(sounds, music);
    sounds.SetQuiet(false);
    sounds.Settle();
    std::vector<std::string> settled;
    for (std::size_t i = told; i < kit.Calls().size(); ++i) {
        settled.push_back(kit.Calls()[i].op);
        if (kit.Calls()[i].op != "pause" && kit.Calls()[i].op != "resume") {
            EXPECT_EQ(kit.Calls()[i].handle, music);
        }
    }
    EXPECT_EQ(settled, c.settled);
}

using Q = net::ReplayQuietSounds;
using H = sound::SoundHandle;
const auto kNothing = [](Q&, H) {};
const auto kLoop = [](Q& s, H h) { s.Play(h, sound::kPlayLoop, 1); };
const auto kStop = [](Q& s, H h) { s.Stop(h); };

INSTANTIATE_TEST_SUITE_P(
    Table, QuietSoundsAfterARollback,
    testing::Values(
        // The match ended (or was left) on a guess and the real input goes on.
        LastingCase{"AStopUndoneStartsTheLoopAgain", kLoop, kStop, kNothing, {"play"}},
        LastingCase{"AStopMadeAgainStaysWithNoCall", kLoop, kStop, kStop, {}},
        LastingCase{"ALoopStartedOnlyOnAGuessStops", kNothing, kLoop, kNothing, {"stop"}},
        LastingCase{"ALoopStartedAgainIsNotRestarted", kNothing, kLoop, kLoop, {}},
        LastingCase{"APauseUndoneLetsTheVoicesGo",
                    kNothing,
                    [](Q& s, H) { s.PauseAll(true); },
                    kNothing,
                    {"resume"}},
        LastingCase{"APauseMadeOnlyWhenSteppedAgainHolds",
                    kNothing,
                    kNothing,
                    [](Q& s, H) { s.PauseAll(true); },
                    {"pause"}},
        LastingCase{"AVolumeUndoneIsSetBack",
                    [](Q& s, H h) { s.SetVolume(240, h); },
                    [](Q& s, H h) { s.SetVolume(10, h); },
                    kNothing,
                    {"volume"}},
        LastingCase{"AStopThenALoopAgainIsOneLoop",
                    kLoop,
                    kNothing,
                    [](Q& s, H h) {
                        s.Stop(h);
                        s.Play(h, sound::kPlayLoop, 1);
                    },
                    {}}),
    [](const testing::TestParamInfo<LastingCase>& info) { return std::string(info.param.name); });

TEST(MatchRollback, LastingSoundsRoundTripAndRefuseForeignBytes) {
    net::LastingSounds lasting;
    lasting.paused = true;
    lasting.sounds[3] = {true, 240};
    lasting.sounds[-1] = {false, -1};
    lasting.sounds[14] = {false, 0};
    EXPECT_EQ(net::LastingSounds::Load(lasting.Save()), lasting);
    std::vector<std::uint8_t> bytes = lasting.Save();
    EXPECT_THROW(net::LastingSounds::Load(std::span(bytes).first(bytes.size() - 1)),
                 std::invalid_argument);
    bytes.push_back(0);
    EXPECT_THROW(net::LastingSounds::Load(bytes), std::invalid_argument);
    bytes = lasting.Save();
    bytes[4] = 0xff;  // the count
    EXPECT_THROW(net::LastingSounds::Load(bytes), std::invalid_argument);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The pitch recording is written once the frame that ended the pitch is final: not
// from a guessed frame, once after a rollback stepped the pitch's last frames again,
// and with the keys of the confirmed inputs.
TEST(MatchRollback, APitchSteppedAgainIsWrittenOnceWithTheConfirmedKeys) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "yorutemu_rollback_pitch";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path straightFile = dir / "straight.txt";
    const std::filesystem::path rolledFile = dir / "rolled.txt";

    // Straight: every frame confirmed as soon as it is stepped; the frame whose step
    // writes the file ends the first pitch.
    Machine straight;
    straight.match.match->PitchRecording().SetPath(straightFile.string());
    std::int32_t end = -1;
    for (std::int32_t f = 0; f < 4000 && end < 0; ++f) {
        straight.game.Step(test::ScriptedStep(kScriptSeed, f));
        straight.game.ConfirmFrames(f + 1);
        if (std::filesystem::exists(straightFile)) end = f;
    }
    ASSERT_GE(end, 5) << "no pitch ended";
    const std::string confirmed = ReadText(straightFile);
    ASSERT_EQ(confirmed.substr(0, 2), "{\n");

    // Rolled: the same frames up to three before the end; then the pitch's last frames
    // and a few more stepped on a wrong guess, taken back, and stepped again.
    Machine rolled;
    rolled.match.match->PitchRecording().SetPath(rolledFile.string());
    const std::int32_t from = end - 3;
    for (std::int32_t f = 0; f < from; ++f) {
        rolled.game.Step(test::ScriptedStep(kScriptSeed, f));
        rolled.game.ConfirmFrames(f + 1);
    }
    const std::vector<std::uint8_t> before = rolled.game.SaveState();
    for (std::int32_t f = from; f <= end + 3; ++f) {
        StepInput guess = test::ScriptedStep(kScriptSeed, f);
        guess.current[0] = test::ScriptedSide(kScriptSeed + 1, 1, f);
        guess.current[1] = test::ScriptedSide(kScriptSeed + 1, 2, f);
        rolled.game.Step(guess);
    }
    EXPECT_FALSE(std::filesystem::exists(rolledFile)) << "written from a guessed frame";
    rolled.game.LoadState(before);
    EXPECT_FALSE(std::filesystem::exists(rolledFile));
    for (std::int32_t f = from; f <= end + 3; ++f) {
        StepInput step = test::ScriptedStep(kScriptSeed, f);
        step.resimulating = true;
        rolled.game.Step(step);
        EXPECT_FALSE(std::filesystem::exists(rolledFile))
            << "written before frame " << f << " was final";
    }
    EXPECT_EQ(rolled.game.StateHash(), [&] {
        for (std::int32_t f = end + 1; f <= end + 3; ++f) {
            straight.game.Step(test::ScriptedStep(kScriptSeed, f));
        }
        return straight.game.StateHash();
    }());
    rolled.game.ConfirmFrames(end + 4);
    ASSERT_TRUE(std::filesystem::exists(rolledFile));
    EXPECT_EQ(ReadText(rolledFile), confirmed);

    // Once: confirming again, or the frames after, writes nothing more.
    std::filesystem::remove(rolledFile);
    rolled.game.ConfirmFrames(end + 4);
    for (std::int32_t f = end + 4; f < end + 10; ++f) {
        rolled.game.Step(test::ScriptedStep(kScriptSeed, f));
        rolled.game.ConfirmFrames(f + 1);
    }
    EXPECT_FALSE(std::filesystem::exists(rolledFile));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pemrok
