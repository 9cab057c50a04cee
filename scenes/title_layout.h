#pragma once
// Where the title's pictures and panels sit on the 640 × 480 picture, in one table, so
// that a test can check that none covers another or the set's logo. The rows of the
// menu and of the options panel are the mouse's targets too.

#include <array>
#include <cstdint>

#include "base/vector_math.h"

namespace pemrok::scen {

// Parts of the 3-D set that stay in sight, measured from a picture of the title: the
// logo board with its subtitle, and the spinning ball above it.
constexpr RectI kTitleLogoArea{128, 228, 512, 378};
constexpr RectI kTitleBallArea{262, 114, 378, 230};

// The blinking "push Z" picture as drawn (256 × 64; its last 4 rows fall below the
// picture) and the part of it that shows.
constexpr RectI kTitlePromptDrawn{10, 420, 266, 484};
constexpr RectI kTitlePromptArea{10, 420, 266, 480};
// The key of the how-to-play page, at the top right.
constexpr RectI kTitleHowToPlayHint{374, 10, 630, 74};
// The list of what the title starts, at the top left.
constexpr RectI kTitleMenuPanel{10, 10, 250, 218};
// The options of the chosen entry (the computer's strength, the practice's pitches),
// the quit question and the network menu, one at a time, at the right.
constexpr RectI kTitleOptionsPanel{384, 82, 630, 222};
// What to press by keys, mouse and pad for whatever is open, at the bottom right.
constexpr RectI kTitleHelpPanel{272, 384, 630, 474};

// Everything drawn over the set, for the layout test.
struct TitleArea {
    const char* name;
    RectI rect;
};
inline constexpr std::array<TitleArea, 5> kTitlePanels{{
    {"prompt", kTitlePromptArea},
    {"how_to_play_hint", kTitleHowToPlayHint},
    {"menu", kTitleMenuPanel},
    {"options", kTitleOptionsPanel},
    {"help", kTitleHelpPanel},
}};

// A panel's heading and rows: the heading's text at the panel's top left, the rows
// under it, one a line.
constexpr std::int32_t kTitleTextInset = 10;
constexpr std::int32_t kTitleHeadingTop = 6;
constexpr std::int32_t kTitleFirstRowTop = 30;
constexpr std::int32_t kTitleRowHeight = 24;
constexpr std::int32_t kTitleHelpLineHeight = 21;

// Row `i` of a panel: its whole width, the mouse's target for that row.
constexpr RectI TitlePanelRow(const RectI& panel, std::int32_t i) {
    const std::int32_t top = panel.top + kTitleFirstRowTop + i * kTitleRowHeight;
    return {panel.left + 4, top, panel.right - 4, top + kTitleRowHeight};
}

// In a row of the options panel: where its label ends and its value begins, and the
// arrows either side of the value, which the mouse clicks to change it.
constexpr std::int32_t kTitleValueLeft = 104;
constexpr std::int32_t kTitleArrowWidth = 24;
constexpr RectI TitleValueLess(const RectI& row) {
    return {row.left + kTitleValueLeft, row.top, row.left + kTitleValueLeft + kTitleArrowWidth,
            row.bottom};
}
constexpr RectI TitleValueMore(const RectI& row) {
    return {row.right - kTitleArrowWidth, row.top, row.right, row.bottom};
}

constexpr bool RectContains(const RectI& rect, float x, float y) {
    return x >= static_cast<float>(rect.left) && x < static_cast<float>(rect.right) &&
           y >= static_cast<float>(rect.top) && y < static_cast<float>(rect.bottom);
}

constexpr bool RectsOverlap(const RectI& a, const RectI& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace pemrok::scen
