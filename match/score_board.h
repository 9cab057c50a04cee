#pragma once
// The umpire and scorer of a match: count, outs, innings, runs, the judgements
// pending between the steps of a frame, the judge's sounds and the images the
// score board overlay is drawn from.

#include <cstdint>

#include "base/vector_math.h"
#include "geometry/shapes.h"
#include "graphics/render.h"
#include "match/state_values.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {

// 1 or 2: the side that bats (side 2 bats first in every inning).
using BattingSide = std::int32_t;
// 2 while side 2 bats, 1 while side 1 bats.
using HalfInning = std::int32_t;
// 0 running, 6 side 1 won, 7 side 2 won, 8 draw.
using MatchResult = std::int32_t;

constexpr MatchResult kMatchRunning = 0;
constexpr MatchResult kSide1Won = 6;
constexpr MatchResult kSide2Won = 7;
constexpr MatchResult kDraw = 8;

// What the result display shows.
enum Announcement : std::int32_t {
    kAnnounceNothing = 0,
    kAnnounceHit = 1,
    kAnnounceOut = 2,
    kAnnounceWalk = 3,
    kAnnounceFoul = 4,
    kAnnounceHomeRun = 5,
};

// The count, the score and what the board shows: its part of the match state.
struct ScoreBoardState {
    std::int32_t inning = 1;
    std::int32_t strikes = 0;
    std::int32_t balls = 0;
    std::int32_t outs = 0;
    std::int32_t runs1 = 0, runs2 = 0;
    std::int32_t ones1 = 0, ones2 = 0, tens1 = 0, tens2 = 0;
    std::int32_t announcement = kAnnounceNothing;
    std::int32_t playRuns = 0;
    std::int32_t strikeLamp[3] = {};
    std::int32_t ballLamp[4] = {};
    std::int32_t outLamp[3] = {};
    Flag pitchIsStrike = false;
    Flag pitchIsBall = false;
    Flag outPending = false;
    Flag walkPending = false;
    Flag singlePending = false;
    std::int32_t extraBasePending = 0;
    Flag runsPending = false;
    Flag clearCountOnNextPitch = false;
    Flag changePending = false;
    Flag strikeOutCall = false;
    Flag gameOver = false;
    Flag blinkPhase = false;
    std::int32_t blinkCount = 0;
    std::int32_t shownBattingSide = 2;
    Color32 changeColour = 0xAFFFFFFF;
    Color32 resultColour = 0xFFFFFFFF;
    std::int32_t bannerX = 645;
    std::int32_t bannerStep = 2;
    Sphere infieldSphere{{1, 1, -75}, 28};
};

struct ScoreBoard : ScoreBoardState {
    ScoreBoard() = default;
    ScoreBoard(const ScoreBoard&) = delete;
    ScoreBoard& operator=(const ScoreBoard&) = delete;
    ~ScoreBoard();

    // Takes the five images (destroying any held before), sets the colours and
    // loads the seven judge sounds.
    void Setup(graphics::ImagePtr count, graphics::ImagePtr result, graphics::ImagePtr score,
               graphics::ImagePtr side, graphics::ImagePtr change, sound::ISoundKit* sounds);
    // Plays one of the judge's sounds once, from its start (nothing without a kit).
    void PlaySound(const sound::OwnedSound& sound) const;

    graphics::ImagePtr countImage;
    graphics::ImagePtr resultImage;
    graphics::ImagePtr scoreImage;
    graphics::ImagePtr sideImage;
    graphics::ImagePtr changeImage;

    sound::ISoundKit* soundKit = nullptr;
    sound::OwnedSound strikeSound;
    sound::OwnedSound ballSound;
    sound::OwnedSound hitSound;
    sound::OwnedSound outSound;
    sound::OwnedSound walkSound;
    sound::OwnedSound changeSound;
    sound::OwnedSound homeRunSound;

    // The out on the screen is a strike-out: the camera stays behind the plate
    // while it blinks. Cleared when the ball is back in the pitcher's hand.
};

}  // namespace pemrok::baseball
