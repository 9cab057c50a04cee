// A computer pitcher holds the ball for a batter who is not ready, however long, and
// throws once he is; a computer batter's pitcher never waits.

#include <gtest/gtest.h>

#include "ai/computer_player.h"
#include "base/actions.h"
#include "base/match_choice.h"

namespace {

using namespace pemrok;

// Frames until the computer holds its throw key, or -1 within `frames`.
int FramesToThrow(baseball::IOpponent& computer, baseball::MatchView& view, int frames) {
    for (int f = 0; f < frames; ++f) {
        baseball::OpponentFrame frame;
        computer.Decide(view, frame);
        if (frame.held & input::ActionBit(computer.Side(), input::Action::Throw)) return f;
        // The pitcher slides where the computer steers it.
        if (frame.held & input::ActionBit(computer.Side(), input::Action::Right)) {
            view.pitcherX += 0.15f;
        }
        if (frame.held & input::ActionBit(computer.Side(), input::Action::Left)) {
            view.pitcherX -= 0.15f;
        }
    }
    return -1;
}

TEST(ComputerPitcher, WaitsForAReadyBatterAndThenThrows) {
    for (std::int32_t level : {game::kCpuEasy, game::kCpuNormal, game::kCpuStrong}) {
        for (std::uint32_t seed : {1u, 7u, 12345u}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            // The computer fields (side 1) while the player (side 2) bats.
            auto computer = ai::MakeComputer(level, 1, seed);
            baseball::MatchView view;
            view.batting = 2;
            view.ball = 0;
            view.batterReady = false;
            // 20 s of the player touching nothing: no throw.
            EXPECT_EQ(FramesToThrow(*computer, view, 1200), -1);
            // Ready: the throw follows within the computer's usual delay and slide.
            view.batterReady = true;
            const int frames = FramesToThrow(*computer, view, 400);
            EXPECT_GE(frames, 0);
        }
    }
}

}  // namespace
