#pragma once
// The computer opponent: plays one side from what the screen shows (the ball, the
// count, the pitcher, the batter's box, the baskets in placement mode), holding its
// side's keys like a player. Its strength sets how well the batter times and judges
// pitches and how the pitcher mixes them. Its choices come from its own generator,
// seeded when the match starts; the game's random numbers are left alone.

#include <cstdint>
#include <memory>

#include "ai/planner.h"
#include "match/opponent.h"

namespace pemrok::ai {

class ComputerPlayer : public baseball::IOpponent {
public:
    ComputerPlayer(std::int32_t level, std::int32_t side, std::uint32_t seed);
    // Pitches in `style` instead of as its strength mixes them.
    ComputerPlayer(const PitchStyle& style, std::int32_t side, std::uint32_t seed);

    std::int32_t Side() const override { return side_; }
    std::int32_t Level() const override { return level_; }
    std::uint32_t Seed() const override { return seed_; }
    void Decide(const baseball::MatchView& view, baseball::OpponentFrame& frame) override;
    void SaveState(baseball::StateWriter& out) const override { planner_.SaveState(out); }
    void LoadState(baseball::StateReader& in) override { planner_.LoadState(in); }

private:
    std::int32_t level_;
    std::int32_t side_;
    std::uint32_t seed_;
    Planner planner_;
};

std::unique_ptr<baseball::IOpponent> MakeComputer(std::int32_t level, std::int32_t side,
                                                  std::uint32_t seed);
// The computer pitcher of batting practice (its batting, never used, is normal's).
std::unique_ptr<baseball::IOpponent> MakePracticePitcher(const PitchStyle& style, std::int32_t side,
                                                         std::uint32_t seed);

}  // namespace pemrok::ai
