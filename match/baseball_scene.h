#pragma once
// The match scene: owns every object of a match and fixes the order in which they
// are updated and drawn. Its figures, baskets, stadium and match camera are built on
// a worker thread while a 200-frame loading screen is shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/frame_input.h"
#include "base/match_choice.h"
#include "base/worker_thread.h"
#include "match/ball.h"
#include "match/baskets.h"
#include "match/bat.h"
#include "match/camera.h"
#include "match/camera_rig.h"
#include "match/dome.h"
#include "match/field_map.h"
#include "match/key_help.h"
#include "match/opponent.h"
#include "match/pause_menu.h"
#include "match/placement_cursor.h"
#include "match/players.h"
#include "match/practice.h"
#include "match/score_board.h"
#include "match/stadium.h"
#include "match/told_why.h"
#include "match/swing_watch.h"
#include "scenes/scene.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {

class PitchRecorder;

constexpr std::int32_t kLoadingFrames = 200;

// The short sleeps between the loads of the match scene's Load(); the scene's own
// one just sleeps.
class ILoadPauses {
public:
    virtual ~ILoadPauses() = default;
    virtual void Pause(std::int32_t milliseconds) = 0;
};

class BaseBall : public game::SceneBase, public thread::IThreadRunnable {
public:
    // The context's choice (may be null) gives the key caps and goes on to the title.
    explicit BaseBall(const game::SceneContext& context);
    // Waits for a running worker before anything is released.
    ~BaseBall() override;

    void Load() override;
    void Update() override;
    void Draw() override;
    void Report(game::StateReport& report) const override;
    // The worker's part of the set-up.
    std::int32_t Run() override;
    // Not owned; replaces the sleeping pauses of Load() (measuring tools time them).
    void SetLoadPauses(ILoadPauses* pauses) { pauses_ = pauses; }
    // A computer plays its side from now on; the player's side then takes either
    // key cluster. Set before the match phase.
    void AddComputer(std::unique_ptr<IOpponent> computer);
    // The side the computer plays (0 in a match of two players; with a computer on
    // each side, 1).
    std::int32_t ComputerSide() const;
    const IOpponent* Computer(std::int32_t side) const { return computers_[side - 1].get(); }
    bool Paused() const { return paused_; }
    // In a network match, the side the other machine plays: this screen's key help
    // leaves its keys out. Drawing only; the match plays the same.
    void SetRemoteSide(std::int32_t side) { remoteSide_ = side; }
    // Ends the match with no result and fades to the title (Q in the pause; a network
    // match whose link is lost).
    void LeaveToTitle();
    // What a player sees of the match now.
    MatchView View() const;

    // Make the scene that follows a finished match (the result screen, told which side
    // the computer played) and the one a match left from the pause returns to (the
    // title). The scene that starts the match sets them: both sit a layer above the
    // match, which therefore cannot name them. Without one the match stays where it is.
    using ResultSceneMaker = std::function<std::unique_ptr<game::SceneBase>(
        graphics::IRender*, const ScoreBoard&, MatchResult, std::int32_t computerSide)>;
    using TitleSceneMaker = std::function<std::unique_ptr<game::SceneBase>(graphics::IRender*)>;
    void SetResultScene(ResultSceneMaker make) { makeResultScene_ = std::move(make); }
    void SetTitleScene(TitleSceneMaker make) { makeTitleScene_ = std::move(make); }

    // What the match shows and plays; read by tests and the headless driver.
    std::int32_t LoadCounter() const { return loadCounter_; }
    bool InMatchPhase() const;
    const Ball& GetBall() const { return ball_; }
    const ScoreBoard& GetScoreBoard() const { return scoreBoard_; }
    const PlayerGroup& GetPlayers() const { return players_; }
    const Bat& GetBat() const { return bat_; }
    BattingSide GetBattingSide() const { return battingSide_; }
    HalfInning GetHalfInning() const { return halfInning_; }
    MatchResult GetMatchResult() const { return matchResult_; }
    bool PlacementMode() const { return placementMode_; }
    const Camera& GetCamera() const { return camera_; }
    const CameraRig& GetCameraRig() const { return cameraRig_; }
    const BasketGroup& GetBaskets() const { return baskets_; }
    const PlacementCursor& GetPlacementCursor() const { return cursor_; }
    game::MatchMode Mode() const { return mode_; }
    bool Practice() const {
        return mode_ == game::MatchMode::BattingPractice ||
               mode_ == game::MatchMode::PitchingPractice;
    }
    const PracticeTally& GetPracticeTally() const { return tally_; }
    const SwingWatch& GetSwingWatch() const { return swing_; }
    // Whether the timing cue is shown after the pitches of the side batting now: to a
    // player batting against the computer or in practice; in a match of two players
    // only when the settings ask for it.
    bool TimingCueShown() const;

    // Everything the match update changes, as bytes (match/match_state.cpp lists it
    // and what is left out): the objects' values, the scene's own, the computers'
    // and the game's random generator. Models, pictures and sounds are not in it.
    // Only once the match has loaded; equal states give equal bytes.
    std::vector<std::uint8_t> SaveState() const;
    // Restores a state this match (or one made the same way) saved; throws an
    // Exception on bytes that do not fit it (refused before anything is restored when
    // the kind of match differs; a truncated state may leave it part-restored).
    void LoadState(std::span<const std::uint8_t> state);

private:
    void DrawLoadingScreen();
    void DrawMatchView();
    void UpdateMatchPhase(const input::FrameInput& input);
    // The frame's input with the computers' keys in and the player's on his side.
    input::FrameInput MergeComputerInput();
    // A computer pitcher waits for a ready batter: the player batting against it is
    // ready once he holds a batting key (a stance or the swing, of either cluster or
    // his pad) after the last play ended. A computer batter, or the bot's side in the
    // driver, is always ready.
    void StepBatter();
    // The computer fields and holds the ball for a batter who is not ready yet.
    bool WaitingForBatter() const;
    void DrawBatterCue();
    void DrawTimingCue();
    void DrawPracticeTally();
    // True when the pause took this frame's input (the match does not update).
    bool StepPause();
    // The side (1, 2) whose pad was pulled out this frame and makes the match wait: in
    // a match of two players any side's; against the computer only the pad the player
    // was playing with. 0 for none.
    std::int32_t NewlyLostPad();
    // Whether this frame's input ends the wait for `waitingSide_`'s pad: that side's
    // pad or keys; against the computer also either key cluster or any pad in use.
    bool WaitForPadEnds() const;
    // After the pause: what the player alone against the computer used last.
    void TrackPlayerDevice();
    void DrawPause();
    void DrawToldWhy();
    // The cap of the player's (or, in a match of two, the batting side's) swing key as
    // the key caps name it, or the pad's.
    std::string SwingKeyName(bool pad, std::int32_t cluster) const;
    void EndMatch();
    void WaitForWorker();
    // The saved fields in their order, for writing (a const scene) and reading.
    template <class Io, class Scene>
    static void StateFields(Io& io, Scene& scene);

    const input::FrameInput* input_;
    sound::ISoundKit* sounds_;
    ILoadPauses* pauses_;
    ResultSceneMaker makeResultScene_;
    TitleSceneMaker makeTitleScene_;
    graphics::ImagePtr sky_;
    graphics::ImagePtr loadingBackground_;
    graphics::ImagePtr caption_;
    graphics::ImagePtr helpKeys_;
    // The same cells with a pad's buttons, for a side that plays with its pad.
    graphics::ImagePtr helpPad_;
    graphics::ImagePtr attacker_;
    graphics::ImagePtr vsComputer_;
    // The placement title panel with the camera keys of the key caps, and the one with
    // the pad's buttons; the pad's placement help.
    graphics::ImagePtr waitPanelKeys_;
    graphics::ImagePtr waitPanelPad_;
    graphics::ImagePtr padHelpPanel_;
    graphics::ImagePtr mouseHelpPanel_;
    std::int32_t remoteSide_ = 0;
    Color32 captionColor_ = 0;
    std::int32_t loadTarget_ = 0;
    std::int32_t loadCounter_ = 0;
    thread::WorkerThread worker_;
    Camera camera_;
    FieldMap fieldMap_;
    ScoreBoard scoreBoard_;
    Ball ball_;
    PlayerGroup players_;
    BasketGroup baskets_;
    StadiumGroup stadium_;
    Dome dome_;
    Bat bat_;
    PlacementCursor cursor_;
    CameraRig cameraRig_;
    bool placementMode_ = false;
    // The side whose lost controller the match waits for; 0 while it runs.
    std::int32_t waitingSide_ = 0;
    BattingSide battingSide_ = 2;
    HalfInning halfInning_ = 2;
    MatchResult matchResult_ = kMatchRunning;
    sound::OwnedSound playMusic_;
    sound::OwnedSound stadiumMusic_;
    bool musicStarted_ = false;
    std::unique_ptr<IOpponent> computers_[2];
    std::uint32_t computerHeld_ = 0;  // the computers' keys this frame
    std::uint32_t mergedHeld_ = 0;
    std::uint32_t computerButtons_ = 0;
    input::MouseInput computerMouse_;
    // Whether the player batting against a computer pitcher is ready (see StepBatter);
    // the ball's state the last frame, to see a play end.
    bool batterReady_ = false;
    std::int32_t readyBallState_ = 0;
    // The cursor placement reads: the computer's while its side fields.
    const input::MouseInput* placementMouse_ = nullptr;
    bool paused_ = false;
    PauseMenu pauseMenu_;
    // The sides whose pads the input reports lost (bit 0 side 1), seen so far: only a
    // new loss starts a wait.
    std::uint8_t lostPadsSeen_ = 0;
    // Against the computer: what the player used last, and the slot of his pad while
    // he plays with it (0 otherwise).
    HelpDevice playerDevice_ = HelpDevice::LeftKeys;
    std::int32_t playerPadInUse_ = 0;
    ToldWhy toldWhy_;
    // The kind of match, fixed when it is made.
    game::MatchMode mode_ = game::MatchMode::TwoPlayers;
    bool cueInTwoPlayerMatches_ = false;
    // Every pitch's swing, watched in every kind of match (the cue is drawn only where
    // it is shown), and a practice session's tally.
    SwingWatch swing_;
    PracticeTally tally_;
    game::MatchChoice* choice_ = nullptr;
    std::int32_t width_;
    std::int32_t height_;
};

}  // namespace pemrok::baseball
