#pragma once
// Drives the real match scene frame by frame from the title on (null renderer, silent
// sound kit), and plays single pitches with a chosen speed, pitcher place, stance and
// swing release, following each batted ball until it is dead.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/input.h"
#include "geometry/shapes.h"
#include "graphics/null_render.h"
#include "match/baseball_scene.h"
#include "match/field_map.h"
#include "match/pitcher.h"
#include "match/players.h"
#include "match/rules.h"
#include "scenes/scene.h"
#include "scenes/title.h"
#include "sound/silent_sound_kit.h"

namespace pemrok::test {

// Key bits of the key list, in its order.
namespace key {
constexpr std::uint32_t Bit(int n) {
    return 1u << n;
}
constexpr std::uint32_t kW = Bit(6), kA = Bit(7), kD = Bit(9), kZ = Bit(10), kX = Bit(11),
                        kC = Bit(12), kAt = Bit(18), kSemicolon = Bit(19), kRBracket = Bit(21),
                        kPeriod = Bit(22), kSlash = Bit(23), kRo = Bit(24);
// Speed keys 1..5 of the fielding side: '1'..'5' for side 1, '0' MINUS CARET YEN
// BACKSPACE for side 2.
inline std::uint32_t Speed(std::int32_t fieldingSide, int index) {
    return fieldingSide == 1 ? Bit(index) : Bit(12 + index);
}
}  // namespace key

// The keys of whichever side fields or bats at the moment.
struct SideKeys {
    std::uint32_t throwKey, left, right, stance1, stance2, swing;
    std::int32_t fieldingSide;

    static SideKeys For(baseball::BattingSide batting) {
        if (batting == 2) {
            return {key::kW, key::kA, key::kD, key::kPeriod, key::kSlash, key::kRo, 1};
        }
        return {key::kAt, key::kSemicolon, key::kRBracket, key::kZ, key::kX, key::kC, 2};
    }
};

enum class Outcome {
    kMiss,  // the pitch was not hit
    kSingle,
    kDouble,
    kTriple,
    kHomeRun,
    kOutInArea,
    kCaught,
    kInfield,
    kRunnerStruck,  // any other out: the ball hit a runner
    kFoul,
    kUndecided,  // not dead within the follow limit
};

inline const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::kMiss:
            return "no contact";
        case Outcome::kSingle:
            return "single";
        case Outcome::kDouble:
            return "double";
        case Outcome::kTriple:
            return "triple";
        case Outcome::kHomeRun:
            return "home run";
        case Outcome::kOutInArea:
            return "out in an area";
        case Outcome::kCaught:
            return "caught by a basket";
        case Outcome::kInfield:
            return "stopped in the infield";
        case Outcome::kRunnerStruck:
            return "out, runner struck";
        case Outcome::kFoul:
            return "foul";
        case Outcome::kUndecided:
            return "undecided";
    }
    return "?";
}

struct PitchCase {
    int speedKey = 3;         // 1..5
    float pitcherX = 0;       // reached by sliding before the throw
    std::int32_t stance = 1;  // 1 or 2
    // The swing key is let go on the first frame on which the ball is at most this
    // many of its own steps short of the bat's line; negative never swings.
    float leadFrames = 6;
};

struct PitchResult {
    Outcome outcome = Outcome::kMiss;
    int contactToDead = 0;  // frames from the contact to the dead ball
    std::int32_t areaCode = -1;
    float batSpeed = 0;  // ball speed on the frame after contact
    std::int32_t basesBefore = 0;
};

class MatchHarness {
public:
    static constexpr int kFollowLimit = 3600;
    static constexpr float kBatLineZ = -103;

    MatchHarness() { Restart(); }

    // A new title scene, Z, and the whole loading screen.
    void Restart() {
        session_ = std::make_unique<Session>();
        game::ChangeScene(session_->scenes,
                          std::make_unique<scen::Title>(game::SceneContext{
                              &session_->renderer, &session_->sounds, &session_->input}));
        Frame(key::kZ);
        for (int i = 0; i < 400 && Match() == nullptr; ++i) Frame(0);
        for (int i = 0; i < 400 && Match() && !Match()->InMatchPhase(); ++i) Frame(0);
        if (!areas_) {
            areas_ = std::make_unique<baseball::FieldMap>();
            areas_->Load(areaRenderer_.LoadImage("data/graphic/ground.png"),
                         areaRenderer_.LoadImage("data/graphic/wall.png"), nullptr);
        }
    }

    baseball::BaseBall* Match() const {
        return dynamic_cast<baseball::BaseBall*>(session_->scenes.current.get());
    }
    const baseball::Picher& Pitcher() const {
        return static_cast<const baseball::Picher&>(
            *Match()->GetPlayers().figures[baseball::kPitcherFigure]);
    }

    // One frame with exactly these keys held.
    void Frame(std::uint32_t held) {
        auto& keys = session_->input.keys;
        keys = input::NextMasks(keys.held, held);
        game::UpdateScenes(session_->scenes);
        game::DrawScenes(session_->scenes);
        ++frames;
    }

    // Waits (no keys) until the ball is in the pitcher's hand, the sides are not
    // changing and the pitcher is idle; a dead ball is sent back with a key of no
    // side. Restarts the match once it has ended.
    bool ReadyForPitch() {
        for (int i = 0; i < 20000; ++i) {
            auto* m = Match();
            if (m == nullptr || m->GetMatchResult() != baseball::kMatchRunning) {
                Restart();
                continue;
            }
            const auto& board = m->GetScoreBoard();
            const auto& p = Pitcher();
            // The change fade is complete once its colour is opaque.
            if (m->GetBall().state == baseball::kBallHeld && !board.changePending &&
                (board.changeColour >> 24) == 0xFF && !p.winding && !p.recovering) {
                return true;
            }
            Frame(m->GetBall().state == baseball::kBallDead ? key::Bit(0) : 0);
        }
        return false;
    }

    PitchResult Pitch(const PitchCase& c) {
        PitchResult r;
        if (!ReadyForPitch()) {
            r.outcome = Outcome::kUndecided;
            return r;
        }
        const auto side = SideKeys::For(Match()->GetBattingSide());
        // Slide to the place (0.15 a frame), set the stance, then speed and throw.
        for (int i = 0; i < 200; ++i) {
            const float x = Pitcher().position.x;
            if (std::fabs(x - c.pitcherX) < 0.076f) break;
            const std::uint32_t slide = x < c.pitcherX ? side.right : side.left;
            Frame(slide);
            if (std::fabs(Pitcher().position.x - x) < 1e-6f) break;  // at the limit
        }
        Frame(c.stance == 2 ? side.stance2 : side.stance1);
        Frame(0);
        Frame(key::Speed(side.fieldingSide, c.speedKey) | side.throwKey);
        const auto& ball = Match()->GetBall();
        for (int i = 0; i < 100 && ball.state == baseball::kBallHeld; ++i) Frame(0);

        // Wind up at once, let go when the ball is close enough.
        bool swinging = false;
        for (int i = 0; i < 400 && ball.state == baseball::kBallPitched; ++i) {
            if (!swinging && c.leadFrames >= 0 && ball.speed > 0 &&
                (ball.position.z - kBatLineZ) <= c.leadFrames * ball.speed) {
                swinging = true;
            }
            Frame(swinging || c.leadFrames < 0 ? 0 : side.swing);
        }
        if (ball.state != baseball::kBallBatted) return r;  // called strike or ball

        r.batSpeed = ball.speed;
        r.basesBefore = Match()->GetPlayers().baseCode;
        bool single = false, infield = false;
        std::int32_t extra = 0;
        // The first area the ball reaches decides; a fast ball may have rolled off a
        // narrow strip by the time it is dead.
        std::int32_t firstArea = -1;
        const auto& board = Match()->GetScoreBoard();
        while (ball.state == baseball::kBallBatted && r.contactToDead <= kFollowLimit + 60) {
            if (ball.speed <= 0 && SphereOverlapsSphere(ball.sphere, board.infieldSphere)) {
                infield = true;
            }
            Frame(0);
            ++r.contactToDead;
            if (firstArea < 0) firstArea = areas_->AreaCode(ball);
            single = single || board.singlePending;
            if (board.extraBasePending != 0) extra = board.extraBasePending;
        }
        r.areaCode = firstArea >= 0 ? firstArea : areas_->AreaCode(ball);
        if (ball.state != baseball::kBallDead) {
            r.outcome = Outcome::kUndecided;
            return r;
        }
        const auto& baskets = Match()->GetBaskets();
        bool caught = baskets.caught;
        for (const auto& b : baskets.baskets) caught = caught || b->caught;
        switch (board.announcement) {
            case baseball::kAnnounceFoul:
                r.outcome = Outcome::kFoul;
                break;
            case baseball::kAnnounceHomeRun:
                r.outcome = Outcome::kHomeRun;
                break;
            case baseball::kAnnounceHit:
                r.outcome = extra == 3   ? Outcome::kTriple
                            : extra == 2 ? Outcome::kDouble
                            : extra == 4 ? Outcome::kHomeRun
                                         : Outcome::kSingle;
                (void)single;
                break;
            case baseball::kAnnounceOut:
                r.outcome = caught            ? Outcome::kCaught
                            : infield         ? Outcome::kInfield
                            : r.areaCode == 0 ? Outcome::kOutInArea
                                              : Outcome::kRunnerStruck;
                break;
            default:
                r.outcome = Outcome::kUndecided;
                break;
        }
        return r;
    }

    std::int64_t frames = 0;

private:
    struct Session {
        graphics::NullRender renderer;
        sound::SilentSoundKit sounds;
        input::FrameInput input;
        game::SceneManager scenes;
    };
    std::unique_ptr<Session> session_;
    // A second board, only for reading the area under a dead ball.
    graphics::NullRender areaRenderer_;
    std::unique_ptr<baseball::FieldMap> areas_;
};

}  // namespace pemrok::test
