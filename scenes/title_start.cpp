#include "scenes/title_start.h"

#include "ai/computer_player.h"
#include "match/baseball_scene.h"

namespace pemrok::scen {

std::uint32_t MixSeed(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

void AddComputers(baseball::BaseBall& match, const game::MatchChoice& choice, std::uint32_t seed) {
    // Side 2 bats first and, with no change of sides in practice, always: the
    // computer pitches from side 1 in batting practice and bats as side 2 in pitching
    // practice.
    if (choice.mode == game::MatchMode::BattingPractice) {
        const ai::PitchStyle style{choice.practice.speed, choice.practice.steered};
        match.AddComputer(ai::MakePracticePitcher(style, 1, seed));
        return;
    }
    if (choice.mode == game::MatchMode::PitchingPractice) {
        match.AddComputer(ai::MakeComputer(choice.practice.batterLevel, 2, seed));
        return;
    }
    if (choice.mode != game::MatchMode::VsComputer) return;
    const std::int32_t computerSide = choice.cpuSide == 2 ? 2 : 1;
    match.AddComputer(ai::MakeComputer(choice.cpuLevel, computerSide, seed));
    if (choice.otherLevel >= 0) {
        match.AddComputer(ai::MakeComputer(choice.otherLevel, 3 - computerSide, MixSeed(seed + 1)));
    }
}

}  // namespace pemrok::scen
