#pragma once
// One player's brain over the match's read-only view: a pitcher that slides, waits
// and throws to a plan (moving the baskets first now and then), and a batter that
// picks a box, judges the pitch by eye and times its swing. The computer opponent
// plays one side with it; the driver's reference bot plays whichever sides it is
// given. Each frame: Observe, then Pitch and/or Bat for the sides played, then Finish.

#include <cstdint>
#include <optional>

#include "ai/draws.h"
#include "ai/skill.h"
#include "match/opponent.h"

namespace pemrok::ai {

// The view's ball states the planner acts on.
constexpr std::int32_t kBallHeld = 0;
constexpr std::int32_t kBallPitched = 1;
constexpr std::int32_t kBallDead = 4;

// A practice pitcher's pitches: all over the plate at one speed (1 slowest to 5; 0
// mixes them evenly), steered in flight or straight; none hidden, no basket moved.
struct PitchStyle {
    std::int32_t speed = 0;
    bool steered = false;
};

// Where the computer and the bot play differently beyond their skill.
struct Habits {
    // The delay before a throw counts only while the batter is ready: the computer
    // waits for a player at bat. The bot counts it regardless.
    bool waitForReadyBatter = true;
    // Found in placement mode without having asked for it, leave it as after a
    // placement (the bot: in network play a Ctrl pressed on a state seen on a guess
    // may act on the real one).
    bool leaveStrayPlacement = false;
};

// The next pitch, chosen when the ball comes back to the pitcher.
struct PitchPlan {
    float slideTo = 0;
    int speed = 2;  // 0 slowest to 4
    int throwDelay = 30;
    bool place = false;
    int steerDirection = 0;  // -1, 0, +1
    int steerStart = 0, steerFrames = 0;
    int hideStart = 0, hideFrames = 0;
};

// The batter's answer to one pitch, chosen on the pitch's second frame in flight.
struct SwingPlan {
    bool decided = false;
    bool swing = false;
    float releaseLead = 0;  // frames before the ball reaches the plate
    float windFrames = 0;
    bool winding = false;
    bool released = false;
};

// Moving one basket by the mouse, a step at a time.
struct Placement {
    int step = 0;  // 0 off, 1 entering, 2 aiming, 3 dragging, 4 letting go, 5 leaving
    int frames = 0;
    int basket = -1;
    float fromX = 0, fromY = 0, dx = 0, dy = 0;
    int dragFrames = 0;
    int wheelFrame = -1;
    std::int16_t notches = 0;
};

class Planner {
public:
    Planner(const Skill& skill, const Habits& habits, std::uint32_t seed);

    // Pitches in `style` instead of as the skill mixes them.
    void SetPitchStyle(const PitchStyle& style) { style_ = style; }

    // First in a frame: notes a new batter (or, after Forget, a fresh start).
    void Observe(const baseball::MatchView& view);
    // The pitcher's keys of `side` (the fielding side) and, in placement, the mouse.
    void Pitch(const baseball::MatchView& view, std::int32_t side, baseball::OpponentFrame& frame);
    // The batter's keys of `side` (the batting side).
    void Bat(const baseball::MatchView& view, std::int32_t side, baseball::OpponentFrame& frame);
    // Last in a frame: the cursor into `frame`, and `view` kept for the next frame.
    void Finish(const baseball::MatchView& view, baseball::OpponentFrame& frame);

    // A basket is being moved; the pitcher has the mouse.
    bool Placing() const { return placing_.step != 0; }
    // The pitcher drops any placement and plans anew when it fields again.
    void StandDownPitcher() {
        placing_ = {};
        heldFrames_ = 0;
    }
    // The batter drops its answer to the pitch.
    void StandDownBatter() { swing_ = {}; }
    // The next Observe starts afresh, as at the start of a match.
    void Forget() { haveLast_ = false; }

    baseball::ScreenPoint Cursor() const { return {cursorX_, cursorY_}; }
    Draws& Random() { return draws_; }

    // Everything that changes as it plays, in one fixed order; the skill, habits and
    // style are fixed at its making and not saved.
    void SaveState(baseball::StateWriter& out) const;
    void LoadState(baseball::StateReader& in);

private:
    void PlaceBaskets(const baseball::MatchView& view, std::int32_t side,
                      baseball::OpponentFrame& frame);
    PitchPlan NewPitchPlan();
    // The saved fields in their order, for writing (a const planner) and reading.
    template <class Io, class Self>
    static void StateFields(Io& io, Self& self);

    const Skill& skill_;
    Habits habits_;
    std::optional<PitchStyle> style_;
    Draws draws_;
    baseball::MatchView last_;
    bool haveLast_ = false;
    float cursorX_ = 320, cursorY_ = 240;

    // Pitching side.
    PitchPlan plan_;
    int heldFrames_ = 0;  // frames with the ball in the pitcher's hand
    int settledFrames_ = 0;
    int sinceThrow_ = -1;  // frames since the throw key went down, -1 before
    int flightFrames_ = 0;
    Placement placing_;

    // Batting side.
    SwingPlan swing_;
    bool newBatter_ = true;
    int stanceFrames_ = 0;
    std::uint32_t stanceBit_ = 0;
};

}  // namespace pemrok::ai
