// The how-to-play page drawn offscreen with the generated pictures: the page fills the
// screen one texel to one pixel, every key cap of both sides sits in its slot as the
// key sheet draws it, and a closed page draws nothing; any pressed key closes it.

#include "scenes/how_to_play.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/input.h"
#include "base/actions.h"
#include "base/key_layout.h"
#include "render_test_support.h"
#include "scenes/how_to_play_layout.h"

namespace {

using namespace pemrok;
using graphics::testing::PixelAt;
using graphics::testing::Rgba;

struct Texels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Texels LoadTexels(const std::string& path) {
    Texels t;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load(path.c_str(), &t.width, &t.height, &channels, 4), stbi_image_free);
    if (data) t.rgba.assign(data.get(), data.get() + t.width * t.height * 4);
    return t;
}

class HowToPlayTest : public graphics::testing::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (!std::filesystem::exists(std::string(YORUTEMU_SOURCE_DIR) + "/" +
                                     scen::kHowToPlayPagePath)) {
            GTEST_SKIP() << "no generated data";
        }
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(YORUTEMU_SOURCE_DIR);
    }
    void TearDown() override {
        if (!previous_.empty()) std::filesystem::current_path(previous_);
        OffscreenRenderTest::TearDown();
    }
    std::filesystem::path previous_;
};

bool Same(Rgba got, Rgba want) {
    return graphics::testing::Near(got, {want.r, want.g, want.b, got.a}, 2);
}

// Mean difference per channel between the 24 x 24 inside of a cap drawn at (x, y)
// and the sheet's cell at (sx, sy), the least over shifts of a pixel either way (the
// sampling may put a cell's edges half a texel off): small for the cap drawn there.
double CapDifference(const graphics::Picture& shot, int x, int y, const Texels& sheet, int sx,
                     int sy) {
    double best = 1e9;
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            double sum = 0;
            for (int dy = 4; dy < 28; ++dy) {
                for (int dx = 4; dx < 28; ++dx) {
                    const Rgba a = PixelAt(shot, x + dx + ox, y + dy + oy);
                    const Rgba b = sheet.At(sx + dx, sy + dy);
                    sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                }
            }
            best = std::min(best, sum / (24 * 24 * 3));
        }
    }
    return best;
}

TEST_F(HowToPlayTest, ThePageAndEveryKeyCapInItsSlot) {
    for (const input::KeyLayout layout : {input::KeyLayout::Jis, input::KeyLayout::Us}) {
        SCOPED_TRACE(std::string(input::KeyLayoutName(layout)));
        const std::string sheet(input::KeySheetPath(layout));
        const std::string otherSheet(input::KeySheetPath(
            layout == input::KeyLayout::Jis ? input::KeyLayout::Us : input::KeyLayout::Jis));
        scen::HowToPlayPage page(&render(), sheet.c_str());
        const Texels picture = LoadTexels(scen::kHowToPlayPagePath);
        const Texels keys = LoadTexels(sheet.c_str());
        const Texels otherKeys = LoadTexels(otherSheet.c_str());
        ASSERT_EQ(picture.width, 1024);
        ASSERT_EQ(keys.width, 512);

        render().Clear(0xFF000000);
        page.Draw(render());
        EXPECT_TRUE(Same(PixelAt(Shot(), 100, 40), {0, 0, 0, 255})) << "closed: nothing drawn";

        page.Open();
        render().Clear(0xFF000000);
        page.Draw(render());
        const graphics::Picture shot = Shot();
        // Points of the page away from sharp edges.
        for (auto [x, y] :
             {std::pair{5, 200}, std::pair{300, 95}, std::pair{636, 200}, std::pair{20, 478}}) {
            EXPECT_TRUE(Same(PixelAt(shot, x, y), picture.At(x, y))) << x << ", " << y;
        }
        int caps = 0;
        int differing = 0;
        for (const scen::HowToPlayKeyRow& row : scen::kHowToPlayKeyRows) {
            for (int i = 0; i < row.count; ++i) {
                const int step = i * scen::kHowToPlayCapStep;
                for (const auto& [left, sx, sheetRow] :
                     {std::tuple{scen::kHowToPlaySide1X, row.side1[i], 32},
                      std::tuple{scen::kHowToPlaySide2X, row.side2[i], 64}}) {
                    const int x = left + step;
                    const double own = CapDifference(shot, x, row.y, keys, sx, sheetRow);
                    // The same key of the other side: another colour, and often another legend.
                    const double other = CapDifference(shot, x, row.y, keys, sx, 96 - sheetRow);
                    EXPECT_LT(own, 4.0) << "cap at sheet " << sx << ", " << sheetRow;
                    EXPECT_GT(other, own + 4.0) << "cap at sheet " << sx << ", " << sheetRow;
                    // Side 2's caps whose legends differ between the layouts (speeds 3 and
                    // 4, throw, hide, right, swing) show this layout's, not the other's.
                    const bool differs = sheetRow == 64 && (sx == 64 || sx == 96 || sx == 160 ||
                                                            sx == 223 || sx == 256 || sx == 350);
                    const double otherLayout =
                        CapDifference(shot, x, row.y, otherKeys, sx, sheetRow);
                    if (differs) {
                        EXPECT_GT(otherLayout, own + 2.0)
                            << "cap at sheet " << sx << " as the other layout's";
                        ++differing;
                    } else {
                        EXPECT_LT(otherLayout, 4.0) << "cap at sheet " << sx << ", " << sheetRow;
                    }
                    ++caps;
                }
            }
        }
        EXPECT_EQ(caps, 2 * (5 + 1 + 2 + 1 + 2 + 1 + 1));
        EXPECT_GE(differing, 4);
    }
}

TEST_F(HowToPlayTest, AnyPressedKeyClosesThePage) {
    scen::HowToPlayPage page(&render(), "data/graphic/Helpkey.png");
    input::KeyMasks keys;
    EXPECT_FALSE(page.Update(keys)) << "a closed page takes no keys";
    for (int bit = 0; bit < static_cast<int>(input::kGameKeys.size()); ++bit) {
        page.Open();
        keys.pressed = 0;
        keys.held = 1u << bit;  // held from before: not pressed now
        EXPECT_TRUE(page.Update(keys));
        EXPECT_TRUE(page.IsOpen()) << "bit " << bit;
        keys.pressed = 1u << bit;
        EXPECT_TRUE(page.Update(keys));
        EXPECT_FALSE(page.IsOpen()) << "bit " << bit;
    }
}

}  // namespace
