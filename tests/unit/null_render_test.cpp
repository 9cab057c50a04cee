/*
 * Checks that the renderer which draws nothing still answers as a real one would: texture sizes,
 * error messages, render target checks, setter results, viewport and scene state. Each test gets
 * its own renderer, initialised without a window, so no state carries over. Images are written to
 * disk first and loaded through the normal call.
 */
#include "graphics/null_render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/exception.h"
#include "render_test_support.h"

namespace pemrok::graphics::testing {
namespace {

// Turns a throw into a string to compare. The fallback text matches no expected message, so a
// missing throw fails the comparison, and other exception types pass through.
std::string ThrownMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const system::Exception& e) {
        return e.Message();
    }
    return "(nothing thrown)";
}

Rgba Grey(std::int32_t, std::int32_t) {
    return {90, 90, 90, 255};
}

class NullRenderTest : public ::testing::Test {
protected:
    void SetUp() override { render_.Init(nullptr, 0); }
    NullRender render_;
};

TEST_F(NullRenderTest, ImagesHaveTheSizesOfRealTextures) {
    struct Case {
        std::int32_t width, height, textureWidth, textureHeight;
    };
    // Each side is rounded up to a power of two on its own: 640 x 480 becomes 1024 x 512, 100 x 3
    // becomes 128 x 4, and 256 stays as it is.
    for (const Case& c : {Case{640, 480, 1024, 512}, Case{256, 256, 256, 256}, Case{100, 3, 128, 4},
                          Case{1, 1, 1, 1}, Case{257, 64, 512, 64}}) {
        const std::string path =
            WriteTestPng("null" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png",
                         c.width, c.height, Grey);
        std::unique_ptr<IImage> image(render_.LoadImage(path.c_str()));
        EXPECT_EQ(image->GetWidth(), c.textureWidth) << c.width << "x" << c.height;
        EXPECT_EQ(image->GetHeight(), c.textureHeight) << c.width << "x" << c.height;
        EXPECT_EQ(image->GetTypeId(), 9999);
    }
}

TEST_F(NullRenderTest, FailsToLoadWithTheRealMessage) {
    EXPECT_EQ(ThrownMessage([&] { (void)render_.LoadImage("data/graphic/bg.png.missing"); }),
              "画像の読み込み失敗\ndata/graphic/bg.png.missing");
    const std::string garbage = (ScratchDir() / "null_garbage.jpg").string();
    std::FILE* file = std::fopen(garbage.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Only the two-byte JPEG start marker is real, so the file opens but cannot be decoded. The
    // message must be the same as for a missing file.
    std::fputs("\xFF\xD8 but nothing more", file);
    std::fclose(file);
    EXPECT_EQ(ThrownMessage([&] { (void)render_.LoadImage(garbage.c_str()); }),
              "画像の読み込み失敗\n" + garbage);
}

TEST_F(NullRenderTest, RenderTargetsAreChecked) {
    std::unique_ptr<IImage> target(render_.CreateRenderTexture(128, 64));
    EXPECT_EQ(target->GetTypeId(), 9998);
    EXPECT_EQ(target->GetWidth(), 128);
    EXPECT_EQ(target->GetHeight(), 64);
    // Setting a target also resets the viewport to cover it, and nullptr goes back to the 640 x
    // 480 screen.
    render_.SetRenderTarget(target.get());
    RectI viewport;
    render_.GetViewport(viewport);
    EXPECT_EQ(viewport.right, 128);
    EXPECT_EQ(viewport.bottom, 64);
    render_.SetRenderTarget(nullptr);
    render_.GetViewport(viewport);
    EXPECT_EQ(viewport.right, 640);
    EXPECT_EQ(viewport.bottom, 480);

    std::unique_ptr<IImage> loaded(
        render_.LoadImage(WriteTestPng("null_target.png", 4, 4, Grey).c_str()));
    // A loaded image has type id 9999, not 9998, and is refused as a target.
    EXPECT_EQ(ThrownMessage([&] { render_.SetRenderTarget(loaded.get()); }),
              "RenderTextureのIDが一致しません");
    EXPECT_EQ(ThrownMessage([&] { (void)render_.CreateRenderTexture(0, 16); }),
              "RenderTexture作成失敗");
}

TEST_F(NullRenderTest, SettersAnswerLikeTheOpenGLRenderer) {
    ExpectSetterResultsFromDefaults(render_);
}

TEST_F(NullRenderTest, ViewportOutsideTheTargetIsRefused) {
    render_.SetViewport({10, 20, 110, 220});
    // One pixel wider than the screen. The call is dropped whole, not clamped, so the earlier
    // viewport stays.
    render_.SetViewport({0, 0, 641, 480});
    RectI viewport;
    render_.GetViewport(viewport);
    EXPECT_EQ(viewport.left, 10);
    EXPECT_EQ(viewport.top, 20);
    EXPECT_EQ(viewport.right, 110);
    EXPECT_EQ(viewport.bottom, 220);
}

TEST_F(NullRenderTest, SceneCannotBeginTwice) {
    EXPECT_TRUE(render_.BeginScene());
    EXPECT_FALSE(render_.BeginScene());
    // The refused begin did not nest, so a single end is enough to allow the next scene.
    render_.EndScene();
    EXPECT_TRUE(render_.BeginScene());
}

}  // namespace
}  // namespace pemrok::graphics::testing
