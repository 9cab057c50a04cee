// The title's layout: its panels cover neither each other nor the set's logo and
// ball, and every row the menu draws (and the mouse aims at) lies in its panel.

#include "scenes/title_layout.h"

#include <gtest/gtest.h>

namespace pemrok::scen {
namespace {

constexpr RectI kPicture{0, 0, 640, 480};

bool Inside(const RectI& inner, const RectI& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

TEST(TitleLayoutTest, PanelsLieInThePictureAndCoverNeitherEachOtherNorTheSet) {
    for (std::size_t i = 0; i < kTitlePanels.size(); ++i) {
        const TitleArea& a = kTitlePanels[i];
        SCOPED_TRACE(a.name);
        EXPECT_TRUE(Inside(a.rect, kPicture));
        EXPECT_FALSE(RectsOverlap(a.rect, kTitleLogoArea)) << "covers the logo";
        EXPECT_FALSE(RectsOverlap(a.rect, kTitleBallArea)) << "covers the ball";
        for (std::size_t j = i + 1; j < kTitlePanels.size(); ++j) {
            EXPECT_FALSE(RectsOverlap(a.rect, kTitlePanels[j].rect))
                << "covers " << kTitlePanels[j].name;
        }
    }
}

TEST(TitleLayoutTest, OverlapTestSeesTouchingApartFromCovering) {
    // The check above is only as good as this: sharing an edge is not covering.
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {0, 10, 10, 20}));
    EXPECT_TRUE(RectsOverlap({0, 0, 10, 10}, {9, 9, 20, 20}));
    EXPECT_TRUE(RectsOverlap({0, 0, 100, 100}, {40, 40, 60, 60}));
    // The old computer panel sat over the logo's subtitle.
    EXPECT_TRUE(RectsOverlap({374, 346, 630, 474}, kTitleLogoArea));
}

TEST(TitleLayoutTest, RowsAndTheirArrowsLieInTheirPanels) {
    // The list's seven entries; the options panel's four rows at most.
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(Inside(TitlePanelRow(kTitleMenuPanel, i), kTitleMenuPanel)) << "entry " << i;
    }
    for (int i = 0; i < 4; ++i) {
        const RectI row = TitlePanelRow(kTitleOptionsPanel, i);
        EXPECT_TRUE(Inside(row, kTitleOptionsPanel)) << "row " << i;
        EXPECT_TRUE(Inside(TitleValueLess(row), row));
        EXPECT_TRUE(Inside(TitleValueMore(row), row));
        EXPECT_FALSE(RectsOverlap(TitleValueLess(row), TitleValueMore(row)));
    }
    // The help's four lines of 18-pixel text.
    const std::int32_t lastLineBottom = kTitleHelpPanel.top + 4 + 3 * kTitleHelpLineHeight + 18;
    EXPECT_LE(lastLineBottom, kTitleHelpPanel.bottom);
    // The prompt as drawn runs off the picture's foot; what shows is the area listed.
    EXPECT_TRUE(Inside(kTitlePromptArea, kTitlePromptDrawn));
    EXPECT_EQ(kTitlePromptArea.bottom, 480);
}

}  // namespace
}  // namespace pemrok::scen
