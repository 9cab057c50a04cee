// The planner the computer and the reference bot share: how the bot's pitcher differs
// from the computer's, the bot playing only the sides it is given, and the projection
// of a point onto the screen that fills the view's baskets.

#include <gtest/gtest.h>

#include "ai/computer_player.h"
#include "ai/reference_bot.h"
#include "base/actions.h"
#include "match/opponent.h"

namespace {

using namespace pemrok;

constexpr std::uint32_t kThrow1 = input::ActionBit(1, input::Action::Throw);

// Frames until `decide` holds side 1's throw key, or -1 within `frames`; the pitcher
// slides where the keys steer it.
template <class Decide>
int FramesToThrow(Decide decide, baseball::MatchView& view, int frames) {
    for (int f = 0; f < frames; ++f) {
        baseball::OpponentFrame frame;
        decide(view, frame);
        if (frame.held & kThrow1) return f;
        if (frame.held & input::ActionBit(1, input::Action::Right)) view.pitcherX += 0.15f;
        if (frame.held & input::ActionBit(1, input::Action::Left)) view.pitcherX -= 0.15f;
    }
    return -1;
}

TEST(ReferenceBot, PitchesWithoutWaitingForTheBatterWhereTheComputerWaits) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        baseball::MatchView view;
        view.batting = 2;
        view.ball = 0;
        view.batterReady = false;
        ai::ReferenceBot bot(seed);
        bot.PlayOnly(1);
        baseball::MatchView botView = view;
        EXPECT_GE(FramesToThrow([&](const auto& v, auto& f) { bot.Decide(v, f); }, botView, 600),
                  0);
        auto computer = ai::MakeComputer(1, 1, seed);
        EXPECT_EQ(FramesToThrow([&](const auto& v, auto& f) { computer->Decide(v, f); }, view, 600),
                  -1);
    }
}

TEST(ReferenceBot, HoldsOnlyTheKeysOfTheSidesItPlays) {
    // side played (-1 both, 0 neither) -> the key bits it may hold
    const struct {
        std::int32_t side;
        std::uint32_t allowed;
    } cases[] = {
        {1, input::SideBits(1)},
        {2, input::SideBits(2)},
        {0, 0},
        {-1, input::SideBits(1) | input::SideBits(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "plays " << c.side);
        ai::ReferenceBot bot(3);
        if (c.side >= 0) bot.PlayOnly(c.side);
        std::uint32_t seen = 0;
        // Side 1 fields: the ball is held, then pitched towards the plate.
        baseball::MatchView view;
        view.batting = 2;
        for (int f = 0; f < 400; ++f) {
            view.ball = f < 200 ? 0 : 1;
            view.ballPosition.z = f < 200 ? 0.0f : -2.0f * static_cast<float>(f - 200);
            baseball::OpponentFrame frame;
            bot.Decide(view, frame);
            seen |= frame.held;
            if (frame.held & input::ActionBit(1, input::Action::Right)) view.pitcherX += 0.15f;
            if (frame.held & input::ActionBit(1, input::Action::Left)) view.pitcherX -= 0.15f;
        }
        EXPECT_EQ(seen & ~c.allowed, 0u);
        if (c.allowed & input::SideBits(1)) {
            EXPECT_NE(seen & kThrow1, 0u) << "side 1 pitched";
        }
    }
}

TEST(ProjectToScreen, DividesByWAndPutsPointsBehindTheEyeOffThePicture) {
    // A camera looking down +z: w is the depth, x and y scale by 100 around (320, 240).
    Matrix4 screen;
    screen.m[0][0] = 100;
    screen.m[1][1] = 100;
    screen.m[2][0] = 320;
    screen.m[2][1] = 240;
    screen.m[2][3] = 1;
    const struct {
        Vector3 point;
        float x, y;
    } cases[] = {
        {{0, 0, 1}, 320, 240},   {{1, -0.5f, 2}, 370, 215},
        {{3, 3, 0}, -1, -1},      // on the eye's plane
        {{0, 0, -2}, -1, -1},     // behind: would otherwise land mid-picture
        {{1, 1, -0.5f}, -1, -1},  // behind
    };
    for (const auto& c : cases) {
        const baseball::ScreenPoint p = baseball::ProjectToScreen(c.point, screen);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

}  // namespace
