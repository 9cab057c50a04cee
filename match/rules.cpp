/*
 * Steps the match rules once a frame by passing pending flags on the ScoreBoard from one step to
 * the next. JudgeBattedBall and JudgePitch come late in the frame and raise outPending; ProcessOut
 * settles it at the start of the next one and, on a third out, raises changePending. CheckMatchEnd
 * has to look before ChangeSides, which clears that flag and flips the batting side once its fade
 * is over.
 */
#include "match/rules.h"

#include "match/ball.h"
#include "match/baskets.h"
#include "match/bat.h"
#include "match/field_map.h"
#include "match/pitcher.h"
#include "match/players.h"
#include "match/runners.h"

namespace pemrok::baseball {

namespace {

constexpr Color32 kResultColourAtRest = 0xDFFFFFFF;
constexpr Color32 kChangeColourAtStart = 0xAFFFFFFF;
constexpr float kChangeFadeStep = 0.006f;
constexpr std::int32_t kBannerStart = 645;
constexpr std::int32_t kBannerWidth = 256;
constexpr std::int32_t kMostRuns = 99;
constexpr float kBallSpeedAfterChange = 0.75f;

// A batted ball's call is judged once for every basket in the same frame, always to the
// same result; its sound is played by the first of them only, so that it is heard once
// and not as several voices started together.
void Announce(ScoreBoard& board, std::int32_t call, const sound::OwnedSound& sound) {
    if (board.announcement != call) board.PlaySound(sound);
    board.announcement = call;
}

void ClearLamps(std::int32_t* lamps, int count) {
    for (int i = 0; i < count; ++i) {
        lamps[i] = 0;
    }
}

void SetAlpha(Color32& colour, float alpha) {
    ColorF c = ArgbToColor(colour);
    c.a = alpha;
    colour = ColorToArgb(c);
}

}  // namespace

void UpdateRules(Ball& ball, Bat& bat, BattingSide& battingSide, ScoreBoard& board,
                 FieldMap& fieldMap, BasketGroup& baskets, PlayerGroup& players,
                 HalfInning& halfInning, MatchResult& matchResult) {
    board.shownBattingSide = battingSide;
    ProcessOut(board, ball, bat);
    const MatchResult result = CheckMatchEnd(board, battingSide);
    if (result != kMatchRunning) {
        matchResult = result;
        return;
    }
    if (board.changePending) {
        ChangeSides(board, baskets, players, battingSide, halfInning);
    }
    if (ball.state == kBallHeld) {
        ResetForNewPitch(board);
    } else if (ball.state == kBallDead && board.announcement == kAnnounceHomeRun) {
        BannerStep(board);
    }
    JudgeBattedBall(board, baskets, fieldMap, ball);
    JudgePitch(board, ball);
    UpdateLamps(board);
    // Comes after UpdateLamps has split the totals into digits, so new runs reach the digits on
    // the next frame.
    AddRuns(board, battingSide);
}

// The ball's state is read before it is overwritten, as it tells a strike-out from other outs.
// With 0 or 1 out, outs goes up; with 2 the change is raised instead and ResetForNewHalf sets outs
// back to 0, so it never reaches 3 here.
void ProcessOut(ScoreBoard& board, Ball& ball, Bat& bat) {
    if (!board.outPending) {
        return;
    }
    board.announcement = kAnnounceOut;
    // An out on a batted ball or on a third strike leaves the ball dead while the
    // call blinks on the screen; the camera rig hands it back to the pitcher.
    const bool strikeOut = ball.state == kBallPitched;
    const BallState next = ball.state == kBallBatted || strikeOut ? kBallDead : kBallHeld;
    board.strikeOutCall = strikeOut;
    if (board.outs < 2) {
        board.PlaySound(board.outSound);
        board.outs += 1;
        ClearCount(board);
        ball.state = next;
    } else if (board.outs == 2) {
        board.changePending = true;
        ResetForNewHalf(board, ball, bat);
        board.PlaySound(board.changeSound);
        ball.state = next;
    }
    board.outPending = false;
}

// Gives a result only while a change is pending in innings 9 to 12. Side 1 can win only at the end
// of side 2's half, while side 2 wins if it leads at either change: at 3 to 4 after side 1's half
// of the ninth, side 2 does not bat again. A level score plays on until side 2's half of the 12th
// ends in a draw.
MatchResult CheckMatchEnd(ScoreBoard& board, BattingSide battingSide) {
    if (!board.changePending || board.inning < 9 || board.inning > 12) {
        return kMatchRunning;
    }
    MatchResult result = kMatchRunning;
    if (battingSide == 2 && board.runs1 > board.runs2) {
        result = kSide1Won;
    } else if (board.runs1 < board.runs2) {
        result = kSide2Won;
    } else if (board.runs1 == board.runs2 && board.inning == 12 && battingSide == 2) {
        result = kDraw;
    }
    if (result != kMatchRunning) {
        board.gameOver = true;
    }
    return result;
}

// Called on each frame while the change is pending, so baskets, bases and pitch speed are reset
// again throughout the fade. The side flips only on the frame in which ChangeFadeStep returns
// true.
void ChangeSides(ScoreBoard& board, BasketGroup& baskets, PlayerGroup& players,
                 BattingSide& battingSide, HalfInning& halfInning) {
    // Any placement lasts one half inning.
    DestroyBaskets(baskets);
    SetUpBaskets(baskets);
    ClearBases(players);
    if (Picher* pitcher = PitcherOf(players)) {
        pitcher->SetSpeed(kDefaultPitchSpeed);
    }
    if (ChangeFadeStep(board)) {
        battingSide = battingSide == 1 ? 2 : 1;
        // Two changes make one inning: the number goes up on the change that finds halfInning at
        // 1, and the other one only sets it back to 1.
        if (halfInning == 1) {
            halfInning = 2;
            board.inning += 1;
        } else {
            halfInning = 1;
        }
        board.changePending = false;
    }
}

// The change colour starts with an alpha of 0xAF, or 175, so 80 calls raise it to 255 and the 81st
// returns true.
bool ChangeFadeStep(ScoreBoard& board) {
    // After the match the sign is made invisible and the fade never reports its end.
    if (board.gameOver) {
        SetAlpha(board.changeColour, 0.0f);
        return false;
    }
    const float alpha = ArgbToColor(board.changeColour).a;
    if (alpha >= 1.0f) {
        return true;
    }
    // The stored alpha is truncated to 8 bits, so every step raises it by exactly 1.
    SetAlpha(board.changeColour, alpha + kChangeFadeStep);
    return false;
}

void ResetForNewPitch(ScoreBoard& board) {
    board.announcement = kAnnounceNothing;
    board.resultColour = kResultColourAtRest;
    board.blinkCount = 0;
    board.bannerX = kBannerStart;
    board.bannerStep = 2;
    // The count normally outlives this reset, since strikes and balls add up over several pitches.
    if (board.clearCountOnNextPitch) {
        board.strikes = 0;
        board.balls = 0;
        ClearLamps(board.strikeLamp, 3);
        ClearLamps(board.ballLamp, 4);
        board.clearCountOnNextPitch = false;
    }
    board.pitchIsBall = false;
    board.pitchIsStrike = false;
    board.singlePending = false;
    board.strikeOutCall = false;
}

// A strike with one already counted makes strikes 2, and UpdateLamps lights strikeLamp[2] later in
// that frame; the next strike finds the lamp lit and becomes an out. Balls work the same way with
// ballLamp[3], where the fourth becomes a walk.
void JudgePitch(ScoreBoard& board, Ball& ball) {
    if (!ball.ReachedJudgeBox()) {
        return;
    }
    // The lamps are lit at the end of the frame that counted, so a lit lamp k means
    // k were counted before this pitch.
    if (board.strikeLamp[2] == 1 && board.pitchIsStrike) {
        // The ball flies on; the out of the next frame returns it and makes the call
        // (the out, or the change on a third out), so no sound here.
        board.outPending = true;
    } else if (board.ballLamp[3] == 1 && board.pitchIsBall) {
        ClearCount(board);
        board.PlaySound(board.walkSound);
        board.walkPending = true;
        board.announcement = kAnnounceWalk;
        ball.state = kBallHeld;
    } else if (board.pitchIsStrike) {
        if (board.strikes >= 2) {
            return;
        }
        board.strikes += 1;
        board.PlaySound(board.strikeSound);
        ball.state = kBallHeld;
    } else if (board.pitchIsBall) {
        if (board.balls >= 3) {
            return;
        }
        board.balls += 1;
        board.PlaySound(board.ballSound);
        ball.state = kBallHeld;
    }
}

void JudgeBattedBall(ScoreBoard& board, BasketGroup& baskets, const FieldMap& fieldMap,
                     Ball& ball) {
    if (ball.state == kBallHeld) {
        for (auto& basket : baskets.baskets) {
            basket->caught = false;
        }
        board.singlePending = false;
        board.extraBasePending = 0;
        return;
    }
    // A batted ball gets one call: once it has had one, nothing judges it again.
    if (ball.state != kBallBatted || CallMade(ball, board)) {
        return;
    }
    // A ball a basket holds is out, whatever area lies under that basket and however
    // still it lies beside the others.
    for (const auto& basket : baskets.baskets) {
        if (basket->caught) {
            board.outPending = true;
            return;
        }
    }
    for (const auto& basket : baskets.baskets) {
        JudgeBattedBallAt(board, *basket, fieldMap, ball);
    }
}

// Tries the outcomes in order. A ball stopped outside the infield is a single whatever area it
// lies on. Otherwise the area decides, and a ball at rest in the infield is out only if its area
// gives no hit or home run. A foul or a pending walk leaves the ball unjudged.
void JudgeBattedBallAt(ScoreBoard& board, const Basket& basket, const FieldMap& fieldMap,
                       const Ball& ball) {
    if (ball.state != kBallBatted || fieldMap.foul || board.walkPending) {
        return;
    }
    if (!basket.caught && ball.speed <= 0 && !BallAtRestInInfield(ball, board)) {
        board.singlePending = true;
        Announce(board, kAnnounceHit, board.hitSound);
        return;
    }
    const std::int32_t area = fieldMap.AreaCode(ball);
    if (area == kAreaSingle || area == kAreaDouble || area == kAreaTriple) {
        Announce(board, kAnnounceHit, board.hitSound);
        if (area == kAreaSingle) {
            board.singlePending = true;
        } else {
            board.extraBasePending = area;
        }
    } else if (area == kAreaHomeRun) {
        Announce(board, kAnnounceHomeRun, board.homeRunSound);
        board.extraBasePending = kAreaHomeRun;
    } else if (area == kAreaOut || BallAtRestInInfield(ball, board)) {
        board.outPending = true;
    }
}

bool CallMade(const Ball& ball, const ScoreBoard& board) {
    return ball.state == kBallDead || board.outPending ||
           (ball.state == kBallBatted && board.announcement != kAnnounceNothing);
}

bool BallAtRestInInfield(const Ball& ball, const ScoreBoard& board) {
    return ball.state == kBallBatted && ball.speed == 0 &&
           SphereOverlapsSphere(board.infieldSphere, ball.sphere) &&
           board.announcement != kAnnounceFoul;
}

// Lamps are indexed by the count itself, so 2 strikes light strikeLamp[2] and index 0 is never lit
// here. This only switches lamps on; the clearing functions put them out. A total of 27 splits
// into tens 2 and ones 7.
void UpdateLamps(ScoreBoard& board) {
    if (board.strikes > 0 && board.strikes < 3) {
        board.strikeLamp[board.strikes] = 1;
    }
    if (board.balls > 0 && board.balls < 4) {
        board.ballLamp[board.balls] = 1;
    }
    if (board.outs > 0 && board.outs < 3) {
        board.outLamp[board.outs] = 1;
    }
    board.ones1 = board.runs1 % 10;
    board.tens1 = board.runs1 / 10;
    board.ones2 = board.runs2 % 10;
    board.tens2 = board.runs2 / 10;
}

// playRuns falls back to 1 on each frame without pending runs, so a larger value has to be set
// together with runsPending. The total stops at 99, which keeps the tens to one digit: 98 plus 4
// gives 99.
void AddRuns(ScoreBoard& board, BattingSide battingSide) {
    if (!board.runsPending) {
        board.playRuns = 1;
        return;
    }
    std::int32_t& runs = battingSide == 1 ? board.runs1 : board.runs2;
    runs += board.playRuns;
    if (runs >= kMostRuns) {
        runs = kMostRuns;
    }
    board.runsPending = false;
}

// One blink is a fade out and back in, and true comes after three. blinkPhase holds the direction,
// false while fading out; blinkCount is shared with BannerStep.
bool ResultBlinkStep(ScoreBoard& board, float step) {
    if (board.announcement == kAnnounceNothing) {
        return false;
    }
    if (board.blinkCount == 3) {
        return true;
    }
    float alpha = ArgbToColor(board.resultColour).a;
    if (!board.blinkPhase) {
        alpha -= step;
        if (alpha <= 0) {
            board.blinkPhase = true;
        }
    } else {
        alpha += step;
        if (alpha >= 1) {
            board.blinkCount += 1;
            board.blinkPhase = false;
        }
    }
    SetAlpha(board.resultColour, alpha);
    return false;
}

// Moves the banner left until its whole width of 256 is past 0, then starts it over. From 645 at a
// step of 2 that takes 451 calls, ending at -257; after three passes it returns true.
bool BannerStep(ScoreBoard& board) {
    if (board.announcement != kAnnounceHomeRun) {
        return false;
    }
    if (board.blinkCount == 3) {
        return true;
    }
    board.bannerX -= board.bannerStep;
    if (board.bannerX + kBannerWidth <= 0) {
        board.blinkCount += 1;
        board.bannerX = kBannerStart;
    }
    return false;
}

void ClearCount(ScoreBoard& board) {
    board.pitchIsStrike = false;
    board.pitchIsBall = false;
    ClearLamps(board.strikeLamp, 3);
    ClearLamps(board.ballLamp, 4);
    board.balls = 0;
    board.strikes = 0;
    board.resultColour = kResultColourAtRest;
}

// Unlike ClearCount this also wipes the outs. It leaves the announcement and the ball's state to
// ProcessOut, and the change colour set here is where ChangeFadeStep begins.
void ResetForNewHalf(ScoreBoard& board, Ball& ball, Bat& bat) {
    board.pitchIsStrike = false;
    board.pitchIsBall = false;
    board.walkPending = false;
    board.singlePending = false;
    board.clearCountOnNextPitch = false;
    ClearLamps(board.strikeLamp, 3);
    ClearLamps(board.ballLamp, 4);
    ClearLamps(board.outLamp, 3);
    board.balls = 0;
    board.strikes = 0;
    board.outs = 0;
    ball.speed = kBallSpeedAfterChange;
    bat.TakeStance(1);
    board.changeColour = kChangeColourAtStart;
    board.resultColour = kResultColourAtRest;
}

}  // namespace pemrok::baseball
