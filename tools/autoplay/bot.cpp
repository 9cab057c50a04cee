#include "bot.h"

#include <algorithm>
#include <cmath>

#include "base/actions.h"

namespace autoplay {
namespace {

namespace in = pemrok::input;

// A side's keys, read from the game's key table.
constexpr SideKeys KeysFromTable(int side) {
    using in::Action;
    const auto code = [side](Action action) { return in::KeyFor(side, action).virtualKey; };
    return {{code(Action::Speed1), code(Action::Speed2), code(Action::Speed3), code(Action::Speed4),
             code(Action::Speed5)},
            code(Action::Throw),
            code(Action::Left),
            code(Action::Right),
            code(Action::Hide),
            code(Action::Stance1),
            code(Action::Stance2),
            code(Action::Swing),
            code(Action::Placement)};
}

constexpr SideKeys kLeftSide = KeysFromTable(1);
constexpr SideKeys kRightSide = KeysFromTable(2);

// A key that skips a follow shot: neither side's throw key, and nothing in play uses it.
constexpr std::uint8_t kSkipKey = 'Q';

// Where a pitch crosses the plate (z), and the plate's strike zone across x, ball
// included, as a batter judges them by eye.
constexpr float kPlateZ = -103.0f;
constexpr float kZoneLeft = -4.8f;
constexpr float kZoneRight = 2.7f;
// Frames before the ball reaches the plate at which a swing key let go meets the
// ball, and the batter's spread around it.
constexpr float kReleaseLead = 9.0f;
constexpr float kReleaseError = 5.5f;

}  // namespace

const SideKeys& KeysOfSide(std::int32_t side) {
    return side == 1 ? kLeftSide : kRightSide;
}

void Bot::Decide(const BotView& view, BotInput& input) {
    input.keys.clear();
    input.wheels.clear();
    if (!haveLast_ || view.scene != last_.scene) {
        sceneFrames_ = 0;
        waitFrames_ = -1;
    } else {
        ++sceneFrames_;
    }
    if (view.scene == "title") {
        Title(view, input);
    } else if (view.scene == "winner") {
        Winner(view, input);
    } else if (view.matchPhase) {
        Match(view, input);
    }
    input.x = cursorX_;
    input.y = cursorY_;
    last_ = view;
    haveLast_ = true;
}

void Bot::Title(const BotView& view, BotInput& input) {
    if (view.starting) return;
    if (waitFrames_ < 0) waitFrames_ = Uniform(20, 90);
    if (sceneFrames_ >= waitFrames_ && sceneFrames_ < waitFrames_ + 2) {
        input.keys.push_back(againstComputer_ ? 'X' : 'Z');
    }
}

void Bot::Winner(const BotView&, BotInput& input) {
    if (waitFrames_ < 0) waitFrames_ = Uniform(90, 240);
    if (sceneFrames_ >= waitFrames_ && sceneFrames_ < waitFrames_ + 2) {
        const std::uint8_t keys[] = {'Z', 'Q', in::kVkOem3, 'W'};
        input.keys.push_back(keys[Uniform(0, 3)]);
    }
}

void Bot::Match(const BotView& view, BotInput& input) {
    const bool newMatch = !haveLast_ || !last_.matchPhase;
    if (newMatch) {
        heldFrames_ = 0;
        placing_ = {};
        newBatter_ = true;
    } else if (view.outs != last_.outs || view.batting != last_.batting ||
               (view.announcement != last_.announcement &&
                (view.announcement == 1 || view.announcement == 2 || view.announcement == 3 ||
                 view.announcement == 5))) {
        newBatter_ = true;
    }
    const bool plays1 = onlySide_ < 0 || onlySide_ == 1;
    const bool plays2 = onlySide_ < 0 || onlySide_ == 2;
    const std::int32_t fielding = view.batting == 2 ? 1 : 2;
    if (fielding == 1 ? plays1 : plays2) Pitch(view, input);
    if (placing_.step != 0) return;
    if (view.batting == 1 ? plays1 : plays2) Bat(view, input);
    SkipFollowShot(view, input);
}

Bot::PitchPlan Bot::NewPitchPlan() {
    PitchPlan plan;
    // Mostly over the plate; now and then wide on either side, for a ball.
    if (Chance(0.65)) {
        plan.slideTo = UniformReal(-3.5f, 1.5f);
    } else {
        plan.slideTo = Chance(0.5) ? UniformReal(-6.4f, -5.2f) : UniformReal(3.2f, 6.4f);
    }
    const int weights[] = {15, 20, 30, 25, 10};
    plan.speed = std::discrete_distribution<int>(std::begin(weights), std::end(weights))(random_);
    plan.throwDelay = Uniform(10, 50);
    plan.place = Chance(0.06);
    if (Chance(0.25)) {
        plan.steerDirection = Chance(0.5) ? 1 : -1;
        plan.steerStart = Uniform(3, 25);
        plan.steerFrames = Uniform(3, 15);
    }
    if (Chance(0.15)) {
        plan.hideStart = Uniform(0, 20);
        plan.hideFrames = Uniform(5, 40);
    }
    return plan;
}

void Bot::Pitch(const BotView& view, BotInput& input) {
    const SideKeys& keys = KeysOfSide(view.batting == 2 ? 1 : 2);
    if (view.ball != 0) heldFrames_ = 0;
    if (view.ball == 0) {
        if (heldFrames_ == 0) {
            plan_ = NewPitchPlan();
            settledFrames_ = 0;
            sinceThrow_ = -1;
            flightFrames_ = 0;
        }
        ++heldFrames_;
        if (view.changePending) return;
        if (placing_.step != 0 || plan_.place) {
            PlaceBasket(view, input);
            return;
        }
        // In placement without meaning to be: in network play a Ctrl pressed on a state
        // seen on a guess may act on the real one. Leave it as after a placement.
        if (view.placement) {
            placing_ = Placement{5, 0};
            PlaceBasket(view, input);
            return;
        }
        const float gap = plan_.slideTo - view.pitcherX;
        if (gap > 0.1f && heldFrames_ < 150) {
            input.keys.push_back(keys.slideRight);
        } else if (gap < -0.1f && heldFrames_ < 150) {
            input.keys.push_back(keys.slideLeft);
        } else {
            ++settledFrames_;
        }
        if (sinceThrow_ < 0) {
            if (settledFrames_ >= plan_.throwDelay) {
                input.keys.push_back(keys.speed[plan_.speed]);
                input.keys.push_back(keys.throwKey);
                sinceThrow_ = 0;
            }
        } else if (++sinceThrow_ >= 30) {
            // The arm was still busy or the sides were changing: press again.
            sinceThrow_ = -1;
        }
        return;
    }
    if (view.ball != 1) return;
    ++flightFrames_;
    if (plan_.steerDirection != 0 && flightFrames_ >= plan_.steerStart &&
        flightFrames_ < plan_.steerStart + plan_.steerFrames) {
        input.keys.push_back(plan_.steerDirection > 0 ? keys.slideRight : keys.slideLeft);
    }
    if (plan_.hideFrames > 0 && flightFrames_ >= plan_.hideStart &&
        flightFrames_ < plan_.hideStart + plan_.hideFrames) {
        input.keys.push_back(keys.hide);
    }
}

void Bot::PlaceBasket(const BotView& view, BotInput& input) {
    const SideKeys& keys = KeysOfSide(view.batting == 2 ? 1 : 2);
    Placement& p = placing_;
    if (p.step == 0) p = Placement{1, 0};
    const int frame = p.frames++;
    auto next = [&](int step) {
        p.step = step;
        p.frames = 0;
    };
    switch (p.step) {
        case 1:  // Ctrl, then wait for the top view to settle
            if (frame == 0) input.keys.push_back(keys.ctrl);
            if (view.placement && frame >= 3) next(2);
            if (!view.placement && frame >= 10) {
                p = {};
                plan_.place = false;
            }
            break;
        case 2: {  // the cursor onto a basket on the screen
            if (frame == 0) {
                std::vector<int> visible;
                for (std::size_t i = 0; i < view.baskets.size(); ++i) {
                    const ScreenPoint& s = view.baskets[i];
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
            } else if (frame >= 2) {
                p.dragFrames = Uniform(10, 30);
                p.dx = UniformReal(-40, 40);
                p.dy = UniformReal(-40, 40);
                p.wheelFrame = Chance(0.3) ? Uniform(1, p.dragFrames) : -1;
                p.notches = Chance(0.5) ? 1 : -2;
                next(3);
            }
            break;
        }
        case 3: {  // drag with the left button held
            input.keys.push_back(in::kVkLButton);
            const float t = std::min(1.0f, static_cast<float>(frame) / p.dragFrames);
            cursorX_ = p.fromX + p.dx * t;
            cursorY_ = p.fromY + p.dy * t;
            if (frame == p.wheelFrame) input.wheels.push_back(p.notches);
            if (frame >= p.dragFrames + 2) next(4);
            break;
        }
        case 4:  // let go
            if (frame >= 5) next(5);
            break;
        case 5:  // Ctrl again, back to the pitch
            if (frame == 0) input.keys.push_back(keys.ctrl);
            if (!view.placement && frame >= 1) {
                p = {};
                plan_.place = false;
            } else if (frame >= 10) {
                next(5);
            }
            break;
        default:
            p = {};
            plan_.place = false;
    }
}

void Bot::Bat(const BotView& view, BotInput& input) {
    const SideKeys& keys = KeysOfSide(view.batting);
    if (view.ball == 0) {
        swing_ = {};
        if (newBatter_ && !view.changePending) {
            newBatter_ = false;
            const std::int32_t want = Chance(0.3) ? 3 - view.stance : view.stance;
            if (want != view.stance) {
                stanceKey_ = want == 2 ? keys.stance2 : keys.stance1;
                stanceFrames_ = 2;
            }
        }
        if (stanceFrames_ > 0) {
            --stanceFrames_;
            input.keys.push_back(stanceKey_);
        }
        return;
    }
    if (view.ball != 1 || !haveLast_ || last_.ball != 1) return;

    // Speed and heading as the eye follows the ball.
    const float vz = view.ballPosition.z - last_.ballPosition.z;
    const float vx = view.ballPosition.x - last_.ballPosition.x;
    if (vz >= -0.01f) return;
    const float framesLeft = (view.ballPosition.z - kPlateZ) / -vz;
    if (!swing_.decided) {
        swing_.decided = true;
        const float crossing = view.ballPosition.x + vx * framesLeft;
        const bool looksGood = crossing > kZoneLeft && crossing < kZoneRight;
        double p = looksGood ? (view.strikes == 2 ? 0.92 : 0.8) : (view.balls == 3 ? 0.1 : 0.25);
        swing_.swing = Chance(p);
        swing_.releaseLead = kReleaseLead + Normal(0, kReleaseError);
        // Wound up well before the ball comes near: the bat sweeps the plate on the way.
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
    if (swing_.winding) input.keys.push_back(keys.swing);
}

void Bot::SkipFollowShot(const BotView& view, BotInput& input) {
    if (view.ball != 4) {
        deadFrames_ = 0;
        return;
    }
    if (deadFrames_++ == 0) skipAt_ = Chance(0.35) ? Uniform(15, 90) : -1;
    const bool skip = skipAt_ >= 0 && deadFrames_ > skipAt_ && deadFrames_ <= skipAt_ + 3;
    // A shot that has not ended after 15 seconds wears a player's patience out.
    const bool impatient = deadFrames_ > 900 && deadFrames_ % 60 < 3;
    if (skip || impatient) input.keys.push_back(kSkipKey);
}

}  // namespace autoplay
