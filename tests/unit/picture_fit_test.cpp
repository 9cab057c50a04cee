// Where the picture lies in a window and which picture pixel a window point shows.

#include "base/picture_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using pemrok::view::FitPicture;
using pemrok::view::PictureFit;
using pemrok::view::WindowToPicture;

// One window, one point in it and the picture point expected there. Width and height are the
// window's size, and the picture itself is 640 by 480.
struct FitCase {
    const char* name;
    int width, height;
    bool fullscreen;
    float windowX, windowY;
    std::optional<std::pair<float, float>> picture;  // none: on a bar or off the picture
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FitCase's namespace.
// Failures then show the case's name instead of raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class CursorMapping : public testing::TestWithParam<FitCase> {};

// Runs the two steps in sequence: FitPicture places the picture, then WindowToPicture maps the
// point through that fit.
TEST_P(CursorMapping, WindowPointToPicturePoint) {
    const FitCase& c = GetParam();
    const PictureFit fit = FitPicture(c.width, c.height, c.fullscreen);
    float x = -1, y = -1;
    const bool on = WindowToPicture(fit, c.windowX, c.windowY, x, y);
    // A wrong on or off answer ends the case here, before coordinates that would mean nothing are
    // compared.
    ASSERT_EQ(on, c.picture.has_value());
    if (c.picture) {
        EXPECT_NEAR(x, c.picture->first, 1e-3f);
        EXPECT_NEAR(y, c.picture->second, 1e-3f);
    }
}

// At 1920x1080 fullscreen the scale is 1080 / 480 = 2.25 and the left bar is 240 wide, so x 960
// gives (960 - 240) / 2.25 = 320. The picture ends at 1680, which puts 1700 on the right bar. The
// right edge is exclusive: 639.5 is on the picture, 640 is not. Stretched to 1000 wide, x scales
// by 1.5625, so 750 gives 480.
INSTANTIATE_TEST_SUITE_P(
    Windows, CursorMapping,
    testing::Values(
        FitCase{"Window640Identity", 640, 480, false, 201, 318, std::pair{201.0f, 318.0f}},
        FitCase{"Window640Corner", 640, 480, false, 639.5f, 479.5f, std::pair{639.5f, 479.5f}},
        FitCase{"Window640RightOfIt", 640, 480, false, 640, 10, std::nullopt},
        FitCase{"Window1280Doubled", 1280, 960, false, 402, 636, std::pair{201.0f, 318.0f}},
        FitCase{"Stretched1000x480", 1000, 480, false, 500, 240, std::pair{320.0f, 240.0f}},
        FitCase{"Stretched1000x480Right", 1000, 480, false, 750, 120, std::pair{480.0f, 120.0f}},
        FitCase{"Fullscreen1920Centre", 1920, 1080, true, 960, 540, std::pair{320.0f, 240.0f}},
        FitCase{"Fullscreen1920PictureLeftEdge", 1920, 1080, true, 240, 0, std::pair{0.0f, 0.0f}},
        FitCase{"Fullscreen1920Point", 1920, 1080, true, 240 + 201 * 2.25f, 318 * 2.25f,
                std::pair{201.0f, 318.0f}},
        FitCase{"Fullscreen1920LeftBar", 1920, 1080, true, 100, 540, std::nullopt},
        FitCase{"Fullscreen1920RightBar", 1920, 1080, true, 1700, 540, std::nullopt},
        FitCase{"Fullscreen1280x1024TopBar", 1280, 1024, true, 640, 20, std::nullopt},
        FitCase{"Fullscreen1280x1024Centre", 1280, 1024, true, 640, 512,
                std::pair{320.0f, 240.0f}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The smaller of the two scales wins. 1920x1080 allows 3 across and 2.25 down, so the width is 640
// * 2.25 = 1440 with bars of 240.
TEST(PictureFit, FullscreenKeepsFourToThreeCentredWithWholePixelBars) {
    const PictureFit wide = FitPicture(1920, 1080, true);
    EXPECT_EQ(wide.left, 240);
    EXPECT_EQ(wide.top, 0);
    EXPECT_EQ(wide.width, 1440);
    EXPECT_EQ(wide.height, 1080);
    // Here the width limits the scale to 2, giving a height of 960 and bars of (1024 - 960) / 2 =
    // 32 above and below.
    const PictureFit tall = FitPicture(1280, 1024, true);
    EXPECT_EQ(tall.left, 0);
    EXPECT_EQ(tall.top, 32);
    EXPECT_EQ(tall.width, 1280);
    EXPECT_EQ(tall.height, 960);
    // A window is stretched whatever its shape; an empty one gives the picture as is.
    const PictureFit window = FitPicture(1000, 480, false);
    EXPECT_EQ(window.width, 1000);
    EXPECT_EQ(window.height, 480);
    // A window of no size still yields a picture with a size, even in fullscreen.
    const PictureFit empty = FitPicture(0, 0, true);
    EXPECT_EQ(empty.width, 640);
    EXPECT_EQ(empty.height, 480);
}

}  // namespace
