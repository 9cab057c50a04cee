/*
 * Plays one side of a match by running a planner once per frame. Decide clears the frame, lets the
 * planner observe, runs its batting or pitching half according to which side bats, and ends with
 * Finish, which stores the view the next frame is compared with. The factories return the player
 * behind the opponent interface.
 */
#include "ai/computer_player.h"

namespace pemrok::ai {
namespace {

constexpr std::int32_t kCpuNormalLevel = 1;

}  // namespace

// level_ keeps the number as given while SkillOf clamps it: level 7 plays as strong, yet Level()
// returns 7.
ComputerPlayer::ComputerPlayer(std::int32_t level, std::int32_t side, std::uint32_t seed)
    : level_(level), side_(side), seed_(seed), planner_(SkillOf(level), Habits{}, seed) {}

ComputerPlayer::ComputerPlayer(const PitchStyle& style, std::int32_t side, std::uint32_t seed)
    : ComputerPlayer(kCpuNormalLevel, side, seed) {
    planner_.SetPitchStyle(style);
}

void ComputerPlayer::Decide(const baseball::MatchView& view, baseball::OpponentFrame& frame) {
    frame = {};
    planner_.Observe(view);
    // One side, one role at a time: what the other role was doing is dropped.
    if (view.batting == side_) {
        planner_.StandDownPitcher();
        planner_.Bat(view, side_, frame);
    } else {
        planner_.StandDownBatter();
        planner_.Pitch(view, side_, frame);
    }
    planner_.Finish(view, frame);
}

std::unique_ptr<baseball::IOpponent> MakeComputer(std::int32_t level, std::int32_t side,
                                                  std::uint32_t seed) {
    return std::make_unique<ComputerPlayer>(level, side, seed);
}

std::unique_ptr<baseball::IOpponent> MakePracticePitcher(const PitchStyle& style, std::int32_t side,
                                                         std::uint32_t seed) {
    return std::make_unique<ComputerPlayer>(style, side, seed);
}

}  // namespace pemrok::ai
