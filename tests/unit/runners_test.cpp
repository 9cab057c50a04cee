// The bases: every advance from every occupancy, the judge step's conditions and the
// runner put out by a batted ball.

#include <gtest/gtest.h>

#include <string>

#include "match/runner.h"
#include "rules_test_support.h"

namespace rules_test {
namespace {

constexpr const char* kCheer = "data/se/gaya.mp3";
constexpr const char* kApplause = "data/se/hakusyu.mp3";

// CaseName indexes its name list with the numeric value of these enumerators, so a play added or
// moved here needs the same change there.
enum class Play { Single, Double, Triple, HomeRun, Walk };

// Bases as "123" with '-' for an empty base.
std::vector<bool> Parse(const char* bases) {
    // Each position accepts only its own digit, so "1-3" gives {true, false, true}, while a digit
    // in the wrong place, as in "2--", reads as an empty base. Three characters are read without a
    // length check.
    return {bases[0] == '1', bases[1] == '2', bases[2] == '3'};
}

// One play from one occupancy. The runs include the batter's own on a home run, so empty bases
// still score 1 there.
struct AdvanceCase {
    Play play;
    const char* before;
    const char* after;
    int runs;
};

class AdvanceTable : public testing::TestWithParam<AdvanceCase> {};

// Hits call their advance function directly, while a walk goes in through its pending flag and the
// judge step. Both branches then share the checks on bases, runs and sounds.
TEST_P(AdvanceTable, MovesEveryRunnerAndScores) {
    const AdvanceCase& c = GetParam();
    MatchBench m;
    const std::vector<bool> before = Parse(c.before);
    m.SetBases(before[0], before[1], before[2]);
    // The leftover 1 matters for plays that score nothing: a single from "---" must leave
    // runsPending false and the total at 0, although playRuns did not start at 0.
    m.board.playRuns = 1;  // as every frame without a scoring play leaves it
    if (c.play == Play::Walk) {
        m.PlaceBall({0, 1, -40}, kBallHeld, 0);
        m.board.walkPending = true;
        JudgeStep(m.players, m.board, m.ball);
        EXPECT_FALSE(m.board.walkPending);
        // A walk moves the runners without ending a play on the field, so the ball stays in hand,
        // where the hits below must leave it dead.
        EXPECT_EQ(m.ball.state, kBallHeld);
    } else {
        m.PlaceBall({0, 1, 40}, kBallBatted, 1);
        switch (c.play) {
            case Play::Single:
                AdvanceSingle(m.players, m.ball, m.board);
                break;
            case Play::Double:
                AdvanceDouble(m.players, m.ball, m.board);
                break;
            case Play::Triple:
                AdvanceTriple(m.players, m.ball, m.board);
                break;
            default:
                AdvanceHomeRun(m.players, m.ball, m.board);
                break;
        }
        // The advance functions kill the ball themselves; no judge step has run in this branch.
        EXPECT_EQ(m.ball.state, kBallDead);
    }
    EXPECT_EQ(m.Bases(), Parse(c.after));
    EXPECT_EQ(m.board.runsPending, c.runs > 0);
    // The advance only marks the runs as pending, and this call moves them to the total. The bench
    // bats as side 2, so they must land in runs2 and leave runs1 at 0.
    AddRuns(m.board, m.battingSide);
    EXPECT_EQ(m.board.runs2, c.runs);
    EXPECT_EQ(m.board.runs1, 0);
    // The cheer belongs to the home run and not to scoring as such: a triple from "123" brings in
    // three runs in silence.
    EXPECT_EQ(m.Plays(kCheer), c.play == Play::HomeRun ? 1 : 0);
    EXPECT_EQ(m.Plays(kApplause), 0);  // only the judge step's single applauds
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and wants each name
// unique, so '-' becomes '_': a walk from "1-3" is named "walk_1_3". The digits keep their
// positions, which keeps the eight occupancies distinct.
std::string CaseName(const testing::TestParamInfo<AdvanceCase>& info) {
    static const char* const names[] = {"single", "double", "triple", "home_run", "walk"};
    std::string bases = info.param.before;
    for (char& ch : bases) {
        if (ch == '-') ch = '_';
    }
    return std::string(names[static_cast<int>(info.param.play)]) + "_" + bases;
}

// Five plays from eight occupancies make 40 rows. In each row the runners before plus the batter
// equal the runners after plus the runs: a double from "12-" has 2 + 1 = 2 + 1. Hits move everyone
// by the bases of the hit, but a walk moves only forced runners, so from "-2-" the runner stays on
// second and the bases become "12-", while a single gives "1-3".
INSTANTIATE_TEST_SUITE_P(
    EveryOccupancy, AdvanceTable,
    testing::Values(
        AdvanceCase{Play::Single, "---", "1--", 0}, AdvanceCase{Play::Single, "1--", "12-", 0},
        AdvanceCase{Play::Single, "-2-", "1-3", 0}, AdvanceCase{Play::Single, "--3", "1--", 1},
        AdvanceCase{Play::Single, "12-", "123", 0}, AdvanceCase{Play::Single, "1-3", "12-", 1},
        AdvanceCase{Play::Single, "-23", "1-3", 1}, AdvanceCase{Play::Single, "123", "123", 1},
        AdvanceCase{Play::Double, "---", "-2-", 0}, AdvanceCase{Play::Double, "1--", "-23", 0},
        AdvanceCase{Play::Double, "-2-", "-2-", 1}, AdvanceCase{Play::Double, "--3", "-2-", 1},
        AdvanceCase{Play::Double, "12-", "-23", 1}, AdvanceCase{Play::Double, "1-3", "-23", 1},
        AdvanceCase{Play::Double, "-23", "-2-", 2}, AdvanceCase{Play::Double, "123", "-23", 2},
        AdvanceCase{Play::Triple, "---", "--3", 0}, AdvanceCase{Play::Triple, "1--", "--3", 1},
        AdvanceCase{Play::Triple, "-2-", "--3", 1}, AdvanceCase{Play::Triple, "--3", "--3", 1},
        AdvanceCase{Play::Triple, "12-", "--3", 2}, AdvanceCase{Play::Triple, "1-3", "--3", 2},
        AdvanceCase{Play::Triple, "-23", "--3", 2}, AdvanceCase{Play::Triple, "123", "--3", 3},
        AdvanceCase{Play::HomeRun, "---", "---", 1}, AdvanceCase{Play::HomeRun, "1--", "---", 2},
        AdvanceCase{Play::HomeRun, "-2-", "---", 2}, AdvanceCase{Play::HomeRun, "--3", "---", 2},
        AdvanceCase{Play::HomeRun, "12-", "---", 3}, AdvanceCase{Play::HomeRun, "1-3", "---", 3},
        AdvanceCase{Play::HomeRun, "-23", "---", 3}, AdvanceCase{Play::HomeRun, "123", "---", 4},
        AdvanceCase{Play::Walk, "---", "1--", 0}, AdvanceCase{Play::Walk, "1--", "12-", 0},
        AdvanceCase{Play::Walk, "-2-", "12-", 0}, AdvanceCase{Play::Walk, "--3", "1-3", 0},
        AdvanceCase{Play::Walk, "12-", "123", 0}, AdvanceCase{Play::Walk, "1-3", "123", 0},
        AdvanceCase{Play::Walk, "-23", "123", 0}, AdvanceCase{Play::Walk, "123", "123", 1}),
    CaseName);

// The position in the list is the expected code. It is not a bit mask: single runners take 1 to 3
// and pairs 4 to 6, so "12-" is 4 where a mask would give 3. One bench serves all eight passes, so
// the code must be worked out afresh from the figures each time.
TEST(BaseCode, NumbersEveryOccupancy) {
    MatchBench m;
    const char* const occupancy[] = {"---", "1--", "-2-", "--3", "12-", "1-3", "-23", "123"};
    for (int code = 0; code < 8; ++code) {
        const std::vector<bool> b = Parse(occupancy[code]);
        m.SetBases(b[0], b[1], b[2]);
        ComputeBaseCode(m.players);
        EXPECT_EQ(m.players.baseCode, code) << occupancy[code];
    }
}

TEST(ForceAdvance, FillsTheNearestEmptyBaseFromTheDepthUp) {
    MatchBench m;
    m.SetBases(true, true, false);
    // Starting at index 0, first and second are taken, so the search goes on to third and fills
    // it. The result says whether an empty base was found; with the bases full it is false and
    // nothing moves.
    EXPECT_TRUE(ForceAdvance(m.players, 0, true));
    EXPECT_EQ(m.Bases(), Parse("123"));
    EXPECT_FALSE(ForceAdvance(m.players, 0, true));
    EXPECT_FALSE(ForceAdvance(m.players, 2, true));
    EXPECT_FALSE(ForceAdvance(m.players, 3, true));  // past third: nothing to look at
    EXPECT_EQ(m.Bases(), Parse("123"));
}

TEST(JudgeStep, SingleAppliesWithApplauseAndMarksTheCountForClearing) {
    MatchBench m;
    m.SetBases(false, true, false);
    m.PlaceBall({0, 1, 40}, kBallBatted, 0);
    m.board.singlePending = true;
    m.board.announcement = kAnnounceHit;  // the call the rules made with it
    JudgeStep(m.players, m.board, m.ball);
    EXPECT_EQ(m.Bases(), Parse("1-3"));
    EXPECT_FALSE(m.board.singlePending);
    // The step does not clear the count itself but leaves a mark for the next pitch.
    EXPECT_TRUE(m.board.clearCountOnNextPitch);
    EXPECT_EQ(m.ball.state, kBallDead);
    EXPECT_EQ(m.Plays(kApplause), 1);
}

// A basket reports a single for any batted ball lying still beside it; the report
// stands only for a ball still in play whose call on the screen is a hit.
struct PendingSingleCase {
    // Used directly as the test's name suffix, so it may hold only letters, digits and
    // underscores.
    const char* name;
    BallState state;
    int announcement;
    bool caught;  // a basket holds the ball
    bool given;
};

class PendingSingleTable : public testing::TestWithParam<PendingSingleCase> {};

// A refused report must leave no trace: the flag still set, the bases empty, the ball's state
// unchanged and no sound played.
TEST_P(PendingSingleTable, StandsOnlyOnAHitCall) {
    const PendingSingleCase& c = GetParam();
    MatchBench m;
    m.PlaceBall({0, 1, 40}, c.state, 0);
    m.board.announcement = c.announcement;
    // The judge step is not handed the baskets. Rows that differ only in this field, such as
    // "hit_call" and "caught_after_the_hit_call", must therefore end alike.
    m.baskets.caught = c.caught;
    m.board.singlePending = true;
    JudgeStep(m.players, m.board, m.ball);
    EXPECT_EQ(m.board.singlePending, !c.given);
    EXPECT_EQ(m.Bases(), Parse(c.given ? "1--" : "---"));
    EXPECT_EQ(m.ball.state, c.given ? kBallDead : c.state);
    EXPECT_EQ(m.board.clearCountOnNextPitch, c.given);
    EXPECT_EQ(m.Plays(kApplause), c.given ? 1 : 0);
    // Counts every recorded sound, so an extra one beside the applause would fail here too.
    EXPECT_EQ(m.sounds.played.size(), c.given ? 1u : 0u);
}

// Given is true only where the ball is batted and the call is a hit. "foul" varies the call alone
// and "dead_after_a_hit_call" the state alone, so each condition is tested separately.
INSTANTIATE_TEST_SUITE_P(
    Reports, PendingSingleTable,
    testing::Values(
        // No call yet (the ball stopped in the infield or in a basket: the out is
        // pending), or the call was a foul: the report waits and is cleared in hand.
        PendingSingleCase{"no_call", kBallBatted, kAnnounceNothing, false, false},
        PendingSingleCase{"caught_no_call", kBallBatted, kAnnounceNothing, true, false},
        PendingSingleCase{"foul", kBallBatted, kAnnounceFoul, false, false},
        // The out was counted and the ball is dead: the report of the frame before
        // belongs to a play that is over.
        PendingSingleCase{"after_the_out", kBallDead, kAnnounceOut, false, false},
        PendingSingleCase{"dead_after_a_hit_call", kBallDead, kAnnounceHit, false, false},
        PendingSingleCase{"hit_call", kBallBatted, kAnnounceHit, false, true},
        // Called a hit in its strip, then dropped into a basket: the call stands.
        PendingSingleCase{"caught_after_the_hit_call", kBallBatted, kAnnounceHit, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The extra bases called are the bases given, wherever the ball lies at the judge step.
struct CalledBasesCase {
    int called;   // 2, 3 or 4
    int areaNow;  // the area under the ball now; -1: none
    const char* after;
    int cheers;
};

class CalledBasesTable : public testing::TestWithParam<CalledBasesCase> {};

TEST_P(CalledBasesTable, GivesTheBasesCalled) {
    const CalledBasesCase& c = GetParam();
    MatchBench m;
    m.SetBases(true, false, false);
    const Vector3 at{0, 1, 40};
    m.PlaceBall(at, kBallBatted, 0.5f);
    // The code is looked up in the table because it need not equal the index of the area. With -1
    // the loop does not run, and the areas stay in the far place where the bench put them.
    for (int k = 0; c.areaNow >= 0 && k < kFieldAreaCount; ++k) {
        if (kFieldAreaTable[k].code == c.areaNow) {
            m.map.areas[k] = AreaAround(at);
            break;
        }
    }
    m.board.extraBasePending = c.called;
    m.board.announcement = c.called == 4 ? kAnnounceHomeRun : kAnnounceHit;
    JudgeStep(m.players, m.board, m.ball);
    EXPECT_EQ(m.Bases(), Parse(c.after));
    EXPECT_FALSE(m.board.outPending);
    EXPECT_EQ(m.board.extraBasePending, 0);
    EXPECT_TRUE(m.board.clearCountOnNextPitch);
    EXPECT_EQ(m.ball.state, kBallDead);
    EXPECT_EQ(m.Plays(kCheer), c.cheers);
    EXPECT_EQ(m.Plays(kApplause), 0);
}

// With a runner on first, a called 2 gives "-23", 3 brings the runner home and leaves "--3", and 4
// empties the bases with one cheer. Rows with the same call and different areas must agree.
INSTANTIATE_TEST_SUITE_P(
    Areas, CalledBasesTable,
    testing::Values(CalledBasesCase{2, 2, "-23", 0}, CalledBasesCase{2, 1, "-23", 0},
                    CalledBasesCase{2, 0, "-23", 0}, CalledBasesCase{2, -1, "-23", 0},
                    CalledBasesCase{3, 4, "--3", 0}, CalledBasesCase{3, -1, "--3", 0},
                    CalledBasesCase{4, 3, "---", 1}, CalledBasesCase{4, 0, "---", 1}),
    [](const testing::TestParamInfo<CalledBasesCase>& info) {
        // A minus sign is not allowed in a test name, so -1 is spelled out: {2, -1} becomes
        // "Called2_NoAreaNow".
        const int now = info.param.areaNow;
        return "Called" + std::to_string(info.param.called) + "_" +
               (now < 0 ? std::string("NoAreaNow") : "AreaNow" + std::to_string(now));
    });

TEST(JudgeStep, GivesNoHitToADeadBall) {
    MatchBench m;
    m.SetBases(true, false, false);
    m.PlaceBall({0, 1, 40}, kBallDead, 0);
    m.board.announcement = kAnnounceHit;
    m.board.extraBasePending = 2;
    JudgeStep(m.players, m.board, m.ball);
    EXPECT_EQ(m.Bases(), Parse("1--"));
    EXPECT_EQ(m.board.extraBasePending, 2);  // cleared with the ball back in hand
    EXPECT_FALSE(m.board.runsPending);
    EXPECT_TRUE(m.sounds.played.empty());
}

// One walk turns "1--" into "12-"; applying it again for another figure in the same update would
// give "123".
TEST(JudgeStep, ActsOnceAFrameThoughAskedForEachFigure) {
    MatchBench m;
    m.SetBases(true, false, false);
    m.PlaceBall({0, 1, -40}, kBallHeld, 0);
    m.board.walkPending = true;
    input::KeyMasks keys;
    UpdatePlayers(m.players, keys, m.map, m.ball, m.board, m.battingSide);
    EXPECT_EQ(m.Bases(), Parse("12-"));
    EXPECT_FALSE(m.board.walkPending);
}

TEST(RunnerHitByBall, PutsTheRunnerOnSecondOutAndEmptiesTheBase) {
    MatchBench m;
    m.SetBases(true, true, false);
    // The cast is unchecked, so it relies on the figure at this index being a Runner.
    auto* second = static_cast<Runner*>(m.players.figures[1].get());
    const OrientedBox& box = second->box;
    // Just in front of the figure's face, touching its box.
    const Vector3 at = box.center + box.axis[2] * (box.halfExtent.z + 1.0f);
    // The ball's centre lies 1 unit outside the face, so the contact comes from its radius alone.
    // PlaceBall moves the sphere along with the position.
    m.PlaceBall(at, kBallBatted, 1);
    second->HitByBall(m.ball, m.board);
    EXPECT_TRUE(m.board.outPending);
    EXPECT_EQ(m.Bases(), Parse("1--"));
    // No deflection and no sound here.
    EXPECT_EQ(m.ball.speed, 1);
    EXPECT_TRUE(m.sounds.played.empty());
    // An empty base does not react, whatever touches it.
    m.board.outPending = false;
    // The pending out had to be reset first, since it would by itself stop a reaction; now only
    // the empty base can explain the result.
    second->HitByBall(m.ball, m.board);
    EXPECT_FALSE(m.board.outPending);
}

TEST(RunnerHitByBall, ReactsToABallBeforeItsCallButNotToABallWithItsCentreInside) {
    MatchBench m;
    auto* third = static_cast<Runner*>(m.players.figures[2].get());
    struct Case {
        BallState state;
        int announcement;
        bool outPending;
        bool struck;
    };
    for (const Case& c : {Case{kBallHeld, kAnnounceNothing, false, true},
                          Case{kBallPitched, kAnnounceNothing, false, true},
                          Case{kBallBatted, kAnnounceNothing, false, true},
                          // After the call: dead, an out pending, a hit on the screen.
                          Case{kBallDead, kAnnounceHit, false, false},
                          Case{kBallBatted, kAnnounceNothing, true, false},
                          Case{kBallBatted, kAnnounceHit, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.announcement << " " << c.outPending);
        // A struck runner leaves the base, so each pass puts the figure back before setting its
        // own conditions.
        third->active = true;
        m.board.outPending = c.outPending;
        m.board.announcement = c.announcement;
        const OrientedBox& box = third->box;
        m.PlaceBall(box.center + box.axis[0] * (box.halfExtent.x + 0.5f), c.state, 0);
        third->HitByBall(m.ball, m.board);
        // An out already pending must survive, so the flag alone cannot show a new hit; whether
        // the figure is still active tells the two apart.
        EXPECT_EQ(m.board.outPending, c.outPending || c.struck);
        EXPECT_EQ(third->active, !c.struck);
    }
    third->active = true;
    m.board.outPending = false;
    m.board.announcement = kAnnounceNothing;
    // The out and the call are reset and the ball is batted, a combination that struck in the
    // loop. What keeps the runner on base here is the centre lying inside the box.
    m.PlaceBall(third->box.center, kBallBatted, 1);
    third->HitByBall(m.ball, m.board);
    EXPECT_FALSE(m.board.outPending);
    EXPECT_TRUE(third->active);
}

}  // namespace
}  // namespace rules_test
