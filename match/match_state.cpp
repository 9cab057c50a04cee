// The match scene's state saved as bytes and restored: every value its update
// changes, object by object, in one fixed order. One field list per object serves
// both directions, so saving and loading cannot disagree about the order.
//
// Not saved, because no update reads or changes them:
// - models, pictures, sound handles and the kit (loaded once; the objects keep
//   pointing at them), the face planes and areas of the board (fixed at its load);
// - the inset cameras of the camera rig: set up once on the loading thread, then
//   only refreshed by drawing;
// - the board's standing-probe memo: a cache of a pure function of the fixed board
//   and the exact start point, so a remembered answer equals a recomputed one;
// - the pitch recording (programPitchRecorder): the pitcher writes it to a file and
//   nothing in the match reads it back;
// - placementMouse_: a pointer every match update sets before it reads it.
// The main camera is saved as its next refresh leaves it (see StateFields).
// The game's one random source (RandomUnit) is process-wide and saved with the match.

#include <type_traits>

#include "match/baseball_scene.h"
#include "match/pitcher.h"
#include "match/runner.h"
#include "match/state_archive.h"

namespace pemrok::baseball {
namespace {

constexpr std::uint32_t kStateTag = 0x59534D31;  // "YSM1"

// `Derived` with the constness of `object`.
template <class Derived, class Base>
auto* As(Base& object) {
    using Target = std::conditional_t<std::is_const_v<Base>, const Derived, Derived>;
    return dynamic_cast<Target*>(&object);
}

template <class Io, class T>
void CameraFields(Io& io, T& c) {
    io(c.eye);
    io(c.target);
    io(c.width);
    io(c.height);
    io(c.near);
    io(c.far);
    io(c.view);
    io(c.viewport);
    io(c.projection);
    io(c.screen);
    io(c.dirty);
}

template <class Io, class T>
void BallFields(Io& io, T& b) {
    io(b.sphere);
    io(b.judgeBox);
    io(b.world);
    io(b.rotation);
    io(b.scale);
    io(b.translation);
    io(b.radius);
    io(b.target);
    io(b.position);
    io(b.direction);
    io(b.speed);
    io(b.maxSpeed);
    io(b.minSpeed);
    io(b.fallStep);
    io(b.fallFactor);
    io(b.rollAngle);
    io(b.rollFactor);
    io(b.state);
    io(b.hidden);
}

template <class Io, class T>
void BatFields(Io& io, T& b) {
    io(b.stance);
    io(b.world);
    io(b.rotation);
    io(b.scale);
    io(b.translation);
    io(b.swingFactor);
    io(b.swingStep);
    io(b.progress);
    io(b.baseAngle);
    io(b.angle);
    io(b.power);
    io(b.position);
    io(b.tip);
    io(b.tipWorld);
    io(b.segment);
}

template <class Io, class T>
void ScoreBoardFields(Io& io, T& s) {
    io(s.inning);
    io(s.strikes);
    io(s.balls);
    io(s.outs);
    io(s.runs1);
    io(s.runs2);
    io(s.ones1);
    io(s.ones2);
    io(s.tens1);
    io(s.tens2);
    io(s.announcement);
    io(s.playRuns);
    io(s.strikeLamp);
    io(s.ballLamp);
    io(s.outLamp);
    io(s.pitchIsStrike);
    io(s.pitchIsBall);
    io(s.outPending);
    io(s.walkPending);
    io(s.singlePending);
    io(s.extraBasePending);
    io(s.runsPending);
    io(s.clearCountOnNextPitch);
    io(s.changePending);
    io(s.strikeOutCall);
    io(s.gameOver);
    io(s.blinkPhase);
    io(s.blinkCount);
    io(s.shownBattingSide);
    io(s.changeColour);
    io(s.resultColour);
    io(s.bannerX);
    io(s.bannerStep);
    io(s.infieldSphere);
}

template <class Io, class T>
void FigureFields(Io& io, T& f) {
    io(f.position);
    io(f.scale);
    io(f.angle);
    io(f.angularSpeed);
    io(f.active);
    io(f.world);
    io(f.rotation);
    io(f.scaling);
    io(f.translation);
    if (auto* runner = As<Runner>(f)) {
        io(runner->fallSpeed);
        io(runner->box);
    } else if (auto* pitcher = As<Picher>(f)) {
        io(pitcher->armStep);
        io(pitcher->armAngle);
        io(pitcher->swingCounter);
        io(pitcher->releaseBase);
        io(pitcher->winding);
        io(pitcher->recovering);
        io(pitcher->fallSpeed);
        io(pitcher->box);
        io(pitcher->pitchSpeed);
    } else {
        throw system::Exception("saved match state: a figure of an unknown kind");
    }
}

template <class Io, class T>
void PlayerGroupFields(Io& io, T& g) {
    for (auto& figure : g.figures) FigureFields(io, *figure);
    io(g.baseCode);
    io(g.diagramColour);
    io(g.diagramFadingOut);
}

template <class Io, class T>
void BasketFields(Io& io, T& b) {
    io(b.position);
    io(b.startPosition);
    io(b.footprint);
    io(b.rangeRadius);
    io(b.size);
    io(b.angle);
    io(b.angularSpeed);
    io(b.grabbed);
    io(b.underCursor);
    io(b.caught);
    io(b.pickSphere);
    io(b.world);
    io(b.rotation);
    io(b.rotation90);
    io(b.scaling);
    io(b.translation);
    for (auto& bone : b.bonePoints) {
        io(bone.local);
        io(bone.world);
    }
    io(b.fallSpeed);
    io(b.bodyBox);
    io(b.wingBox1);
    io(b.wingBox2);
    io(b.pocketBox);
    io(b.backBox);
    io(b.ballCopy);
}

template <class Io, class T>
void FixtureFields(Io& io, T& f) {
    io(f.position);
    io(f.scale);
    io(f.world);
    io(f.rotation);
    io(f.scaleMatrix);
    io(f.translation);
    io(f.yaw);
    if (auto* base = As<Base>(f)) {
        io(base->fallStep);
        io(base->box);
    }
}

template <class Io, class T>
void DomeFields(Io& io, T& d) {
    io(d.world);
    io(d.position);
    io(d.angle);
    io(d.spin);
}

template <class Io, class T>
void FieldMapFields(Io& io, T& m) {
    io(m.strikeZone);
    io(m.scale);
    io(m.position);
    io(m.foul);
    io(m.pitchCalled);
}

template <class Io, class T>
void CursorFields(Io& io, T& c) {
    io(c.worldPoint);
    io(c.prevWorldPoint);
    io(c.rayDir);
    io(c.grabbing);
    io(c.grabDepth);
    io(c.wheel);
    io(c.point);
    io(c.hit);
    io(c.visible);
}

template <class Io, class T>
void CameraRigFields(Io& io, T& r) {
    io(r.freePosition);
    io(r.savedPoint);
    io(r.rectA);
    io(r.rectB);
    io(r.followCounter);
    io(r.foulShotFrames);
}

template <class Io, class T>
void MouseFields(Io& io, T& m) {
    io(m.x);
    io(m.y);
    io(m.onPicture);
    io(m.pressed);
    io(m.released);
    io(m.held);
    io(m.wheel);
    io(m.wheelTurned);
}

template <class Io, class T>
void SwingWatchFields(Io& io, T& w) {
    io(w.path);
    io(w.pathFrames);
    io(w.frame);
    io(w.watching);
    io(w.lateWait);
    io(w.swingHeld);
    io(w.release);
    io(w.releaseProgress);
    io(w.releasePose.position);
    io(w.releasePose.baseAngle);
    io(w.releasePose.swingFactor);
    io(w.releasePose.tip);
    io(w.releasePose.swingStep);
    io(w.releasePose.radius);
    io(w.judgedRelease);
    io(w.window.first);
    io(w.window.last);
    // The call as its number: an enum is not a plain value of the archive.
    if constexpr (std::is_const_v<T>) {
        io(static_cast<std::int32_t>(w.cue.call));
    } else {
        std::int32_t call = 0;
        io(call);
        w.cue.call = static_cast<SwingCall>(call);
    }
    io(w.cue.frames);
    io(w.showFrames);
    io(w.judged);
}

template <class Io, class T>
void PracticeTallyFields(Io& io, T& t) {
    io(t.pitches);
    io(t.contacts);
    io(t.singles);
    io(t.doubles);
    io(t.triples);
    io(t.homeRuns);
    io(t.fouls);
    io(t.outs);
    io(t.strikes);
    io(t.balls);
    io(t.streak);
    io(t.bestStreak);
    io(t.lastBall);
    io(t.lastAnnouncement);
}

// The sizes of the object lists, which the set-up fixes; a state is only loaded into
// a match of the same make.
struct ListSizes {
    std::uint32_t figures = 0, baskets = 0, fixtures = 0, computers = 0;
    std::uint32_t mode = 0;  // the MatchMode, which decides the rules
};

template <class Io, class T>
void ListSizeFields(Io& io, T& s) {
    io(s.figures);
    io(s.baskets);
    io(s.fixtures);
    io(s.computers);
    io(s.mode);
}

}  // namespace

template <class Io, class Scene>
void BaseBall::StateFields(Io& io, Scene& scene) {
    io(scene.loadTarget_);
    io(scene.loadCounter_);
    io(scene.captionColor_);
    io(scene.placementMode_);
    io(scene.waitingSide_);
    io(scene.battingSide_);
    io(scene.halfInning_);
    io(scene.matchResult_);
    io(scene.musicStarted_);
    io(scene.computerHeld_);
    io(scene.mergedHeld_);
    io(scene.computerButtons_);
    MouseFields(io, scene.computerMouse_);
    io(scene.batterReady_);
    io(scene.readyBallState_);
    io(scene.paused_);
    io(scene.pauseMenu_.askingToLeave);
    io(scene.lostPadsSeen_);
    if constexpr (std::is_const_v<Scene>) {
        const auto device = static_cast<std::uint8_t>(scene.playerDevice_);
        io(device);
    } else {
        std::uint8_t device = 0;
        io(device);
        if (device > static_cast<std::uint8_t>(HelpDevice::Pad)) {
            throw system::Exception("saved match state: an unknown key help device");
        }
        scene.playerDevice_ = static_cast<HelpDevice>(device);
    }
    io(scene.playerPadInUse_);
    io(scene.toldWhy_.restingBatContact);
    io(scene.toldWhy_.told);
    io(scene.toldWhy_.frames);
    if constexpr (std::is_const_v<Scene>) {
        // Saved as refreshed: drawing refreshes the camera too, and a state must not
        // depend on whether its frame was drawn. Refresh is a pure function of the
        // other fields, so this is the camera the next refresh would give.
        Camera refreshed = scene.camera_;
        refreshed.Refresh();
        CameraFields(io, refreshed);
    } else {
        CameraFields(io, scene.camera_);
    }
    FieldMapFields(io, scene.fieldMap_);
    ScoreBoardFields(io, scene.scoreBoard_);
    BallFields(io, scene.ball_);
    PlayerGroupFields(io, scene.players_);
    for (auto& basket : scene.baskets_.baskets) BasketFields(io, *basket);
    io(scene.baskets_.caught);
    for (auto& fixture : scene.stadium_.fixtures) FixtureFields(io, *fixture);
    DomeFields(io, scene.dome_);
    BatFields(io, scene.bat_);
    CursorFields(io, scene.cursor_);
    CameraRigFields(io, scene.cameraRig_);
    SwingWatchFields(io, scene.swing_);
    PracticeTallyFields(io, scene.tally_);
}

std::vector<std::uint8_t> BaseBall::SaveState() const {
    if (!InMatchPhase()) {
        throw system::Exception("the match state is saved only once the match has loaded");
    }
    StateWriter out;
    out(kStateTag);
    ListSizes sizes{static_cast<std::uint32_t>(players_.figures.size()),
                    static_cast<std::uint32_t>(baskets_.baskets.size()),
                    static_cast<std::uint32_t>(stadium_.fixtures.size()),
                    static_cast<std::uint32_t>((computers_[0] ? 1 : 0) | (computers_[1] ? 2 : 0)),
                    static_cast<std::uint32_t>(mode_)};
    ListSizeFields(out, sizes);
    out(RandomState());
    StateFields(out, *this);
    for (const auto& computer : computers_) {
        if (computer) computer->SaveState(out);
    }
    return std::move(out.Bytes());
}

void BaseBall::LoadState(std::span<const std::uint8_t> state) {
    if (!InMatchPhase()) {
        throw system::Exception("a match state is loaded only into a match that has loaded");
    }
    WaitForWorker();
    StateReader in(state);
    std::uint32_t tag = 0;
    in(tag);
    if (tag != kStateTag) throw system::Exception("saved match state: not a match state");
    ListSizes sizes;
    ListSizeFields(in, sizes);
    const std::uint32_t computers = (computers_[0] ? 1 : 0) | (computers_[1] ? 2 : 0);
    if (sizes.figures != players_.figures.size() || sizes.fixtures != stadium_.fixtures.size() ||
        sizes.computers != computers || sizes.mode != static_cast<std::uint32_t>(mode_)) {
        throw system::Exception(
            "saved match state: made for a match with other figures or players");
    }
    // The baskets are rebuilt at every change of sides; the saved values overwrite
    // whatever the rebuild sets.
    if (sizes.baskets != baskets_.baskets.size()) {
        DestroyBaskets(baskets_);
        SetUpBaskets(baskets_);
        if (sizes.baskets != baskets_.baskets.size()) {
            throw system::Exception("saved match state: made for a match with other baskets");
        }
    }
    std::uint32_t random = 0;
    in(random);
    const bool wasPaused = paused_;
    StateFields(in, *this);
    for (auto& computer : computers_) {
        if (computer) computer->LoadState(in);
    }
    if (!in.AtEnd()) throw system::Exception("saved match state: longer than this match's state");
    SetRandomState(random);
    // The kit holds its voices while the match is paused; it follows the restored pause.
    if (paused_ != wasPaused) sounds_->PauseAll(paused_);
}

}  // namespace pemrok::baseball
