// The match's signs, panels, insets and lines: nothing that can show at the same time
// as another piece covers any pixel of it.

#include "match/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "match/camera_rig.h"
#include "match/pause_menu.h"

namespace {

using namespace pemrok;
using namespace pemrok::baseball;

std::string Text(const RectI& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

TEST(ScreenLayout, NoPieceCoversAnotherShownWithIt) {
    int pairsChecked = 0;
    for (std::size_t i = 0; i < layout::kPieces.size(); ++i) {
        for (std::size_t j = i + 1; j < layout::kPieces.size(); ++j) {
            const layout::Piece& a = layout::kPieces[i];
            const layout::Piece& b = layout::kPieces[j];
            if (!layout::ShowTogether(a, b)) continue;
            ++pairsChecked;
            EXPECT_FALSE(layout::Overlap(a.ink, b.ink))
                << a.name << " " << Text(a.ink) << " covers " << b.name << " " << Text(b.ink);
        }
    }
    // Most pairs can meet: the table is not all exclusions.
    EXPECT_GT(pairsChecked, 60);
}

TEST(ScreenLayout, TheComputerSignsAreClearOfTheInsets) {
    // The signs' whole cells, as drawn, against the insets the camera rig draws.
    CameraRig rig;
    rig.SetupInsets();
    for (const std::int32_t x : layout::kComputerSignX) {
        const RectI sign{x, layout::kComputerSignY, x + 128, layout::kComputerSignY + 64};
        EXPECT_FALSE(layout::Overlap(sign, rig.rectA)) << Text(sign);
        EXPECT_FALSE(layout::Overlap(sign, rig.rectB)) << Text(sign);
        EXPECT_FALSE(layout::Overlap(sign, layout::kBatterCue)) << Text(sign);
    }
}

TEST(ScreenLayout, OverlapCountsSharedPixelsOnly) {
    struct Case {
        RectI a, b;
        bool overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},  // side by side
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},  // one above the other
        {{0, 0, 10, 10}, {9, 9, 20, 20}, true},    // one corner pixel
        {{0, 0, 100, 100}, {40, 40, 50, 50}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::Overlap(c.a, c.b), c.overlap) << Text(c.a) << " " << Text(c.b);
        EXPECT_EQ(layout::Overlap(c.b, c.a), c.overlap) << Text(c.b) << " " << Text(c.a);
    }
}

TEST(ScreenLayout, ThePausesChoicesDoNotOverlap) {
    EXPECT_FALSE(layout::Overlap(kResumeChoice, kLeaveChoice));
    EXPECT_FALSE(layout::Overlap(kYesChoice, kNoChoice));
}

}  // namespace
