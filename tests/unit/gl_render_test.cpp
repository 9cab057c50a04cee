/*
 * Draws through the renderer into an offscreen 640 x 480 target and compares the pixels read back
 * with values worked out by hand. A typical test writes a small PNG, loads it as an image, draws
 * it with the 2D helpers or raw triangles, takes a Shot() and checks chosen pixels. Render state
 * such as blend mode, viewport, depth mode and texture carries over from one draw to the next, so
 * the order of setters and draws within a test matters. Later tests read the window itself after
 * Present, and measure text by the bounding box of its pixels.
 */
#include "graphics/gl_render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "graphics/draw2d.h"
#include "graphics/gl_api.h"
#include "graphics/glyph_atlas.h"
#include "render_test_support.h"

namespace pemrok::graphics::testing {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};

// A texel pattern in which every texel of a 256-wide picture differs from its neighbours.
Rgba Pattern(std::int32_t x, std::int32_t y) {
    // Texel (1, 2) gives red 1, green 8 and blue 7 + 26 = 33. Green repeats every 64 rows, but
    // blue moves on by 64 over that distance (64 * 13 = 832, or 64 modulo 256), so taller pictures
    // still show a row mix-up.
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 4),
            static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF), 255};
}

// Turns a throw into a string, so a test can compare the message directly. Without a throw the
// placeholder text comes back and the comparison fails; exceptions of other types pass through to
// the test framework.
std::string ThrownMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const system::Exception& e) {
        return e.Message();
    }
    return "(nothing thrown)";
}

VertexL Corner(float x, float y, float z, Color32 colour) {
    // The fourth value is 1 / w; 1 means no perspective, so colours run linearly across the
    // screen.
    return {x, y, z, 1, colour};
}

// A quad at depth z over the rectangle, wound as FillRect winds it.
void DepthQuad(IRender& render, const RectI& r, float z, Color32 colour) {
    const VertexL corners[4] = {Corner(r.left, r.top, z, colour), Corner(r.right, r.top, z, colour),
                                Corner(r.left, r.bottom, z, colour),
                                Corner(r.right, r.bottom, z, colour)};
    // The triangles share the diagonal from top right to bottom left, and both run clockwise on
    // the y-down screen, so culling treats the halves alike.
    const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    render.DrawTrianglesL(corners, indices, 4, 2);
}

using GLRenderTest = OffscreenRenderTest;

TEST_F(GLRenderTest, DrawImagePutsEachTexelOnePixelRightAndBelowTheDestination) {
    std::unique_ptr<IImage> image(
        render().LoadImage(WriteTestPng("pattern256x64.png", 256, 64, Pattern).c_str()));
    ASSERT_EQ(image->GetWidth(), 256);
    ASSERT_EQ(image->GetHeight(), 64);
    // The destination hangs 4 pixels below the 480-row screen. With the shift by one, texel row 0
    // lands on row 421, and only rows 0 to 58 of the 64 can be seen.
    DrawImage(&render(), image.get(), {10, 420, 266, 484}, {0, 0, 256, 64});
    const Picture shot = Shot();
    int wrong = 0;
    for (int j = 0; 421 + j < 480; ++j) {
        for (int i = 0; i < 256; ++i) {
            // Every mismatch is counted, but only the first four are reported, so a picture that
            // is wrong throughout does not flood the output.
            if (PixelAt(shot, 11 + i, 421 + j) != Pattern(i, j) && ++wrong < 5) {
                ADD_FAILURE() << "texel (" << i << ", " << j << ") expected at pixel (" << 11 + i
                              << ", " << 421 + j << ") is " << PixelAt(shot, 11 + i, 421 + j);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The destination's own first row and column stay untouched.
    for (int i = 10; i < 268; ++i) EXPECT_EQ(PixelAt(shot, i, 420), kBlack) << "x " << i;
    for (int j = 420; j < 480; ++j) EXPECT_EQ(PixelAt(shot, 10, j), kBlack) << "y " << j;
    // Column 267 is the first one past the picture, whose last texel column lies at 11 + 255 =
    // 266.
    for (int j = 421; j < 480; ++j) EXPECT_EQ(PixelAt(shot, 267, j), kBlack) << "y " << j;
}

TEST_F(GLRenderTest, WholeScreenFillRectSurvivesDefaultCullingAsHalfTransparentRed) {
    // Alpha 0x80 over black gives 255 * 128 / 255 = 128. Every pixel is checked because a gap on
    // the diagonal between the two triangles would show as 0, and a pixel blended twice as about
    // 192.
    FillRect(&render(), 0x80FF0000, {0, 0, 640, 480});
    const Picture shot = Shot();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!Near(PixelAt(shot, x, y), {128, 0, 0, 255}, 1) && ++wrong < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << PixelAt(shot, x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GLRenderTest, CullingKeepsWhatDirect3DKeeps) {
    // On the y-down screen, c0 c1 c2 of a FillRect quad run clockwise.
    struct Case {
        std::int32_t mode;
        bool clockwiseDrawn, counterClockwiseDrawn;
    };
    // Mode 1 drops counter-clockwise triangles, -1 drops clockwise ones and 0 keeps both. The
    // screen is cleared for each case, or triangles left by the case before would be taken for new
    // ones.
    for (const Case& c : {Case{1, true, false}, Case{-1, false, true}, Case{0, true, true}}) {
        render().Clear(0);
        render().SetCullMode(c.mode);
        const VertexL clockwise[3] = {Corner(10, 10, 0, 0xFFFFFFFF), Corner(50, 10, 0, 0xFFFFFFFF),
                                      Corner(10, 50, 0, 0xFFFFFFFF)};
        const VertexL counter[3] = {Corner(110, 10, 0, 0xFFFFFFFF), Corner(110, 50, 0, 0xFFFFFFFF),
                                    Corner(150, 10, 0, 0xFFFFFFFF)};
        // Both triangles use the same indices, so the order of their corners alone decides the
        // winding.
        const std::uint16_t indices[3] = {0, 1, 2};
        render().DrawTrianglesL(clockwise, indices, 3, 1);
        render().DrawTrianglesL(counter, indices, 3, 1);
        const Picture shot = Shot();
        // The probes (20, 20) and (120, 20) lie well inside their triangles, clear of any edge
        // rule.
        EXPECT_EQ(PixelAt(shot, 20, 20).r == 255, c.clockwiseDrawn) << "mode " << c.mode;
        EXPECT_EQ(PixelAt(shot, 120, 20).r == 255, c.counterClockwiseDrawn) << "mode " << c.mode;
    }
}

TEST_F(GLRenderTest, UntexturedQuadCoversExactlyItsPixels) {
    // Right and bottom are exclusive: columns 10 to 29 and rows 20 to 24 are filled. Unlike a
    // textured image, an untextured quad is not shifted by a pixel. The loops reach past each side
    // to catch spill.
    FillRect(&render(), 0xFFFFFFFF, {10, 20, 30, 25});
    const Picture shot = Shot();
    for (int y = 18; y < 28; ++y) {
        for (int x = 8; x < 33; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 25;
            EXPECT_EQ(PixelAt(shot, x, y).r, inside ? 255 : 0) << x << ", " << y;
        }
    }
}

TEST_F(GLRenderTest, DepthPassesWhereLessOrEqual) {
    // Green at 0.5 is the base the next three quads are compared with; each overlaps a different
    // part of it, so one probe per part shows which draw won.
    DepthQuad(render(), {0, 0, 100, 100}, 0.5f, 0xFF00FF00);
    DepthQuad(render(), {0, 0, 50, 100}, 0.5f, 0xFFFF0000);    // equal: drawn
    DepthQuad(render(), {50, 0, 100, 100}, 0.6f, 0xFF0000FF);  // farther: hidden
    DepthQuad(render(), {0, 50, 100, 100}, 0.4f, 0xFFFFFFFF);  // nearer: drawn
    const Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 25, 25), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(shot, 75, 25), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(shot, 75, 75), (Rgba{255, 255, 255, 255}));

    // Test off: drawn whatever the depth; writes off: later draws compare with the old depth.
    render().SetDepthMode(0);
    DepthQuad(render(), {100, 0, 150, 50}, 0.9f, 0xFFFF0000);
    render().SetDepthMode(1);
    DepthQuad(render(), {150, 0, 200, 50}, 0.1f, 0xFFFF0000);
    // 0.2 is farther than 0.1 and would be hidden had the red quad stored its depth. Green showing
    // here proves that mode 1 tests without writing.
    DepthQuad(render(), {150, 0, 200, 50}, 0.2f, 0xFF00FF00);
    const Picture after = Shot();
    EXPECT_EQ(PixelAt(after, 75, 25), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(after, 125, 25), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(after, 175, 25), (Rgba{0, 255, 0, 255}));
}

TEST_F(GLRenderTest, VertexAlphaZeroIsInvisibleAndTextureAlphaHalfIsHalfTransparent) {
    std::unique_ptr<IImage> image(
        render().LoadImage(WriteTestPng("half_alpha.png", 64, 64, [](auto, auto) {
                               return Rgba{255, 255, 255, 128};
                           }).c_str()));
    std::unique_ptr<IImage> opaque(
        render().LoadImage(WriteTestPng("opaque.png", 64, 64, [](auto, auto) {
                               return Rgba{255, 255, 255, 255};
                           }).c_str()));
    // The tint's alpha multiplies the texture's: 0 * 1 = 0, so even an opaque white texture leaves
    // the black background alone.
    DrawImageTinted(&render(), opaque.get(), {0, 0, 64, 64}, {0, 0, 64, 64}, 0x00FFFFFF);
    DrawImageTinted(&render(), image.get(), {100, 0, 164, 64}, {0, 0, 64, 64}, 0xFFFFFFFF);
    FillRect(&render(), 0x00FFFFFF, {200, 0, 264, 64});
    const Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 30, 30), kBlack);
    // White at alpha 128 over black comes to 128 in each channel; the tolerance of 1 allows for
    // rounding.
    EXPECT_TRUE(Near(PixelAt(shot, 130, 30), {128, 128, 128, 255}, 1)) << PixelAt(shot, 130, 30);
    EXPECT_EQ(PixelAt(shot, 230, 30), kBlack);
}

TEST_F(GLRenderTest, TintMultipliesTheTexture) {
    std::unique_ptr<IImage> image(
        render().LoadImage(WriteTestPng("grey.png", 16, 16, [](auto, auto) {
                               return Rgba{200, 100, 50, 255};
                           }).c_str()));
    // 0x80 scales each channel by 128 / 255: 200, 100 and 50 become about 100, 50 and 25.
    DrawCellTinted(0, 0, 16, &render(), 0, 0, 16, image.get(), 0xFF808080);
    EXPECT_TRUE(Near(PixelAt(Shot(), 8, 8), {100, 50, 25, 255}, 1)) << PixelAt(Shot(), 8, 8);
}

TEST_F(GLRenderTest, AdditiveBlendAddsSourceTimesAlpha) {
    render().Clear(0xFF0000FF);
    render().SetBlendMode(2);
    // In mode 2 the source is scaled by its alpha and the destination kept whole: red 255 * 128 /
    // 255 = 128 is added, while blue stays at 255.
    FillRect(&render(), 0x80FF0000, {0, 0, 10, 10});
    render().SetBlendMode(0);
    // In mode 0 the alpha has no say: a colour with alpha 0 still replaces the blue completely.
    FillRect(&render(), 0x00FF0000, {10, 0, 20, 10});
    const Picture shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot, 5, 5), {128, 0, 255, 255}, 1)) << PixelAt(shot, 5, 5);
    EXPECT_EQ(PixelAt(shot, 15, 5), (Rgba{255, 0, 0, 255}));
}

// Draws the renderer may send without blending must look exactly as blended ones:
// every case here needs the destination, in a row of draws that alternates with
// opaque ones, so a blend unit left off by an opaque draw shows too.
TEST_F(GLRenderTest, DrawsThatNeedTheDestinationStillBlendAfterOpaqueOnes) {
    std::unique_ptr<IImage> opaque(
        render().LoadImage(WriteTestPng("opaque_blue.png", 16, 16, [](auto, auto) {
                               return Rgba{0, 0, 200, 255};
                           }).c_str()));
    // Left half transparent, right half opaque blue.
    std::unique_ptr<IImage> halfHole(
        render().LoadImage(WriteTestPng("half_hole.png", 16, 16, [](std::int32_t x, auto) {
                               return Rgba{0, 0, 200, static_cast<std::uint8_t>(x < 8 ? 0 : 255)};
                           }).c_str()));
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 200, 255};
    // An expected colour with alpha 0 is a marker, not a real pixel value: it sends the case to
    // the range checks below. Cases compared exactly must therefore carry alpha 255 in left.
    struct Case {
        const char* name;
        std::function<void(std::int32_t x)> draw;  // into the 16 x 16 square at (x, 0)
        Rgba left, right;                          // pixels (x + 3, 8) and (x + 12, 8)
    };
    // The draw functions hold the images by reference, so the images must outlive this list. A
    // case that changes a mode sets mode 1 again before it returns, since the cases after it use
    // the same renderer.
    const std::vector<Case> cases = {
        {"opaque texture replaces",
         [&](std::int32_t x) {
             DrawImage(&render(), opaque.get(), {x, 0, x + 16, 16}, {0, 0, 16, 16});
         },
         blue, blue},
        {"transparent texels keep the destination",
         [&](std::int32_t x) {
             DrawImage(&render(), halfHole.get(), {x, 0, x + 16, 16}, {0, 0, 16, 16});
         },
         red, blue},
        {"a translucent tint on an opaque texture",
         [&](std::int32_t x) {
             DrawImageTinted(&render(), opaque.get(), {x, 0, x + 16, 16}, {0, 0, 16, 16},
                             0x00FFFFFF);
         },
         red, red},
        {"additive blending adds to an opaque texture",
         [&](std::int32_t x) {
             // Adding blue 200 to the red background gives (255, 0, 200). Were the draw sent
             // without blending because its texture is opaque, the red would be lost.
             render().SetBlendMode(2);
             DrawImage(&render(), opaque.get(), {x, 0, x + 16, 16}, {0, 0, 16, 16});
             render().SetBlendMode(1);
         },
         Rgba{255, 0, 200, 255}, Rgba{255, 0, 200, 255}},
        {"border texels of an opaque texture are transparent",
         [&](std::int32_t x) {
             render().SetAddressMode(4);
             // The source rectangle starts one full texture width to the right, so every sample
             // falls outside the picture. In mode 4 such samples are transparent and the red
             // stays, though the image has no transparent texel of its own.
             DrawImage(&render(), opaque.get(), {x, 0, x + 16, 16}, {16, 0, 32, 16});
             render().SetAddressMode(1);
         },
         red, red},
        {"one transparent corner of an untextured quad",
         [&](std::int32_t x) {
             const auto left = static_cast<float>(x), right = static_cast<float>(x + 16);
             // Both left corners have alpha 0 and both right ones 255. At x + 3 the pixel centre
             // is 3.5 / 16 across, so alpha is about 0.22 and red about 199; at x + 12 alpha is
             // about 0.78 and red about 56. The limits 180 and 100 leave room around these.
             const VertexL corners[4] = {
                 Corner(left, 0, 0, 0x000000C8), Corner(right, 0, 0, 0xFF0000C8),
                 Corner(left, 16, 0, 0x000000C8), Corner(right, 16, 0, 0xFF0000C8)};
             const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
             render().DrawTrianglesL(corners, indices, 4, 2);
         },
         Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}},
    };
    // Red is the destination for every case; none of the sources contains red, so any red left
    // over must come from blending.
    render().Clear(0xFFFF0000);
    std::int32_t x = 0;
    for (const Case& c : cases) {
        // An opaque draw first, drawn over at once by the case.
        DrawImage(&render(), opaque.get(), {x, 20, x + 16, 36}, {0, 0, 16, 16});
        c.draw(x);
        // Squares are 16 wide and start 20 apart, which leaves 4 columns between neighbours. The
        // checking loop below has to step by the same amount.
        x += 20;
    }
    const Picture shot = Shot();
    x = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(PixelAt(shot, x + 4, 28), blue) << c.name << ": the opaque draw before it";
        const Rgba left = PixelAt(shot, x + 3, 8), right = PixelAt(shot, x + 12, 8);
        if (c.left.a == 0) {
            // Alpha runs from 0 on the left to 1 on the right: red fades into blue.
            EXPECT_GT(left.r, 180) << c.name << " " << left;
            EXPECT_LT(right.r, 100) << c.name << " " << right;
            EXPECT_GT(right.r, 0) << c.name << " " << right;
        } else {
            EXPECT_EQ(left, c.left) << c.name;
            EXPECT_EQ(right, c.right) << c.name;
        }
        x += 20;
    }
}

TEST_F(GLRenderTest, ClearAndClearDepthReachOnlyTheViewport) {
    render().Clear(0xFF0000FF);
    // Stores the near depth 0.2 everywhere, so that the later quad at 0.5 can only appear where
    // the depth has been cleared.
    DepthQuad(render(), {0, 0, 640, 480}, 0.2f, 0xFF0000FF);
    render().SetViewport({100, 50, 300, 150});
    RectI viewport;
    render().GetViewport(viewport);
    EXPECT_EQ(viewport.left, 100);
    EXPECT_EQ(viewport.top, 50);
    EXPECT_EQ(viewport.right, 300);
    EXPECT_EQ(viewport.bottom, 150);
    render().Clear(0xFF00FF00);
    render().ClearDepth();
    // The viewport also bounds drawing, while vertices stay in target pixels.
    render().SetViewport({0, 0, 640, 480});
    // The quad covers the screen but passes the depth test only inside the earlier viewport.
    // Outside, 0.5 loses against 0.2 and the blue remains; green there would mean the colour clear
    // had leaked out.
    DepthQuad(render(), {0, 0, 640, 480}, 0.5f, 0xFFFF0000);
    const Picture shot = Shot();
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 640; x += 7) {
            const bool inside = x >= 100 && x < 300 && y >= 50 && y < 150;
            ASSERT_EQ(PixelAt(shot, x, y), inside ? (Rgba{255, 0, 0, 255}) : (Rgba{0, 0, 255, 255}))
                << x << ", " << y;
        }
    }
}

TEST_F(GLRenderTest, ViewportScissorsDrawingWithoutMovingVertices) {
    render().SetViewport({100, 100, 200, 200});
    // The quad overlaps the viewport only from 100 to 150. If vertices were taken relative to the
    // viewport, the quad would move to 150 to 250 and light up (175, 175), which is why that pixel
    // is probed as well.
    FillRect(&render(), 0xFFFFFFFF, {50, 50, 150, 150});
    const Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 75, 75), kBlack);
    EXPECT_EQ(PixelAt(shot, 125, 125).r, 255);
    EXPECT_EQ(PixelAt(shot, 175, 175), kBlack);
}

TEST_F(GLRenderTest, PlotPixelSetsOnePixelInsideTheViewport) {
    render().PlotPixel(5, 7, 0xFF102030);
    // The full viewport is still set for the first plot; the second one, at (50, 50), lies outside
    // the new viewport and must be dropped.
    render().SetViewport({100, 100, 200, 200});
    render().PlotPixel(50, 50, 0xFFFFFFFF);
    const Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 5, 7), (Rgba{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(PixelAt(shot, 6, 7), kBlack);
    EXPECT_EQ(PixelAt(shot, 5, 8), kBlack);
    EXPECT_EQ(PixelAt(shot, 50, 50), kBlack);
}

TEST_F(GLRenderTest, RenderTargetAcceptsOnlyRenderTextures) {
    std::unique_ptr<IImage> loaded(
        render().LoadImage(WriteTestPng("target.png", 8, 8, [](auto, auto) {
                               return Rgba{1, 2, 3, 255};
                           }).c_str()));
    EXPECT_EQ(loaded->GetTypeId(), 9999);
    // A loaded picture has type id 9999 and a render texture 9998; the wrong kind is refused with
    // an exception instead of becoming the target.
    EXPECT_EQ(ThrownMessage([&] { render().SetRenderTarget(loaded.get()); }),
              "RenderTextureのIDが一致しません");
    render().CopyBackBuffer(loaded.get());  // not a render texture: nothing happens

    std::unique_ptr<IImage> target(render().CreateRenderTexture(64, 32));
    EXPECT_EQ(target->GetTypeId(), 9998);
    EXPECT_EQ(target->GetWidth(), 64);
    EXPECT_EQ(target->GetHeight(), 32);
    // Set small on purpose: choosing a target must replace this viewport with the target's full 64
    // x 32 area, otherwise the fills below would be cut off.
    render().SetViewport({10, 10, 20, 20});
    render().SetRenderTarget(target.get());
    RectI viewport;
    render().GetViewport(viewport);
    EXPECT_EQ(viewport.right, 64);
    EXPECT_EQ(viewport.bottom, 32);
    render().ClearDepth();
    FillRect(&render(), 0xFFFF0000, {0, 0, 64, 16});
    FillRect(&render(), 0xFF00FF00, {0, 16, 64, 32});
    render().SetRenderTarget(nullptr);

    // Drawn back as an image, its top rows are on top.
    DrawImage(&render(), target.get(), {0, 0, 64, 32}, {0, 0, 64, 32});
    const Picture shot = Shot();
    // With the shift by one, screen row 5 shows target row 4 from the red half, and row 25 shows
    // row 24 from the green half. A picture stored upside down would swap the two colours.
    EXPECT_EQ(PixelAt(shot, 10, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(shot, 10, 25), (Rgba{0, 255, 0, 255}));
}

TEST_F(GLRenderTest, CopyBackBufferScalesTheTargetIntoARenderTexture) {
    FillRect(&render(), 0xFFFF0000, {0, 0, 320, 480});
    FillRect(&render(), 0xFF0000FF, {320, 0, 640, 480});
    std::unique_ptr<IImage> copy(render().CreateRenderTexture(64, 48));
    // 640 x 480 shrinks to 64 x 48, a factor of 10 each way: pixel (10, 10) comes from near (100,
    // 100) in the red half, and (50, 40) from near (500, 400) in the blue half.
    render().CopyBackBuffer(copy.get());
    const Picture pixels = render().ReadRenderTexture(copy.get());
    ASSERT_EQ(pixels.width, 64);
    EXPECT_EQ(PixelAt(pixels, 10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 50, 40), (Rgba{0, 0, 255, 255}));
}

TEST_F(GLRenderTest, SettersAnswerWithThePreviousState) {
    ExpectSetterResultsFromDefaults(render());
}

TEST_F(GLRenderTest, DepthModeTwoLeavesTheTestOffButWritesOn) {
    // The answer is the previous mode, so 3 is what the renderer starts with here.
    EXPECT_EQ(render().SetDepthMode(2), 3);
    DepthQuad(render(), {0, 0, 10, 10}, 0.9f, 0xFFFF0000);
    DepthQuad(render(), {0, 0, 10, 10}, 0.95f, 0xFF00FF00);  // no test: drawn over
    EXPECT_EQ(PixelAt(Shot(), 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(render().SetDepthMode(3), 2);
}

TEST_F(GLRenderTest, FlatShadingTakesTheFirstVertexColour) {
    const VertexL corners[3] = {Corner(0, 0, 0, 0xFFFF0000), Corner(100, 0, 0, 0xFF00FF00),
                                Corner(0, 100, 0, 0xFF0000FF)};
    const std::uint16_t indices[3] = {0, 1, 2};
    // Fill mode 1 is flat. OpenGL by default takes a flat colour from the last vertex, which would
    // be blue here, so red at both probes shows that the first vertex is used.
    render().SetFillMode(1);
    render().DrawTrianglesL(corners, indices, 3, 1);
    Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 60, 20), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(shot, 20, 60), (Rgba{255, 0, 0, 255}));
    render().SetFillMode(2);
    // Redrawn at the same depth 0, which passes because equal depths do. At (20, 60) the corner
    // weights are 0.2, 0.2 and 0.6, giving red near 51 and blue near 153.
    render().DrawTrianglesL(corners, indices, 3, 1);
    shot = Shot();
    EXPECT_LT(PixelAt(shot, 20, 60).r, 200);
    EXPECT_GT(PixelAt(shot, 20, 60).b, 100);
}

TEST_F(GLRenderTest, WireframeDrawsOnlyTheEdges) {
    render().SetFillMode(0);
    // The quad's inner diagonal runs where x + y = 120. The probe (30, 50) adds up to 80, so it
    // lies clear of that line as well as of the four sides.
    FillRect(&render(), 0xFFFFFFFF, {10, 10, 110, 110});
    const Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 60, 10).r, 255);
    EXPECT_EQ(PixelAt(shot, 30, 50), kBlack);
}

TEST_F(GLRenderTest, ColoursInterpolatePerspectiveCorrectly) {
    // Left edge at w 1, right edge at w 4: halfway on screen lies a fifth of the way
    // in the scene, so red is 255 * 0.125 / 0.625 = 51 there, not 128.
    const VertexL corners[4] = {{0, 0, 0, 1, 0xFF000000},
                                {400, 0, 0, 0.25f, 0xFFFF0000},
                                {0, 10, 0, 1, 0xFF000000},
                                {400, 10, 0, 0.25f, 0xFFFF0000}};
    const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    render().DrawTrianglesL(corners, indices, 4, 2);
    // Column 200 has its centre at 200.5, a little past halfway, so the tolerance of 2 takes up
    // that offset and rounding.
    const Rgba middle = PixelAt(Shot(), 200, 5);
    EXPECT_NEAR(middle.r, 51, 2) << middle;
}

TEST_F(GLRenderTest, AddressModesRepeatOrClampTheTexture) {
    std::unique_ptr<IImage> image(
        render().LoadImage(WriteTestPng("address.png", 256, 64, Pattern).c_str()));
    // Default wrap: the next texture width over repeats the picture.
    DrawImage(&render(), image.get(), {0, 0, 256, 64}, {256, 0, 512, 64});
    render().SetAddressMode(3);
    // The source starts just past the right edge of the texture, so under mode 3 every column
    // shows the last texel column, 255, while rows still follow the picture.
    DrawImage(&render(), image.get(), {0, 100, 256, 164}, {256, 0, 512, 64});
    const Picture shot = Shot();
    for (int i : {0, 17, 200}) {
        // The 1 + in both coordinates is the shift of textured draws: texel (i, 5) appears on
        // pixel (1 + i, 6).
        EXPECT_EQ(PixelAt(shot, 1 + i, 1 + 5), Pattern(i, 5)) << i;
        EXPECT_EQ(PixelAt(shot, 1 + i, 101 + 5), Pattern(255, 5)) << i;
    }
}

TEST_F(GLRenderTest, LoadedPicturesGetPowerOfTwoSides) {
    // Quadrants of distinct colours show where the stretched picture went.
    const auto quadrants = [](std::int32_t x, std::int32_t y) {
        const bool right = x >= 320, bottom = y >= 240;
        return bottom ? (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255})
                      : (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255});
    };
    std::unique_ptr<IImage> wide(
        render().LoadImage(WriteTestPng("wide640x480.png", 640, 480, quadrants).c_str()));
    // Sides are rounded up to the next power of two, 640 to 1024 and 480 to 512, and the picture
    // is stretched to fill them. Source coordinates then count in the enlarged size, not in that
    // of the file.
    EXPECT_EQ(wide->GetWidth(), 1024);
    EXPECT_EQ(wide->GetHeight(), 512);
    // The red quadrant, 320 x 240 in the file, is stretched to 512 x 256, so this source rectangle
    // must show red right into its corners.
    DrawImage(&render(), wide.get(), {0, 0, 512, 256}, {0, 0, 512, 256});
    Picture shot = Shot();
    for (auto [x, y] : {std::pair{1, 1}, std::pair{500, 10}, std::pair{10, 250}, {500, 250}}) {
        EXPECT_EQ(PixelAt(shot, x, y), (Rgba{255, 0, 0, 255})) << x << ", " << y;
    }

    // 256 is a power of two already, so nothing may be resampled: the texels have to come back
    // exactly, not merely close.
    std::unique_ptr<IImage> square(
        render().LoadImage(WriteTestPng("square256.png", 256, 256, Pattern).c_str()));
    EXPECT_EQ(square->GetWidth(), 256);
    EXPECT_EQ(square->GetHeight(), 256);
    render().Clear(0);
    DrawImage(&render(), square.get(), {0, 0, 256, 256}, {0, 0, 256, 256});
    shot = Shot();
    for (int y = 0; y < 256; y += 3) {
        for (int x = 0; x < 256; x += 5) {
            ASSERT_EQ(PixelAt(shot, 1 + x, 1 + y), Pattern(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(GLRenderTest, PictureFilesThatCannotBeLoadedNameTheirPath) {
    const std::string missing = (ScratchDir() / "no_such_picture.png").string();
    // The message is a fixed text, a newline and the path just as the caller passed it; the
    // relative path in the next check is not made absolute either.
    EXPECT_EQ(ThrownMessage([&] { (void)render().LoadImage(missing.c_str()); }),
              "画像の読み込み失敗\n" + missing);
    EXPECT_EQ(ThrownMessage([&] { (void)render().LoadImage("data/graphic/nothing.png"); }),
              "画像の読み込み失敗\ndata/graphic/nothing.png");
    // A file that exists but holds no picture gives the same message as a missing one. It is
    // closed before loading, so its bytes have left the stream buffer.
    const std::string garbage = (ScratchDir() / "garbage.png").string();
    {
        std::FILE* file = std::fopen(garbage.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a picture at all", file);
        std::fclose(file);
    }
    EXPECT_EQ(ThrownMessage([&] { (void)render().LoadImage(garbage.c_str()); }),
              "画像の読み込み失敗\n" + garbage);
}

TEST_F(GLRenderTest, DrawCellCopiesTheCellUnscaled) {
    std::unique_ptr<IImage> image(
        render().LoadImage(WriteTestPng("cells.png", 256, 64, Pattern).c_str()));
    // Cell corner (64, 0) and size 32 come first, then the destination corner (100, 200) and its
    // size. Equal sizes mean one texel per pixel.
    DrawCell(64, 0, 32, &render(), 100, 200, 32, image.get());
    const Picture shot = Shot();
    // The same half-pixel rule as DrawImage: cell texel (64 + i, j) on pixel (101 + i, 201 + j).
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(PixelAt(shot, 101 + i, 201 + j), Pattern(64 + i, j)) << i << ", " << j;
        }
    }
    EXPECT_EQ(PixelAt(shot, 100, 200), kBlack);
    // The last texel lands on (101 + 31, 201 + 31) = (132, 232), so (133, 233) is the first pixel
    // past the corner.
    EXPECT_EQ(PixelAt(shot, 133, 233), kBlack);
}

TEST_F(GLRenderTest, TexturedHelpersLeaveNoTextureBound) {
    // Pure green is chosen because red multiplied by it is black: a texture left bound by a helper
    // would turn the red quads below black.
    std::unique_ptr<IImage> image(
        render().LoadImage(WriteTestPng("green.png", 4, 4, [](auto, auto) {
                               return Rgba{0, 255, 0, 255};
                           }).c_str()));
    DrawImage(&render(), image.get(), {0, 0, 4, 4}, {0, 0, 4, 4});
    // A coloured quad now draws in its own colour, not multiplied by the texture.
    FillRect(&render(), 0xFFFF0000, {10, 10, 20, 20});
    DrawCellTinted(0, 0, 4, &render(), 30, 30, 4, image.get(), 0xFFFFFFFF);
    FillRect(&render(), 0xFFFF0000, {40, 40, 50, 50});
    const Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 15, 15), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(shot, 45, 45), (Rgba{255, 0, 0, 255}));
}

TEST_F(GLRenderTest, FrameRectDrawsTheOutline) {
    FrameRect(&render(), 0xFFFFFFFF, {10, 10, 50, 40});
    const Picture shot = Shot();
    EXPECT_EQ(PixelAt(shot, 30, 10).r, 255);
    EXPECT_EQ(PixelAt(shot, 10, 25).r, 255);
    // The right and bottom edges may fall on either side of the pixel border. A sum of 255 demands
    // that exactly one of the two neighbouring pixels is fully lit, without fixing which.
    EXPECT_EQ(PixelAt(shot, 30, 40).r + PixelAt(shot, 30, 39).r, 255);
    EXPECT_EQ(PixelAt(shot, 50, 25).r + PixelAt(shot, 49, 25).r, 255);
    EXPECT_EQ(PixelAt(shot, 30, 25), kBlack);
}

TEST_F(GLRenderTest, IndicesPastTheVerticesRefuseTheDraw) {
    const VertexL corners[3] = {Corner(0, 0, 0, 0xFFFFFFFF), Corner(100, 0, 0, 0xFFFFFFFF),
                                Corner(0, 100, 0, 0xFFFFFFFF)};
    // With 3 vertices the valid indices are 0 to 2. The draw must be dropped, not repaired: an
    // index of 3 clamped to 2 would give a triangle that covers the probed pixel.
    const std::uint16_t indices[3] = {0, 1, 3};
    render().DrawTrianglesL(corners, indices, 3, 1);
    EXPECT_EQ(PixelAt(Shot(), 10, 10), kBlack);
}

TEST_F(GLRenderTest, BackBufferKeepsItsContentAcrossPresent) {
    FillRect(&render(), 0xFF336699, {0, 0, 640, 480});
    const Picture before = Shot();
    EXPECT_EQ(render().Present(&offscreen_->window(), {0, 0, 640, 480}), 0);
    // Presenting without a window also answers 0 and leaves the back buffer as it was.
    EXPECT_EQ(render().Present(nullptr, {0, 0, 640, 480}), 0);
    EXPECT_EQ(Shot().rgba, before.rgba);
    EXPECT_EQ(PixelAt(before, 320, 240), (Rgba{0x33, 0x66, 0x99, 255}));
}

// What Present left in the window, top row first. SDL's offscreen surface keeps
// what was swapped, so it can be read back.
Picture WindowPicture(SDL_Window* window) {
    Picture picture;
    SDL_GL_GetDrawableSize(window, &picture.width, &picture.height);
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    // Framebuffer 0 is the window's own. The read binding stays at 0 afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL returns the bottom row first, so the loop below reverses the rows: in a window 240
    // high, row 0 of the result comes from row 239. Four bytes per pixel also fit the default row
    // alignment at any width.
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    Picture upright = picture;
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        std::copy_n(&picture.rgba[(picture.height - 1 - y) * row], row, &upright.rgba[y * row]);
    }
    return upright;
}

TEST_F(GLRenderTest, PresentStretchesTheSourceOverTheWholeClientArea) {
    // Red marks the top, green the bottom and blue the left side; the right side stays black. Blue
    // is drawn last and so owns both left corners.
    FillRect(&render(), 0xFFFF0000, {0, 0, 640, 20});
    FillRect(&render(), 0xFF00FF00, {0, 460, 640, 480});
    FillRect(&render(), 0xFF0000FF, {0, 0, 20, 480});
    SDL_Window* window = offscreen_->window().NativeHandle();

    SDL_SetWindowSize(window, 320, 240);
    // Halved, each bar is 10 pixels thick: row 4 is red, rows 230 to 239 are green and column 4 is
    // blue.
    render().Present(&offscreen_->window(), {0, 0, 640, 480});
    // Has to be read before the next Present, which overwrites the window.
    const Picture half = WindowPicture(window);
    SDL_SetWindowSize(window, 640, 480);
    // Only the top left quarter is shown, doubled, so the bars grow to 40 pixels: row 30 is red
    // and row 50 black. Window row 470 shows source row 235, far above the green bar at 460.
    render().Present(&offscreen_->window(), {0, 0, 320, 240});
    const Picture quarter = WindowPicture(window);

    ASSERT_EQ(half.width, 320);
    EXPECT_EQ(PixelAt(half, 100, 4), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(half, 100, 235), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(half, 4, 120), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(half, 100, 120), kBlack);
    ASSERT_EQ(quarter.width, 640);
    EXPECT_EQ(PixelAt(quarter, 300, 30), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(quarter, 300, 50), kBlack);
    EXPECT_EQ(PixelAt(quarter, 30, 300), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(quarter, 300, 470), kBlack);
}

TEST_F(GLRenderTest, SceneCannotBeginTwice) {
    EXPECT_TRUE(render().BeginScene());
    // An open scene refuses a second begin and stays open; EndScene has to come before the next
    // one can start.
    EXPECT_FALSE(render().BeginScene());
    render().EndScene();
    EXPECT_TRUE(render().BeginScene());
    render().EndScene();
}

TEST_F(GLRenderTest, DestroyedImagesAreNeitherBoundNorTargeted) {
    ImagePtr target = render().CreateRenderTexture(32, 32);
    render().SetRenderTarget(target.get());
    render().SetTexture(target.get());
    // Destroys the image while it is both the target and the bound texture. The renderer must let
    // go of both, or the next draw would use an object that is gone.
    target.reset();
    // Drawing goes to the back buffer again, untextured.
    FillRect(&render(), 0xFFFF0000, {0, 0, 10, 10});
    EXPECT_EQ(PixelAt(Shot(), 5, 5), (Rgba{255, 0, 0, 255}));
}

// Bounding box of the pixels in exactly the colour, within a region.
struct Box {
    // The start values lie beyond any pixel, so the first hit sets all four sides. All sides are
    // inclusive: bottom - top is the height less one. If nothing is found, count stays 0 and right
    // stays below left.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

Box FindColour(const Picture& shot, Rgba colour, int top, int bottom) {
    Box box;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (PixelAt(shot, x, y) != colour) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    }
    return box;
}

// Bounding box of the pixels where text covers at least half the pixel (over black).
Box FindInk(const Picture& shot, int top, int bottom) {
    Box box;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // Only the red channel is looked at, so this works for white and yellow text but would
            // miss blue or green.
            if (PixelAt(shot, x, y).r < 128) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    }
    return box;
}

TEST_F(GLRenderTest, TextDrawsInItsColourBelowTheGivenCornerAndBreaksLines) {
    GlyphAtlas reference;
    // This separate atlas only supplies the line height. The test sets no font on the renderer, so
    // it relies on the renderer starting out with lines of the same height.
    reference.Load(FontDesc{"MS GOTHIC", 12, 0, 400, false, 128, 0, 2, 0x31});
    const int line = reference.lineHeight();
    ASSERT_GE(line, 11);
    ASSERT_LE(line, 13);

    render().DrawText(50, 60, "AB\nCD", 0xFFFFFF00);
    const Picture shot = Shot();
    const Box whole = FindInk(shot, 0, 480);
    const Box first = FindInk(shot, 60, 60 + line);
    const Box second = FindInk(shot, 60 + line, 60 + 2 * line);
    // Every lit pixel must fall into one of the two line bands; ink above, below or further down
    // would make the whole count larger than the sum.
    EXPECT_EQ(whole.count, first.count + second.count) << "pixels outside both lines";
    EXPECT_GT(first.count, 10);
    EXPECT_GT(second.count, 10);
    EXPECT_GE(whole.left, 50);
    EXPECT_LE(first.left, 52);
    EXPECT_LE(second.left, 52);
    // Allows each of the two letters on a line up to one line height in width: with 12 that means
    // left of column 74.
    EXPECT_LT(whole.right, 50 + 2 * line);
    // Only the text's colour (or its blend with black) is drawn.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const Rgba c = PixelAt(shot, x, y);
            // Partly covered yellow pixels are darker but keep red equal to green and blue at 0,
            // so a wrong channel order or a tinted edge shows up.
            ASSERT_TRUE(c.b == 0 && c.r == c.g) << x << ", " << y << ": " << c;
        }
    }
}

TEST_F(GLRenderTest, TextIsBlendedOverWhatIsThereAndKeepsDepth) {
    render().Clear(0xFF0000FF);
    render().DrawText(10, 10, "■■■", 0x80FF0000);
    DepthQuad(render(), {0, 0, 100, 40}, 0.5f, 0xFF00FF00);
    const Picture shot = Shot();
    // Text neither tests nor writes depth: the quad covers it completely.
    EXPECT_EQ(FindColour(shot, {0, 255, 0, 255}, 0, 40).count, 100 * 40);
}

TEST_F(GLRenderTest, TextIsBlendedHalfTransparent) {
    render().Clear(0xFF0000FF);
    render().DrawText(10, 10, "■", 0x80FF0000);
    const Picture shot = Shot();
    int blended = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Red at alpha 128 over blue leaves 255 * 127 / 255 = 127 of the blue. Only fully
            // covered pixels reach this value, so the test asks for more than 20 of them and not
            // for an exact number.
            if (Near(PixelAt(shot, x, y), {128, 0, 127, 255}, 1)) ++blended;
        }
    }
    EXPECT_GT(blended, 20);
}

TEST_F(GLRenderTest, DrawNumberFormatsLikeTheText) {
    render().DrawText(20, 20, "FPS=60 3.50", 0xFFFFFFFF);
    const Picture text = Shot();
    render().Clear(0);
    // 3.5 printed with two decimals is 3.50, the same string as above, so the two pictures must
    // match byte for byte.
    render().DrawNumber(20, 20, "FPS=60 %.2f", 3.5f, 0xFFFFFFFF);
    const Picture number = Shot();
    EXPECT_EQ(number.rgba, text.rgba);
    // Two blank pictures would be equal as well; this makes sure that something was drawn.
    EXPECT_GT(FindInk(number, 0, 480).count, 20);
}

TEST_F(GLRenderTest, LargerFontsDrawTallerText) {
    render().SetFont(FontDesc{"ＭＳ ゴシック", 18, 0, 400, false, 128, 0, 2, 0x31});
    render().DrawText(0, 0, "H", 0xFFFFFFFF);
    const Box big = FindInk(Shot(), 0, 480);
    render().Clear(0);
    render().SetFont(FontDesc{"MS GOTHIC", 12, 0, 400, false, 128, 0, 2, 0x31});
    render().DrawText(0, 0, "H", 0xFFFFFFFF);
    const Box small = FindInk(Shot(), 0, 480);
    EXPECT_GT(big.bottom - big.top, small.bottom - small.top);
    // The text starts at row 0, so its lowest pixel must stay within the font size, 18 and then
    // 12.
    EXPECT_LT(big.bottom, 18);
    EXPECT_LT(small.bottom, 12);
}

TEST_F(GLRenderTest, GlyphsStillLandRightAfterTheAtlasFillsUp) {
    // At this size only about two dozen glyphs fit the atlas, so it is emptied
    // part way through the string.
    const FontDesc huge{"MS GOTHIC", 300, 0, 400, false, 128, 0, 2, 0x31};
    GlyphAtlas reference;
    reference.Load(huge);
    // The width of A serves for all letters, which holds because the font has a fixed pitch.
    const int advance = reference.Find('A')->advance;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int length = static_cast<int>(std::strlen(alphabet));
    int placed = 0;
    // Find answers null once no further glyph fits, so placed is the number of letters the atlas
    // can hold at once.
    for (int i = 0; i < length && reference.Find(alphabet[i]) != nullptr; ++i) ++placed;
    // If all 52 letters fitted, the atlas would not be emptied during the draw and the comparison
    // below would prove nothing.
    ASSERT_LT(placed, length) << "the atlas never filled";

    render().SetFont(huge);
    render().DrawText(0, 0, "z", 0xFFFFFFFF);
    const Picture alone = Shot();
    render().Clear(0);
    // Starting 51 advances left of the screen puts the last letter, z, at x 0 and the others off
    // screen. The picture must then equal the lone z, although the atlas was refilled on the way.
    render().DrawText(-advance * (length - 1), 0, alphabet, 0xFFFFFFFF);
    const Picture last = Shot();
    EXPECT_EQ(last.rgba, alone.rgba);
    EXPECT_GT(FindInk(alone, 0, 480).count, 100);
}

}  // namespace
}  // namespace pemrok::graphics::testing
