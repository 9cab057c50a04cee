#pragma once
// The computer opponent: plays one side from what the screen shows (the ball, the
// count, the pitcher, the batter's box, the baskets in placement mode), holding its
// side's keys like a player. Its strength sets how well the batter times and judges
// pitches and how the pitcher mixes them. Its choices come from its own generator,
// seeded when the match starts; the game's random numbers are left alone.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "match/opponent.h"

namespace pemrok::ai {

// How well one strength plays.
struct Skill {
    float releaseError;    // spread of the swing's release, frames
    float judgeError;      // spread of where the batter thinks the pitch crosses
    double swingAtStrike;  // chance to swing at a pitch judged a strike
    double swingAtBall;    // ... at one judged a ball
    double inZone;         // share of pitches aimed over the plate
    int speedWeights[5];   // slow to fast
    double steerChance;    // a pitch steered in flight
    double hideChance;     // a pitch hidden in flight
    double placeChance;    // baskets moved before a pitch
};

const Skill& SkillOf(std::int32_t level);

// A practice pitcher's pitches: all over the plate at one speed (1 slowest to 5; 0
// mixes them evenly), steered in flight or straight; none hidden, no basket moved.
struct PitchStyle {
    std::int32_t speed = 0;
    bool steered = false;
};

class ComputerPlayer : public baseball::IOpponent {
public:
    ComputerPlayer(std::int32_t level, std::int32_t side, std::uint32_t seed);
    // Pitches in `style` instead of as its strength mixes them.
    ComputerPlayer(const PitchStyle& style, std::int32_t side, std::uint32_t seed);

    std::int32_t Side() const override { return side_; }
    std::int32_t Level() const override { return level_; }
    std::uint32_t Seed() const override { return seed_; }
    void Decide(const baseball::MatchView& view, baseball::OpponentFrame& frame) override;
    void SaveState(baseball::StateWriter& out) const override;
    void LoadState(baseball::StateReader& in) override;

private:
    struct PitchPlan {
        float slideTo = 0;
        int speed = 2;
        int throwDelay = 30;
        bool place = false;
        int steerDirection = 0;  // -1, 0, +1
        int steerStart = 0, steerFrames = 0;
        int hideStart = 0, hideFrames = 0;
    };
    struct SwingPlan {
        bool decided = false;
        bool swing = false;
        float releaseLead = 0;
        float windFrames = 0;
        bool winding = false;
        bool released = false;
    };
    struct Placement {
        int step = 0;  // 0 off, 1 entering, 2 aiming, 3 dragging, 4 letting go, 5 leaving
        int frames = 0;
        int basket = -1;
        float fromX = 0, fromY = 0, dx = 0, dy = 0;
        int dragFrames = 0;
        int wheelFrame = -1;
        std::int16_t notches = 0;
    };

    void Pitch(const baseball::MatchView& view, baseball::OpponentFrame& frame);
    void PlaceBaskets(const baseball::MatchView& view, baseball::OpponentFrame& frame);
    void Bat(const baseball::MatchView& view, baseball::OpponentFrame& frame);
    PitchPlan NewPitchPlan();
    // The saved fields in their order, for writing (a const player) and reading.
    template <class Io, class Player>
    static void StateFields(Io& io, Player& player);

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    float UniformReal(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    float Normal(float mean, float sd) {
        return std::normal_distribution<float>(mean, sd)(random_);
    }

    std::int32_t level_;
    std::int32_t side_;
    std::uint32_t seed_;
    const Skill& skill_;
    std::optional<PitchStyle> style_;
    std::mt19937 random_;
    baseball::MatchView last_;
    bool haveLast_ = false;
    float cursorX_ = 320, cursorY_ = 240;

    PitchPlan plan_;
    int heldFrames_ = 0;
    int settledFrames_ = 0;
    int sinceThrow_ = -1;
    int flightFrames_ = 0;
    Placement placing_;

    SwingPlan swing_;
    bool newBatter_ = true;
    int stanceFrames_ = 0;
    std::uint32_t stanceBit_ = 0;
};

std::unique_ptr<baseball::IOpponent> MakeComputer(std::int32_t level, std::int32_t side,
                                                  std::uint32_t seed);
// The computer pitcher of batting practice (its batting, never used, is normal's).
std::unique_ptr<baseball::IOpponent> MakePracticePitcher(const PitchStyle& style, std::int32_t side,
                                                         std::uint32_t seed);

}  // namespace pemrok::ai
