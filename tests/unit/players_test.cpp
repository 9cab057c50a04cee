// The figures: set-up, matrices, the runners' fall and field contact, drawing, and
// the base diagram's pulse and placement.

#include <gtest/gtest.h>

#include <cmath>

#include "match/base_diagram.h"
#include "match/camera.h"
#include "match/pitcher.h"
#include "match/runner.h"
#include "rules_test_support.h"

namespace rules_test {
namespace {

// An image of a given size that counts its destruction.
class SizedImage : public graphics::IImage {
public:
    // The counter is optional: with the default null pointer the image is destroyed without being
    // counted.
    SizedImage(int w, int h, int* destroyed = nullptr) : w_(w), h_(h), destroyed_(destroyed) {}
    ~SizedImage() override {
        if (destroyed_) ++*destroyed_;
    }
    std::int32_t GetWidth() const override { return w_; }
    std::int32_t GetHeight() const override { return h_; }
    std::int32_t GetTypeId() const override { return graphics::kLoadedImageTypeId; }

private:
    int w_, h_;
    // Not owned; the int must outlive the image, because the destructor writes to it.
    int* destroyed_;
};

// Also records the untinted textured quads.
class QuadRender : public field_test::RecordingRender {
public:
    // One entry per call, holding copies of the vertices so that they can be read after the
    // drawing code's own array is gone.
    std::vector<std::vector<graphics::VertexT>> plain;
    void DrawTrianglesT(const graphics::VertexT* v, const std::uint16_t*, std::int32_t n,
                        std::int32_t) override {
        plain.emplace_back(v, v + n);
    }
};

// One quad makes one object, so each figure drawn with this model adds one draw and the number of
// draws gives the number of figures.
std::string OneQuadModel() {
    return field_test::RdxText({field_test::Quad({-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}, {1, 0, 0})},
                               {});
}

TEST(SetUpPlayers, ThreeRunnersOffTheirBasesThenThePitcher) {
    MatchBench m;
    ASSERT_EQ(m.players.figures.size(), 4u);
    struct Row {
        Vector3 at;
        float angle;
    };
    // The angles are 45, -15 and -115 degrees in radians.
    const Row rows[] = {
        {{39, 1, -40}, 0.7853982f}, {{-11, 1, -10}, -0.2617994f}, {{-44, 1, -48}, -2.0071287f}};
    // The order in the group is fixed: figures 0 to 2 are runners and figure 3 is the pitcher.
    // Other tests index and cast by it, so a changed order breaks them too.
    for (int i = 0; i < 3; ++i) {
        auto* runner = dynamic_cast<Runner*>(m.players.figures[i].get());
        ASSERT_NE(runner, nullptr) << i;
        EXPECT_FALSE(runner->active);
        EXPECT_FLOAT_EQ(runner->position.x, rows[i].at.x);
        EXPECT_FLOAT_EQ(runner->position.z, rows[i].at.z);
        EXPECT_FLOAT_EQ(runner->angle, rows[i].angle);
        EXPECT_FLOAT_EQ(runner->scale.y, 2.5f);
        EXPECT_FLOAT_EQ(runner->fallSpeed, 0.098f);
        EXPECT_EQ(runner->model, &m.players.runnerModel);
        // The contact box: 1.5 wide, 2.5 x scale high, 0.25 deep, turned with the figure.
        EXPECT_FLOAT_EQ(runner->box.halfExtent.y, 6.25f);
        // The box's first axis turns about y with the figure, so its x part is the cosine of the
        // angle, about 0.707 for the first runner.
        EXPECT_NEAR(runner->box.axis[0].x, std::cos(rows[i].angle), 1e-6f);
    }
    // The middle runner has a texture of its own; the drawing test below recognises him by it.
    EXPECT_EQ(m.players.figures[1]->texture, m.players.runnerTexture2.get());
    auto* pitcher = PitcherOf(m.players);
    ASSERT_NE(dynamic_cast<Picher*>(m.players.figures[3].get()), nullptr);
    EXPECT_TRUE(pitcher->active);
    EXPECT_FLOAT_EQ(pitcher->position.z, -40);
    EXPECT_EQ(pitcher->recorder, &m.recorder);
    EXPECT_EQ(m.sounds.loaded[m.players.cheerSound.get()], "data/se/gaya.mp3");
    EXPECT_EQ(m.sounds.loaded[m.players.applauseSound.get()], "data/se/hakusyu.mp3");
}

// The two records come before the set-up so that a zero index afterwards speaks for SetUpPlayers.
TEST(SetUpPlayers, RewindsTheRecording) {
    PitchRecorder recorder("unused");
    recorder.Record(1);
    recorder.Record(2);
    PlayerGroup group;
    SetUpPlayers(group, recorder);
    EXPECT_EQ(recorder.index, 0);
}

// Each load creates four images. The second load destroys the first four while the group lives,
// and leaving the inner block destroys the other four. The render stands outside that block
// because its counter is read after the group has gone.
TEST(LoadPlayerImages, LoadsInOrderAndTheGroupReleasesThem) {
    field_test::RecordingRender render;
    {
        PlayerGroup group;
        LoadPlayerImages(render, group);
        LoadPlayerImages(render, group);  // the second set replaces the first
        EXPECT_EQ(render.destroyedImages, 4);
    }
    EXPECT_EQ(render.destroyedImages, 8);
    ASSERT_EQ(render.loadedPaths.size(), 8u);
    EXPECT_EQ(render.loadedPaths[0], "data/graphic/putup01.png");
    EXPECT_EQ(render.loadedPaths[1], "data/graphic/putup02.png");
    EXPECT_EQ(render.loadedPaths[2], "data/graphic/te.png");
    EXPECT_EQ(render.loadedPaths[3], "data/graphic/minirun.png");
}

// The start angle 0.5 grows by the turn 0.25 in each call, so two calls give 1.0: UpdateTransform
// is not idempotent and a second call in one frame would turn the figure twice. The unequal scale
// {2, 3, 4} makes the order of the factors visible, since rotation then scale differs from scale
// then rotation.
TEST(RunnerTransform, AddsTheTurnEveryTimeAndBuildsRotationScaleTranslation) {
    Model3D model;
    Runner runner({3, 1, -5}, {2, 3, 4}, 0.5f, 0.25f, &model, nullptr, 0.098f);
    runner.UpdateTransform();
    runner.UpdateTransform();
    EXPECT_FLOAT_EQ(runner.angle, 1.0f);
    const Matrix4 want = MatrixRotationY(1.0f) * runner.scaling * MatrixTranslation({3, 1, -5});
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(runner.world.m[r][c], want.m[r][c]);
    }
    EXPECT_FLOAT_EQ(runner.scaling.m[1][1], 3);
}

// The world keeps the height from before the fall (1.0) while the position is already at 0.902, so
// the drawn figure lags one step. The box takes the new height and stands 8 behind the runner: -40
// - 8 = -48.
TEST(RunnerUpdate, SinksAfterBuildingTheWorldAndMovesItsBoxBehind) {
    MatchBench m;
    auto* runner = static_cast<Runner*>(m.players.figures[0].get());
    input::KeyMasks keys;
    runner->Update(keys, m.ball, m.board, 2);
    EXPECT_FLOAT_EQ(runner->world.m[3][1], 1.0f);
    EXPECT_FLOAT_EQ(runner->position.y, 1.0f - 0.098f);
    EXPECT_FLOAT_EQ(runner->box.center.y, runner->position.y);
    EXPECT_FLOAT_EQ(runner->box.center.z, -48);
}

TEST(UpdatePlayers, RunnersOffTheirBasesStillFallAndAreStoodUpEveryFrame) {
    MatchBench m;
    input::KeyMasks keys;
    for (int i = 0; i < 20; ++i) {
        UpdatePlayers(m.players, keys, m.map, m.ball, m.board, m.battingSide);
    }
    const float settled = m.players.figures[2]->position.y;
    EXPECT_NEAR(settled, 0.5f - 0.098f, 1e-5f);
    for (int i = 0; i < 20; ++i) {
        UpdatePlayers(m.players, keys, m.map, m.ball, m.board, m.battingSide);
        EXPECT_FLOAT_EQ(m.players.figures[2]->position.y, settled);
    }
    // The pitcher held the ball all along and stepped the fade once a frame.
    EXPECT_EQ(m.ball.state, kBallHeld);
    // The held ball goes with the pitcher, 0.48 beyond his z of -40.
    EXPECT_FLOAT_EQ(m.ball.position.z, -40.48f);
}

// The world ignores the scale of 2 and uses 5. The box also gives 5, but by another way: 2.5 for
// each unit of scale, times 2.
TEST(PitcherTransform, FiveTimesTheModelWhateverTheScale) {
    Model3D model;
    Picher pitcher({1, 0, -40}, {2, 2, 2}, 0, 0, &model, nullptr, 0.098f, nullptr);
    pitcher.UpdateTransform();
    EXPECT_FLOAT_EQ(pitcher.world.m[0][0], 5);
    EXPECT_FLOAT_EQ(pitcher.world.m[1][1], 5);
    EXPECT_FLOAT_EQ(pitcher.world.m[3][0], 1);
    EXPECT_FLOAT_EQ(pitcher.box.halfExtent.x, 5);  // the box does use the scale
}

// At scale 1 the box reaches x = 2.5. The ball's centre at 3 is 0.5 from that side, less than its
// radius 1.5, so they overlap and the ball must move along +x only.
TEST(PitcherPushBall, MovesTheBallOutOfItsBox) {
    Model3D model;
    Picher pitcher({0, 0, -40}, {1, 1, 1}, 0, 0, &model, nullptr, 0.098f, nullptr);
    Ball ball;
    ball.position = {3.0f, 1, -40};
    // The sphere holds its own centre, so it is set after the position and from it.
    ball.sphere = {ball.position, 1.5f};
    pitcher.PushBall(ball);
    EXPECT_GT(ball.position.x, 3.0f);
    EXPECT_FLOAT_EQ(ball.position.z, -40);
}

// Both models come from text, so that the test needs no model files. Bases are set directly and
// the next draw shows the change without an update between.
TEST(DrawPlayers, OnlyThePitcherWithNoRunnerOnBase) {
    MatchBench m;
    LoadModelFromText(m.players.runnerModel, OneQuadModel(), "runner");
    LoadModelFromText(m.players.pitcherModel, OneQuadModel(), "pitcher");
    Camera camera;
    camera.Init({0, 50, -200}, {0, 0, 0}, 640, 480, 640, 480, 2, 10000);
    QuadRender render;
    DrawPlayers(render, m.players, camera, m.bat);
    EXPECT_EQ(render.Draws().size(), 1u);
    // Cleared so that the second count and the event order start from nothing.
    render.events.clear();
    m.SetBases(false, true, false);
    DrawPlayers(render, m.players, camera, m.bat);
    EXPECT_EQ(render.Draws().size(), 2u);
    // The runner's texture is set around its objects.
    ASSERT_GE(render.events.size(), 3u);
    // The runner comes before the pitcher: set texture, draw, then set null, so that his texture
    // does not stay on for the next figure.
    EXPECT_EQ(render.events[0].texture, m.players.runnerTexture2.get());
    EXPECT_TRUE(render.events[1].isDraw);
    EXPECT_EQ(render.events[2].texture, nullptr);
}

// The alpha starts at 0xBB (187). The first step gives 189, and 34 steps of 2 reach 255 exactly;
// the first step down gives 252.
TEST(PulseBaseDiagram, ClimbsTwoFallsThreeAndTakesTwoHundredFourteenFrames) {
    PlayerGroup group;
    EXPECT_EQ(group.diagramColour, 0xBBFFFFFFu);
    PulseBaseDiagram(group);
    EXPECT_EQ(group.diagramColour >> 24, 0xBDu);
    while (!group.diagramFadingOut) PulseBaseDiagram(group);
    EXPECT_EQ(group.diagramColour >> 24, 0xFFu);
    PulseBaseDiagram(group);
    EXPECT_EQ(group.diagramColour >> 24, 0xFCu);
    // One full pulse, counting both frames at 255: 85 steps down, 128 up.
    int frames = 1;
    // The loop starts while the diagram is fading out, so the flag is needed to stop at the next
    // turn at the top and not at once. The limit of 1000 ends the loop if the pulse never turns.
    bool wasFadingIn = false;
    while (frames < 1000) {
        PulseBaseDiagram(group);
        ++frames;
        if (!group.diagramFadingOut) wasFadingIn = true;
        if (wasFadingIn && group.diagramFadingOut) break;
    }
    EXPECT_EQ(frames, 214);
    // Only the alpha moves; the colour bits stay white.
    EXPECT_EQ(group.diagramColour & 0xFFFFFFu, 0xFFFFFFu);
}

// The image is 1024 wide with cells of 128, so a cell spans 128 / 1024 = 0.125 in u. Base code 5
// therefore takes u from 0.625 to 0.75. Two quads share one place: the plain one with cell 0, and
// over it the cell of the code in the pulse's colour.
TEST(DrawBaseDiagram, AwayFromTheBatterWithTheCellOfTheBaseCode) {
    for (int stance : {1, 2}) {
        SCOPED_TRACE(stance);
        MatchBench m;
        m.players.diagramImage = std::make_unique<SizedImage>(1024, 128);
        m.players.baseCode = 5;
        m.players.diagramColour = 0x80FFFFFF;
        m.bat.TakeStance(stance);
        QuadRender render;
        DrawBaseDiagram(m.players, render, m.bat);
        // Stance 2 puts the diagram at the left edge, stance 1 at the right.
        const float x0 = stance == 2 ? 0.5f : 493.5f;
        ASSERT_EQ(render.plain.size(), 1u);
        EXPECT_FLOAT_EQ(render.plain[0][0].x, x0);
        EXPECT_FLOAT_EQ(render.plain[0][3].x, x0 + 128);
        EXPECT_FLOAT_EQ(render.plain[0][3].y, 478.5f);
        EXPECT_FLOAT_EQ(render.plain[0][3].u, 0.125f);  // cell 0 under every other
        const auto draws = render.Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, x0);
        EXPECT_FLOAT_EQ(draws[0]->vertices[0].u, 5 * 0.125f);
        EXPECT_FLOAT_EQ(draws[0]->vertices[3].u, 6 * 0.125f);
        EXPECT_EQ(draws[0]->colours[0], 0x80FFFFFFu);
        EXPECT_EQ(render.events.back().texture, nullptr);
    }
}

}  // namespace
}  // namespace rules_test
