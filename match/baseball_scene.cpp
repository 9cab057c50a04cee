/*
 * Runs a match from its loading screen to the result. Load reads pictures, models and sounds and
 * then hands Run to a worker, which builds the players, baskets and camera; Step and Draw wait for
 * that worker before they touch the match. Once loading is over, Step deals with a finished match,
 * the pause menu and the computer opponents' input, and UpdateMatchPhase moves the ball, bat,
 * players and rules in a fixed order. Draw paints that state with the cues and menus on top, and
 * Report writes it out as named values.
 */
#include "match/baseball_scene.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "base/actions.h"
#include "base/frame_input.h"
#include "geometry/rdx_reader.h"
#include "graphics/draw2d.h"
#include "match/key_help.h"
#include "match/pitch_recorder.h"
#include "match/pitcher.h"
#include "match/practice_overlay.h"
#include "match/rules.h"
#include "match/score_board_overlay.h"
#include "match/screen_layout.h"
#include "scenes/fade.h"

namespace pemrok::baseball {
namespace {

// The loads are spread out with short pauses, as the loading screen expects.
class SleepingPauses : public ILoadPauses {
public:
    void Pause(std::int32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// Holds no state, so scenes can share the one object. It has to outlive them, because a scene
// keeps a plain pointer to it in pauses_.
SleepingPauses sleepingPauses;

// The placement title panel with the camera keys as `caps` name them.
const char* WaitPanelPath(input::KeyLayout caps) {
    return caps == input::KeyLayout::Us ? "data/graphic/wait_us.png" : "data/graphic/wait.png";
}

}  // namespace

BaseBall::BaseBall(const game::SceneContext& context)
    : SceneBase(context.renderer),
      input_(context.input),
      sounds_(context.sounds),
      pauses_(&sleepingPauses),
      recorder_(std::make_unique<PitchRecorder>(programPitchRecorder.Path())),
      width_(context.width),
      height_(context.height) {
    // The choice may be null: mode_ and the cue flag then keep their defaults, and later readers
    // of choice_ have to test it again.
    choice_ = context.choice;
    if (choice_ != nullptr) {
        mode_ = choice_->mode;
        cueInTwoPlayerMatches_ = choice_->timingCueInTwoPlayerMatches;
    }
    // These camera values last through loading; Run replaces the size, projection, eye and target
    // before the match phase.
    camera_.Init({0, 1, 2}, {0, 0, 1}, width_, height_, static_cast<float>(width_),
                 static_cast<float>(height_), 2, 10000);
    sky_ = renderer->LoadImage("data/graphic/sky2.png");
}

// The worker runs Run on this object, so it must be done before the members are destroyed. Resume
// comes first so that a worker still held back can reach its end and let Join return.
BaseBall::~BaseBall() {
    worker_.Resume();
    worker_.Join();
}

void BaseBall::Load() {
    loadingBackground_ = renderer->LoadImage("data/graphic/loadingbg.png");
    caption_ = renderer->LoadImage("data/graphic/nowload.png");
    // The caption starts at about a quarter of full alpha (0x3F of 0xFF); Step raises it from
    // there while loading lasts.
    scene_.captionColor = 0x3FFFFFFF;
    const input::KeyLayout caps = choice_ != nullptr ? choice_->keyCaps : input::KeyLayout::Jis;
    helpKeys_ = renderer->LoadImage(std::string(input::KeySheetPath(caps)).c_str());
    helpPad_ = renderer->LoadImage("data/graphic/Helppad.png");
    attacker_ = renderer->LoadImage("data/graphic/attacker.png");
    vsComputer_ = renderer->LoadImage("data/graphic/vscpu.png");

    graphics::ImagePtr wall = renderer->LoadImage("data/graphic/wall.png");
    graphics::ImagePtr ground = renderer->LoadImage("data/graphic/ground.png");
    fieldMap_.Load(std::move(ground), std::move(wall), sounds_);
    pauses_->Pause(10);

    bat_.Load(renderer->LoadImage("data/graphic/bat.png"), sounds_);
    pauses_->Pause(30);

    dome_.Load(renderer->LoadImage("data/graphic/sky3.png"));
    pauses_->Pause(200);

    // loadTarget is the ceiling for the counter that Step raises by one a frame. At 40 the loading
    // bar can grow to 120 of its 300 pixels and then stands until the next stage raises the
    // target.
    scene_.loadTarget = 40;
    // Loading into named locals fixes the order in which the files are read; as arguments of one
    // call, their order would be up to the compiler.
    graphics::ImagePtr change = renderer->LoadImage("data/graphic/change.png");
    graphics::ImagePtr side = renderer->LoadImage("data/graphic/cntside.png");
    graphics::ImagePtr score = renderer->LoadImage("data/graphic/score.png");
    graphics::ImagePtr result = renderer->LoadImage("data/graphic/result.png");
    graphics::ImagePtr count = renderer->LoadImage("data/graphic/count.png");
    scoreBoard_.Setup(std::move(count), std::move(result), std::move(score), std::move(side),
                      std::move(change), sounds_);
    pauses_->Pause(10);

    ball_.Load(renderer->LoadImage("data/graphic/ball.png"));
    pauses_->Pause(100);

    LoadPlayerImages(*renderer, players_);
    pauses_->Pause(100);
    LoadPlayerModels(players_);
    pauses_->Pause(100);

    scene_.loadTarget = 70;
    SetBasketTexture(baskets_, renderer->LoadImage(kBasketImagePath));
    pauses_->Pause(200);
    LoadBasketModel(baskets_);
    pauses_->Pause(100);

    stadium_.LoadTextures(*renderer);
    pauses_->Pause(10);
    LoadModel(stadium_.baseModel, kBaseModelPath);
    LoadModel(stadium_.standsModel, kStandsModelPath);
    pauses_->Pause(10);

    scene_.loadTarget = 90;
    graphics::ImagePtr mouseHelp = renderer->LoadImage("data/graphic/img_mouse.png");
    graphics::ImagePtr wait = renderer->LoadImage(WaitPanelPath(caps));
    graphics::ImagePtr range = renderer->LoadImage("data/graphic/range.png");
    cursor_.Load(std::move(mouseHelp), std::move(range), std::move(wait));
    cursor_.LoadPadPanels(renderer->LoadImage("data/graphic/img_pad.png"),
                          renderer->LoadImage("data/graphic/wait_pad.png"));

    // The last ceiling: once the counter gets here, InMatchPhase turns true and the loading screen
    // is over.
    scene_.loadTarget = kLoadingFrames;
    playMusic_ = sound::OwnedSound::Load(sounds_, "data/bgm/play.mp3", 3);
    stadiumMusic_ = sound::OwnedSound::Load(sounds_, "data/bgm/baseball_stadium2.mp3", 3);
    LoadPlayerSounds(players_, sounds_);
    // Cleared after both tracks are loaded, so the next Step starts them with the new handles.
    scene_.musicStarted = false;

    // The set-up starts last because Run builds on the models and textures loaded above. The test
    // keeps a repeated Load from starting a second worker once a thread exists or the set-up has
    // finished.
    if (!worker_.HasThread() && !worker_.Finished()) {
        if (worker_.Create(this)) {
            worker_.Resume();
        } else {
            // Without a thread the set-up still has to happen before the match phase.
            worker_.RunHere(this);
        }
    }
}

// The body of the worker, or of RunHere when no thread could be made. Until it returns, the main
// thread must stay away from the players, baskets, stadium and camera, which is what WaitForWorker
// ensures.
std::int32_t BaseBall::Run() {
    stadium_.Build();
    SetUpPlayers(players_, *recorder_);
    SetUpBaskets(baskets_);

    // The match is laid out for a 640 by 480 picture, whatever width_ and height_ were given. The
    // projection has to agree with it: 2.6666 to 2 is the same 4:3 ratio, and 60 and 10000 repeat
    // the near and far fields, so change these values together.
    camera_.width = 640;
    camera_.height = 480;
    camera_.viewport = MatrixViewport(0, 0, 640, 480);
    camera_.near = 60;
    camera_.far = 10000;
    camera_.projection = MatrixPerspective(2.6666f, 2, 60, 10000);
    // Reads the field map's position, so fieldMap_ must have been loaded before the worker starts.
    camera_.target = fieldMap_.position;
    camera_.eye = {0, 0, -1050};
    camera_.dirty = true;
    cameraRig_.SetupInsets();
    return 0;
}

// Step, Draw and Report all branch on this test. Step raises the counter and does not lower it, so
// the loading screen does not come back during a match.
bool BaseBall::InMatchPhase() const {
    return scene_.loadCounter >= kLoadingFrames;
}

void BaseBall::WaitForWorker() {
    // The counter alone does not order the two threads. Waiting here (the set-up is far
    // shorter than the loading screen) keeps the first match frame the same on every run.
    if (!worker_.Finished()) worker_.Join();
}

void BaseBall::Update() {
    Step();
    // The frame is final here: only a rollback steps frames again, through Step.
    recorder_->WriteIfEnded();
}

// Goes through a row of early exits: loading, a finished match, a paused frame, and last the play
// itself. A rollback runs it again for frames already played, so work that must happen once per
// frame belongs in Update.
void BaseBall::Step() {
    if (!scene_.musicStarted) {
        sounds_->Play(playMusic_.get(), sound::kPlayLoop, 1);
        sounds_->Play(stadiumMusic_.get(), sound::kPlayLoop, 1);
        sounds_->SetVolume(240, stadiumMusic_.get());
        scene_.musicStarted = true;
    }

    if (!InMatchPhase()) {
        // Moves by one a frame however fast the files load, so a jump of the target from 40 to 70
        // still takes 30 frames on the bar.
        if (scene_.loadTarget > scene_.loadCounter) ++scene_.loadCounter;
        ColorF caption = ArgbToColor(scene_.captionColor);
        caption.a = std::min(caption.a + 0.005f, 1.0f);
        scene_.captionColor = ColorToArgb(caption);
        // Whatever reads the match from now on, the state report included, needs the
        // set-up finished.
        if (InMatchPhase()) WaitForWorker();
        return;
    }

    WaitForWorker();
    // Tested before the pause, so a match that has a result can no longer be paused. The result
    // comes from the rules at the end of an earlier frame, which leaves that frame to be drawn
    // before the scene changes.
    if (scene_.matchResult != kMatchRunning) {
        EndMatch();
        return;
    }
    // StepPause must come before TrackPlayerDevice: NewlyLostPad asks whether the lost pad is the
    // one in playerPadInUse, and TrackPlayerDevice clears that field when the pad is gone. The
    // answer is kept in a variable so that the device is tracked in paused frames too.
    const bool pausedFrame = StepPause();
    TrackPlayerDevice();
    if (pausedFrame) return;
    if (ComputerSide() != 0) {
        // The merged copy ends with this block. placementMouse_ is therefore set to computerMouse_
        // or to something in input_, not to the copy, because Draw still reads through it later.
        const input::FrameInput merged = MergeComputerInput();
        UpdateMatchPhase(merged);
    } else {
        // Chosen anew for each played frame, because the fielding side changes with battingSide.
        placementMouse_ =
            &input::PlacementPointer(*input_, input::FieldingSide(scene_.battingSide));
        UpdateMatchPhase(*input_);
    }
}

void BaseBall::AddComputer(std::unique_ptr<IOpponent> computer) {
    // Read before the pointer is moved away. The side must be 1 or 2, since it picks slot side -
    // 1, and a second computer for the same side replaces the first.
    const std::int32_t side = computer->Side();
    computers_[side - 1] = std::move(computer);
}

// Returns 0 when two people play. With a computer on both sides it returns 1, so callers that must
// tell that case apart look at both slots themselves.
std::int32_t BaseBall::ComputerSide() const {
    if (computers_[0]) return 1;
    return computers_[1] ? 2 : 0;
}

// Copies what a computer may know into a value of its own, so Decide works on a snapshot and not
// on the match objects. batterReady is not filled in here; MergeComputerInput adds it.
MatchView BaseBall::View() const {
    MatchView view;
    view.ball = ball_.state;
    view.ballPosition = ball_.position;
    view.batting = scene_.battingSide;
    view.strikes = scoreBoard_.strikes;
    view.balls = scoreBoard_.balls;
    view.outs = scoreBoard_.outs;
    view.announcement = scoreBoard_.announcement;
    view.bases = players_.baseCode;
    view.inning = scoreBoard_.inning;
    view.runs1 = scoreBoard_.runs1;
    view.runs2 = scoreBoard_.runs2;
    view.placement = scene_.placementMode;
    view.changePending = scoreBoard_.changePending;
    // Guards the index: with too few figures pitcherX keeps its default.
    if (players_.figures.size() > kPitcherFigure) {
        view.pitcherX = players_.figures[kPitcherFigure]->position.x;
    }
    view.stance = bat_.stance;
    // Screen positions are worked out for placement alone, where the computer points at baskets
    // with a cursor. They use the camera as last refreshed, because the view is taken before
    // UpdateMatchPhase moves it.
    if (scene_.placementMode) {
        for (const auto& basket : baskets_.baskets) {
            view.baskets.push_back(ProjectToScreen(basket->backBox.center, camera_.screen));
        }
    }
    return view;
}

// Keeps batterReady, which tells a computer pitcher that the person at bat has taken his place.
// Once set, it stays set until the play is over.
void BaseBall::StepBatter() {
    const bool computerBats = computers_[scene_.battingSide - 1] != nullptr;
    const bool alwaysReady = choice_ != nullptr && choice_->batterAlwaysReady;
    // A play has ended when the ball is back in the pitcher's hand.
    if (ball_.state == kBallHeld && scene_.readyBallState != kBallHeld) scene_.batterReady = false;
    // Stored before the early return, so that the comparison stays right when a computer bats or
    // the batter counts as ready without a key.
    scene_.readyBallState = ball_.state;
    if (computerBats || alwaysReady) {
        scene_.batterReady = true;
        return;
    }
    const std::int32_t playerSide = ComputerSide() == 1 ? 2 : 1;
    const std::uint32_t held = input::OntoSide(input_->keys.held, playerSide);
    const std::uint32_t batting = input::ActionBit(playerSide, input::Action::Stance1) |
                                  input::ActionBit(playerSide, input::Action::Stance2) |
                                  input::ActionBit(playerSide, input::Action::Swing);
    // Tests held keys, not fresh presses: a stance key kept down from before also counts.
    if (playerSide == scene_.battingSide && (held & batting) != 0) scene_.batterReady = true;
}

// True when a computer fields, a person bats and has not got ready, and nothing else explains the
// still ball, such as a pending change of sides or a finished match.
bool BaseBall::WaitingForBatter() const {
    return ComputerSide() != 0 && computers_[input::FieldingSide(scene_.battingSide) - 1] &&
           !computers_[scene_.battingSide - 1] && !scene_.batterReady && ball_.state == kBallHeld &&
           !scoreBoard_.changePending && scene_.matchResult == kMatchRunning;
}

// Builds one input frame in which the computers' keys look like those of a person, so
// UpdateMatchPhase needs no separate path for them. StepBatter runs first so that the view carries
// this frame's readiness.
input::FrameInput BaseBall::MergeComputerInput() {
    StepBatter();
    MatchView view = View();
    view.batterReady = scene_.batterReady;
    std::uint32_t computerHeld = 0;
    for (auto& computer : computers_) {
        if (!computer) continue;
        OpponentFrame frame;
        computer->Decide(view, frame);
        // The mask drops keys outside the computer's own side, so it cannot steer for its
        // opponent.
        computerHeld |= frame.held & input::SideBits(computer->Side());
        if (computer->Side() == input::FieldingSide(scene_.battingSide)) {
            // Only the fielding side places baskets: its cursor is the one placement reads.
            const input::KeyMasks buttons = input::NextMasks(scene_.computerButtons, frame.buttons);
            scene_.computerButtons = buttons.held;
            computerMouse_.x = frame.cursorX;
            computerMouse_.y = frame.cursorY;
            computerMouse_.onPicture = true;
            computerMouse_.held = buttons.held;
            computerMouse_.pressed = buttons.pressed;
            computerMouse_.released = buttons.released;
            computerMouse_.wheel = frame.wheel;
            computerMouse_.wheelTurned = frame.wheel != 0;
        }
    }
    // Kept apart from the merged keys so that Report can show what the computers alone held.
    scene_.computerHeld = computerHeld;

    // A copy, because input_ must keep the person's real keys for the pause menu, the device
    // tracking and the drawing.
    input::FrameInput merged = *input_;
    std::uint32_t held = computerHeld;
    const bool bothComputers = computers_[0] && computers_[1];
    const std::int32_t playerSide = ComputerSide() == 1 ? 2 : 1;
    // The player's keys of no side (Q skips a follow shot) always count.
    held |= bothComputers ? (input_->keys.held & ~(input::SideBits(1) | input::SideBits(2)))
                          : input::OntoSide(input_->keys.held, playerSide);
    // Pressed and released are worked out again from the last merged keys. The raw edges would
    // miss the computer's keys and would not fit keys that have been moved to the player's side.
    merged.keys = input::NextMasks(scene_.mergedHeld, held);
    scene_.mergedHeld = held;
    const bool computerFields = computers_[input::FieldingSide(scene_.battingSide) - 1] != nullptr;
    // The player places with his pad's pointer while playing with his pad, whichever
    // side's slot that pad took.
    placementMouse_ = computerFields ? &computerMouse_
                      : scene_.playerPadInUse != 0
                          ? &input::SideOf(*input_, scene_.playerPadInUse).pointer
                          : &input_->mouse;
    if (computerFields) merged.mouse = computerMouse_;
    return merged;
}

// Returns true when the match must stand still in this frame, which includes the frame that opens
// the menu and the one that closes it.
bool BaseBall::StepPause() {
    // Esc or a pad's Start pauses; a pad pulled out pauses the match until a pad takes
    // its place or keys are used (then Esc or Start goes on).
    const bool pauseKey =
        (input_->keys.pressed & input::kPauseKeyBit) != 0 || input_->pauseRequested;
    const std::int32_t lost = NewlyLostPad();
    if (lost != 0) {
        // A fresh loss takes over even while another side is being waited for; the wait is tested
        // for its end only in frames without a new loss.
        scene_.waitingSide = lost;
    } else if (scene_.waitingSide != 0 && WaitForPadEnds()) {
        scene_.waitingSide = 0;
    }
    if (!scene_.paused) {
        if (!pauseKey && scene_.waitingSide == 0) return false;
        scene_.paused = true;
        scene_.pauseMenu = PauseMenu{};
        sounds_->PauseAll(true);
        // The menu is not stepped in the frame that opens it, so the key press that paused the
        // match cannot also act as the press that resumes it.
        return true;
    }
    // The menu is told whether a pad is still missing, since this decides whether the match may go
    // on.
    switch (StepPauseMenu(scene_.pauseMenu, *input_, scene_.waitingSide != 0)) {
        case PauseStep::Resume:
            scene_.paused = false;
            sounds_->PauseAll(false);
            break;
        case PauseStep::Leave:
            LeaveToTitle();
            break;
        case PauseStep::Stay:
            break;
    }
    return true;
}

// Finds the frame in which a pad goes missing, not the whole time it is away. lostPadsSeen has one
// bit a side, 1 for side 1 and 2 for side 2; the result is the side, or 0.
std::int32_t BaseBall::NewlyLostPad() {
    std::int32_t lost = 0;
    for (std::int32_t side = 1; side <= 2; ++side) {
        const auto bit = static_cast<std::uint8_t>(1 << (side - 1));
        const bool gone = input::SideOf(*input_, side).padLost;
        // A pad that plays no part in a computer match (a spare one, or one the player
        // put down for the keys) does not stop it.
        const bool counts = ComputerSide() == 0 || scene_.playerPadInUse == side;
        // The first side that counts wins, so two pads lost in one frame give side 1. The bit
        // below is updated even for a pad that does not count, and it clears when the pad is back,
        // so that a later loss is noticed again.
        if (gone && (scene_.lostPadsSeen & bit) == 0 && counts && lost == 0) lost = side;
        scene_.lostPadsSeen = gone ? (scene_.lostPadsSeen | bit) : (scene_.lostPadsSeen & ~bit);
    }
    return lost;
}

// Needs waitingSide to be 1 or 2, which StepPause tests before the call.
bool BaseBall::WaitForPadEnds() const {
    if (!input::SideOf(*input_, scene_.waitingSide).padLost) return true;
    // With two people the other one's keys must not end the wait, so it lasts until this side's
    // pad is no longer lost.
    if (ComputerSide() == 0) return false;
    // The player alone may come back on either key cluster or any pad.
    for (const input::SideInput& side : input_->sides) {
        if (side.keysPressed || side.padUsed) return true;
    }
    return false;
}

// Follows which keys or pad a person uses against a computer, for the help texts and for the
// choice of placement pointer. With no computer the two sides are looked at separately and these
// fields are left alone.
void BaseBall::TrackPlayerDevice() {
    if (ComputerSide() == 0) return;
    scene_.playerDevice = NextHelpDevice(scene_.playerDevice, *input_);
    for (std::int32_t side = 1; side <= 2; ++side) {
        // If both pads are used in one frame, side 2 is kept, as the later one in the loop.
        if (input::SideOf(*input_, side).padUsed) scene_.playerPadInUse = side;
    }
    // Comes after the loop, so that a switch to the keys wins over a pad noted there.
    if (scene_.playerDevice != HelpDevice::Pad) scene_.playerPadInUse = 0;
    if (scene_.playerPadInUse != 0 && !input::SideOf(*input_, scene_.playerPadInUse).hasPad) {
        // His pad was pulled out: the keys he plays on now are not known yet.
        scene_.playerPadInUse = 0;
        scene_.playerDevice = HelpDevice::LeftKeys;
    }
}

void BaseBall::LeaveToTitle() {
    // The match ends here, with no result.
    sounds_->Stop(playMusic_.get());
    sounds_->Stop(stadiumMusic_.get());
    // Lifts the pause set by StepPause, which would otherwise still hold for the next scene's
    // sounds. Both tracks are stopped first, so they are not heard again for a moment.
    sounds_->PauseAll(false);
    // Without a factory for the title there is nowhere to go: the music stops and this scene
    // stays.
    if (!makeTitleScene_) return;
    game::ChangeScene(*manager, makeTitleScene_(renderer),
                      std::make_unique<game::FadeOut>(renderer, 0xFFFFFF, 0.03f),
                      std::make_unique<game::FadeIn>(renderer, 0xFFFFFF, 0.03f));
}

void BaseBall::EndMatch() {
    sounds_->Stop(playMusic_.get());
    sounds_->Stop(stadiumMusic_.get());
    // As in LeaveToTitle, a missing factory leaves the scene where it is, with its music stopped.
    if (!makeResultScene_) return;
    // With a computer on each side nobody is "you": the result names 1P and 2P.
    const std::int32_t computerSide = computers_[0] && computers_[1] ? 0 : ComputerSide();
    game::ChangeScene(*manager,
                      makeResultScene_(renderer, scoreBoard_, scene_.matchResult, computerSide),
                      std::make_unique<game::FadeOut>(renderer, 0xFFFFFF, 0.05f),
                      std::make_unique<game::FadeIn>(renderer, 0xFFFFFF, 0.05f));
}

// Advances play by one frame. The order matters, as later steps read what earlier ones wrote:
// camera and cursor first, then contacts, ball, bat and players, and the rules once everything has
// moved.
void BaseBall::UpdateMatchPhase(const input::FrameInput& input) {
    const input::KeyMasks& keys = input.keys;
    // Taken before anything moves, because StepToldWhy at the end compares the ball's state at the
    // start of the frame with the new one.
    const std::int32_t ballBefore = ball_.state;
    const bool personBats = !computers_[scene_.battingSide - 1];
    cameraRig_.Step(scene_.placementMode, scoreBoard_, camera_, ball_, keys, scene_.battingSide);
    dome_.Turn();
    camera_.Refresh();
    // The cursor is placed with the eye and screen matrix, so it has to follow the Refresh that
    // brings them up to date for this frame.
    cursor_.Track(*placementMouse_, camera_.eye, camera_.screen);

    const std::uint32_t fieldingCtrl =
        input::ActionBit(input::FieldingSide(scene_.battingSide), input::Action::Placement);
    // Uses the press, not the held key, so one press toggles once. Placement can be opened or
    // closed only with the ball in the pitcher's hand, which keeps baskets from being moved under
    // a live ball.
    if ((keys.pressed & fieldingCtrl) && ball_.state == kBallHeld) {
        scene_.placementMode = !scene_.placementMode;
    }

    UpdateBaskets(baskets_, scoreBoard_, ball_, random_);
    // During placement the frame ends here: the camera, dome and baskets go on, while ball, bat,
    // players and rules stand still.
    if (scene_.placementMode) {
        cursor_.PlacementStep(*placementMouse_, camera_, baskets_);
        return;
    }

    cursor_.Hide();
    fieldMap_.CallPitch(ball_, bat_, scoreBoard_);
    // Contacts are resolved before ball_.Update, so they see the ball where the last frame left
    // it, already sunk by its fall step. The ground can then lift it before it moves on.
    fieldMap_.ResolveContacts(nullptr, nullptr, &scoreBoard_, &ball_);
    ball_.Update(keys, scene_.battingSide);
    // Runs before bat_.Update, so it sees the bat as it was before this frame's keys act on it.
    WatchSwing(swing_, ball_, bat_, keys, scene_.battingSide);
    bat_.Update(ball_, keys, scoreBoard_, scene_.battingSide, random_);
    UpdatePlayers(players_, keys, fieldMap_, ball_, scoreBoard_, scene_.battingSide);
    stadium_.Update(fieldMap_, scoreBoard_, ball_);
    // The rules come after all movement and receive the half inning and the result, which Step
    // tests at the start of the next frame.
    UpdateRules(ball_, bat_, scene_.battingSide, scoreBoard_, fieldMap_, baskets_, players_,
                scene_.halfInning, scene_.matchResult);
    StepToldWhy(scene_.toldWhy, ballBefore, ball_, scoreBoard_, personBats);
    if (Practice()) StepPractice(tally_, scoreBoard_, players_, ball_);
}

// Decides whether the person watching should see how the swing was timed. Against a computer or in
// batting practice that holds while a person bats; with two players it is their own setting.
bool BaseBall::TimingCueShown() const {
    switch (mode_) {
        case game::MatchMode::TwoPlayers:
            return cueInTwoPlayerMatches_;
        case game::MatchMode::VsComputer:
        case game::MatchMode::BattingPractice:
            return computers_[scene_.battingSide - 1] == nullptr;
        case game::MatchMode::PitchingPractice:
            return false;
    }
    // Reached only when mode_ holds a value outside the four named cases.
    return false;
}

void BaseBall::Draw() {
    renderer->SetViewport({0, 0, 640, 480});
    if (!InMatchPhase()) {
        DrawLoadingScreen();
    } else {
        // Draw can't rely on Step having waited in this frame, and the worker may still be
        // changing what is drawn.
        WaitForWorker();
        DrawMatchView();
    }
}

void BaseBall::DrawLoadingScreen() {
    // The cap keeps the bar inside its frame even if kLoadingFrames is above 100. A counter of 40
    // fills from x = 300 to 420, and 100 fills to 600.
    const std::int32_t p = std::min(scene_.loadCounter, 100);
    graphics::DrawImage(renderer, loadingBackground_.get(), {0, 0, 640, 480}, {0, 0, 512, 512});
    graphics::DrawImageTinted(renderer, caption_.get(), {80, 130, 592, 194}, {0, 0, 512, 64},
                              scene_.captionColor);
    graphics::FillRect(renderer, 0xAF0000FF, {300, 450, 300 + 3 * p, 470});
    graphics::FrameRect(renderer, 0x4FFFFF00, {299, 449, 301 + 3 * p, 471});
    // Three frames, each a pixel wider than the last, make one thick border.
    graphics::FrameRect(renderer, 0xFFF0F0FF, {298, 448, 602, 472});
    graphics::FrameRect(renderer, 0xFFF0F0FF, {297, 447, 603, 473});
    graphics::FrameRect(renderer, 0xFFF0F0FF, {296, 446, 604, 474});
}

void BaseBall::DrawMatchView() {
    // With depth test and writes off, the sky covers the screen without entering the depth buffer,
    // so whatever follows is drawn over it. Mode 3 turns both on again; the text panels below use
    // the same pair of calls to lie on top of the scene.
    renderer->SetDepthMode(0);
    graphics::DrawImage(renderer, sky_.get(), {0, 0, 640, 480}, {0, 0, 512, 512});
    renderer->SetDepthMode(3);

    camera_.Refresh();
    dome_.Draw(*renderer, camera_.screen);
    camera_.Refresh();
    stadium_.Draw(*renderer, camera_.screen);
    camera_.Refresh();
    fieldMap_.Draw(*renderer, camera_.screen);
    camera_.Refresh();
    DrawBaskets(*renderer, baskets_, camera_.screen);
    camera_.Refresh();
    ball_.Draw(*renderer, camera_.screen);
    DrawPlayers(*renderer, players_, camera_, bat_);
    camera_.Refresh();
    const bool bothComputers = computers_[0] && computers_[1];
    DrawScoreBoard(bat_, *renderer, scoreBoard_, bothComputers ? 0 : ComputerSide());
    camera_.Refresh();
    bat_.Draw(*renderer, camera_.screen);
    cameraRig_.DrawInsets(players_, *renderer, fieldMap_, ball_);
    camera_.Refresh();
    // A pad's pointer is drawn with the pad's panels; the mouse has the system's arrow.
    const bool padPointer = placementMouse_ != nullptr && placementMouse_ != &input_->mouse &&
                            placementMouse_ != &computerMouse_;
    // placementMouse_ may still be null if no match frame has been stepped, and the plain mouse
    // then takes its place.
    cursor_.Draw(*renderer, camera_.screen,
                 placementMouse_ != nullptr ? *placementMouse_ : input_->mouse, baskets_,
                 padPointer);
    const Picher* pitcher = PitcherOf(players_);
    // 0 stands for no picked speed when there is no pitcher.
    const std::int32_t pickedSpeed = pitcher != nullptr ? SpeedKeyOf(pitcher->pitchSpeed) : 0;
    // Here -1 means a computer on both sides, whereas the score board above is given 0 in that
    // case, so the two values must not be swapped.
    const std::int32_t computerSide = bothComputers ? -1 : ComputerSide();
    KeyHelpSource help{helpKeys_.get(), attacker_.get(),   scene_.placementMode,
                       pickedSpeed,     vsComputer_.get(), computerSide};
    help.helpPad = helpPad_.get();
    help.remoteSide = remoteSide_;
    help.changeOfSides = scoreBoard_.changePending;
    for (std::int32_t side = 1; side <= 2; ++side) {
        // Against the computer the player's side shows what he used last.
        help.padSide[side - 1] = computerSide > 0
                                     ? scene_.playerDevice == HelpDevice::Pad
                                     : input::SideOf(*input_, side).lastUsed == input::Device::Pad;
    }
    // A pad also gives cluster 1; padSide above is what marks it as a pad.
    help.playerCluster = scene_.playerDevice == HelpDevice::RightKeys ? 2 : 1;
    DrawKeyHelp(scene_.battingSide, bat_, help, *renderer, ball_);
    if (Practice()) DrawPracticeTally();
    // The cues follow the scene so that they lie over it. The batter's cue and the told reason are
    // left out while paused, to keep the menu clear.
    if (swing_.showFrames > 0 && TimingCueShown()) DrawTimingCue();
    if (WaitingForBatter() && !scene_.paused) DrawBatterCue();
    if (scene_.toldWhy.frames > 0 && !scene_.paused && !scene_.placementMode) DrawToldWhy();
    if (scene_.paused) DrawPause();
}

// Names the swing key as the user's keyboard prints it. A cluster other than 2 is read as 1, and
// without a choice the Japanese caps are used, matching the help sheet picked in Load.
std::string BaseBall::SwingKeyName(bool pad, std::int32_t cluster) const {
    if (pad) return "RT";
    const input::GameKey& key = input::KeyFor(cluster == 2 ? 2 : 1, input::Action::Swing);
    const bool us = choice_ != nullptr && choice_->keyCaps == input::KeyLayout::Us;
    return std::string(us ? key.usCap : key.jisCap);
}

void BaseBall::DrawToldWhy() {
    // Low over the field, between the batter's key cells (screen_layout.h).
    bool pad = false;
    // With two people each side has its own key cluster, so the batting side is the cluster
    // number. Against a computer the person may use either, so the device he used last decides.
    std::int32_t cluster = scene_.battingSide;
    if (ComputerSide() != 0) {
        pad = scene_.playerDevice == HelpDevice::Pad;
        cluster = scene_.playerDevice == HelpDevice::RightKeys ? 2 : 1;
    } else {
        pad = input::SideOf(*input_, scene_.battingSide).lastUsed == input::Device::Pad;
    }
    const std::string how = "ボールが来たら " + SwingKeyName(pad, cluster) + " で振って打とう";
    const RectI& box = layout::kToldWhy;
    renderer->SetDepthMode(0);
    graphics::FillRect(renderer, 0xC0000000, box);
    renderer->DrawText(box.left + 6, box.top + 4, "バットに当たって止まった：アウト", 0xFFFFFF80);
    renderer->DrawText(box.left + 6, box.top + 26, how.c_str(), 0xFFFFFFFF);
    renderer->SetDepthMode(3);
}

void BaseBall::DrawBatterCue() {
    // In the sky between the score and the stands, clear of the signs and the insets
    // (screen_layout.h); the keys of the cluster (or the pad) the player used last.
    std::string keys = "LB か RB で構える　RT を引くと振りかぶる";
    // The pad text above is fixed, since its button names do not change; the key text is put
    // together from the caps of the cluster in use.
    if (scene_.playerDevice != HelpDevice::Pad) {
        const std::int32_t cluster = scene_.playerDevice == HelpDevice::RightKeys ? 2 : 1;
        const bool us = choice_ != nullptr && choice_->keyCaps == input::KeyLayout::Us;
        const auto cap = [&](input::Action action) {
            const input::GameKey& key = input::KeyFor(cluster, action);
            return std::string(us ? key.usCap : key.jisCap);
        };
        keys = cap(input::Action::Stance1) + " か " + cap(input::Action::Stance2) + " で構える　" +
               SwingKeyName(false, cluster) + " を押すと振りかぶる";
    }
    const RectI& box = layout::kBatterCue;
    renderer->SetDepthMode(0);
    graphics::FillRect(renderer, 0xB0000000, box);
    renderer->DrawText(box.left + 12, box.top + 5, "構えるとピッチャーが投げます", 0xFFFFFF80);
    renderer->DrawText(box.left + 12, box.top + 28, keys.c_str(), 0xFFFFFFFF);
    renderer->SetDepthMode(3);
}

void BaseBall::DrawTimingCue() {
    // Where it hides no play: in the sky under the score, or in a corner while the
    // camera follows a batted ball.
    renderer->SetDepthMode(0);
    // The last argument is true once the ball is batted or dead, which moves the cue to the
    // corner.
    DrawSwingCue(*renderer, swing_.cue, ball_.state == kBallBatted || ball_.state == kBallDead);
    renderer->SetDepthMode(3);
}

// Drawn only if Practice() holds, so a mode that is not batting practice is taken for pitching
// practice.
void BaseBall::DrawPracticeTally() {
    renderer->SetDepthMode(0);
    if (mode_ == game::MatchMode::BattingPractice) {
        DrawBattingTally(*renderer, tally_);
    } else {
        DrawPitchingTally(*renderer, tally_);
    }
    renderer->SetDepthMode(3);
}

void BaseBall::DrawPause() {
    std::string note;
    if (scene_.waitingSide != 0) {
        // Against a computer there is one person to speak to; with two people the side is named,
        // such as 2P.
        const std::string who =
            ComputerSide() != 0 ? "あなた" : std::to_string(scene_.waitingSide) + "P";
        note = who + "のパッドが抜けました　挿し直すかキーを押して、Escかスタートで再開";
    }
    DrawPauseMenu(*renderer, scene_.pauseMenu, vsComputer_.get(), note);
}

// Writes the match as named values for a reader outside the game. While loading it gives just the
// scene and the counter, because the worker may still be building the rest. Several later names
// appear only when they apply, so a reader has to take a missing name as its default.
void BaseBall::Report(game::StateReport& report) const {
    report.AddString("scene", "match");
    report.AddInt("loading", scene_.loadCounter);
    if (!InMatchPhase()) return;
    report.AddInt("ball", ball_.state);
    report.AddFloats("ball_pos", {ball_.position.x, ball_.position.y, ball_.position.z});
    report.AddFloat("ball_speed", ball_.speed);
    report.AddInt("inning", scoreBoard_.inning);
    report.AddInt("half", scene_.halfInning);
    report.AddInt("batting", scene_.battingSide);
    report.AddInt("strikes", scoreBoard_.strikes);
    report.AddInt("balls", scoreBoard_.balls);
    report.AddInt("outs", scoreBoard_.outs);
    report.AddInt("runs1", scoreBoard_.runs1);
    report.AddInt("runs2", scoreBoard_.runs2);
    report.AddInt("announcement", scoreBoard_.announcement);
    report.AddInt("bases", players_.baseCode);
    report.AddInt("result", scene_.matchResult);
    report.AddBool("placement", scene_.placementMode);
    if (players_.figures.size() > kPitcherFigure) {
        report.AddFloat("pitcher_x", players_.figures[kPitcherFigure]->position.x);
    }
    report.AddInt("stance", bat_.stance);
    report.AddFloat("swing", bat_.progress);
    report.AddBool("change_pending", scoreBoard_.changePending);
    report.AddFloats("camera_eye", {camera_.eye.x, camera_.eye.y, camera_.eye.z});
    report.AddInt("follow", cameraRig_.followCounter);
    report.AddInt("banner_x", scoreBoard_.bannerX);
    // The shift leaves the alpha byte of an ARGB colour: 0x80FFFFFF gives 128.
    report.AddInt("result_alpha", scoreBoard_.resultColour >> 24);
    // Each basket as x, z, angle, in list order.
    std::string baskets = "[";
    // A small report formats the three numbers, and Find takes the finished text out again, so
    // they look like the other floats. A length above 1 means something already follows the
    // bracket and a comma is due; with no baskets the result is [].
    for (const auto& basket : baskets_.baskets) {
        game::StateReport one;
        one.AddFloats("b", {basket->position.x, basket->position.z, basket->angle});
        if (baskets.size() > 1) baskets += ',';
        baskets += *one.Find("b");
    }
    report.AddJson("baskets", baskets + "]");
    if (scene_.placementMode) {
        // Where each basket's back box shows in the picture: a press there takes it.
        std::string points = "[";
        for (const auto& basket : baskets_.baskets) {
            const ScreenPoint p = ProjectToScreen(basket->backBox.center, camera_.screen);
            game::StateReport one;
            one.AddFloats("p", {p.x, p.y});
            if (points.size() > 1) points += ',';
            points += *one.Find("p");
        }
        report.AddJson("grab_points", points + "]");
    }
    report.AddBool("grabbing", cursor_.grabbing);
    // Written only when set, so an undisturbed match has no such lines.
    if (scene_.paused) report.AddBool("paused", true);
    if (scene_.pauseMenu.askingToLeave) report.AddBool("asking_to_leave", true);
    if (scene_.toldWhy.told != 0) report.AddInt("told_why", scene_.toldWhy.told);
    if (scene_.toldWhy.frames != 0) report.AddInt("told_why_frames", scene_.toldWhy.frames);
    if (ComputerSide() != 0 && scene_.playerDevice != HelpDevice::LeftKeys) {
        report.AddString("player_device",
                         scene_.playerDevice == HelpDevice::Pad ? "pad" : "right_keys");
    }
    for (const auto& computer : computers_) {
        if (!computer) continue;
        const std::string side = std::to_string(computer->Side());
        // The side is part of the name, giving cpu1 and cpu2, so two computers do not overwrite
        // each other.
        report.AddString("cpu" + side, game::CpuLevelName(computer->Level()));
        report.AddInt("cpu" + side + "_seed", computer->Seed());
    }
    if (ComputerSide() != 0) {
        report.AddInt("cpu_keys", scene_.computerHeld);
        report.AddBool("batter_ready", scene_.batterReady);
        report.AddBool("waiting_for_batter", WaitingForBatter());
    }
    if (scene_.waitingSide != 0) report.AddInt("waiting_for_pad", scene_.waitingSide);
    // Matches of two players keep their lines as they were.
    if (mode_ == game::MatchMode::TwoPlayers) return;
    report.AddString("mode", game::MatchModeName(mode_));
    game::StateReport timing;
    timing.AddString("call", SwingCallName(swing_.cue.call));
    timing.AddInt("frames", swing_.cue.frames);
    timing.AddInt("release", swing_.judgedRelease);
    timing.AddJson("window", "[" + std::to_string(swing_.window.first) + "," +
                                 std::to_string(swing_.window.last) + "]");
    timing.AddInt("judged", swing_.judged);
    // The same test as in DrawMatchView, so the report agrees with the screen; keep the two alike.
    timing.AddBool("shown", swing_.showFrames > 0 && TimingCueShown());
    report.AddJson("timing", timing.ToJson());
    if (!Practice()) return;
    game::StateReport practice;
    practice.AddInt("pitches", tally_.pitches);
    practice.AddInt("contacts", tally_.contacts);
    practice.AddInt("singles", tally_.singles);
    practice.AddInt("doubles", tally_.doubles);
    practice.AddInt("triples", tally_.triples);
    practice.AddInt("home_runs", tally_.homeRuns);
    practice.AddInt("fouls", tally_.fouls);
    practice.AddInt("outs", tally_.outs);
    practice.AddInt("strikes", tally_.strikes);
    practice.AddInt("balls", tally_.balls);
    // Hits() is worked out from the tally, not stored beside the single counts.
    practice.AddInt("hits", tally_.Hits());
    practice.AddInt("streak", tally_.streak);
    practice.AddInt("best_streak", tally_.bestStreak);
    report.AddJson("practice", practice.ToJson());
}

}  // namespace pemrok::baseball
