#pragma once
// How well a player of the planner plays: the spreads of its timing and judgement, how
// readily its batter swings and how its pitcher mixes pitches. The computer has three
// strengths; the driver's reference bot has one of its own.

#include <cstdint>

namespace pemrok::ai {

struct Skill {
    float releaseError;  // spread of the swing's release, frames
    // Spread of where the batter thinks the pitch crosses; 0 reads every pitch exactly
    // and draws nothing for it.
    float judgeError;
    double swingAtStrike;   // chance to swing at a pitch judged a strike
    double twoStrikeSwing;  // ... at least this with two strikes
    double swingAtBall;     // ... at one judged a ball (less with three balls)
    double inZone;          // share of pitches aimed over the plate
    int speedWeights[5];    // slow to fast
    double steerChance;     // a pitch steered in flight
    double hideChance;      // a pitch hidden in flight
    double placeChance;     // baskets moved before a pitch
};

// The computer's strength `level` (0 easy, 1 normal, 2 strong; clamped).
const Skill& SkillOf(std::int32_t level);

// The reference bot the computer's strengths are measured against.
const Skill& BotSkill();

}  // namespace pemrok::ai
