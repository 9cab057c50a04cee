// The match state saved and restored: from a save at any moment of a real match
// (loading just done, a pitch in flight, a batted ball, placement mode, a change of
// sides), the frames that follow replay exactly after a restore, also in a match that
// was somewhere else before; drawing changes nothing; bytes that do not fit are
// refused.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/exception.h"
#include "net/state_hash.h"
#include "sound/silent_sound_kit.h"
#include "tests/unit/headless_match.h"

namespace pemrok {
namespace {

using baseball::BaseBall;
using test::BotSeeds;
using test::HeadlessMatch;

constexpr std::uint64_t kScriptSeed = 11;
constexpr std::int32_t kReplayFrames = 240;
constexpr std::int32_t kSearchLimit = 30000;

struct SaveCase {
    const char* name;
    BotSeeds bots;  // both zero: the scripted players
    std::function<bool(const BaseBall&)> moment;
    // A practice session (its computer as the title gives it) instead of a match.
    game::MatchMode mode = game::MatchMode::TwoPlayers;
};

std::unique_ptr<HeadlessMatch> MakeMatch(sound::ISoundKit* sounds, const SaveCase& c) {
    if (c.mode == game::MatchMode::TwoPlayers)
        return std::make_unique<HeadlessMatch>(sounds, c.bots);
    game::MatchChoice choice;
    choice.mode = c.mode;
    choice.practice.speed = 3;
    return std::make_unique<HeadlessMatch>(sounds, choice, 77u);
}

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

bool Bots(const SaveCase& c) {
    return c.bots.side1 != 0;
}

// One frame of the case's input: the scripted players' for `frame`, or nothing for
// two computers.
input::FrameInput InputFor(const SaveCase& c, std::int32_t frame, const BaseBall& match) {
    return Bots(c) ? input::FrameInput{} : test::ScriptedFrame(kScriptSeed, frame, match);
}

struct Frame {
    std::string report;
    std::uint64_t hash = 0;
    bool operator==(const Frame&) const = default;
};

std::vector<Frame> RunFrames(HeadlessMatch& m, const SaveCase& c, std::int32_t from) {
    std::vector<Frame> frames;
    for (std::int32_t f = from; f < from + kReplayFrames; ++f) {
        m.Update(InputFor(c, f, *m.match));
        frames.push_back({m.ReportJson(), net::HashBytes(m.match->SaveState())});
    }
    return frames;
}

// The first match frame at which the moment holds, or -1.
std::int32_t RunToMoment(HeadlessMatch& m, const SaveCase& c) {
    for (std::int32_t f = 0; f < kSearchLimit; ++f) {
        if (c.moment(*m.match)) return f;
        m.Update(InputFor(c, f, *m.match));
    }
    return -1;
}

class MatchStateSaves : public ::testing::TestWithParam<SaveCase> {};

TEST_P(MatchStateSaves, TheFramesAfterARestoreReplayExactly) {
    const SaveCase& c = GetParam();
    sound::SilentSoundKit sounds;
    sounds.KeepCalls(false);
    const std::unique_ptr<HeadlessMatch> made = MakeMatch(&sounds, c);
    HeadlessMatch& m = *made;
    ASSERT_TRUE(m.match->InMatchPhase());
    const std::int32_t n = RunToMoment(m, c);
    ASSERT_GE(n, 0) << "the moment never came";

    const std::vector<std::uint8_t> saved = m.match->SaveState();
    const std::string savedReport = m.ReportJson();
    m.match->Draw();
    EXPECT_EQ(m.match->SaveState(), saved) << "drawing changed the state";

    const std::vector<Frame> first = RunFrames(m, c, n);
    ASSERT_NE(m.match->SaveState(), saved) << "nothing moved in " << kReplayFrames << " frames";
    m.match->LoadState(saved);
    EXPECT_EQ(m.match->SaveState(), saved);
    const std::vector<Frame> again = RunFrames(m, c, n);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(again[i], first[i]) << "frame " << n + static_cast<std::int32_t>(i);
    }

    // Another match, somewhere else in its play, takes the saved state whole: nothing
    // of its own is left over.
    const std::unique_ptr<HeadlessMatch> otherMade = MakeMatch(&sounds, c);
    HeadlessMatch& other = *otherMade;
    for (std::int32_t f = 0; f < n + 500; ++f) other.Update(InputFor(c, f + 7777, *other.match));
    ASSERT_NE(other.match->SaveState(), saved);
    other.match->LoadState(saved);
    EXPECT_EQ(other.match->SaveState(), saved);
    EXPECT_EQ(other.ReportJson(), savedReport);
    const std::vector<Frame> elsewhere = RunFrames(other, c, n);
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(elsewhere[i], first[i]) << "frame " << n + static_cast<std::int32_t>(i);
    }
}

bool Pitched(const BaseBall& m) {
    return m.GetBall().state == baseball::kBallPitched;
}
bool Batted(const BaseBall& m) {
    return m.GetBall().state == baseball::kBallBatted;
}
bool Placing(const BaseBall& m) {
    return m.PlacementMode();
}
bool ChangingSides(const BaseBall& m) {
    return m.GetScoreBoard().changePending;
}
bool Always(const BaseBall&) {
    return true;
}
// A practice pitch in flight after an earlier one has had its timing judged and its
// outcome tallied.
bool PracticePitchAfterACue(const BaseBall& m) {
    return Pitched(m) && m.GetSwingWatch().judged >= 2 && m.GetPracticeTally().pitches >= 2;
}
bool PracticeBallBatted(const BaseBall& m) {
    return Batted(m) && m.GetPracticeTally().pitches >= 2;
}

constexpr BotSeeds kScripted{};
constexpr BotSeeds kBots{5, 6};

INSTANTIATE_TEST_SUITE_P(
    Moments, MatchStateSaves,
    ::testing::Values(
        SaveCase{"LoadingDone", kScripted, Always}, SaveCase{"PitchInFlight", kScripted, Pitched},
        SaveCase{"PlacementMode", kScripted, Placing}, SaveCase{"BotsLoadingDone", kBots, Always},
        SaveCase{"BotsPitchInFlight", kBots, Pitched}, SaveCase{"BotsBallBatted", kBots, Batted},
        SaveCase{"BotsPlacementMode", kBots, Placing},
        SaveCase{"BotsChangeOfSides", kBots, ChangingSides},
        SaveCase{"BattingPracticeAfterACue", kScripted, PracticePitchAfterACue,
                 game::MatchMode::BattingPractice},
        SaveCase{"PitchingPracticeBatted", kScripted, PracticeBallBatted,
                 game::MatchMode::PitchingPractice}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(MatchState, BytesThatDoNotFitAreRefused) {
    sound::SilentSoundKit sounds;
    HeadlessMatch m(&sounds);
    std::vector<std::uint8_t> saved = m.match->SaveState();
    const std::vector<std::uint8_t> whole = saved;

    std::vector<std::uint8_t> shorter(saved.begin(), saved.end() - 1);
    EXPECT_THROW(m.match->LoadState(shorter), system::Exception);
    std::vector<std::uint8_t> longer = saved;
    longer.push_back(0);
    EXPECT_THROW(m.match->LoadState(longer), system::Exception);
    saved[0] ^= 0xFF;
    EXPECT_THROW(m.match->LoadState(saved), system::Exception);

    // A match with computers has more state than one without.
    HeadlessMatch bots(&sounds, kBots);
    EXPECT_THROW(bots.match->LoadState(whole), system::Exception);
    EXPECT_THROW(m.match->LoadState(bots.match->SaveState()), system::Exception);

    // Batting practice has its computer where a match against it on side 1 has, but
    // other rules: neither takes the other's state.
    game::MatchChoice choice;
    choice.mode = game::MatchMode::VsComputer;
    HeadlessMatch against(&sounds, choice, 5u);
    choice.mode = game::MatchMode::BattingPractice;
    HeadlessMatch practice(&sounds, choice, 5u);
    EXPECT_THROW(practice.match->LoadState(against.match->SaveState()), system::Exception);
    EXPECT_THROW(against.match->LoadState(practice.match->SaveState()), system::Exception);
    EXPECT_NO_THROW(practice.match->LoadState(practice.match->SaveState()));
}

TEST(MatchState, TheSoundKitFollowsARestoredPause) {
    sound::SilentSoundKit sounds;
    HeadlessMatch m(&sounds);
    input::FrameInput esc;
    esc.keys = input::NextMasks(0, input::kPauseKeyBit);
    m.Update(esc);
    ASSERT_TRUE(m.match->Paused());
    const std::vector<std::uint8_t> paused = m.match->SaveState();
    m.Update({});
    m.Update(esc);
    ASSERT_FALSE(m.match->Paused());
    const std::vector<std::uint8_t> running = m.match->SaveState();

    const auto lastPauseCall = [&sounds] {
        std::string last;
        for (const auto& call : sounds.Calls()) {
            if (call.op == "pause" || call.op == "resume") last = call.op;
        }
        return last;
    };
    m.match->LoadState(paused);
    EXPECT_TRUE(m.match->Paused());
    EXPECT_EQ(lastPauseCall(), "pause");
    m.match->LoadState(running);
    EXPECT_FALSE(m.match->Paused());
    EXPECT_EQ(lastPauseCall(), "resume");
}

TEST(MatchState, TheRandomSequenceIsPartOfTheState) {
    sound::SilentSoundKit sounds;
    HeadlessMatch m(&sounds);
    const std::vector<std::uint8_t> saved = m.match->SaveState();
    baseball::MatchState drawn = m.match->State();
    drawn.random.NextUnit();
    m.match->Restore(drawn);
    EXPECT_NE(m.match->SaveState(), saved);
    m.match->LoadState(saved);
    EXPECT_EQ(m.match->SaveState(), saved);
}

// The bytes of one part of a state value.
template <class T>
std::span<std::uint8_t> BytesOf(T& part) {
    return {reinterpret_cast<std::uint8_t*>(&part), sizeof part};
}

bool SameBytes(const baseball::MatchState& a, const baseball::MatchState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct PartCase {
    const char* name;
    std::function<std::span<std::uint8_t>(baseball::MatchState&)> part;
};

void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchStateParts : public ::testing::TestWithParam<PartCase> {};

// A value changed in any one part changes the hash, and a match restored to it gives
// it back: a part the capture or the restore left out would come back unchanged.
TEST_P(MatchStateParts, AChangeInThePartChangesTheHashAndSurvivesARestore) {
    sound::SilentSoundKit sounds;
    HeadlessMatch m(&sounds);
    // Into play: a pitch or two, a basket moved, figures and counts off their start.
    for (std::int32_t f = 0; f < 900; ++f) m.Update(test::ScriptedFrame(kScriptSeed, f, *m.match));
    const baseball::MatchState before = m.match->State();
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "its last word" : "its first word");
        baseball::MatchState changed = before;
        const std::span<std::uint8_t> bytes = GetParam().part(changed);
        ASSERT_GE(bytes.size(), 4u);
        // The lowest bit of a word: a float one step off, a count one off, a flag turned.
        bytes[last ? bytes.size() - 4 : 0] ^= 1;
        EXPECT_NE(baseball::HashState(changed), baseball::HashState(before));
        m.match->Restore(changed);
        EXPECT_TRUE(SameBytes(m.match->State(), changed));
        m.match->Restore(before);
        EXPECT_TRUE(SameBytes(m.match->State(), before));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPart, MatchStateParts,
    ::testing::Values(
        PartCase{"Random", [](auto& s) { return BytesOf(s.random); }},
        PartCase{"Scene", [](auto& s) { return BytesOf(s.scene); }},
        PartCase{"ComputerMouse", [](auto& s) { return BytesOf(s.computerMouse); }},
        PartCase{"Camera", [](auto& s) { return BytesOf(s.camera.eye); }},
        PartCase{"FieldMap", [](auto& s) { return BytesOf(s.fieldMap); }},
        PartCase{"Board", [](auto& s) { return BytesOf(s.board); }},
        PartCase{"Ball", [](auto& s) { return BytesOf(s.ball); }},
        PartCase{"Players", [](auto& s) { return BytesOf(s.players); }},
        PartCase{"FirstFigure", [](auto& s) { return BytesOf(s.figures[0].figure); }},
        PartCase{"LastRunner", [](auto& s) { return BytesOf(s.figures[2].runner); }},
        PartCase{"Pitcher", [](auto& s) { return BytesOf(s.figures[3].pitcher); }},
        PartCase{"PitcherFigure", [](auto& s) { return BytesOf(s.figures[3].figure); }},
        PartCase{"FirstBasket", [](auto& s) { return BytesOf(s.baskets[0]); }},
        PartCase{"LastBasket",
                 [](auto& s) { return BytesOf(s.baskets[baseball::kBasketCount - 1]); }},
        PartCase{"BasketsCaught", [](auto& s) { return BytesOf(s.basketsCaught); }},
        PartCase{"FirstFixture", [](auto& s) { return BytesOf(s.fixtures[0].fixture); }},
        PartCase{"LastFixture",
                 [](auto& s) { return BytesOf(s.fixtures[baseball::kFixtureCount - 1].fixture); }},
        PartCase{"BaseHop", [](auto& s) { return BytesOf(s.fixtures[2].base); }},
        PartCase{"Dome", [](auto& s) { return BytesOf(s.dome); }},
        PartCase{"Bat", [](auto& s) { return BytesOf(s.bat); }},
        PartCase{"Cursor", [](auto& s) { return BytesOf(s.cursor); }},
        PartCase{"CameraRig", [](auto& s) { return BytesOf(s.cameraRig); }},
        PartCase{"SwingWatch", [](auto& s) { return BytesOf(s.swing); }},
        PartCase{"Tally", [](auto& s) { return BytesOf(s.tally); }},
        PartCase{"PitchWords", [](auto& s) { return BytesOf(s.pitchWords); }}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

// A state taken, the match played on elsewhere, the state restored: the next step
// gives the very state the step from the taken one gave the first time.
TEST(MatchState, ARestoredStateStepsToTheSameNextState) {
    sound::SilentSoundKit sounds;
    HeadlessMatch m(&sounds);
    for (std::int32_t f = 0; f < 700; ++f) m.Update(test::ScriptedFrame(kScriptSeed, f, *m.match));
    const baseball::MatchState taken = m.match->State();
    const input::FrameInput next = test::ScriptedFrame(kScriptSeed, 700, *m.match);
    m.Update(next);
    const baseball::MatchState straight = m.match->State();
    ASSERT_FALSE(SameBytes(straight, taken));
    for (std::int32_t f = 701; f < 1000; ++f) {
        m.Update(test::ScriptedFrame(kScriptSeed, f, *m.match));
    }
    ASSERT_FALSE(SameBytes(m.match->State(), straight));
    m.match->Restore(taken);
    m.Update(next);
    EXPECT_TRUE(SameBytes(m.match->State(), straight));
    EXPECT_EQ(baseball::HashState(m.match->State()), baseball::HashState(straight));
}

}  // namespace
}  // namespace pemrok
