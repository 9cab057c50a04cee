// The fade effects on their own: step counts, the alpha they draw, and where.

#include "scenes/fade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/unit/scene_test_support.h"

namespace pemrok::game {
namespace {

using test::EventLog;
using test::RecordingRender;

// The count is 1 / step rounded up: 1 / 0.03 = 33.3 gives 34 updates and 1 / 0.015 = 66.7 gives
// 67.
struct StepCase {
    float step;
    int updates;
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter
// in place of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "step " << c.step;
}

class FadeStepTest : public ::testing::TestWithParam<StepCase> {};

// Counts updates until the effect says it has finished; -1 past a sane bound.
int UpdatesToFinish(ISceneEffect& fade) {
    // The update that finishes the fade is included in the count. The bound turns a fade that
    // never ends into a failed comparison instead of a hang.
    for (int updates = 1; updates <= 1000; ++updates) {
        fade.Update();
        if (fade.IsFinished()) return updates;
    }
    return -1;
}

TEST_P(FadeStepTest, FinishesAfterItsCount) {
    EventLog log;
    RecordingRender render(log);
    FadeOut out(&render, 0xFFFFFF, GetParam().step);
    FadeIn in(&render, 0xFFFFFF, GetParam().step);
    EXPECT_FALSE(out.IsFinished());
    EXPECT_FALSE(in.IsFinished());
    EXPECT_EQ(UpdatesToFinish(out), GetParam().updates);
    EXPECT_EQ(UpdatesToFinish(in), GetParam().updates);
    // Exact equality is meant: 34 steps of 0.03 add up to about 1.02, so the last step has to stop
    // at the end value and not run past it.
    EXPECT_EQ(out.Level(), 1.0f);
    EXPECT_EQ(in.Level(), 0.0f);
    // Finished fades stay put.
    out.Update();
    in.Update();
    EXPECT_EQ(out.level, 1.0f);
    EXPECT_EQ(in.level, 0.0f);
    EXPECT_TRUE(out.IsFinished());
    EXPECT_TRUE(in.IsFinished());
}

INSTANTIATE_TEST_SUITE_P(GameSteps, FadeStepTest,
                         ::testing::Values(StepCase{0.05f, 20}, StepCase{0.03f, 34},
                                           StepCase{0.015f, 67}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             // The name is built from the count because test names may hold only
                             // letters, digits and underscores, which rules out the point in 0.05.
                             // The counts differ, so the names are unique.
                             return "FinishesIn" + std::to_string(info.param.updates) + "Updates";
                         });

// Updates and draws `frames` times; the alpha byte of every fill.
std::vector<unsigned> DrawnAlphas(ISceneEffect& fade, RecordingRender& render, int frames) {
    std::vector<unsigned> alphas;
    for (int i = 0; i < frames; ++i) {
        // Without this, fills from earlier frames would pile up and the count of one per frame
        // below would fail.
        render.triangles.clear();
        fade.Update();
        fade.Draw();
        EXPECT_EQ(render.triangles.size(), 1u);
        // A frame without a fill has already failed the expectation; skipping it avoids indexing
        // an empty list.
        if (render.triangles.empty()) continue;
        // The alpha is the top byte of the 32-bit colour. The first vertex stands for the whole
        // fill.
        alphas.push_back(render.triangles[0].vertices[0].colour >> 24);
    }
    return alphas;
}

TEST(FadeTest, FadeOutAlphaIsTheTruncatedLevel) {
    EventLog log;
    RecordingRender render(log);
    FadeOut out(&render, 0xFFFFFF, 0.05f);
    out.Start();
    const std::vector<unsigned> alphas = DrawnAlphas(out, render, 20);
    // Fractions are dropped, not rounded: 0.05 x 255 = 12.75 gives 12, 0.10 x 255 = 25.5 gives 25
    // and 0.25 x 255 = 63.75 gives 63.
    EXPECT_EQ(std::vector<unsigned>(alphas.begin(), alphas.begin() + 5),
              (std::vector<unsigned>{12, 25, 38, 51, 63}));
    EXPECT_EQ(alphas.back(), 255u);
}

TEST(FadeTest, FadeInIsFirstDrawnOneStepIn) {
    EventLog log;
    RecordingRender render(log);
    FadeIn in(&render, 0xFFFFFF, 0.05f);
    in.Start();
    EXPECT_EQ(in.Level(), 1.0f);
    const std::vector<unsigned> alphas = DrawnAlphas(in, render, 20);
    // The update comes before the draw, so full opacity is not seen: 0.95 x 255 = 242.25 gives
    // 242, then 0.90 x 255 = 229.5 gives 229.
    EXPECT_EQ(alphas.front(), 242u);
    EXPECT_EQ(alphas[1], 229u);
    EXPECT_EQ(alphas.back(), 0u);
}

TEST(FadeTest, StartChangesNothing) {
    EventLog log;
    RecordingRender render(log);
    FadeOut out(&render, 0xFFFFFF, 0.05f);
    FadeIn in(&render, 0xFFFFFF, 0.05f);
    // One update moves both levels off their initial values; a Start that reset them would put
    // them back to 0 and 1.
    out.Update();
    in.Update();
    out.Start();
    in.Start();
    EXPECT_EQ(out.Level(), 0.05f);
    EXPECT_EQ(in.Level(), 1.0f - 0.05f);
}

// One filled quad, every vertex in the fade's colour, spanning exactly `area`.
void ExpectQuadOver(const test::TriangleDraw& draw, Color32 colour, const RectI& area) {
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_EQ(draw.triangleCount, 2);
    // The limits start far outside screen coordinates, so the first vertex replaces them all.
    // Comparing extremes leaves the order of the corners free.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const graphics::VertexL& v : draw.vertices) {
        EXPECT_EQ(v.colour, colour);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    EXPECT_EQ(left, static_cast<float>(area.left));
    EXPECT_EQ(top, static_cast<float>(area.top));
    EXPECT_EQ(right, static_cast<float>(area.right));
    EXPECT_EQ(bottom, static_cast<float>(area.bottom));
}

TEST(FadeTest, CoversTheViewportOfItsConstructionInItsColour) {
    EventLog log;
    RecordingRender render(log);
    const RectI inset{450, 10, 630, 130};
    // The inset is in place only while the fades are made, and the full screen is restored before
    // they draw. A fade that asked for the viewport at draw time would cover 640 x 480 and fail.
    render.viewport = inset;
    std::unique_ptr<ISceneEffect> fades[] = {
        std::make_unique<FadeOut>(&render, 0x123456, 0.5f),
        std::make_unique<FadeIn>(&render, 0x123456, 0.5f),
    };
    render.viewport = RectI{0, 0, 640, 480};
    for (auto& fade : fades) {
        // Leaves just this fade's fill in the record, so index 0 below belongs to it and not to
        // the previous fade.
        render.triangles.clear();
        fade->Update();
        fade->Draw();
        ASSERT_EQ(render.triangles.size(), 1u);
        // trunc(0.5 x 255) = 127 either way.
        ExpectQuadOver(render.triangles[0], 0x7F123456, inset);
    }
}

}  // namespace
}  // namespace pemrok::game
