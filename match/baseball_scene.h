#pragma once
// The match scene: owns every object of a match and fixes the order in which they
// are updated and drawn. Its figures, baskets, stadium and match camera are built on
// a worker thread while a 200-frame loading screen is shown.

#include <cstdint>
#include <functional>

#include "base/frame_input.h"
#include "base/worker_thread.h"
#include "match/ball.h"
#include "match/baskets.h"
#include "match/bat.h"
#include "match/camera.h"
#include "match/camera_rig.h"
#include "match/dome.h"
#include "match/field_map.h"
#include "match/placement_cursor.h"
#include "match/players.h"
#include "match/score_board.h"
#include "match/stadium.h"
#include "scenes/scene.h"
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
    BaseBall(const input::FrameInput* input, graphics::IRender* renderer, std::int32_t width,
             std::int32_t height, sound::ISoundKit* sounds);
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

    // Makes the scene that follows a finished match (the result screen). The scene that
    // starts the match sets it: the result screen sits a layer above the match, which
    // therefore cannot name it. Without one the match stays on its last frame.
    using ResultSceneMaker =
        std::function<game::SceneBase*(graphics::IRender*, const ScoreBoard&, MatchResult)>;
    void SetResultScene(ResultSceneMaker make) { makeResultScene_ = std::move(make); }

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

private:
    void DrawLoadingScreen();
    void DrawMatchView();
    void UpdateMatchPhase();
    void EndMatch();
    void WaitForWorker();

    const input::FrameInput* input_;
    sound::ISoundKit* sounds_;
    ILoadPauses* pauses_;
    ResultSceneMaker makeResultScene_;
    graphics::IImage* sky_ = nullptr;
    graphics::IImage* loadingBackground_ = nullptr;
    graphics::IImage* caption_ = nullptr;
    graphics::IImage* helpKeys_ = nullptr;
    graphics::IImage* attacker_ = nullptr;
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
    BattingSide battingSide_ = 2;
    HalfInning halfInning_ = 2;
    MatchResult matchResult_ = kMatchRunning;
    sound::SoundHandle playMusic_ = -1;
    sound::SoundHandle stadiumMusic_ = -1;
    bool musicStarted_ = false;
    std::int32_t width_;
    std::int32_t height_;
};

}  // namespace pemrok::baseball
