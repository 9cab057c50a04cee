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
#include "match/match_simulation.h"
#include "match/match_state.h"
#include "match/opponent.h"
#include "match/pause_menu.h"
#include "match/pitch_recorder.h"
#include "match/placement_cursor.h"
#include "match/players.h"
#include "match/practice.h"
#include "match/score_board.h"
#include "match/stadium.h"
#include "match/swing_watch.h"
#include "match/told_why.h"
#include "scenes/scene.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {

constexpr std::int32_t kLoadingFrames = 200;

// The short sleeps between the loads of the match scene's Load(); the scene's own
// one just sleeps.
class ILoadPauses {
public:
    virtual ~ILoadPauses() = default;
    virtual void Pause(std::int32_t milliseconds) = 0;
};

class BaseBall : public game::SceneBase, public thread::IThreadRunnable, public IMatchSimulation {
public:
    // The context's choice (may be null) gives the key caps and goes on to the title.
    explicit BaseBall(const game::SceneContext& context);
    // Waits for a running worker before anything is released.
    ~BaseBall() override;

    void Load() override;
    // One frame: Step, then the pitch recording written if the frame ended a pitch.
    void Update() override;
    // One frame of the match on its frame input, and nothing written anywhere.
    void Step() override;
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
    bool Paused() const { return scene_.paused; }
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
    std::int32_t LoadCounter() const { return scene_.loadCounter; }
    bool InMatchPhase() const;
    const Ball& GetBall() const { return ball_; }
    const ScoreBoard& GetScoreBoard() const { return scoreBoard_; }
    const PlayerGroup& GetPlayers() const { return players_; }
    const Bat& GetBat() const { return bat_; }
    BattingSide GetBattingSide() const override { return scene_.battingSide; }
    HalfInning GetHalfInning() const { return scene_.halfInning; }
    MatchResult GetMatchResult() const override { return scene_.matchResult; }
    PitchRecorder& PitchRecording() override { return *recorder_; }
    bool PlacementMode() const { return scene_.placementMode; }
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

    // Everything the match update changes, as bytes: a header naming the kind of
    // match, the bytes of State(), then the computers' own. Only once the match has
    // loaded; equal states give equal bytes.
    std::vector<std::uint8_t> SaveState() const override;
    // Restores a state this match (or one made the same way) saved; throws an
    // Exception on bytes that do not fit it (refused before anything is restored when
    // the kind of match differs; a truncated state may leave it part-restored).
    void LoadState(std::span<const std::uint8_t> state) override;
    // The state as a value (only once the match has loaded).
    MatchState State() const override;
    // Puts the match back to `state` (one this match, or one made the same way, gave).
    void Restore(const MatchState& state) override;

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
    // Hands each part of `state` with the object or value that holds it to `copy`
    // (part, holder): the one list of parts, for capturing (a const scene) and
    // restoring (a const state).
    template <class SceneT, class StateT, class Copy>
    static void EachPart(SceneT& scene, StateT& state, Copy copy);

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
    thread::WorkerThread worker_;
    RandomGenerator random_;
    SceneState scene_;
    // The recording of every pitch's flight (Update writes it after the frame that
    // ends a pitch; whoever calls Step does).
    std::unique_ptr<PitchRecorder> recorder_;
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
    sound::OwnedSound playMusic_;
    sound::OwnedSound stadiumMusic_;
    std::unique_ptr<IOpponent> computers_[2];
    // The computer fielder's pointer, which the placement may point at; the state
    // holds its values as MatchState::computerMouse.
    input::MouseInput computerMouse_;
    // The cursor placement reads: the computer's while its side fields.
    const input::MouseInput* placementMouse_ = nullptr;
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
