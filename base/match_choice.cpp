/*
 * Gives match modes and computer strengths fixed lowercase names, as string literals that the
 * caller must not free.
 */
#include "base/match_choice.h"

namespace pemrok::game {

const char* MatchModeName(MatchMode mode) {
    switch (mode) {
        case MatchMode::TwoPlayers:
            return "two_players";
        case MatchMode::VsComputer:
            return "vs_computer";
        case MatchMode::BattingPractice:
            return "batting_practice";
        case MatchMode::PitchingPractice:
            return "pitching_practice";
    }
    // Reached only by a value that is none of the enumerators, since each of them returns above.
    return "";
}

const char* CpuLevelName(std::int32_t level) {
    switch (level) {
        case kCpuEasy:
            return "easy";
        case kCpuNormal:
            return "normal";
        case kCpuStrong:
            return "strong";
        default:
            return "";
    }
}

}  // namespace pemrok::game
