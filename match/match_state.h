#pragma once
// Everything a match update reads or changes, as one plain value: each object's
// part (the objects hold their parts beside their models, pictures and sounds), the
// scene's own values and the match's random sequence. Saved, restored, hashed and
// compared whole, as bytes: a value added to a part is saved by being there.

#include <cstdint>

#include "base/vector_math.h"
#include "match/ball.h"
#include "match/baskets.h"
#include "match/bat.h"
#include "match/camera.h"
#include "match/camera_rig.h"
#include "match/dome.h"
#include "match/field_map.h"
#include "match/key_help.h"
#include "match/pause_menu.h"
#include "match/pitcher.h"
#include "match/placement_cursor.h"
#include "match/players.h"
#include "match/practice.h"
#include "match/runner.h"
#include "match/score_board.h"
#include "match/stadium.h"
#include "match/state_values.h"
#include "match/swing_watch.h"
#include "match/told_why.h"

namespace pemrok::baseball {

// The computer fielder's pointer (an input::MouseInput) as plain values.
struct PointerState {
    float x = 0, y = 0;
    Flag onPicture = true;
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;
    std::uint32_t held = 0;
    std::int32_t wheel = 0;
    Flag wheelTurned = false;
};

// The match scene's own values.
struct SceneState {
    std::int32_t loadTarget = 0;
    std::int32_t loadCounter = 0;
    Color32 captionColor = 0;
    Flag placementMode = false;
    // The side whose lost controller the match waits for; 0 while it runs.
    std::int32_t waitingSide = 0;
    BattingSide battingSide = 2;
    HalfInning halfInning = 2;
    MatchResult matchResult = kMatchRunning;
    Flag musicStarted = false;
    std::uint32_t computerHeld = 0;  // the computers' keys this frame
    std::uint32_t mergedHeld = 0;
    std::uint32_t computerButtons = 0;
    // Whether the player batting against a computer pitcher is ready (see StepBatter);
    // the ball's state the last frame, to see a play end.
    Flag batterReady = false;
    std::int32_t readyBallState = 0;
    Flag paused = false;
    PauseMenu pauseMenu;
    // The sides whose pads the input reports lost (bit 0 side 1), seen so far: only a
    // new loss starts a wait.
    std::uint32_t lostPadsSeen = 0;
    // Against the computer: what the player used last, and the slot of his pad while
    // he plays with it (0 otherwise).
    HelpDevice playerDevice = HelpDevice::LeftKeys;
    std::int32_t playerPadInUse = 0;
    ToldWhy toldWhy;
};

// A figure's parts: the common one and its kind's own (the other kind's stays zero).
struct FigureParts {
    FigureState figure;
    RunnerState runner;
    PitcherState pitcher;
};

// A fixture's parts: the common one and, for a base, its hop (zero for the stands).
struct FixtureParts {
    FixtureState fixture;
    BaseHopState base;
};

struct MatchState {
    RandomGenerator random;
    SceneState scene;
    // The computer fielder's pointer (the scene keeps it as an input::MouseInput).
    PointerState computerMouse;
    // The main camera as its next refresh leaves it: drawing refreshes it too, and a
    // state must not depend on whether its frame was drawn.
    Camera camera;
    FieldMapState fieldMap;
    ScoreBoardState board;
    BallMotion ball;
    PlayerGroupState players;
    FigureParts figures[kFigureCount];
    // The baskets are rebuilt at every change of sides; the first basketCount hold
    // values, the rest stay zero.
    std::int32_t basketCount = 0;
    BasketState baskets[kBasketCount];
    Flag basketsCaught = false;
    FixtureParts fixtures[kFixtureCount];
    DomeState dome;
    BatState bat;
    PlacementCursorState cursor;
    CameraRigState cameraRig;
    SwingWatch swing;
    PracticeTally tally;
    // Words of the pitch recording so far (the words themselves are rewritten by the
    // frames that follow a restore, before anything reads them).
    std::int32_t pitchWords = 0;
};

static_assert(PlainState<MatchState>, "the match state must be plain bytes without padding");

// FNV-1a over the state's bytes: equal states, equal hashes.
std::uint64_t HashState(const MatchState& state);

}  // namespace pemrok::baseball
