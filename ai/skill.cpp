#include "ai/skill.h"

#include <algorithm>

namespace pemrok::ai {
namespace {

// Measured against the bot: slow pitches are the hardest to hit well and fast ones
// the easiest, so easy throws hard and straight and strong mostly slow, steered and
// hidden; the batter's timing spread does the rest. Normal sits between them: with a
// release spread of 7.5 frames and 35 % of its pitches at the two fastest speeds it
// won only 35 of 100 matches against the bot (scripts/strength, seeds 1 to 100), so
// it times and judges a little better, chases fewer balls and throws slower.
constexpr Skill kSkills[3] = {
    {12.0f, 3.0f, 0.60, 0.9, 0.45, 0.80, {5, 15, 30, 30, 20}, 0.0, 0.0, 0.02},
    {6.0f, 1.2f, 0.78, 0.9, 0.24, 0.70, {25, 25, 25, 20, 5}, 0.20, 0.10, 0.06},
    {1.5f, 0.05f, 0.95, 0.9, 0.05, 0.60, {55, 30, 15, 0, 0}, 0.25, 0.15, 0.08},
};

// The bot judges where a pitch crosses exactly and errs only in its timing; it swings
// more readily than any computer and pitches mostly over the plate at middle speeds.
constexpr Skill kBotSkill = {5.5f, 0.0f, 0.8, 0.92, 0.25, 0.65, {15, 20, 30, 25, 10},
                             0.25, 0.15, 0.06};

}  // namespace

const Skill& SkillOf(std::int32_t level) {
    return kSkills[std::clamp(level, 0, 2)];
}

const Skill& BotSkill() {
    return kBotSkill;
}

}  // namespace pemrok::ai
