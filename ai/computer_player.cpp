#include "ai/computer_player.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/actions.h"
#include "base/frame_input.h"

namespace pemrok::ai {
namespace {

using input::Action;
using input::ActionBit;

// Where a pitch crosses the plate (z), and the strike zone across x, ball included,
// as a batter judges them by eye.
constexpr float kPlateZ = -103.0f;
constexpr float kZoneLeft = -4.8f;
constexpr float kZoneRight = 2.7f;
// Frames before the ball reaches the plate at which a swing key let go meets the ball.
constexpr float kReleaseLead = 9.0f;

constexpr std::int32_t kCpuNormalLevel = 1;
constexpr std::int32_t kBallHeld = 0;
constexpr std::int32_t kBallPitched = 1;

// Measured against the bot: slow pitches are the hardest to hit well and fast ones
// the easiest, so easy throws hard and straight and strong mostly slow, steered and
// hidden; the batter's timing spread does the rest. Normal sits between them: with a
// release spread of 7.5 frames and 35 % of its pitches at the two fastest speeds it
// won only 35 of 100 matches against the bot (scripts/strength, seeds 1 to 100), so
// it times and judges a little better, chases fewer balls and throws slower.
constexpr Skill kSkills[3] = {
    {12.0f, 3.0f, 0.60, 0.45, 0.80, {5, 15, 30, 30, 20}, 0.0, 0.0, 0.02},
    {6.0f, 1.2f, 0.78, 0.24, 0.70, {25, 25, 25, 20, 5}, 0.20, 0.10, 0.06},
    {1.5f, 0.05f, 0.95, 0.05, 0.60, {55, 30, 15, 0, 0}, 0.25, 0.15, 0.08},
};

}  // namespace

const Skill& SkillOf(std::int32_t level) {
    return kSkills[std::clamp(level, 0, 2)];
}

ComputerPlayer::ComputerPlayer(std::int32_t level, std::int32_t side, std::uint32_t seed)
    : level_(level), side_(side), seed_(seed), skill_(SkillOf(level)), random_(seed) {}

ComputerPlayer::ComputerPlayer(const PitchStyle& style, std::int32_t side, std::uint32_t seed)
    : ComputerPlayer(kCpuNormalLevel, side, seed) {
    style_ = style;
}

void ComputerPlayer::Decide(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    frame = {};
    if (!haveLast_) {
        heldFrames_ = 0;
        newBatter_ = true;
    } else if (view.outs != last_.outs || view.batting != last_.batting ||
               (view.announcement != last_.announcement &&
                (view.announcement == 1 || view.announcement == 2 || view.announcement == 3 ||
                 view.announcement == 5))) {
        newBatter_ = true;
    }
    if (view.batting == side_) {
        placing_ = {};
        heldFrames_ = 0;
        Bat(view, frame);
    } else {
        swing_ = {};
        Pitch(view, frame);
    }
    frame.cursorX = cursorX_;
    frame.cursorY = cursorY_;
    last_ = view;
    haveLast_ = true;
}

ComputerPlayer::PitchPlan ComputerPlayer::NewPitchPlan() {
    PitchPlan plan;
    if (style_) {
        plan.slideTo = UniformReal(-3.5f, 1.5f);
        plan.speed = style_->speed > 0 ? std::clamp(style_->speed, 1, 5) - 1 : Uniform(0, 4);
        plan.throwDelay = Uniform(10, 50);
        if (style_->steered) {
            plan.steerDirection = Chance(0.5) ? 1 : -1;
            plan.steerStart = Uniform(3, 25);
            plan.steerFrames = Uniform(3, 15);
        }
        return plan;
    }
    if (Chance(skill_.inZone)) {
        plan.slideTo = UniformReal(-3.5f, 1.5f);
    } else {
        plan.slideTo = Chance(0.5) ? UniformReal(-6.4f, -5.2f) : UniformReal(3.2f, 6.4f);
    }
    plan.speed = std::discrete_distribution<int>(std::begin(skill_.speedWeights),
                                                 std::end(skill_.speedWeights))(random_);
    plan.throwDelay = Uniform(10, 50);
    plan.place = Chance(skill_.placeChance);
    if (Chance(skill_.steerChance)) {
        plan.steerDirection = Chance(0.5) ? 1 : -1;
        plan.steerStart = Uniform(3, 25);
        plan.steerFrames = Uniform(3, 15);
    }
    if (Chance(skill_.hideChance)) {
        plan.hideStart = Uniform(0, 20);
        plan.hideFrames = Uniform(5, 40);
    }
    return plan;
}

void ComputerPlayer::Pitch(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    if (view.ball != kBallHeld) heldFrames_ = 0;
    if (view.ball == kBallHeld) {
        if (heldFrames_ == 0) {
            plan_ = NewPitchPlan();
            settledFrames_ = 0;
            sinceThrow_ = -1;
            flightFrames_ = 0;
        }
        ++heldFrames_;
        if (view.changePending) return;
        if (placing_.step != 0 || plan_.place) {
            PlaceBaskets(view, frame);
            return;
        }
        const float gap = plan_.slideTo - view.pitcherX;
        if (gap > 0.1f && heldFrames_ < 150) {
            frame.held |= ActionBit(side_, Action::Right);
        } else if (gap < -0.1f && heldFrames_ < 150) {
            frame.held |= ActionBit(side_, Action::Left);
        } else if (view.batterReady) {
            // The delay before the throw runs from when the batter is ready.
            ++settledFrames_;
        }
        if (sinceThrow_ < 0) {
            if (settledFrames_ >= plan_.throwDelay) {
                frame.held |= ActionBit(side_, input::SpeedAction(plan_.speed));
                frame.held |= ActionBit(side_, Action::Throw);
                sinceThrow_ = 0;
            }
        } else if (++sinceThrow_ >= 30) {
            // The arm was still busy or the sides were changing: press again.
            sinceThrow_ = -1;
        }
        return;
    }
    if (view.ball != kBallPitched) return;
    ++flightFrames_;
    if (plan_.steerDirection != 0 && flightFrames_ >= plan_.steerStart &&
        flightFrames_ < plan_.steerStart + plan_.steerFrames) {
        frame.held |= ActionBit(side_, plan_.steerDirection > 0 ? Action::Right : Action::Left);
    }
    if (plan_.hideFrames > 0 && flightFrames_ >= plan_.hideStart &&
        flightFrames_ < plan_.hideStart + plan_.hideFrames) {
        frame.held |= ActionBit(side_, Action::Hide);
    }
}

void ComputerPlayer::PlaceBaskets(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    Placement& p = placing_;
    if (p.step == 0) p = Placement{1, 0};
    const int step = p.frames++;
    const auto next = [&](int s) {
        p.step = s;
        p.frames = 0;
    };
    const std::uint32_t ctrl = ActionBit(side_, Action::Placement);
    switch (p.step) {
        case 1:  // Ctrl, then wait for the top view to settle
            if (step == 0) frame.held |= ctrl;
            if (view.placement && step >= 3) next(2);
            if (!view.placement && step >= 10) {
                p = {};
                plan_.place = false;
            }
            break;
        case 2: {  // the cursor onto a basket on the screen
            if (step == 0) {
                std::vector<int> visible;
                for (std::size_t i = 0; i < view.baskets.size(); ++i) {
                    const baseball::ScreenPoint& s = view.baskets[i];
                    if (s.x > 20 && s.x < 620 && s.y > 20 && s.y < 460) {
                        visible.push_back(static_cast<int>(i));
                    }
                }
                if (visible.empty()) {
                    next(5);
                    break;
                }
                p.basket = visible[Uniform(0, static_cast<int>(visible.size()) - 1)];
                p.fromX = view.baskets[p.basket].x;
                p.fromY = view.baskets[p.basket].y;
                cursorX_ = p.fromX;
                cursorY_ = p.fromY;
            } else if (step >= 2) {
                p.dragFrames = Uniform(10, 30);
                p.dx = UniformReal(-40, 40);
                p.dy = UniformReal(-40, 40);
                p.wheelFrame = Chance(0.3) ? Uniform(1, p.dragFrames) : -1;
                p.notches = Chance(0.5) ? 1 : -2;
                next(3);
            }
            break;
        }
        case 3: {  // drag with the left button held, slowly enough to be seen
            frame.buttons |= input::kMouseLeft;
            const float t = std::min(1.0f, static_cast<float>(step) / p.dragFrames);
            cursorX_ = p.fromX + p.dx * t;
            cursorY_ = p.fromY + p.dy * t;
            if (step == p.wheelFrame) frame.wheel = p.notches;
            if (step >= p.dragFrames + 2) next(4);
            break;
        }
        case 4:  // let go
            if (step >= 5) next(5);
            break;
        case 5:  // Ctrl again, back to the pitch
            if (step == 0) frame.held |= ctrl;
            if (!view.placement && step >= 1) {
                p = {};
                plan_.place = false;
            } else if (step >= 10) {
                next(5);
            }
            break;
        default:
            p = {};
            plan_.place = false;
    }
}

void ComputerPlayer::Bat(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    if (view.ball == kBallHeld) {
        swing_ = {};
        if (newBatter_ && !view.changePending) {
            newBatter_ = false;
            const std::int32_t want = Chance(0.3) ? 3 - view.stance : view.stance;
            if (want != view.stance) {
                stanceBit_ = ActionBit(side_, want == 2 ? Action::Stance2 : Action::Stance1);
                stanceFrames_ = 2;
            }
        }
        if (stanceFrames_ > 0) {
            --stanceFrames_;
            frame.held |= stanceBit_;
        }
        return;
    }
    if (view.ball != kBallPitched || !haveLast_ || last_.ball != kBallPitched) return;

    // Speed and heading as the eye follows the ball.
    const float vz = view.ballPosition.z - last_.ballPosition.z;
    const float vx = view.ballPosition.x - last_.ballPosition.x;
    if (vz >= -0.01f) return;
    const float framesLeft = (view.ballPosition.z - kPlateZ) / -vz;
    if (!swing_.decided) {
        swing_.decided = true;
        const float crossing = view.ballPosition.x + vx * framesLeft + Normal(0, skill_.judgeError);
        const bool looksGood = crossing > kZoneLeft && crossing < kZoneRight;
        const double p =
            looksGood
                ? (view.strikes == 2 ? std::max(skill_.swingAtStrike, 0.9) : skill_.swingAtStrike)
                : (view.balls == 3 ? skill_.swingAtBall * 0.4 : skill_.swingAtBall);
        swing_.swing = Chance(p);
        swing_.releaseLead = kReleaseLead + Normal(0, skill_.releaseError);
        swing_.windFrames = static_cast<float>(Uniform(16, 34));
    }
    if (!swing_.swing || swing_.released) return;
    if (!swing_.winding && framesLeft <= swing_.releaseLead + swing_.windFrames) {
        swing_.winding = true;
    }
    if (swing_.winding && framesLeft <= swing_.releaseLead) {
        swing_.winding = false;
        swing_.released = true;
    }
    if (swing_.winding) frame.held |= ActionBit(side_, Action::Swing);
}

std::unique_ptr<baseball::IOpponent> MakeComputer(std::int32_t level, std::int32_t side,
                                                  std::uint32_t seed) {
    return std::make_unique<ComputerPlayer>(level, side, seed);
}

std::unique_ptr<baseball::IOpponent> MakePracticePitcher(const PitchStyle& style, std::int32_t side,
                                                         std::uint32_t seed) {
    return std::make_unique<ComputerPlayer>(style, side, seed);
}

}  // namespace pemrok::ai
