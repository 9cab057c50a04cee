// The umpire's rules: one UpdateRules over a prepared board, ball and flags.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "match/camera.h"
#include "match/camera_rig.h"
#include "match/pitcher.h"
#include "rules_test_support.h"

namespace rules_test {
namespace {

constexpr const char* kStrike = "data/se/strike.wav";
constexpr const char* kBallSound = "data/se/ball.wav";
constexpr const char* kHit = "data/se/hit.wav";
constexpr const char* kOut = "data/se/out.wav";
constexpr const char* kWalk = "data/se/foreball.wav";
constexpr const char* kChange = "data/se/change.wav";
constexpr const char* kHomeRun = "data/se/homerun.wav";

TEST(ScoreBoardSetup, LoadsTheSevenSoundsInOrderAndSetsTheColours) {
    field_test::RecordingSoundKit sounds;
    int destroyed = 0;
    ScoreBoard board;
    board.changeColour = 0x12345678;
    board.resultColour = 0;
    board.Setup(std::make_unique<field_test::CountedImage>(&destroyed),
                std::make_unique<field_test::CountedImage>(&destroyed),
                std::make_unique<field_test::CountedImage>(&destroyed),
                std::make_unique<field_test::CountedImage>(&destroyed),
                std::make_unique<field_test::CountedImage>(&destroyed), &sounds);
    EXPECT_EQ(sounds.loaded, (std::vector<std::string>{kStrike, kBallSound, kHit, kOut, kWalk,
                                                       kChange, kHomeRun}));
    EXPECT_EQ(board.changeColour, 0xAFFFFFFFu);
    EXPECT_EQ(board.resultColour, 0xFFFFFFFFu);
    // A second set-up replaces (and destroys) the five images held.
    board.Setup(std::make_unique<field_test::CountedImage>(&destroyed), nullptr, nullptr, nullptr,
                nullptr, &sounds);
    EXPECT_EQ(destroyed, 5);
}

// The pitch at the judge box.
struct PitchCase {
    const char* name;
    int strikes, balls;  // counted before this pitch (lamps lit accordingly)
    bool isStrike, isBall;
    int wantStrikes, wantBalls;
    BallState wantState;
    bool wantOutPending, wantWalkPending;
    int wantAnnouncement;
    const char* sound;  // the one sound played, or nullptr
};

class JudgePitchTable : public testing::TestWithParam<PitchCase> {};

TEST_P(JudgePitchTable, CountsThePitch) {
    const PitchCase& c = GetParam();
    MatchBench m;
    SetCount(m.board, c.strikes, c.balls);
    m.BallAtJudgeBox();
    m.board.pitchIsStrike = c.isStrike;
    m.board.pitchIsBall = c.isBall;
    m.Rules();
    EXPECT_EQ(m.board.strikes, c.wantStrikes);
    EXPECT_EQ(m.board.balls, c.wantBalls);
    EXPECT_EQ(m.ball.state, c.wantState);
    EXPECT_EQ(m.board.outPending, c.wantOutPending);
    EXPECT_EQ(m.board.walkPending, c.wantWalkPending);
    EXPECT_EQ(m.board.announcement, c.wantAnnouncement);
    EXPECT_EQ(m.sounds.played.size(), c.sound ? 1u : 0u);
    if (c.sound) {
        EXPECT_EQ(m.Plays(c.sound), 1);
    }
    // The lamps follow the count at the end of the frame.
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(m.board.strikeLamp[k], k <= c.wantStrikes ? 1 : 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.board.ballLamp[k], k <= c.wantBalls ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pitches, JudgePitchTable,
    testing::Values(
        PitchCase{"strike", 0, 0, true, false, 1, 0, kBallHeld, false, false, 0, kStrike},
        PitchCase{"second_strike", 1, 2, true, false, 2, 2, kBallHeld, false, false, 0, kStrike},
        PitchCase{"ball", 0, 0, false, true, 0, 1, kBallHeld, false, false, 0, kBallSound},
        PitchCase{"third_ball", 2, 2, false, true, 2, 3, kBallHeld, false, false, 0, kBallSound},
        // A third strike is called by the out of the next frame (ThirdStrike below).
        PitchCase{"third_strike", 2, 1, true, false, 2, 1, kBallPitched, true, false, 0, nullptr},
        PitchCase{"walk", 1, 3, false, true, 0, 0, kBallHeld, false, true, 3, kWalk},
        PitchCase{"full_count_strike", 2, 3, true, false, 2, 3, kBallPitched, true, false, 0,
                  nullptr},
        PitchCase{"no_call_flies_on", 1, 1, false, false, 1, 1, kBallPitched, false, false, 0,
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JudgePitch, NothingBeforeTheJudgeBox) {
    MatchBench m;
    m.PlaceBall({0, 1, -90}, kBallPitched, 1.2f);
    m.board.pitchIsStrike = true;
    m.Rules();
    EXPECT_EQ(m.board.strikes, 0);
    EXPECT_EQ(m.ball.state, kBallPitched);
    EXPECT_TRUE(m.sounds.played.empty());
}

TEST(ThirdStrike, PlaysTheOutSoundOnceAndShowsTheOutCall) {
    MatchBench m;
    SetCount(m.board, 2, 0);
    m.BallAtJudgeBox();
    m.board.pitchIsStrike = true;
    m.Rules();
    EXPECT_EQ(m.Plays(kOut), 0);
    EXPECT_EQ(m.board.outs, 0);
    // Next frame: the out is counted and called, with its one sound; the ball lies dead
    // behind the plate while the call blinks, as after any other out.
    m.Rules();
    EXPECT_EQ(m.Plays(kOut), 1);
    EXPECT_EQ(m.board.outs, 1);
    EXPECT_EQ(m.board.outLamp[1], 1);
    EXPECT_EQ(m.board.strikes, 0);
    EXPECT_EQ(m.board.strikeLamp[2], 0);
    EXPECT_EQ(m.ball.state, kBallDead);
    EXPECT_EQ(m.board.announcement, kAnnounceOut);
    EXPECT_TRUE(m.board.strikeOutCall);
    for (int i = 0; i < 5; ++i) m.Rules();
    EXPECT_EQ(m.board.announcement, kAnnounceOut);
    EXPECT_EQ(m.board.outs, 1);
    // Back in the pitcher's hand (the camera rig's doing), the call is cleared.
    m.ball.state = kBallHeld;
    m.Rules();
    EXPECT_EQ(m.board.announcement, kAnnounceNothing);
    EXPECT_FALSE(m.board.strikeOutCall);
    EXPECT_EQ(m.Plays(kOut), 1);
    EXPECT_EQ(m.sounds.played.size(), 1u);
}

TEST(ThirdStrike, OnTheThirdOutPlaysTheChangeSoundOnly) {
    MatchBench m;
    SetCount(m.board, 2, 0, 2);
    m.BallAtJudgeBox();
    m.board.pitchIsStrike = true;
    m.Rules();
    m.Rules();
    // As after a batted ball's third out: the change call, no out call.
    EXPECT_EQ(m.Plays(kOut), 0);
    EXPECT_EQ(m.Plays(kChange), 1);
    EXPECT_EQ(m.sounds.played.size(), 1u);
    EXPECT_TRUE(m.board.changePending);
    EXPECT_EQ(m.board.outs, 0);
    EXPECT_EQ(m.board.outLamp[1] + m.board.outLamp[2], 0);
    EXPECT_EQ(m.ball.state, kBallDead);
    EXPECT_EQ(m.board.announcement, kAnnounceOut);
    EXPECT_FLOAT_EQ(m.ball.speed, 0.75f);
}

TEST(Walk, ShowsItsAnnouncementForOneFrameAndPutsTheBatterOnFirst) {
    MatchBench m;
    SetCount(m.board, 1, 3);
    m.BallAtJudgeBox();
    m.board.pitchIsBall = true;
    m.Rules();
    EXPECT_EQ(m.board.announcement, kAnnounceWalk);
    EXPECT_EQ(m.board.resultColour, 0xDFFFFFFFu);
    // The figures' judge step of the next frame consumes the walk.
    JudgeStep(m.players, m.board, m.ball);
    EXPECT_EQ(m.Bases(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(m.board.walkPending);
    m.Rules();
    EXPECT_EQ(m.board.announcement, kAnnounceNothing);
    EXPECT_EQ(m.Plays(kWalk), 1);
}

TEST(Foul, AddsAStrikeOnlyBelowTwoAndIsNeverAnInfieldOut) {
    for (int before : {0, 1, 2}) {
        SCOPED_TRACE(before);
        MatchBench m;
        SetCount(m.board, before, 0);
        // A batted ball that stopped behind a foul plane, inside the infield sphere.
        m.board.infieldSphere = {{40, 1, 0}, 28};
        m.PlaceBall({40, 1.5f, 0}, kBallBatted, 0);
        m.map.ResolveContacts(nullptr, nullptr, &m.board, &m.ball);
        m.Rules();
        EXPECT_TRUE(m.map.foul);
        EXPECT_EQ(m.ball.state, kBallDead);
        EXPECT_EQ(m.board.strikes, before < 2 ? before + 1 : 2);
        EXPECT_EQ(m.board.announcement, kAnnounceFoul);
        EXPECT_FALSE(m.board.outPending);
        EXPECT_EQ(m.board.outs, 0);
        EXPECT_EQ(m.Plays(kHit), 0);
    }
}

TEST(BallAtRestInInfield, NeedsABattedBallStoppedInsideAndNoFoul) {
    MatchBench m;
    const Vector3 inside{1, 1, -75};
    const Vector3 outside{1, 1, -10};
    struct Case {
        Vector3 at;
        BallState state;
        float speed;
        int announcement;
        bool want;
    };
    for (const Case& c :
         {Case{inside, kBallBatted, 0, 0, true}, Case{inside, kBallBatted, 0.01f, 0, false},
          Case{inside, kBallDead, 0, 0, false}, Case{inside, kBallBatted, 0, kAnnounceFoul, false},
          Case{inside, kBallBatted, 0, kAnnounceHit, true},
          Case{outside, kBallBatted, 0, 0, false}}) {
        m.PlaceBall(c.at, c.state, c.speed);
        m.board.announcement = c.announcement;
        EXPECT_EQ(BallAtRestInInfield(m.ball, m.board), c.want)
            << c.at.z << " " << c.state << " " << c.speed << " " << c.announcement;
    }
}

// The verdict on a batted ball, by where it is and whether it moves.
struct BattedCase {
    const char* name;
    int areaCode;  // the code of an area under the ball, or -1 for none
    bool inInfield;
    float speed;
    bool single;
    int extraBases;
    bool out;
    int announcement;
    const char* sound;
};

class BattedBallTable : public testing::TestWithParam<BattedCase> {};

TEST_P(BattedBallTable, JudgesTheBall) {
    const BattedCase& c = GetParam();
    MatchBench m;
    const Vector3 at = c.inInfield ? Vector3{1, 1, -75} : Vector3{0, 1, 40};
    m.PlaceBall(at, kBallBatted, c.speed);
    if (c.areaCode >= 0) {
        // The first area with this code, put under the ball.
        for (int k = 0; k < kFieldAreaCount; ++k) {
            if (kFieldAreaTable[k].code == c.areaCode) {
                m.map.areas[k] = AreaAround(at);
                break;
            }
        }
    }
    m.Rules();
    EXPECT_EQ(m.board.singlePending, c.single);
    EXPECT_EQ(m.board.extraBasePending, c.extraBases);
    EXPECT_EQ(m.board.outPending, c.out);
    EXPECT_EQ(m.board.announcement, c.announcement);
    // The verdict is judged for each of the seven baskets, to the same result; its
    // sound plays once, not once a basket (several voices started together).
    if (c.sound) {
        EXPECT_EQ(m.Plays(c.sound), 1);
        EXPECT_EQ(m.sounds.played.size(), 1u);
    } else {
        EXPECT_TRUE(m.sounds.played.empty());
    }
    EXPECT_EQ(m.ball.state, kBallBatted);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, BattedBallTable,
    testing::Values(BattedCase{"rolling_nowhere", -1, false, 1.0f, false, 0, false, 0, nullptr},
                    BattedCase{"stopped_outfield", -1, false, 0.0f, true, 0, false, 1, kHit},
                    BattedCase{"stopped_infield", -1, true, 0.0f, false, 0, true, 0, nullptr},
                    BattedCase{"rolling_infield", -1, true, 1.0f, false, 0, false, 0, nullptr},
                    BattedCase{"out_area", 0, false, 1.0f, false, 0, true, 0, nullptr},
                    BattedCase{"single_area", 1, false, 1.0f, true, 0, false, 1, kHit},
                    BattedCase{"double_area", 2, false, 1.0f, false, 2, false, 1, kHit},
                    BattedCase{"triple_area", 3, false, 1.0f, false, 3, false, 1, kHit},
                    BattedCase{"home_run_area", 4, false, 1.0f, false, 4, false, 5, kHomeRun},
                    BattedCase{"stopped_in_double_area", 2, false, 0.0f, true, 0, false, 1, kHit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BattedBall, StoppedInTheInfieldIsOutOnTheNextFrame) {
    MatchBench m;
    m.PlaceBall({1, 1, -75}, kBallBatted, 0);
    m.Rules();
    m.Rules();
    EXPECT_EQ(m.board.outs, 1);
    EXPECT_EQ(m.board.announcement, kAnnounceOut);
    EXPECT_EQ(m.ball.state, kBallDead);
    EXPECT_EQ(m.Plays(kOut), 1);
}

TEST(BattedBall, CaughtByABasketIsOut) {
    MatchBench m;
    m.PlaceBall({0, 1, 40}, kBallBatted, 0);
    m.baskets.baskets[4]->caught = true;
    m.Rules();
    EXPECT_TRUE(m.board.outPending);
    m.Rules();
    EXPECT_EQ(m.board.outs, 1);
    EXPECT_EQ(m.ball.state, kBallDead);
    EXPECT_EQ(m.board.announcement, kAnnounceOut);
}

TEST(BattedBall, NotJudgedAfterAFoulOrWithAWalkPending) {
    for (int which = 0; which < 2; ++which) {
        MatchBench m;
        m.PlaceBall({0, 1, 40}, kBallBatted, 0);
        m.map.foul = which == 0;
        m.board.walkPending = which == 1;
        JudgeBattedBall(m.board, m.baskets, m.map, m.ball);
        EXPECT_FALSE(m.board.singlePending);
        EXPECT_EQ(m.board.announcement, 0);
    }
}

TEST(BattedBall, BallBackInHandClearsCaughtFlagsAndPendingHits) {
    MatchBench m;
    m.PlaceBall({0, 1, -40}, kBallHeld, 0);
    m.baskets.baskets[2]->caught = true;
    m.board.extraBasePending = 3;
    m.board.singlePending = true;
    JudgeBattedBall(m.board, m.baskets, m.map, m.ball);
    EXPECT_FALSE(m.baskets.baskets[2]->caught);
    EXPECT_EQ(m.board.extraBasePending, 0);
    EXPECT_FALSE(m.board.singlePending);
    EXPECT_FALSE(m.board.outPending);
}

TEST(ResetForNewPitch, ClearsTheCountOnlyAfterABattedBall) {
    for (bool afterHit : {false, true}) {
        MatchBench m;
        SetCount(m.board, 2, 1);
        m.board.announcement = kAnnounceHit;
        m.board.blinkCount = 3;
        m.board.bannerX = 100;
        m.board.clearCountOnNextPitch = afterHit;
        m.board.pitchIsStrike = m.board.pitchIsBall = m.board.singlePending = true;
        ResetForNewPitch(m.board);
        EXPECT_EQ(m.board.announcement, 0);
        EXPECT_EQ(m.board.blinkCount, 0);
        EXPECT_EQ(m.board.bannerX, 645);
        EXPECT_EQ(m.board.resultColour, 0xDFFFFFFFu);
        EXPECT_EQ(m.board.strikes, afterHit ? 0 : 2);
        EXPECT_EQ(m.board.strikeLamp[2], afterHit ? 0 : 1);
        EXPECT_EQ(m.board.ballLamp[1], afterHit ? 0 : 1);
        EXPECT_FALSE(m.board.clearCountOnNextPitch);
        EXPECT_FALSE(m.board.pitchIsStrike || m.board.pitchIsBall || m.board.singlePending);
    }
}

// CheckMatchEnd at a third out: inning, the side that just batted, runs.
struct EndCase {
    int inning;
    BattingSide justBatted;
    int runs1, runs2;
    MatchResult want;
};

class MatchEndTable : public testing::TestWithParam<EndCase> {};

TEST_P(MatchEndTable, GivesTheResult) {
    const EndCase& c = GetParam();
    ScoreBoard board;
    board.inning = c.inning;
    board.runs1 = c.runs1;
    board.runs2 = c.runs2;
    board.changePending = true;
    EXPECT_EQ(CheckMatchEnd(board, c.justBatted), c.want);
    EXPECT_EQ(board.gameOver, c.want != kMatchRunning);
    // Without a third out nothing is checked.
    ScoreBoard quiet;
    quiet.inning = c.inning;
    quiet.runs1 = c.runs1;
    quiet.runs2 = c.runs2;
    EXPECT_EQ(CheckMatchEnd(quiet, c.justBatted), kMatchRunning);
}

INSTANTIATE_TEST_SUITE_P(Ends, MatchEndTable,
                         testing::Values(EndCase{1, 2, 5, 0, 0}, EndCase{8, 1, 0, 5, 0},
                                         EndCase{8, 2, 3, 3, 0}, EndCase{9, 2, 2, 1, kSide1Won},
                                         EndCase{9, 2, 1, 2, kSide2Won}, EndCase{9, 2, 1, 1, 0},
                                         EndCase{9, 1, 2, 1, 0}, EndCase{9, 1, 1, 2, kSide2Won},
                                         EndCase{9, 1, 1, 1, 0}, EndCase{11, 2, 4, 3, kSide1Won},
                                         EndCase{11, 1, 4, 3, 0}, EndCase{12, 2, 4, 3, kSide1Won},
                                         EndCase{12, 2, 3, 4, kSide2Won},
                                         EndCase{12, 2, 3, 3, kDraw}, EndCase{13, 2, 3, 3, 0}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             const EndCase& c = info.param;
                             return "Inning" + std::to_string(c.inning) + "Side" +
                                    std::to_string(c.justBatted) + "Batted" +
                                    std::to_string(c.runs1) + "To" + std::to_string(c.runs2);
                         });

// Plays the rules through whole half innings with outs only: the side in the
// field gets three outs, the change completes, and so on.
void PlayHalf(MatchBench& m, int runsForBatters) {
    std::int32_t& runs = m.battingSide == 1 ? m.board.runs1 : m.board.runs2;
    runs += runsForBatters;
    for (int out = 0; out < 3 && m.result == kMatchRunning; ++out) {
        m.PlaceBall({0, 1, -40}, kBallHeld, 0);
        m.board.outPending = true;
        m.Rules();
    }
    for (int frame = 0; frame < 200 && m.board.changePending && m.result == kMatchRunning;
         ++frame) {
        m.Rules();
    }
}

TEST(MatchEnd, DrawAfterTheFirstHalfOfTheTwelfthWithoutSideOneBatting) {
    MatchBench m;
    m.board.inning = 12;
    m.board.runs1 = m.board.runs2 = 4;
    PlayHalf(m, 0);
    EXPECT_EQ(m.result, kDraw);
    EXPECT_TRUE(m.board.gameOver);
    EXPECT_EQ(m.battingSide, 2);  // side 1 never came to bat
    // The change picture's fade is held at nothing once the match is over.
    EXPECT_FALSE(ChangeFadeStep(m.board));
    EXPECT_EQ(m.board.changeColour >> 24, 0u);
}

TEST(MatchEnd, SideOneLeadIsConfirmedOnlyAtTheEndOfTheNextFirstHalf) {
    MatchBench m;
    m.board.inning = 9;
    PlayHalf(m, 0);  // side 2 in the top of the 9th: 0 - 0, play on
    ASSERT_EQ(m.result, kMatchRunning);
    ASSERT_EQ(m.battingSide, 1);
    PlayHalf(m, 1);  // side 1 takes the lead in the bottom of the 9th
    EXPECT_EQ(m.result, kMatchRunning);
    EXPECT_EQ(m.board.inning, 10);
    EXPECT_EQ(m.battingSide, 2);
    PlayHalf(m, 0);  // side 2 fails to score in the top of the 10th
    EXPECT_EQ(m.result, kSide1Won);
    EXPECT_EQ(m.board.inning, 10);
}

TEST(AddRuns, CapsAtNinetyNine) {
    MatchBench m;
    m.board.runs1 = 97;
    m.battingSide = 1;
    m.SetBases(true, true, false);
    m.PlaceBall({0, 1, 40}, kBallBatted, 1);
    AdvanceHomeRun(m.players, m.ball, m.board);
    EXPECT_EQ(m.board.playRuns, 3);
    AddRuns(m.board, m.battingSide);
    EXPECT_EQ(m.board.runs1, 99);
    EXPECT_EQ(m.board.runs2, 0);
    UpdateLamps(m.board);
    EXPECT_EQ(m.board.tens1, 9);
    EXPECT_EQ(m.board.ones1, 9);
    // Nothing pending: playRuns goes back to 1 and no run is added.
    AddRuns(m.board, m.battingSide);
    EXPECT_EQ(m.board.playRuns, 1);
    EXPECT_EQ(m.board.runs1, 99);
}

TEST(ChangeFade, CompletesAfterEightySteps) {
    ScoreBoard board;
    board.changeColour = 0xAFFFFFFF;
    for (int step = 1; step <= 80; ++step) {
        ASSERT_FALSE(ChangeFadeStep(board)) << step;
        ASSERT_EQ(board.changeColour >> 24, 0xAFu + step) << step;
    }
    EXPECT_EQ(board.changeColour, 0xFFFFFFFFu);
    EXPECT_TRUE(ChangeFadeStep(board));
    EXPECT_EQ(board.changeColour, 0xFFFFFFFFu);
}

// Frames from the third out until the sides have changed, with `others` more steppers
// of the fade (the bat always, the pitcher while the ball is in hand) per frame.
int FramesToChange(int others, BallState ballStateAfterOut) {
    MatchBench m;
    m.board.changeColour = 0xFFFFFFFF;
    m.board.outs = 2;
    m.board.outPending = true;
    // A batted ball (or a third strike) stays dead after the out; one in hand stays there.
    m.PlaceBall({0, 1, 40}, ballStateAfterOut == kBallDead ? kBallBatted : kBallHeld, 0);
    m.Rules();
    EXPECT_TRUE(m.board.changePending);
    EXPECT_EQ(m.ball.state, ballStateAfterOut);
    int frames = 0;
    while (m.board.changePending && frames < 1000) {
        ++frames;
        for (int i = 0; i < others; ++i) ChangeFadeStep(m.board);
        m.Rules();
    }
    EXPECT_EQ(m.battingSide, 1);
    EXPECT_EQ(m.halfInning, 1);
    return frames;
}

TEST(ChangeFade, LastsTwentySevenFramesWithTheBallInHandAndFortyWhileDead) {
    EXPECT_EQ(FramesToChange(2, kBallHeld), 27);
    EXPECT_EQ(FramesToChange(1, kBallDead), 40);
}

TEST(ChangeSides, RebuildsBasketsClearsBasesAndResetsThePitchSpeed) {
    MatchBench m;
    m.baskets.baskets[0]->position = {99, 0, 99};
    m.baskets.baskets[0]->caught = true;
    m.SetBases(true, true, true);
    PitcherOf(m.players)->SetSpeed(1.85f);
    m.board.changePending = true;
    m.board.changeColour = 0xFEFFFFFF;
    ChangeSides(m.board, m.baskets, m.players, m.battingSide, m.halfInning);
    ASSERT_EQ(m.baskets.baskets.size(), 7u);
    EXPECT_FLOAT_EQ(m.baskets.baskets[0]->position.x, 40);
    EXPECT_FLOAT_EQ(m.baskets.baskets[0]->position.z, -49);
    EXPECT_FALSE(m.baskets.baskets[0]->caught);
    EXPECT_EQ(m.Bases(), (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(PitcherOf(m.players)->pitchSpeed, 1.2f);
    // This step brought the fade to full; the next completes the change.
    EXPECT_TRUE(m.board.changePending);
    ChangeSides(m.board, m.baskets, m.players, m.battingSide, m.halfInning);
    EXPECT_FALSE(m.board.changePending);
    EXPECT_EQ(m.battingSide, 1);
    EXPECT_EQ(m.halfInning, 1);
    EXPECT_EQ(m.board.inning, 1);
    // After side 1's half the inning moves on.
    m.board.changePending = true;
    ChangeSides(m.board, m.baskets, m.players, m.battingSide, m.halfInning);
    EXPECT_EQ(m.battingSide, 2);
    EXPECT_EQ(m.halfInning, 2);
    EXPECT_EQ(m.board.inning, 2);
}

TEST(ResetForNewHalf, PutsTheBatInBoxOneAndKeepsRunsAndInning) {
    MatchBench m;
    m.bat.TakeStance(2);
    m.board.inning = 4;
    m.board.runs2 = 3;
    m.board.extraBasePending = 2;
    m.board.runsPending = true;
    SetCount(m.board, 2, 3, 2);
    ResetForNewHalf(m.board, m.ball, m.bat);
    EXPECT_EQ(m.bat.stance, 1);
    EXPECT_FLOAT_EQ(m.bat.position.x, -10);
    EXPECT_EQ(m.board.strikes + m.board.balls + m.board.outs, 0);
    int lamps = 0;
    for (int v : m.board.strikeLamp) lamps += v;
    for (int v : m.board.ballLamp) lamps += v;
    for (int v : m.board.outLamp) lamps += v;
    EXPECT_EQ(lamps, 0);
    EXPECT_EQ(m.board.inning, 4);
    EXPECT_EQ(m.board.runs2, 3);
    EXPECT_EQ(m.board.extraBasePending, 2);
    EXPECT_TRUE(m.board.runsPending);
    EXPECT_EQ(m.board.changeColour, 0xAFFFFFFFu);
}

TEST(ResultBlink, ThreeBlinksFromDFTakeSeventySixSteps) {
    ScoreBoard board;
    board.resultColour = 0xDFFFFFFF;
    EXPECT_FALSE(ResultBlinkStep(board, 0.08f));  // no announcement: nothing moves
    EXPECT_EQ(board.resultColour, 0xDFFFFFFFu);
    board.announcement = kAnnounceHit;
    int steps = 0;
    while (board.blinkCount < 3 && steps < 1000) {
        EXPECT_FALSE(ResultBlinkStep(board, 0.08f));
        ++steps;
    }
    EXPECT_EQ(steps, 76);
    EXPECT_TRUE(ResultBlinkStep(board, 0.08f));
}

TEST(Banner, ThreePassesOffTheLeftEdge) {
    ScoreBoard board;
    board.announcement = kAnnounceHomeRun;
    board.bannerX = 645;
    board.bannerStep = 2;
    int steps = 0;
    while (!BannerStep(board) && steps < 10000) ++steps;
    // 645 + 256 pixels at 2 a step, three times, then the step that reports the end.
    EXPECT_EQ(steps, 3 * ((645 + 256 + 1) / 2));
    board.announcement = kAnnounceHit;
    EXPECT_FALSE(BannerStep(board));
}

}  // namespace
}  // namespace rules_test

namespace rules_test {
namespace {

// Whole match frames over the game's generated board, ball, bat, figures and
// baskets, in the match's update order (camera, dome and stadium left out).
class GameFrames : public testing::Test {
protected:
    void SetUp() override {
        const std::string root = YORUTEMU_SOURCE_DIR;
        if (!std::filesystem::exists(root + "/" + kFieldMapModelPath)) {
            GTEST_SKIP() << "no generated data";
        }
        std::filesystem::current_path(root);
        board.Setup(nullptr, nullptr, nullptr, nullptr, nullptr, &sounds);
        map.Load(nullptr, nullptr, &sounds);
        bat.Load(nullptr, &sounds);
        ball.Load(nullptr);
        LoadPlayerModels(players);
        LoadBasketModel(baskets);
        LoadPlayerSounds(players, &sounds);
        SetUpPlayers(players, recorder);
        SetUpBaskets(baskets);
        ResetRandom();
    }

    void Frame(std::uint32_t pressed, std::uint32_t held) {
        keys.pressed = pressed;
        keys.held = held;
        // The rig hands a dead ball back to the pitcher once its call has blinked.
        rig.Step(false, board, camera, ball, keys, battingSide);
        UpdateBaskets(baskets, board, ball, random);
        map.CallPitch(ball, bat, board);
        map.ResolveContacts(nullptr, nullptr, &board, &ball);
        ball.Update(keys, battingSide);
        bat.Update(ball, keys, board, battingSide, random);
        UpdatePlayers(players, keys, map, ball, board, battingSide);
        UpdateRules(ball, bat, battingSide, board, map, baskets, players, halfInning, result);
        recorder.WriteIfEnded();
        if (board.announcement == kAnnounceOut) ++outCallFrames;
        ++frames;
    }

    // Throws once the change fade allows it and flies the ball until it is back in
    // the pitcher's hand, holding `steer` all the way.
    void Pitch(std::uint32_t steer) {
        while (!ChangeFadeStepDone() && frames < 100000) Frame(0, 0);
        Frame(Key(6), Key(6));
        int guard = 0;
        while (ball.state == kBallHeld && ++guard < 200) Frame(0, steer);
        while (ball.state != kBallHeld && ++guard < 2000) Frame(0, steer);
        ASSERT_EQ(ball.state, kBallHeld);
        // Let the arm come back before the next throw.
        while (PitcherOf(players)->winding || PitcherOf(players)->recovering) Frame(0, 0);
    }

    bool ChangeFadeStepDone() const { return (board.changeColour >> 24) == 0xFF; }

    field_test::RecordingSoundKit sounds;
    CameraRig rig;
    Camera camera;
    PitchRecorder recorder{field_test::WriteTempFile("pitch_data.txt", "")};
    ScoreBoard board;
    Ball ball;
    RandomGenerator random;
    Bat bat;
    FieldMap map;
    BasketGroup baskets;
    PlayerGroup players;
    input::KeyMasks keys;
    BattingSide battingSide = 2;
    HalfInning halfInning = 2;
    MatchResult result = kMatchRunning;
    int frames = 0;
    int outCallFrames = 0;
};

TEST_F(GameFrames, ThreePitchesDownTheMiddleNotSwungAtMakeAnOut) {
    for (int pitch = 1; pitch <= 2; ++pitch) {
        Pitch(0);
        EXPECT_EQ(board.strikes, pitch);
    }
    EXPECT_EQ(outCallFrames, 0);
    Pitch(0);
    EXPECT_EQ(board.outs, 1);
    EXPECT_EQ(board.strikes, 0);
    // The strike-out was called on the screen while it blinked three times.
    EXPECT_GT(outCallFrames, 60);
    // Two strike calls and one out call.
    EXPECT_EQ(sounds.Plays("data/se/strike.wav"), 2);
    EXPECT_EQ(sounds.Plays("data/se/out.wav"), 1);
    // Each pitch was recorded to its file, the last one too.
    std::ifstream file(recorder.Path());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.substr(0, 2), "{\n");
    EXPECT_EQ(text.back(), '}');
}

TEST_F(GameFrames, FourPitchesSteeredWideMakeAWalk) {
    for (int pitch = 1; pitch <= 4; ++pitch) Pitch(Key(9));
    Frame(0, 0);
    EXPECT_EQ(board.balls, 0);
    EXPECT_EQ(board.strikes, 0);
    EXPECT_EQ(sounds.Plays("data/se/ball.wav"), 3);
    EXPECT_EQ(sounds.Plays("data/se/foreball.wav"), 1);
    EXPECT_EQ(players.baseCode, 1);
    EXPECT_TRUE(players.figures[0]->active);
}

}  // namespace
}  // namespace rules_test
