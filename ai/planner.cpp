/*
 * Turns the match view into held keys and mouse input, one frame at a time. Observe compares the
 * view with the one Finish stored last frame, Pitch and Bat add keys to the frame, and Finish
 * writes the cursor and stores the view, so it has to come last. Pitch works through a plan drawn
 * when the ball comes to hand and passes control to PlaceBaskets while a basket is being moved.
 * Bat decides once per pitch and then only times the swing. Both roles draw from one generator, so
 * the order of the draws is part of the behaviour.
 */
#include "ai/planner.h"

#include <algorithm>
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
// Bat compares strictly, so a crossing exactly on either edge counts as a ball.
constexpr float kZoneLeft = -4.8f;
constexpr float kZoneRight = 2.7f;
// Frames before the ball reaches the plate at which a swing key let go meets the ball.
constexpr float kReleaseLead = 9.0f;
// With three balls the batter chases this share of what it would otherwise chase.
constexpr double kThreeBallChase = 0.4;
// The slide gives up after this many frames with the ball in hand.
constexpr int kSlideFrames = 150;

// The announcements after which the next batter steps in: a hit, an out, a walk, a
// home run.
bool NextBatterCalled(std::int32_t announcement) {
    return announcement == 1 || announcement == 2 || announcement == 3 || announcement == 5;
}

}  // namespace

// skill_ is a reference, so the Skill passed in must outlive the planner; SkillOf and BotSkill
// return constants that do.
Planner::Planner(const Skill& skill, const Habits& habits, std::uint32_t seed)
    : skill_(skill), habits_(habits), draws_(seed) {}

void Planner::Observe(const baseball::MatchView& view) {
    // Without a last view there is nothing to compare, so the pitcher's progress is reset and a
    // new batter assumed.
    if (!haveLast_) {
        heldFrames_ = 0;
        placing_ = {};
        newBatter_ = true;
    } else if (view.outs != last_.outs || view.batting != last_.batting ||
               (view.announcement != last_.announcement && NextBatterCalled(view.announcement))) {
        // The mark stays until Bat uses it. An announcement counts only on the frame it changes,
        // so one that stays up does not mark a second batter.
        newBatter_ = true;
    }
}

void Planner::Finish(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    frame.cursorX = cursorX_;
    frame.cursorY = cursorY_;
    // Stored after the decisions, because Bat takes the ball's speed from view minus last_; stored
    // earlier, the difference would be zero and the batter would not swing.
    last_ = view;
    haveLast_ = true;
}

PitchPlan Planner::NewPitchPlan() {
    PitchPlan plan;
    if (style_) {
        plan.slideTo = draws_.UniformReal(-3.5f, 1.5f);
        // Style speeds 1 to 5 become plan speeds 0 to 4: 3 gives 2, and 7 is clamped to 5 and
        // gives 4. Zero or less draws one evenly.
        plan.speed = style_->speed > 0 ? std::clamp(style_->speed, 1, 5) - 1 : draws_.Uniform(0, 4);
        plan.throwDelay = draws_.Uniform(10, 50);
        if (style_->steered) {
            plan.steerDirection = draws_.Chance(0.5) ? 1 : -1;
            plan.steerStart = draws_.Uniform(3, 25);
            plan.steerFrames = draws_.Uniform(3, 15);
        }
        return plan;
    }
    // Mostly over the plate; otherwise wide on either side, for a ball.
    if (draws_.Chance(skill_.inZone)) {
        plan.slideTo = draws_.UniformReal(-3.5f, 1.5f);
    } else {
        // Both ranges lie outside the batter's zone of -4.8 to 2.7.
        plan.slideTo =
            draws_.Chance(0.5) ? draws_.UniformReal(-6.4f, -5.2f) : draws_.UniformReal(3.2f, 6.4f);
    }
    plan.speed = draws_.Weighted(skill_.speedWeights);
    plan.throwDelay = draws_.Uniform(10, 50);
    plan.place = draws_.Chance(skill_.placeChance);
    if (draws_.Chance(skill_.steerChance)) {
        plan.steerDirection = draws_.Chance(0.5) ? 1 : -1;
        plan.steerStart = draws_.Uniform(3, 25);
        plan.steerFrames = draws_.Uniform(3, 15);
    }
    if (draws_.Chance(skill_.hideChance)) {
        plan.hideStart = draws_.Uniform(0, 20);
        plan.hideFrames = draws_.Uniform(5, 40);
    }
    return plan;
}

void Planner::Pitch(const baseball::MatchView& view, std::int32_t side,
                    baseball::OpponentFrame& frame) {
    // Back to zero whenever the ball leaves the hand, so its return starts a new plan.
    if (view.ball != kBallHeld) heldFrames_ = 0;
    if (view.ball == kBallHeld) {
        if (heldFrames_ == 0) {
            plan_ = NewPitchPlan();
            settledFrames_ = 0;
            sinceThrow_ = -1;
            flightFrames_ = 0;
        }
        ++heldFrames_;
        // The plan is already drawn and heldFrames_ keeps counting, but no key is pressed during
        // the change.
        if (view.changePending) return;
        // The step test keeps a placement going once begun; plan_.place alone only starts one.
        if (placing_.step != 0 || plan_.place) {
            PlaceBaskets(view, side, frame);
            return;
        }
        if (habits_.leaveStrayPlacement && view.placement) {
            // Starts at the leaving step, so the first thing pressed is the placement key and no
            // basket is touched.
            placing_ = Placement{5, 0};
            PlaceBaskets(view, side, frame);
            return;
        }
        // Within 0.1 of the target neither key is held, which stops the pitcher swaying around it.
        // From frame 150 the slide counts as finished wherever the pitcher stands, so the throw
        // still comes.
        const float gap = plan_.slideTo - view.pitcherX;
        if (gap > 0.1f && heldFrames_ < kSlideFrames) {
            frame.held |= ActionBit(side, Action::Right);
        } else if (gap < -0.1f && heldFrames_ < kSlideFrames) {
            frame.held |= ActionBit(side, Action::Left);
        } else if (view.batterReady || !habits_.waitForReadyBatter) {
            ++settledFrames_;
        }
        // The throw keys are held for one frame. If the ball is still in hand 30 frames later,
        // sinceThrow_ returns to -1, and since settledFrames_ is still past the delay the keys go
        // down again on the 31st.
        if (sinceThrow_ < 0) {
            if (settledFrames_ >= plan_.throwDelay) {
                frame.held |= ActionBit(side, input::SpeedAction(plan_.speed));
                frame.held |= ActionBit(side, Action::Throw);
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
    // flightFrames_ is 1 on the first frame in flight, and the end is exclusive: start 10 with 5
    // frames steers on frames 10 to 14.
    if (plan_.steerDirection != 0 && flightFrames_ >= plan_.steerStart &&
        flightFrames_ < plan_.steerStart + plan_.steerFrames) {
        frame.held |= ActionBit(side, plan_.steerDirection > 0 ? Action::Right : Action::Left);
    }
    if (plan_.hideFrames > 0 && flightFrames_ >= plan_.hideStart &&
        flightFrames_ < plan_.hideStart + plan_.hideFrames) {
        frame.held |= ActionBit(side, Action::Hide);
    }
}

void Planner::PlaceBaskets(const baseball::MatchView& view, std::int32_t side,
                           baseball::OpponentFrame& frame) {
    Placement& p = placing_;
    if (p.step == 0) p = Placement{1, 0};
    // step is the frame's index within the current step. next() zeroes the counter after this
    // increment, so the following step begins at 0 on the next frame.
    const int step = p.frames++;
    const auto next = [&](int s) {
        p.step = s;
        p.frames = 0;
    };
    const auto done = [&] {
        // Clearing plan_.place as well keeps Pitch from starting a second placement for the same
        // pitch.
        p = {};
        plan_.place = false;
    };
    const std::uint32_t ctrl = ActionBit(side, Action::Placement);
    switch (p.step) {
        case 1:  // Ctrl, then wait for the top view to settle
            if (step == 0) frame.held |= ctrl;
            // The aim begins at index 3 at the earliest; if placement mode has not appeared by
            // index 10, the placement is dropped and the pitch goes on.
            if (view.placement && step >= 3) next(2);
            if (!view.placement && step >= 10) done();
            break;
        case 2: {  // the cursor onto a basket on the screen
            if (step == 0) {
                std::vector<int> visible;
                for (std::size_t i = 0; i < view.baskets.size(); ++i) {
                    const baseball::ScreenPoint& s = view.baskets[i];
                    // Baskets within 20 of a 640 by 480 screen's edge are passed over; with none
                    // left, the mode is simply left again.
                    if (s.x > 20 && s.x < 620 && s.y > 20 && s.y < 460) {
                        visible.push_back(static_cast<int>(i));
                    }
                }
                if (visible.empty()) {
                    next(5);
                    break;
                }
                p.basket = visible[draws_.Uniform(0, static_cast<int>(visible.size()) - 1)];
                p.fromX = view.baskets[p.basket].x;
                p.fromY = view.baskets[p.basket].y;
                cursorX_ = p.fromX;
                cursorY_ = p.fromY;
            } else if (step >= 2) {
                p.dragFrames = draws_.Uniform(10, 30);
                p.dx = draws_.UniformReal(-40, 40);
                p.dy = draws_.UniformReal(-40, 40);
                // -1 never equals a frame index, so the wheel stays still in that case.
                p.wheelFrame = draws_.Chance(0.3) ? draws_.Uniform(1, p.dragFrames) : -1;
                p.notches = draws_.Chance(0.5) ? 1 : -2;
                next(3);
            }
            break;
        }
        case 3: {  // drag with the left button held, slowly enough to be seen
            frame.buttons |= input::kMouseLeft;
            // With dragFrames 20 and dx 40, index 5 gives t = 0.25 and moves the cursor 10. t
            // stops at 1, so the button stays down two more frames at the end point.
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
                done();
            } else if (step >= 10) {
                // Still in placement mode after index 10: the step restarts and presses the key
                // again on its first frame.
                next(5);
            }
            break;
        default:
            done();
    }
}

void Planner::Bat(const baseball::MatchView& view, std::int32_t side,
                  baseball::OpponentFrame& frame) {
    if (view.ball == kBallHeld) {
        swing_ = {};
        if (newBatter_ && !view.changePending) {
            newBatter_ = false;
            // 3 - stance swaps the two boxes: 1 becomes 2 and 2 becomes 1.
            const std::int32_t want = draws_.Chance(0.3) ? 3 - view.stance : view.stance;
            if (want != view.stance) {
                stanceBit_ = ActionBit(side, want == 2 ? Action::Stance2 : Action::Stance1);
                stanceFrames_ = 2;
            }
        }
        if (stanceFrames_ > 0) {
            --stanceFrames_;
            frame.held |= stanceBit_;
        }
        return;
    }
    // Two successive views of the ball in flight are needed, or the difference would include its
    // jump from the hand.
    if (view.ball != kBallPitched || !haveLast_ || last_.ball != kBallPitched) return;

    // Speed and heading as the eye follows the ball.
    const float vz = view.ballPosition.z - last_.ballPosition.z;
    const float vx = view.ballPosition.x - last_.ballPosition.x;
    // The ball flies towards smaller z. Leaving here when it is not approaching also keeps the
    // division below away from zero.
    if (vz >= -0.01f) return;
    // At z = -43 and vz = -1.5, 60 units remain, which is 40 frames.
    const float framesLeft = (view.ballPosition.z - kPlateZ) / -vz;
    if (!swing_.decided) {
        swing_.decided = true;
        float crossing = view.ballPosition.x + vx * framesLeft;
        if (skill_.judgeError > 0) crossing += draws_.Normal(0, skill_.judgeError);
        const bool looksGood = crossing > kZoneLeft && crossing < kZoneRight;
        // At normal strength two strikes raise the chance for a good pitch from 0.78 to 0.9, and
        // three balls cut the one for a bad pitch from 0.24 to 0.096.
        const double p =
            looksGood
                ? (view.strikes == 2 ? std::max(skill_.swingAtStrike, skill_.twoStrikeSwing)
                                     : skill_.swingAtStrike)
                : (view.balls == 3 ? skill_.swingAtBall * kThreeBallChase : skill_.swingAtBall);
        swing_.swing = draws_.Chance(p);
        swing_.releaseLead = kReleaseLead + draws_.Normal(0, skill_.releaseError);
        // Wound up well before the ball comes near: the bat sweeps the plate on the way.
        swing_.windFrames = static_cast<float>(draws_.Uniform(16, 34));
    }
    if (!swing_.swing || swing_.released) return;
    // framesLeft is worked out anew each frame. With a lead of 9 and 20 wind frames, the key goes
    // down at 29 frames left and up at 9; released then stops a second wind-up.
    if (!swing_.winding && framesLeft <= swing_.releaseLead + swing_.windFrames) {
        swing_.winding = true;
    }
    if (swing_.winding && framesLeft <= swing_.releaseLead) {
        swing_.winding = false;
        swing_.released = true;
    }
    if (swing_.winding) frame.held |= ActionBit(side, Action::Swing);
}

}  // namespace pemrok::ai
